// Internal: the pixels behind an image, its frames and what it was decoded from.
#pragma once

#include <cairo.h>

#include <memory>
#include <mutex>

#include "platform/gdi/plus/gdiplus_types.h"
#include "platform/gdi/plus/gif_frames.h"
#include "platform/gdi/plus/image_limits.h"

namespace gdiplus_internal {

struct ImageData {
  ImageData(cairo_surface_t* surface, Gdiplus::PixelFormat format, const GUID& rawFormat);
  ~ImageData();
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;
  // A copy: pixels, format, frames and the frame shown.
  std::unique_ptr<ImageData> Copy();

  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  bool opaque() const { return !Gdiplus::IsAlphaPixelFormat(format); }

  // Held while the pixels are read or written: an animation thread selects
  // frames while the window thread draws.
  std::mutex lock;
  cairo_surface_t* surface;  // the active frame: ARGB32, premultiplied, owned
  Gdiplus::PixelFormat format;
  GUID rawFormat;
  std::unique_ptr<GifPlayer> gif;  // animated GIFs (and single-frame ones): their frames
};

// A new transparent ARGB32 image, or null.
cairo_surface_t* NewSurface(int width, int height);
// A copy of the image's pixels, or null.
cairo_surface_t* CopySurface(cairo_surface_t* surface);
// Pixel rows of an ARGB32 image (flush before reading, mark dirty after writing).
inline uint32_t* Row(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}
// Sets every alpha to 255: the formats without alpha are premultiplied colours over black.
void MakeOpaque(cairo_surface_t* surface);

}  // namespace gdiplus_internal
