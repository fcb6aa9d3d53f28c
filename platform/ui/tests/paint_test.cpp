// Painting: order, clipping of children, hidden windows, window regions,
// erasing with the class brush, and the composed screen.
#include "platform/ui/tests/ui_test_env.h"

namespace ui_test {
namespace {

using pelk::testing::InkBounds;
using pelk::testing::PixelRect;

class PaintTest : public UiTest {};

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Paints its client area in the colour kept in GWLP_USERDATA and logs WM_PAINT.
LRESULT CALLBACK FillProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // BeginPaint validates the update region; without it the same WM_PAINT would be posted again and
  // again and a pump would find no end.
  if (m == WM_PAINT) {
    Log().Add(h, m, 0);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(h, GWLP_USERDATA)));
    FillRect(dc, &rc, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

// A COLORREF holds red in its low byte, while the captured images hold 0xRRGGBB, so red and blue
// change places: RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// FillProc reads the colour when it paints, so it has to be set before the pump that paints the
// window; a later change shows only after another WM_PAINT. The handle is returned so that a
// creation call can be wrapped.
HWND Colored(HWND h, COLORREF c) {
  SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(c));
  return h;
}

TEST_F(PaintTest, ParentsPaintBeforeChildrenAndClipChildren) {
  const wchar_t* cls = Class(FillProc);
  for (DWORD clip : {0ul, static_cast<unsigned long>(WS_CLIPCHILDREN)}) {
    // Created without WS_VISIBLE and shown once the child exists, so the first paint covers both
    // windows in one go.
    HWND top = Colored(TopLevel(cls, WS_POPUP | clip, RECT{0, 0, 200, 100}), RGB(255, 0, 0));
    HWND child = Colored(Child(cls, top, RECT{10, 10, 60, 60}), RGB(0, 0, 255));
    ShowWindow(top, SW_SHOWNA);
    pelk::testing::Pump();
    // Take also empties the log, so the check after the second pump sees the new messages alone.
    EXPECT_EQ(Log().Take({WM_PAINT}),
              (std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}, {child, WM_PAINT}}));
    auto img = pelk::testing::CaptureWindowImage(top);
    // (5, 5) lies outside the child's 10..60 square and shows the parent; (30, 30) lies inside it.
    EXPECT_EQ(img.Pixel(5, 5), Rgb(RGB(255, 0, 0)));
    EXPECT_EQ(img.Pixel(30, 30), Rgb(RGB(0, 0, 255)));

    // Repainting only the parent: without WS_CLIPCHILDREN its fill covers the
    // child, which is therefore invalidated and painted again after it.
    InvalidateRect(top, nullptr, TRUE);
    pelk::testing::Pump();
    const auto painted = Log().Take({WM_PAINT});
    if (clip == 0) {
      EXPECT_EQ(painted, (std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}, {child, WM_PAINT}}));
    } else {
      EXPECT_EQ(painted, (std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}}));
    }
    img = pelk::testing::CaptureWindowImage(top);
    EXPECT_EQ(img.Pixel(30, 30), Rgb(RGB(0, 0, 255))) << "clip " << clip;

    // With WS_CLIPCHILDREN a DC of the parent cannot reach the child.
    HDC dc = GetDC(top);
    RECT all{0, 0, 200, 100};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    // This draws at once, outside WM_PAINT, and nothing is pumped before the capture. The child
    // gets no chance to repaint, so without the clip style the green stays on it.
    FillRect(dc, &all, green);
    DeleteObject(green);
    ReleaseDC(top, dc);
    img = pelk::testing::CaptureWindowImage(top);
    EXPECT_EQ(img.Pixel(30, 30), clip != 0 ? Rgb(RGB(0, 0, 255)) : Rgb(RGB(0, 255, 0))) << "clip " << clip;
    // Each pass has to remove its window, or the next one would run with it still on the screen.
    DestroyWindow(top);
  }
}

TEST_F(PaintTest, HiddenWindowDcDrawsNothing) {
  const wchar_t* cls = Class(FillProc);
  HWND top = Colored(TopLevel(cls, WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}), kWhite);
  HWND child = Colored(Child(cls, top, RECT{10, 10, 90, 90}, WS_CHILD), kWhite);  // not visible
  HWND grand = Colored(Child(cls, child, RECT{0, 0, 50, 50}), kWhite);  // visible, under a hidden parent
  pelk::testing::Pump();
  // Four cases: the hidden child and its visible grandchild, each with a client DC and a window
  // DC. A DC is handed out in all of them; it merely has nothing visible to draw on.
  for (HWND target : {child, grand}) {
    for (bool window : {false, true}) {
      HDC dc = window ? GetWindowDC(target) : GetDC(target);
      ASSERT_NE(dc, nullptr);
      RECT r{0, 0, 80, 80};
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      ReleaseDC(target, dc);
    }
  }
  auto img = pelk::testing::CaptureWindowImage(top);
  // Child and grandchild are white like the top window, so the only ink that could be found is the
  // black of the fills.
  EXPECT_TRUE(InkBounds(img, PixelRect{0, 0, 100, 100}, Rgb(kWhite)).Empty());
  // Shown, the same drawing lands at the child's place.
  ShowWindow(child, SW_SHOWNA);
  // The white paints of the newly shown windows have to run first; coming later they would cover
  // the black square.
  pelk::testing::Pump();
  HDC dc = GetDC(child);
  RECT r{0, 0, 5, 5};
  // The grandchild covers this corner, but the child has no WS_CLIPCHILDREN, so its DC draws over
  // it.
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(child, dc);
  img = pelk::testing::CaptureWindowImage(top);
  // A PixelRect is x, y, width and height, unlike a RECT: the 5x5 square at the child's origin
  // (10, 10).
  EXPECT_EQ(InkBounds(img, PixelRect{0, 0, 100, 100}, Rgb(kWhite)), (PixelRect{10, 10, 5, 5}));
}

TEST_F(PaintTest, WindowRegionClipsPaintingAndHitTesting) {
  const wchar_t* cls = Class(FillProc);
  HWND top = Colored(TopLevel(cls, WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200}), RGB(0, 128, 0));
  // On success the window owns the region, so the handle must not be deleted here. Its coordinates
  // count from the window's corner: 20..60 is 120..160 on the screen.
  ASSERT_EQ(SetWindowRgn(top, CreateRectRgn(20, 20, 60, 60), TRUE), 1);
  pelk::testing::Pump();
  // GetWindowRgn copies the shape into a region that must already exist.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(top, copy), SIMPLEREGION);
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box.left, 20);
  EXPECT_EQ(box.right, 60);
  DeleteObject(copy);

  struct Probe {
    POINT pt;
    bool hit;
  };
  // Right and bottom edges are exclusive: 159 still hits and 160 misses. (110, 110) is inside the
  // window's rectangle but outside its region.
  for (const Probe& p : {Probe{{125, 125}, true}, Probe{{159, 159}, true}, Probe{{110, 110}, false},
                         Probe{{160, 125}, false}}) {
    EXPECT_EQ(WindowFromPoint(p.pt) == top, p.hit) << p.pt.x << "," << p.pt.y;
  }
  // On screen only the region shows; the desktop shows around it.
  const auto screen = pelk::testing::CaptureScreenImage();
  const uint32_t desktop = Rgb(GetSysColor(COLOR_BACKGROUND));
  // The searched area reaches 10 pixels beyond the window's top left corner, so a window drawn
  // without its region would give larger bounds.
  EXPECT_EQ(InkBounds(screen, PixelRect{90, 90, 120, 120}, desktop), (PixelRect{120, 120, 40, 40}));
  EXPECT_EQ(SetWindowRgn(top, nullptr, TRUE), 1);
  EXPECT_EQ(GetWindowRgn(top, copy), ERROR);
}

TEST_F(PaintTest, EraseWithClassBrushAndUpdateRegion) {
  // COLOR_x + 1 as the class brush means that system colour.
  const wchar_t* cls = Class(LoggingProc, 0, 0, 0, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
  HWND top = TopLevel(cls, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 40});
  pelk::testing::Pump();
  auto img = pelk::testing::CaptureWindowImage(top);
  EXPECT_EQ(img.Pixel(25, 20), Rgb(GetSysColor(COLOR_HIGHLIGHT)));

  RECT small{5, 5, 10, 10};
  InvalidateRect(top, &small, FALSE);
  RECT more{20, 20, 30, 25};
  InvalidateRect(top, &more, FALSE);
  RECT u;
  // The update region joins both rectangles and its bounding box is returned: left 5 from the
  // first, bottom 25 from the second.
  EXPECT_TRUE(GetUpdateRect(top, &u, FALSE));
  EXPECT_EQ(u.left, 5);
  EXPECT_EQ(u.bottom, 25);
  ValidateRect(top, nullptr);
  EXPECT_FALSE(GetUpdateRect(top, &u, FALSE));
  // Drops what was logged so far, so the last check sees only the messages of RedrawWindow.
  Log().Take();
  // WM_SETREDRAW FALSE ignores invalidation until turned back on.
  SendMessageW(top, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(top, nullptr, TRUE);
  EXPECT_FALSE(GetUpdateRect(top, &u, FALSE));
  SendMessageW(top, WM_SETREDRAW, TRUE, 0);
  // The invalidation made while redraw was off is lost, so the window is invalidated anew.
  // RDW_UPDATENOW paints before the call returns, without a pump; WM_ERASEBKGND comes second
  // because it is sent while WM_PAINT is being handled.
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(Log().Take({WM_PAINT, WM_ERASEBKGND}),
            (std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}, {top, WM_ERASEBKGND}}));
}

TEST_F(PaintTest, ComposedScreenFollowsZOrderAndAlpha) {
  const wchar_t* cls = Class(FillProc);
  // The windows overlap in 50..100, so (75, 75) shows which is on top, while (125, 125) belongs to
  // the second alone.
  HWND below = Colored(TopLevel(cls, WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}), RGB(255, 0, 0));
  HWND above = Colored(TopLevel(cls, WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}), RGB(0, 0, 255));
  pelk::testing::Pump();
  auto s = pelk::testing::CaptureScreenImage();
  EXPECT_EQ(s.Pixel(75, 75), Rgb(RGB(0, 0, 255)));
  // The flags keep place and size, so the zeros are ignored and only the order changes.
  SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  s = pelk::testing::CaptureScreenImage();
  EXPECT_EQ(s.Pixel(75, 75), Rgb(RGB(255, 0, 0)));
  // A topmost window stays above a later HWND_TOP.
  SetWindowPos(above, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(nullptr), above);
  // Constant alpha blends; the colour key cuts.
  SetWindowLongPtrW(above, GWL_EXSTYLE, WS_EX_LAYERED | WS_EX_TOPMOST);
  SetLayeredWindowAttributes(above, 0, 128, LWA_ALPHA);
  s = pelk::testing::CaptureScreenImage();
  const uint32_t mixed = s.Pixel(75, 75);
  // Blue at 128/255 over red leaves red 255 * 127 / 255 = 127 and blue 128; the tolerance of 2
  // allows for rounding.
  EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 127, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 128, 2);
  // With LWA_COLORKEY alone the alpha argument is not used. The window is wholly the key colour,
  // so it vanishes: red shows in the overlap and the desktop elsewhere.
  SetLayeredWindowAttributes(above, RGB(0, 0, 255), 255, LWA_COLORKEY);
  s = pelk::testing::CaptureScreenImage();
  EXPECT_EQ(s.Pixel(75, 75), Rgb(RGB(255, 0, 0)));
  EXPECT_EQ(s.Pixel(125, 125), Rgb(GetSysColor(COLOR_BACKGROUND)));
  const std::string png = ::testing::TempDir() + "ui_paint_screen.png";
  EXPECT_TRUE(s.SavePng(png));
}

}  // namespace
}  // namespace ui_test
