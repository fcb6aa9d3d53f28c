// Internal: moving pixels between cairo images (ARGB32, premultiplied) and
// gdk-pixbuf (RGB or RGBA, straight alpha).
#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdint>

namespace gdiplus_internal {

// A new ARGB32 image of the pixbuf, or null; `premultiplied` when the
// pixbuf's colours are multiplied by their alpha already.
cairo_surface_t* SurfaceFromPixbuf(const GdkPixbuf* pixbuf, bool premultiplied = false);
// A new pixbuf of the image; without alpha the colours are kept as they are.
GdkPixbuf* PixbufFromSurface(cairo_surface_t* surface, bool withAlpha);

inline uint32_t Premultiply(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  auto mul = [a](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
  return (static_cast<uint32_t>(a) << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}
// Straight ARGB of a premultiplied pixel.
inline uint32_t Unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 0) return 0;
  if (a == 255) return p;
  auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

}  // namespace gdiplus_internal
