/*
 * Converts whole images between cairo surfaces and pixbufs, one pixel at a time. Both directions
 * make a new image that the caller owns, return null when it can't be made, and step through rows
 * by each side's own stride, since rows may be padded. Going to cairo, colours are multiplied by
 * alpha, or only clamped if that was done before; coming back, they are divided by it. Cairo has
 * to be told around direct access: flush before reading, mark dirty after writing.
 */
#include "platform/gdi/plus/pixels.h"

namespace gdiplus_internal {

cairo_surface_t* SurfaceFromPixbuf(const GdkPixbuf* pixbuf, bool premultiplied) {
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char* dst = cairo_image_surface_get_data(s);
  const int dstStride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    const guchar* in = src + static_cast<ptrdiff_t>(y) * srcStride;
    auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstStride);
    for (int x = 0; x < w; ++x, in += channels) {
      // Alpha is read by the pixbuf's flag and not by the channel count; without it every pixel is
      // opaque.
      const uint8_t a = alpha ? in[3] : 255;
      // A premultiplied colour can't exceed its alpha, so stray values are clamped: red 0x50 with
      // alpha 0x40 becomes 0x40. Straight colours are multiplied instead: 255 at alpha 128 gives
      // 128.
      out[x] = premultiplied ? (static_cast<uint32_t>(a) << 24) | (std::min(in[0], a) << 16) |
                                   (std::min(in[1], a) << 8) | std::min(in[2], a)
                             : Premultiply(a, in[0], in[1], in[2]);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

GdkPixbuf* PixbufFromSurface(cairo_surface_t* surface, bool withAlpha) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, withAlpha, 8, w, h);
  if (!pixbuf) return nullptr;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  guchar* dst = gdk_pixbuf_get_pixels(pixbuf);
  const int dstStride = gdk_pixbuf_get_rowstride(pixbuf);
  const unsigned char* src = cairo_image_surface_get_data(surface);
  const int srcStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    auto* in = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcStride);
    guchar* out = dst + static_cast<ptrdiff_t>(y) * dstStride;
    for (int x = 0; x < w; ++x, out += channels) {
      // For example 0x80800000 becomes 0x80FF0000. The word is then split by shifts, because a
      // pixbuf stores bytes in the order red, green, blue, alpha whatever the machine's byte
      // order.
      const uint32_t p = Unpremultiply(in[x]);
      out[0] = static_cast<guchar>(p >> 16);
      out[1] = static_cast<guchar>(p >> 8);
      out[2] = static_cast<guchar>(p);
      if (withAlpha) out[3] = static_cast<guchar>(p >> 24);
    }
  }
  return pixbuf;
}

}  // namespace gdiplus_internal
