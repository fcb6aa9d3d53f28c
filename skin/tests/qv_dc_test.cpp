// Drawing-context scopes on a headless window: paint and client DCs draw into
// its surface, memory DCs are made once and give their bitmap back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "skin/toolkit/qv_dc.h"
#include "testing/ui/ui_testing.h"

namespace {

uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

LRESULT CALLBACK PaintProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    CQVPaintDC dc(h);
    dc.FillColorRect(0, 0, 100, 60, RGB(0, 128, 0));
    dc.Draw3dFrame(10, 10, 20, 10, RGB(255, 255, 255), RGB(0, 0, 0));
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

class QvDcTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("FONTCONFIG_FILE", SKIN_TEST_FONTS_CONF, 1);
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
  }
  void SetUp() override {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PaintProc;
    wc.lpszClassName = L"QvDcTestWindow";
    RegisterClassExW(&wc);
    hwnd = CreateWindowExW(0, L"QvDcTestWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    pelk::testing::Pump();
  }
  void TearDown() override {
    DestroyWindow(hwnd);
    pelk::testing::Pump();
    UnregisterClassW(L"QvDcTestWindow", nullptr);
  }
  HWND hwnd = nullptr;
};

TEST_F(QvDcTest, PaintDcDrawsInWmPaint) {
  const auto img = pelk::testing::CaptureWindowImage(hwnd);
  EXPECT_EQ(img.Pixel(50, 40), Rgb(RGB(0, 128, 0)));
  // The frame: top and left in the first colour, right and bottom in the second.
  EXPECT_EQ(img.Pixel(15, 10), Rgb(RGB(255, 255, 255)));
  EXPECT_EQ(img.Pixel(10, 15), Rgb(RGB(255, 255, 255)));
  EXPECT_EQ(img.Pixel(29, 10), Rgb(RGB(0, 0, 0)));
  EXPECT_EQ(img.Pixel(29, 15), Rgb(RGB(0, 0, 0)));
  EXPECT_EQ(img.Pixel(10, 19), Rgb(RGB(0, 0, 0)));
  EXPECT_EQ(img.Pixel(15, 15), Rgb(RGB(0, 128, 0)));
}

TEST_F(QvDcTest, ClientDcDrawsIntoTheWindow) {
  {
    CQVClientDC dc(hwnd);
    dc.FillColorRect(60, 30, 10, 10, RGB(200, 0, 0));
  }
  const auto img = pelk::testing::CaptureWindowImage(hwnd);
  EXPECT_EQ(img.Pixel(65, 35), Rgb(RGB(200, 0, 0)));
  EXPECT_EQ(img.Pixel(55, 35), Rgb(RGB(0, 128, 0)));
}

TEST_F(QvDcTest, MemoryDcIsMadeOnceAndGivesItsBitmapBack) {
  CQVClientDC window(hwnd);
  CQVMemDC mem;
  ASSERT_EQ(mem.Create(window, 30, 20), 1);
  HDC first = mem;
  HBITMAP bitmap = mem.GetBitmap();
  EXPECT_EQ(mem.Create(window, 50, 50), 1);
  EXPECT_EQ(static_cast<HDC>(mem), first);
  EXPECT_EQ(mem.GetWidth(), 30);
  EXPECT_EQ(GetCurrentObject(mem, OBJ_BITMAP), bitmap);

  // Drawing in the memory DC and blitting it shows in the window.
  mem.FillColorRect(0, 0, 30, 20, RGB(0, 0, 255));
  BitBlt(window, 70, 0, 30, 20, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(pelk::testing::CaptureWindowImage(hwnd).Pixel(80, 10), Rgb(RGB(0, 0, 255)));

  // Release selects the old bitmap back, so the memory bitmap can go.
  mem.Release();
  EXPECT_EQ(static_cast<HDC>(mem), nullptr);
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(mem.Create(window, 10, 10), 1);
}

TEST_F(QvDcTest, ScreenDcAndGdiObjects) {
  CQVWindowDC screen;
  EXPECT_NE(static_cast<HDC>(screen), nullptr);
  HGDIOBJ pen;
  {
    QVGDI::CQVPen owned(PS_SOLID, 1, RGB(1, 2, 3));
    pen = owned.GetHandle();
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  }
  EXPECT_EQ(GetObjectType(pen), 0u);
}

}  // namespace
