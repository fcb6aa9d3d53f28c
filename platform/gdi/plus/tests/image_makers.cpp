/*
 * Produces image files for the tests and carries their bytes between files, vectors and memory
 * streams. Pictures are written by gdk-pixbuf or giflib, so the loader under test is not fed by
 * its own encoders. A test can read such a file back, alter or shorten the bytes, and pass them on
 * as a file or a stream. Encoder lookup and colour comparison serve the checks that follow. The
 * functions share no state, and those that can fail on writing report it through their bool
 * result.
 */
#include "platform/gdi/plus/tests/image_makers.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gif_lib.h>

#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>

namespace gdiplus_test {

bool WritePixbuf(const std::string& path, const char* type, int w, int h, bool alpha, const Painter& paint) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, w, h);
  if (!pixbuf) return false;
  // Rows may be padded, so the stride can exceed w * channels and each row must be addressed
  // through it.
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  guchar* data = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = paint(x, y);
      guchar* out = data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * channels;
      // The buffer wants red, green, blue, alpha, while p is 0xAARRGGBB: 0x8000FF00 is stored as
      // 00 FF 00 80.
      out[0] = static_cast<guchar>(p >> 16);
      out[1] = static_cast<guchar>(p >> 8);
      out[2] = static_cast<guchar>(p);
      // Without alpha a pixel has three bytes, and a fourth would land in the next pixel or past
      // the end.
      if (alpha) out[3] = static_cast<guchar>(p >> 24);
    }
  }
  GError* error = nullptr;
  // The last nullptr ends the list of save options.
  const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), type, &error, nullptr);
  if (error) g_error_free(error);
  g_object_unref(pixbuf);
  return saved;
}

bool WriteGif(const std::string& path, int w, int h, const std::vector<GifFrameSpec>& frames, int loop) {
  int error = 0;
  // false lets an existing file be overwritten.
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return false;
  // Index 0 is transparent; each frame's colour gets its own index.
  GifColorType colours[256] = {};
  // With index 0 reserved, the 256 entries leave room for at most 255 frames.
  for (size_t i = 0; i < frames.size(); ++i) {
    colours[i + 1] = GifColorType{static_cast<GifByteType>(frames[i].colour >> 16),
                                  static_cast<GifByteType>(frames[i].colour >> 8),
                                  static_cast<GifByteType>(frames[i].colour)};
  }
  ColorMapObject* map = GifMakeMapObject(256, colours);
  // Must come before the screen descriptor, which writes the version; true selects GIF89a, which
  // the extensions below need.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR;
  if (ok && loop >= 0) {
    const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block id 1, then the count low byte first: loop 3 gives 1, 3, 0.
    const GifByteType sub[] = {1, static_cast<GifByteType>(loop & 0xFF), static_cast<GifByteType>(loop >> 8)};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
         EGifPutExtensionBlock(gif, sizeof app, app) != GIF_ERROR &&
         EGifPutExtensionBlock(gif, sizeof sub, sub) != GIF_ERROR &&
         EGifPutExtensionTrailer(gif) != GIF_ERROR;
  }
  for (size_t i = 0; ok && i < frames.size(); ++i) {
    const GifFrameSpec& f = frames[i];
    // A graphics control block applies to the image after it, so it is written before each
    // descriptor.
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = f.disposal;
    gcb.DelayTime = f.delay;
    gcb.TransparentColor = 0;
    GifByteType ext[4];
    const size_t n = EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) != GIF_ERROR &&
         EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr) != GIF_ERROR;
    std::vector<GifPixelType> line(static_cast<size_t>(f.width), static_cast<GifPixelType>(i + 1));
    // Index 0 is the transparent one, and the same line serves every row, so the whole left column
    // turns clear. The width must be at least 1.
    if (f.clearLeft) line[0] = 0;
    for (int y = 0; ok && y < f.height; ++y) ok = EGifPutLine(gif, line.data(), f.width) != GIF_ERROR;
  }
  // Closing writes the end of the file and can fail too; it also runs after an earlier error, to
  // free the writer.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
  GifFreeMapObject(map);
  return ok;
}

// A file that cannot be opened gives an empty vector.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

IStream* StreamOf(const std::vector<unsigned char>& bytes) {
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK) return nullptr;
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  LARGE_INTEGER zero{};
  // Writing moved the position to the end, so it goes back for the reader.
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  return stream;
}

bool EncoderFor(const wchar_t* mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok) return false;
  // The buffer is sized in bytes, not entries, because the strings the entries point to lie in it
  // as well. They must be compared while it lives.
  std::vector<unsigned char> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (std::wcscmp(codecs[i].MimeType, mime) == 0) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    // The bytes become int first, as an unsigned difference such as 0x4C - 0x4D would wrap to a
    // huge value. Alpha is compared like the colours.
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  }
  return true;
}

}  // namespace gdiplus_test
