// Frames and client areas, coordinate mapping, moving and maximising, hit
// testing through the tree, metrics.
#include "platform/ui/tests/ui_test_env.h"
#include "platform/ui/theme.h"

namespace ui_test {
namespace {

class GeometryTest : public UiTest {};

TEST_F(GeometryTest, ClientAreaFollowsTheFrameStyles) {
  const wchar_t* cls = Class();
  struct Case {
    DWORD style;
    DWORD exStyle;
    RECT insets;  // left, top, right, bottom at 96 dpi
  };
  const LONG bar = ui::CurrentTheme().scrollBarPx;
  const Case cases[] = {
      {WS_POPUP, 0, {0, 0, 0, 0}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
      {WS_OVERLAPPEDWINDOW, 0, {4, 4 + 19, 4, 4}},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 3 + 15, 3, 3}},
      {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 3, 3}},
      {WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, bar, bar}},
  };
  for (const Case& c : cases) {
    HWND h =
        CreateWindowExW(c.exStyle, cls, L"", c.style, 40, 30, 300, 200, nullptr, nullptr, nullptr, nullptr);
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, 300 - c.insets.left - c.insets.right) << std::hex << c.style;
    EXPECT_EQ(client.bottom, 200 - c.insets.top - c.insets.bottom) << std::hex << c.style;
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    EXPECT_EQ(origin.x, 40 + c.insets.left);
    EXPECT_EQ(origin.y, 30 + c.insets.top);
    // AdjustWindowRectEx gives back the window rectangle (scroll bars aside).
    if ((c.style & (WS_VSCROLL | WS_HSCROLL)) == 0) {
      RECT r{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
      AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle);
      RECT w;
      GetWindowRect(h, &w);
      EXPECT_TRUE(EqualRect(&r, &w)) << std::hex << c.style;
    }
    DestroyWindow(h);
  }
}

TEST_F(GeometryTest, MappingAndMoving) {
  const wchar_t* cls = Class();
  HWND top = TopLevel(cls, WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{100, 50, 400, 250});
  HWND child = Child(cls, top, RECT{10, 20, 110, 70});
  POINT p{5, 5};
  EXPECT_EQ(MapWindowPoints(child, nullptr, &p, 1), MAKELONG(111, 71));
  EXPECT_EQ(p.x, 116);
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 25);

  Log().Take();
  MoveWindow(child, 30, 20, 100, 50, TRUE);  // moved, same size
  EXPECT_EQ(Log().Take({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}),
            (std::vector<std::pair<HWND, UINT>>{
                {child, WM_WINDOWPOSCHANGING}, {child, WM_WINDOWPOSCHANGED}, {child, WM_MOVE}}));
  SetWindowPos(child, nullptr, 0, 0, 60, 60, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(Log().Take({WM_SIZE, WM_MOVE}), (std::vector<std::pair<HWND, UINT>>{{child, WM_SIZE}}));
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 100 + 1 + 30);
  EXPECT_EQ(r.right - r.left, 60);

  // Maximising fills the work area; restoring brings the old place back.
  ShowWindow(top, SW_SHOWMAXIMIZED);
  GetWindowRect(top, &r);
  const RECT work = [] {
    RECT w;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &w, 0);
    return w;
  }();
  EXPECT_TRUE(EqualRect(&r, &work));
  EXPECT_TRUE(IsZoomed(top));
  ShowWindow(top, SW_RESTORE);
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 250);
  EXPECT_FALSE(IsZoomed(top));
}

// A top-level window answers its origin and visibility without a look-up of
// the desktop; the walk up through parents must still add each client origin
// and stop at the first hidden ancestor.
TEST_F(GeometryTest, OriginsAndVisibilityFromTopLevelToGrandchild) {
  const wchar_t* cls = Class();
  HWND top = TopLevel(cls, WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{100, 50, 400, 250});
  HWND child = Child(cls, top, RECT{10, 20, 110, 70}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  HWND grandchild = Child(cls, child, RECT{5, 6, 25, 26});
  struct Case {
    HWND hwnd;
    POINT window, client;
  } const cases[] = {
      {top, {100, 50}, {101, 51}},
      {child, {111, 71}, {112, 72}},
      {grandchild, {117, 78}, {117, 78}},
  };
  for (const Case& c : cases) {
    RECT r;
    ASSERT_TRUE(GetWindowRect(c.hwnd, &r));
    EXPECT_EQ(r.left, c.window.x) << c.hwnd;
    EXPECT_EQ(r.top, c.window.y) << c.hwnd;
    POINT p{0, 0};
    ASSERT_TRUE(ClientToScreen(c.hwnd, &p));
    EXPECT_EQ(p.x, c.client.x) << c.hwnd;
    EXPECT_EQ(p.y, c.client.y) << c.hwnd;
    EXPECT_TRUE(IsWindowVisible(c.hwnd)) << c.hwnd;
  }
  ShowWindow(child, SW_HIDE);
  EXPECT_TRUE(IsWindowVisible(top));
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_FALSE(IsWindowVisible(grandchild)) << "a hidden parent hides its children";
  ShowWindow(child, SW_SHOW);
  ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(top));
  EXPECT_FALSE(IsWindowVisible(grandchild));
}

LRESULT CALLBACK Transparent(HWND h, UINT m, WPARAM w, LPARAM l) {
  return m == WM_NCHITTEST ? HTTRANSPARENT : DefWindowProcW(h, m, w, l);
}

TEST_F(GeometryTest, HitTestingThroughTheTree) {
  const wchar_t* cls = Class();
  HWND top = TopLevel(cls, WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  HWND plain = Child(cls, top, RECT{10, 10, 60, 60});
  HWND disabled = Child(cls, top, RECT{70, 10, 120, 60}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  HWND hidden = Child(cls, top, RECT{130, 10, 180, 60}, WS_CHILD);
  HWND glass = Child(Class(Transparent), top, RECT{10, 100, 100, 190});
  HWND under = Child(cls, top, RECT{50, 100, 150, 190});  // below glass in z-order
  struct Probe {
    POINT pt;
    HWND expected;
  };
  for (const Probe& p :
       {Probe{{20, 20}, plain}, Probe{{80, 20}, top}, Probe{{140, 20}, top}, Probe{{60, 150}, under},
        Probe{{20, 150}, top}, Probe{{500, 500}, GetDesktopWindow()}}) {
    EXPECT_EQ(WindowFromPoint(p.pt), p.expected) << p.pt.x << "," << p.pt.y;
  }
  // ChildWindowFromPointEx looks one level down, by its flags.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{140, 20}), hidden);
  EXPECT_EQ(ChildWindowFromPointEx(top, POINT{140, 20}, CWP_SKIPINVISIBLE), top);
  EXPECT_EQ(ChildWindowFromPointEx(top, POINT{80, 20}, CWP_SKIPDISABLED), top);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{80, 20}), disabled);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{300, 20}), nullptr);
  (void)glass;
  // Default hit codes of a framed window.
  HWND framed = TopLevel(cls, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{300, 300, 500, 450});
  struct Code {
    POINT pt;
    LRESULT hit;
  };
  for (const Code& c : {Code{{400, 400}, HTCLIENT}, Code{{400, 310}, HTCAPTION}, Code{{301, 400}, HTLEFT},
                        Code{{499, 449}, HTBOTTOMRIGHT}, Code{{600, 400}, HTNOWHERE}}) {
    EXPECT_EQ(SendMessageW(framed, WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.hit)
        << c.pt.x << "," << c.pt.y;
  }
}

TEST_F(GeometryTest, MetricsScaleWithTheDpiSetting) {
  struct Case {
    int index;
    int at96;
    int at144;
  };
  // Scroll bars are the theme's, scaled as the rest.
  const int bar = ui::CurrentTheme().scrollBarPx;
  const Case cases[] = {{SM_CXVSCROLL, bar, bar * 144 / 96},
                        {SM_CYVTHUMB, bar, bar * 144 / 96},
                        {SM_CYCAPTION, 19, 28},
                        {SM_CXBORDER, 1, 1},
                        {SM_CXSCREEN, 1024, 1024},
                        {SM_CMOUSEBUTTONS, 3, 3}};
  for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.at96) << c.index;
  ui::SetScreenDpi(144);
  for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.at144) << c.index;
  ui::SetScreenDpi(96);
  // System colours come from the theme: its face, or the classic grey.
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), ui::CurrentTheme().face);
  ui::SetTheme(ui::ClassicTheme());
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  ui::SetTheme(ui::DefaultTheme());
  NONCLIENTMETRICSW ncm{};
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));  // cbSize not set
  ncm.cbSize = sizeof ncm;
  EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
  EXPECT_EQ(ncm.iScrollWidth, bar);
  ui::SetTheme(ui::ClassicTheme());
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
  ui::SetTheme(ui::DefaultTheme());
  HWND h = TopLevel(Class());
  HDC dc = GetDC(h);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  ReleaseDC(h, dc);
}

