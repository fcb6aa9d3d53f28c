// A 256x256 ARGB image stretched to 512x512 with a colour key: through GDI+
// (DrawImage with image attributes), beside raw cairo scaling after the same
// key pass on a copy of the pixels.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/plus/gdiplus.h"

namespace {

// Both benchmarks stretch the same generated picture to twice its size while dropping one colour.
// PixelAt feeds them straight-alpha pixels. The GDI+ run leaves the keying to the image
// attributes, while the cairo run premultiplies once during setup and then, in each iteration,
// copies, keys and paints.
constexpr int kSide = 256;
constexpr uint32_t kKey = 0xFFFF00FF;

// Stripes of the key colour between gradients, some pixels half transparent.
uint32_t PixelAt(int x, int y) {
  // Blocks of 16 pixels form diagonal stripes: block (1,2) sums to 3 and takes the key, block
  // (1,0) sums to 1 and does not.
  if ((x / 16 + y / 16) % 3 == 0) return kKey;
  const uint32_t a = (x % 7 == 0) ? 0x80 : 0xFF;
  // Blue stays at 0x40, so no gradient pixel can equal the key, whose blue is 0xFF.
  return (a << 24) | (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) << 8) | 0x40;
}

void BM_GdiplusStretchKeyed(benchmark::State& state) {
  Gdiplus::Bitmap source(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) source.SetPixel(x, y, Gdiplus::Color(PixelAt(x, y)));
  Gdiplus::Bitmap target(2 * kSide, 2 * kSide);
  Gdiplus::Graphics g(&target);
  Gdiplus::ImageAttributes attributes;
  // The low and high bounds are equal, so the key is a single colour and not a range.
  attributes.SetColorKey(Gdiplus::Color(kKey), Gdiplus::Color(kKey));
  for (auto _ : state) {
    g.DrawImage(&source, Gdiplus::Rect(0, 0, 2 * kSide, 2 * kSide), 0, 0, kSide, kSide, Gdiplus::UnitPixel,
                &attributes);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GdiplusStretchKeyed)->Unit(benchmark::kMicrosecond);

uint32_t Premultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  // Adding 127 rounds to the nearest value: 0x40 at alpha 0x80 gives (64 * 128 + 127) / 255 = 32.
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
}

uint32_t Unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  // Alpha 0 must leave here, as it would be the divisor below.
  if (a == 0 || a == 255) return a == 0 ? 0 : p;
  // Undoes the rounding above: (32 * 255 + 64) / 128 = 64. The cap keeps a channel larger than its
  // alpha from spilling into the next byte.
  auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

void BM_RawCairoStretchKeyed(benchmark::State& state) {
  cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
  const int stride = cairo_image_surface_get_stride(source);
  for (int y = 0; y < kSide; ++y) {
    // The stride counts bytes, so it is added before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(source) + y * stride);
    for (int x = 0; x < kSide; ++x) row[x] = Premultiply(PixelAt(x, y));
  }
  cairo_surface_mark_dirty(source);
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * kSide, 2 * kSide);
  for (auto _ : state) {
    cairo_surface_flush(scratch);
    unsigned char* out = cairo_image_surface_get_data(scratch);
    // Keying overwrites pixels, so each iteration starts from a fresh copy. One stride serves both
    // surfaces because they share format and width.
    std::memcpy(out, cairo_image_surface_get_data(source), static_cast<size_t>(stride) * kSide);
    for (int y = 0; y < kSide; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(out + y * stride);
      for (int x = 0; x < kSide; ++x) {
        // The key is a straight colour, so the pixel is unpremultiplied first, and alpha is left
        // out of the comparison.
        if ((Unpremultiply(row[x]) & 0xFFFFFF) == (kKey & 0xFFFFFF)) row[x] = 0;
      }
    }
    cairo_surface_mark_dirty(scratch);
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, 0, 0, 2 * kSide, 2 * kSide);
    cairo_clip(cr);
    cairo_scale(cr, 2, 2);
    cairo_set_source_surface(cr, scratch, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the edge pixels, so that filtering at the border does not blend in transparency from
    // outside the image.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
  }
  state.SetItemsProcessed(state.iterations());
  cairo_surface_destroy(scratch);
  cairo_surface_destroy(source);
  cairo_surface_destroy(target);
}
BENCHMARK(BM_RawCairoStretchKeyed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
