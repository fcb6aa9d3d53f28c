// What the composed screen shows beyond the windows' own pixels: the caret
// inverted at presentation and blinking on the layer clock, and layered
// windows' constant alpha, colour key and per-pixel alpha.
#include "platform/ui/tests/ui_test_env.h"

namespace ui_test {
namespace {

uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

LRESULT CALLBACK FillProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    Log().Add(hwnd, msg, wParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
    FillRect(dc, &ps.rcPaint, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return LoggingProc(hwnd, msg, wParam, lParam);
}

class PresentationTest : public UiTest {
 protected:
  HWND Filled(RECT rc, COLORREF color, DWORD exStyle = 0) {
    HWND h = TopLevel(Class(FillProc), WS_POPUP, rc, exStyle);
    SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(color));
    ShowWindow(h, SW_SHOWNOACTIVATE);
    return h;
  }
  static uint32_t ScreenAt(int x, int y) { return pelk::testing::CaptureScreenImage().Pixel(x, y); }
};

TEST_F(PresentationTest, CaretShowsInvertedAndBlinksWithoutRepainting) {
  HWND h = Filled(RECT{100, 100, 300, 200}, RGB(255, 255, 255));
  pelk::testing::Pump();
  ASSERT_TRUE(CreateCaret(h, nullptr, 2, 20));
  SetCaretPos(30, 40);
  ShowCaret(h);
  pelk::testing::Pump();
  Log().Take();
  EXPECT_EQ(ScreenAt(131, 159), 0x000000u);  // inside the bar
  EXPECT_EQ(ScreenAt(132, 140), 0xFFFFFFu);  // just beside it
  // The backing keeps what the window painted.
  EXPECT_EQ(pelk::testing::CaptureWindowImage(h).Pixel(30, 40), 0xFFFFFFu);
  pelk::testing::Advance(529);
  EXPECT_EQ(ScreenAt(130, 140), 0x000000u);
  pelk::testing::Advance(1);
  EXPECT_EQ(ScreenAt(130, 140), 0xFFFFFFu);
  pelk::testing::Advance(530);
  EXPECT_EQ(ScreenAt(130, 140), 0x000000u);
  EXPECT_TRUE(Log().Take({WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}).empty());
  // A window above covers it; a hidden caret is gone.
  HWND above = Filled(RECT{120, 130, 160, 170}, RGB(0, 128, 0));
  pelk::testing::Pump();
  EXPECT_EQ(ScreenAt(130, 140), Rgb(RGB(0, 128, 0)));
  DestroyWindow(above);
  HideCaret(h);
  pelk::testing::Pump();
  EXPECT_EQ(ScreenAt(130, 140), 0xFFFFFFu);
  DestroyCaret();
}

TEST_F(PresentationTest, LayeredWindowsBlendExactly) {
  const COLORREF red = RGB(255, 0, 0);
  Filled(RECT{0, 0, 200, 100}, red);
  HWND layered = Filled(RECT{0, 0, 200, 100}, RGB(0, 0, 255), WS_EX_LAYERED);
  pelk::testing::Pump();
  struct Case {
    COLORREF key;
    BYTE alpha;
    DWORD flags;
    uint32_t expected;
  } cases[] = {
      {0, 128, LWA_ALPHA, 0x7F0080},                             // 255*127/255 red, 128 blue
      {0, 0, LWA_ALPHA, 0xFF0000},                               // fully transparent
      {0, 255, LWA_ALPHA, 0x0000FF},                             // opaque
      {RGB(0, 0, 255), 255, LWA_COLORKEY, 0xFF0000},             // the key cuts
      {RGB(0, 0, 254), 255, LWA_COLORKEY, 0x0000FF},             // only the exact colour
      {RGB(0, 0, 254), 51, LWA_COLORKEY | LWA_ALPHA, 0xCC0033},  // no key pixel: alpha alone
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetLayeredWindowAttributes(layered, c.key, c.alpha, c.flags));
    const uint32_t got = ScreenAt(50, 50);
    for (int shift : {16, 8, 0}) {
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF), 1)
          << "alpha " << int(c.alpha) << " flags " << c.flags;
    }
  }
}

