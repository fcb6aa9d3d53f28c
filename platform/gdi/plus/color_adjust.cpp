// The colour pass of DrawImage, on straight (unpremultiplied) colours.
#include "platform/gdi/plus/color_adjust.h"

#include <algorithm>

#include "platform/gdi/plus/image_data.h"
#include "platform/gdi/plus/pixels.h"

namespace gdiplus_internal {
namespace {

// Rounds to nearest after clamping: 127.6 gives 128, and 300 gives 255, since 255.5 is cut back to
// 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// The matrix with its rows in byte units: a byte row times it gives bytes.
struct ByteMatrix {
  explicit ByteMatrix(const Gdiplus::ColorMatrix& m) : m(m) {}
  // Takes a straight ARGB pixel and returns a premultiplied one. Row i of the matrix is the input
  // channel and column j the output, both in the order red, green, blue, alpha.
  uint32_t Apply(uint32_t p) const {
    const float in[4] = {static_cast<float>((p >> 16) & 0xFF), static_cast<float>((p >> 8) & 0xFF),
                         static_cast<float>(p & 0xFF), static_cast<float>(p >> 24)};
    uint8_t out[4];
    for (int j = 0; j < 4; ++j) {
      // The translation row is in units of full intensity, so it is scaled to bytes: with red 100,
      // a diagonal of 1 and a translation of 0.5, the sum is 127.5 + 100 = 227.5, stored as 228.
      float v = 255.0f * m.m[4][j];
      for (int i = 0; i < 4; ++i) v += in[i] * m.m[i][j];
      out[j] = ToByte(v);
    }
    return Premultiply(out[3], out[0], out[1], out[2]);
  }
  const Gdiplus::ColorMatrix& m;
};

}  // namespace

void AdjustPixels(cairo_surface_t* surface, const Gdiplus::ImageAttributes::Adjustments& adjust) {
  if (!adjust.Any()) return;
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const uint32_t lo = adjust.low.GetValue(), hi = adjust.high.GetValue();
  const ByteMatrix matrix(adjust.matrix);
  const bool skipGrays = adjust.flags == Gdiplus::ColorMatrixFlagsSkipGrays;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = Row(surface, y);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = Unpremultiply(row[x]);
      if (adjust.keyed) {
        bool inside = true;
        // Compares blue, green, then red, bounds included, and stops before alpha. With green
        // limits 0 and 5, a green of 5 passes and 6 fails.
        for (int shift = 0; shift < 24 && inside; shift += 8) {
          const uint32_t c = (p >> shift) & 0xFF;
          inside = c >= ((lo >> shift) & 0xFF) && c <= ((hi >> shift) & 0xFF);
        }
        if (inside) {
          row[x] = 0;
          // A keyed pixel skips the matrix, whose translation could otherwise make it visible
          // again.
          continue;
        }
      }
      if (!adjust.hasMatrix) continue;
      const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Leaves the stored premultiplied value as it is, without a rounding trip through straight
      // colours.
      if (skipGrays && r == g && g == b) continue;
      row[x] = matrix.Apply(p);
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace gdiplus_internal