TEST_F(GeometryTest, ScreenDcDrawsAboveEveryWindow) {
  // In a corner the other tests leave alone: the overlay keeps what is drawn.
  HWND h = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{950, 700, 1024, 768});
  pelk::testing::Pump();
  HDC dc = GetDC(nullptr);
  RECT r{1000, 740, 1010, 750};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(nullptr, dc);
  const auto s = pelk::testing::CaptureScreenImage();
  EXPECT_EQ(s.Pixel(1005, 745), 0u);
  EXPECT_EQ(s.Pixel(990, 745), 0xFFFFFFu);
  EXPECT_EQ(pelk::testing::CaptureWindowImage(h).Pixel(55, 45), 0xFFFFFFu);  // the window keeps its picture
}

// Splitters draw their track line on the screen DC with a raster operation and
// draw it again to take it away: the line shows over any window, in the
// colour the operation gives with the screen below, and the second draw gives
// back the screen exactly.
TEST_F(GeometryTest, ScreenDcRasterOperationsCombineWithTheScreenBelow) {
  const COLORREF blue = RGB(0, 128, 255);
  HBRUSH blueBrush = CreateSolidBrush(blue);
  HWND white = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{600, 500, 700, 600});
  HWND coloured =
      TopLevel(Class(LoggingProc, 0, 0, 0, blueBrush), WS_POPUP | WS_VISIBLE, RECT{700, 500, 800, 600});
  pelk::testing::Pump();
  auto drawLine = [](int rop2, COLORREF color, int y) {
    HDC dc = GetDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    SetROP2(dc, rop2);
    MoveToEx(dc, 610, y, nullptr);
    LineTo(dc, 790, y);
    SelectObject(dc, old);
    DeleteObject(pen);
    ReleaseDC(nullptr, dc);
  };
  auto rgb = [](COLORREF c) {
    return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
  };
  struct Case {
    int rop2;
    COLORREF pen;
    COLORREF overWhite, overBlue;
  };
  const Case cases[] = {
      {R2_NOTXORPEN, RGB(200, 200, 200), RGB(200, 200, 200), RGB(55, 183, 200)},
      {R2_XORPEN, RGB(200, 200, 200), RGB(55, 55, 55), RGB(200, 72, 55)},
      {R2_NOT, RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 127, 0)},
  };
  int y = 520;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rop2);
    const auto before = pelk::testing::CaptureScreenImage();
    drawLine(c.rop2, c.pen, y);
    auto shown = pelk::testing::CaptureScreenImage();
    EXPECT_EQ(shown.Pixel(650, y), rgb(c.overWhite));
    EXPECT_EQ(shown.Pixel(750, y), rgb(c.overBlue));
    EXPECT_EQ(shown.Pixel(650, y + 1), 0xFFFFFFu);
    drawLine(c.rop2, c.pen, y);
    EXPECT_EQ(pelk::testing::CaptureScreenImage().rgb, before.rgb);
    y += 10;
  }
  // Drawn and taken away, the line leaves the overlay clear: what the window
  // paints later shows there.
  drawLine(R2_NOTXORPEN, RGB(200, 200, 200), 590);
  drawLine(R2_NOTXORPEN, RGB(200, 200, 200), 590);
  HDC dc = GetDC(white);
  RECT all{0, 0, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(white, dc);
  EXPECT_EQ(pelk::testing::CaptureScreenImage().Pixel(650, 590), 0u);
  DestroyWindow(white);
  DestroyWindow(coloured);
  DeleteObject(blueBrush);
}

}  // namespace
}  // namespace ui_test
