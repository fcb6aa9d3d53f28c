/*
 * Wraps a malloc'ed ARGB32 buffer in a cairo image surface and hands its release to that surface.
 */
#include "platform/gdi/unset_surface.h"

#include <cstdlib>

namespace gdi {

namespace {
cairo_user_data_key_t g_bufferKey;
}  // namespace

cairo_surface_t* NewUnsetImageSurface(int width, int height) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  // Sizes that give no usable buffer go to cairo's own constructor, which decides the result.
  if (stride <= 0 || height <= 0) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  auto* data =
      static_cast<unsigned char*>(std::malloc(static_cast<size_t>(stride) * static_cast<size_t>(height)));
  if (data == nullptr) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // cairo only borrows this memory, so it is attached below as user data with free as its
  // destructor.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
  // An error surface takes no user data: the buffer is freed here then.
  if (cairo_surface_set_user_data(surface, &g_bufferKey, data, std::free) != CAIRO_STATUS_SUCCESS)
    std::free(data);
  return surface;
}

}  // namespace gdi
