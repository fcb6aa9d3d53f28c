// The pixels behind images: made, copied, and kept opaque for the formats without alpha.
#include "platform/gdi/plus/image_data.h"

#include <cstring>

namespace gdiplus_internal {

ImageData::ImageData(cairo_surface_t* s, Gdiplus::PixelFormat f, const GUID& raw)
    : surface(s), format(f), rawFormat(raw) {}

ImageData::~ImageData() { cairo_surface_destroy(surface); }

// The lock covers the pixels and the player together, so the copy's surface and its current frame
// agree.
std::unique_ptr<ImageData> ImageData::Copy() {
  std::lock_guard<std::mutex> hold(lock);
  cairo_surface_t* pixels = CopySurface(surface);
  if (!pixels) return nullptr;
  auto copy = std::make_unique<ImageData>(pixels, format, rawFormat);
  if (gif) copy->gif = std::make_unique<GifPlayer>(*gif);
  return copy;
}

cairo_surface_t* NewSurface(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through an error surface, not a null pointer. That is turned into null
  // here, so callers need only one test.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// Takes no lock itself; Copy calls it with the lock held. Rows are copied one by one, four bytes a
// pixel, so any padding at the end of a row is left out.
cairo_surface_t* CopySurface(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  cairo_surface_t* copy = NewSurface(w, h);
  if (!copy) return nullptr;
  cairo_surface_flush(surface);
  for (int y = 0; y < h; ++y) std::memcpy(Row(copy, y), Row(surface, y), static_cast<size_t>(w) * 4);
  cairo_surface_mark_dirty(copy);
  return copy;
}

void MakeOpaque(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = Row(surface, y);
    // The colour bits stay as they are: 0x80400000 becomes 0xFF400000, the dark red that the pixel
    // shows over black.
    for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace gdiplus_internal
