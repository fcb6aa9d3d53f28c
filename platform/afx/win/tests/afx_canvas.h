// Test support: a CDC on a white 32-bit DIB section.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/afx/afxwin.h"
#include "platform/afx/win/tests/geometry_print.h"

class AfxCanvas {
 public:
  AfxCanvas(int width, int height) : width_(width) {
    setenv("FONTCONFIG_FILE", AFXWIN_TEST_FONTS_CONF, 1);
    dc.CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap.Attach(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<uint32_t*>(bits);
    // The handle, not the wrapper: tests may free the temporary wrappers.
    previous_ = dc.SelectObject(&bitmap)->GetSafeHandle();
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
  }
  ~AfxCanvas() { dc.SelectObject(previous_); }
  AfxCanvas(const AfxCanvas&) = delete;
  AfxCanvas& operator=(const AfxCanvas&) = delete;

  // The pixel as COLORREF, ignoring alpha.
  COLORREF At(int x, int y) const {
    uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  CDC dc;
  CBitmap bitmap;

 private:
  int width_;
  uint32_t* bits_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};
