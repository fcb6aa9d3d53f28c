// Test support: a memory DC on a 32-bit DIB section, and ink bounds.
#pragma once

#include "platform/gdi/gdi.h"

namespace gdi_test {

// The box of pixels in `area` whose colour differs from `background`; empty when none.
RECT InkBounds(HBITMAP bitmap, RECT area, COLORREF background);

// A white canvas: a memory DC with a top-down DIB section selected.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF background = RGB(255, 255, 255));
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  uint32_t* bits() const { return bits_; }
  // The pixel as COLORREF, ignoring alpha.
  COLORREF At(int x, int y) const;
  RECT Ink() const { return InkBounds(bitmap_, RECT{0, 0, width_, height_}, background_); }
  RECT Ink(RECT area) const { return InkBounds(bitmap_, area, background_); }
  void Clear();

 private:
  int width_, height_;
  COLORREF background_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// Fixes the fonts for the whole test program (FONTCONFIG_FILE) before any text is measured.
void UseTestFonts();

}  // namespace gdi_test

// Rectangles print readably in failures.
#include <ostream>
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }
