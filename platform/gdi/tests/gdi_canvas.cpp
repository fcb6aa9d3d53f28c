/*
 * Draws into and measures an off-screen 32-bit bitmap for the tests. A canvas creates a memory DC
 * with a DIB section selected into it, so GDI calls on the DC land in memory that can be read
 * directly. The ink search copies a bitmap out as 32-bit pixels and grows a box around those that
 * differ from the background.
 */
#include "platform/gdi/tests/gdi_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace gdi_test {

RECT InkBounds(HBITMAP bitmap, RECT area, COLORREF background) {
  BITMAP bm{};
  GetObjectW(bitmap, sizeof(bm), &bm);
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = bm.bmWidth;
  // A negative height asks for rows top down, so pixel (x, y) is at y * width + x.
  info.bmiHeader.biHeight = -bm.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::vector<uint32_t> px(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), px.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  // COLORREF keeps red in the low byte, the pixels keep blue there, so the ends are swapped:
  // RGB(10, 200, 30) is 0x1EC80A and becomes 0x0AC81E.
  uint32_t bg = ((background & 0xFF) << 16) | (background & 0xFF00) | ((background >> 16) & 0xFF);
  RECT box{0, 0, 0, 0};
  bool any = false;
  for (int y = std::max(0L, static_cast<long>(area.top)); y < std::min<LONG>(area.bottom, bm.bmHeight); ++y) {
    for (int x = std::max(0L, static_cast<long>(area.left)); x < std::min<LONG>(area.right, bm.bmWidth);
         ++x) {
      if ((px[static_cast<size_t>(y) * bm.bmWidth + x] & 0xFFFFFF) == bg) continue;
      if (!any) {
        // Right and bottom are exclusive, so a single pixel gives a box of 1 by 1.
        box = RECT{x, y, x + 1, y + 1};
        any = true;
      } else {
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
      }
    }
  }
  return box;
}

Canvas::Canvas(int width, int height, COLORREF background)
    : width_(width), height_(height), background_(background) {
  UseTestFonts();
  dc_ = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint32_t*>(bits);
  previous_ = SelectObject(dc_, bitmap_);
  Clear();
}

Canvas::~Canvas() {
  // A bitmap still selected into a DC is not deleted, so the earlier one goes back first.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void Canvas::Clear() {
  HBRUSH brush = CreateSolidBrush(background_);
  RECT all{0, 0, width_, height_};
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
}

COLORREF Canvas::At(int x, int y) const {
  uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void UseTestFonts() { setenv("FONTCONFIG_FILE", GDI_TEST_FONTS_CONF, 1); }

}  // namespace gdi_test
