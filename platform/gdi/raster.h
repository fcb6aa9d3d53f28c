// Internal: painting with clip, patterns and raster operations.
#pragma once

#include <functional>

#include "platform/gdi/gdi_objects.h"

namespace gdi {

// What a pen or brush paints: one colour, or a pattern repeated from the
// brush origin (surface coordinates).
struct Paint {
  COLORREF color = 0;
  cairo_surface_t* pattern = nullptr;
  POINT origin{0, 0};
};

Paint BrushPaint(const Dc& dc, const Brush& brush);
Paint ColorPaint(COLORREF color);

// COLORREF (0x00BBGGRR) and pixel (0xAARRGGBB) forms.
inline uint32_t PixelOf(COLORREF c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ColorOf(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

// Bitwise raster operations on the colour bits: rop2 is R2_*, rop3 the
// ternary code's index byte (bits 16..23 of SRCCOPY and friends).
uint32_t Rop2(int rop2, uint32_t pen, uint32_t dst);
uint32_t Rop3(unsigned rop3, uint32_t pat, uint32_t src, uint32_t dst);
// A raster operation on a pixel of a surface shown above the screen (over,
// premultiplied) with screen below it: the destination is what shows there,
// the result is opaque, or transparent where it equals the screen, so that
// drawing an XOR twice gives the surface back as it was.
uint32_t RopOverScreen(int rop2, uint32_t pen, uint32_t over, uint32_t screen);
uint32_t PaintPixel(const Paint& paint, int x, int y);

// Runs draw (which builds a path and fills or strokes it) on the DC's surface,
// clipped, without antialiasing, in surface coordinates. R2_COPYPEN paints
// through cairo; every other rop2 renders a mask and combines the pixels
// (image surfaces only; vector surfaces skip it), with the screen below as
// the destination where the DC has a backdrop. `within`, when the caller knows
// it, is the surface area draw can reach: only its pixels are combined, not
// every pixel of the clip (a dotted focus rectangle inverts its border one
// pixel at a time).
void Render(Dc& dc, int rop2, const Paint& paint, const std::function<void(cairo_t*)>& draw,
            const cairo_region_t* within = nullptr);

// Pixel rows of an image surface, flushed for direct access.
struct Pixels {
  explicit Pixels(cairo_surface_t* surface);
  ~Pixels();
  uint32_t* row(int y) const {
    return reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
  }
  cairo_surface_t* surface;
  unsigned char* data;
  int stride, width, height;
};

}  // namespace gdi