// A 32-bit DIB section of w x h filled by fill(x) (premultiplied ARGB).
HBITMAP Dib(int w, int h, uint32_t (*fill)(int x), void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
  auto* px = static_cast<uint32_t*>(*bits);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) px[y * w + x] = fill(x);
  }
  return bmp;
}

// Left half transparent, right half half-covered green.
uint32_t HalfAndHalf(int x) { return x < 100 ? 0x00000000u : 0x80008000u; }

TEST_F(PresentationTest, UpdateLayeredWindowKeepsPerPixelAlphaOnlyWhenAsked) {
  Filled(RECT{0, 0, 200, 100}, RGB(255, 0, 0));
  void* bits = nullptr;
  HBITMAP bmp = Dib(200, 100, HalfAndHalf, &bits);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bmp);
  struct Case {
    BYTE format;
    DWORD flags;
    BYTE constant;  // the blend's constant alpha
    BYTE layered;   // then SetLayeredWindowAttributes with this alpha; 0: not called
    uint32_t left;
    uint32_t right;
  } cases[] = {
      {AC_SRC_ALPHA, ULW_ALPHA, 255, 0, 0xFF0000, 0x7F8000},  // per-pixel: premultiplied over the red below
      {0, ULW_ALPHA, 255, 0, 0x000000, 0x008000},             // no AC_SRC_ALPHA: the colours, opaque
      {AC_SRC_ALPHA, ULW_OPAQUE, 255, 0, 0x000000, 0x008000},
      {AC_SRC_ALPHA, ULW_ALPHA, 120, 0, 0xFF0000, 0xC33C00},  // the constant alpha times the pixels'
      // A layered alpha set over the picture (a drag image) replaces the
      // constant one and keeps the pixels' alpha: the left half stays see-through.
      {AC_SRC_ALPHA, ULW_ALPHA, 120, 160, 0xFF0000, 0xAF5000},
  };
  for (const Case& c : cases) {
    HWND top = TopLevel(Class(), WS_POPUP, RECT{0, 0, 200, 100}, WS_EX_LAYERED);
    POINT dst{0, 0};
    POINT src{0, 0};
    SIZE size{200, 100};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, c.constant, c.format};
    ASSERT_TRUE(UpdateLayeredWindow(top, nullptr, &dst, &size, mem, &src, 0, &blend, c.flags));
    if (c.layered != 0) {
      ASSERT_TRUE(SetLayeredWindowAttributes(top, 0, c.layered, LWA_ALPHA));
    }
    ShowWindow(top, SW_SHOWNOACTIVATE);
    pelk::testing::Pump();
    const pelk::testing::ScreenImage shot = pelk::testing::CaptureScreenImage();
    for (auto [x, want] : {std::pair{50, c.left}, std::pair{150, c.right}}) {
      const uint32_t got = shot.Pixel(x, 50);
      for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 1)
            << "x " << x << " flags " << c.flags << " format " << int(c.format) << " alphas "
            << int(c.constant) << ", " << int(c.layered);
      }
    }
    DestroyWindow(top);
  }
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
}

// A window that is not layered shows opaque whatever alpha its pixels carry.
TEST_F(PresentationTest, PlainWindowsIgnoreTheirPixelsAlpha) {
  Filled(RECT{0, 0, 200, 100}, RGB(255, 0, 0));
  HWND plain = Filled(RECT{0, 0, 200, 100}, RGB(0, 0, 255));
  pelk::testing::Pump();
  void* bits = nullptr;
  HBITMAP bmp = Dib(200, 100, HalfAndHalf, &bits);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bmp);
  HDC dc = GetDC(plain);
  BitBlt(dc, 0, 0, 200, 100, mem, 0, 0, SRCCOPY);
  ReleaseDC(plain, dc);
  const pelk::testing::ScreenImage shot = pelk::testing::CaptureScreenImage();
  EXPECT_EQ(shot.Pixel(50, 50), 0x000000u);
  EXPECT_EQ(shot.Pixel(150, 50), 0x008000u);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
}

}  // namespace
}  // namespace ui_test
