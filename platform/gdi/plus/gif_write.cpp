// Writing one frame as an 8-bit GIF with giflib's quantizer.
#include <gif_lib.h>

#include "platform/gdi/plus/encoders.h"
#include "platform/gdi/plus/pixels.h"

using namespace Gdiplus;

namespace gdiplus_internal {
namespace {

// Encodes a surface as a one-frame GIF. EncodeGif splits the pixels into colour planes, has giflib
// reduce them to a palette, then writes the screen, an optional transparency block, the image
// descriptor and the rows, in that order. giflib sends its output through Append, which finds the
// caller's vector in UserData, so a failure midway can leave partial output there.
int Append(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<std::vector<unsigned char>*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

}  // namespace

Status EncodeGif(cairo_surface_t* surface, std::vector<unsigned char>* bytes) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<GifByteType> r(n), g(n), b(n), indexed(n);
  std::vector<bool> clear(n);
  bool anyClear = false;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      // The quantizer needs the plain colours; premultiplied ones would come out darker wherever
      // alpha is below 255.
      const uint32_t p = Unpremultiply(row[x]);
      r[i] = static_cast<GifByteType>(p >> 16);
      g[i] = static_cast<GifByteType>(p >> 8);
      b[i] = static_cast<GifByteType>(p);
      // GIF pixels are either clear or solid, so alpha is cut at half: 127 becomes clear, 128
      // solid.
      clear[i] = (p >> 24) < 128;
      anyClear = anyClear || clear[i];
    }
  }
  // With clear pixels present, the quantizer gets only indices 0 to 254, which leaves 255 free to
  // mean transparent.
  int colors = anyClear ? 255 : 256;
  std::vector<GifColorType> palette(256);
  if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &colors, r.data(), g.data(),
                        b.data(), indexed.data(), palette.data()) == GIF_ERROR) {
    return GenericError;
  }
  if (anyClear) {
    for (size_t i = 0; i < n; ++i)
      if (clear[i]) indexed[i] = 255;
  }
  ColorMapObject* map = GifMakeMapObject(256, palette.data());
  if (!map) return OutOfMemory;
  int error = 0;
  GifFileType* gif = EGifOpen(bytes, Append, &error);
  if (!gif) {
    GifFreeMapObject(map);
    return Win32Error;
  }
  // Selects GIF89a, the version that defines the graphics control block written below.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR;
  if (ok && anyClear) {
    const GifByteType control[4] = {0x01, 0, 0, 255};  // transparent colour index 255
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) != GIF_ERROR;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < h; ++y)
    ok = EGifPutLine(gif, indexed.data() + static_cast<size_t>(y) * w, w) != GIF_ERROR;
  // Closing also writes the trailer and frees the encoder, so it runs after an earlier failure
  // too, and its own failure counts.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
  GifFreeMapObject(map);
  return ok ? Ok : Win32Error;
}

}  // namespace gdiplus_internal
