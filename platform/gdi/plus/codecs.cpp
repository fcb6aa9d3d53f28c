/*
 * Lists the built-in image encoders, saves cairo surfaces through them and decodes image bytes
 * into surfaces. One constant table drives listing and saving: GetImageEncodersSize measures it,
 * GetImageEncoders copies it into the caller's buffer, and Encode looks up a class id in it.
 * Encoding goes through gdk-pixbuf, except for the GIF entry, which WriteGif handles with giflib.
 * Decode does not consult the table; the gdk-pixbuf loader recognises the format from the data. No
 * state is kept between calls.
 */
#include "platform/gdi/plus/codecs.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gif_lib.h>

#include <cstring>
#include <vector>

#include "platform/gdi/plus/pixels.h"

using namespace Gdiplus;

namespace {

// Our encoders' class ids: one family, told apart by the first field.
constexpr CLSID MakeClsid(DWORD id) {
  return CLSID{id, 0x7E3A, 0x4C1D, {0x9B, 0x52, 0x50, 0x45, 0x4C, 0x4B, 0x49, 0x4D}};
}
// The second field differs from the one in MakeClsid, so a format id never equals a class id even
// though both get the same first field.
constexpr GUID MakeFormat(DWORD id) {
  return GUID{id, 0x7E3B, 0x4C1D, {0x9B, 0x52, 0x50, 0x45, 0x4C, 0x4B, 0x49, 0x4D}};
}

struct Encoder {
  CLSID clsid;
  GUID format;
  const wchar_t* name;
  const wchar_t* description;
  const wchar_t* extensions;
  const wchar_t* mime;
  const char* pixbufType;  // null: written with giflib
  // Handed to PixbufFromSurface by Encode; the GIF entry returns before it is read.
  bool alpha;
};

const Encoder kEncoders[] = {
    {MakeClsid(0x50440001), MakeFormat(0x50440001), L"Built-in BMP Codec", L"BMP", L"*.BMP;*.DIB;*.RLE",
     L"image/bmp", "bmp", false},
    {MakeClsid(0x50440002), MakeFormat(0x50440002), L"Built-in JPEG Codec", L"JPEG",
     L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg", "jpeg", false},
    {MakeClsid(0x50440003), MakeFormat(0x50440003), L"Built-in GIF Codec", L"GIF", L"*.GIF", L"image/gif",
     nullptr, true},
    {MakeClsid(0x50440004), MakeFormat(0x50440004), L"Built-in TIFF Codec", L"TIFF", L"*.TIF;*.TIFF",
     L"image/tiff", "tiff", true},
    {MakeClsid(0x50440005), MakeFormat(0x50440005), L"Built-in PNG Codec", L"PNG", L"*.PNG", L"image/png",
     "png", true},
    {MakeClsid(0x50440006), MakeFormat(0x50440006), L"Built-in ICO Codec", L"ICO", L"*.ICO", L"image/x-icon",
     "ico", true},
};
constexpr UINT kEncoderCount = sizeof kEncoders / sizeof kEncoders[0];
const wchar_t* const kDll = L"";

// Counts the terminator too: L"BMP" takes 4 * sizeof(wchar_t) bytes.
size_t TextBytes(const wchar_t* s) { return (std::wcslen(s) + 1) * sizeof(wchar_t); }

// Must add up the same texts that GetImageEncoders copies. A text copied there but not counted
// here would run past the end of a buffer of the reported size.
size_t EncoderBytes(const Encoder& e) {
  return sizeof(ImageCodecInfo) + TextBytes(e.name) + TextBytes(kDll) + TextBytes(e.description) +
         TextBytes(e.extensions) + TextBytes(e.mime);
}

// Writes 8-bit indexed GIF; pixels under half opacity become the transparent index.
Status WriteGif(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // Widened before multiplying, so that a large image does not overflow int.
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
      // The palette is built from straight colours, because GIF has no partial alpha to divide
      // them by later.
      const uint32_t p = gdiplus_internal::Unpremultiply(row[x]);
      r[i] = static_cast<GifByteType>(p >> 16);
      g[i] = static_cast<GifByteType>(p >> 8);
      b[i] = static_cast<GifByteType>(p);
      // Alpha 127 becomes transparent, 128 stays opaque.
      clear[i] = (p >> 24) < 128;
      anyClear = anyClear || clear[i];
    }
  }
  // With transparency the quantizer may use only indices 0 to 254, which leaves 255 free for the
  // clear pixels. It overwrites colors with the number it really used.
  int colors = anyClear ? 255 : 256;
  std::vector<GifColorType> palette(256);
  if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &colors, r.data(), g.data(),
                        b.data(), indexed.data(), palette.data()) == GIF_ERROR) {
    return GenericError;
  }
  // Has to follow the quantizer, which assigns an ordinary colour index to the clear pixels as
  // well.
  if (anyClear) {
    for (size_t i = 0; i < n; ++i)
      if (clear[i]) indexed[i] = 255;
  }
  // giflib accepts only power-of-two map sizes, so all 256 entries go in even when fewer are used;
  // the rest stay zero.
  ColorMapObject* map = GifMakeMapObject(256, palette.data());
  if (!map) return OutOfMemory;
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) {
    GifFreeMapObject(map);
    return Win32Error;
  }
  // Graphics control extensions belong to GIF89a, and the version goes out with the screen
  // descriptor, so it is chosen first.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR;
  // The extension applies to the image that follows it, hence its place before the image
  // descriptor.
  if (ok && anyClear) {
    const GifByteType control[4] = {0x01, 0, 0, 255};  // transparent colour index 255
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) != GIF_ERROR;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < h; ++y)
    ok = EGifPutLine(gif, indexed.data() + static_cast<size_t>(y) * w, w) != GIF_ERROR;
  // Runs after a failed write too, since it releases gif. A failure while closing also makes the
  // result an error.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
  GifFreeMapObject(map);
  return ok ? Ok : Win32Error;
}

}  // namespace

namespace Gdiplus {

Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
  if (!numEncoders || !size) return InvalidParameter;
  size_t bytes = 0;
  for (const auto& e : kEncoders) bytes += EncoderBytes(e);
  *numEncoders = kEncoderCount;
  *size = static_cast<UINT>(bytes);
  return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  UINT wantCount = 0, wantSize = 0;
  GetImageEncodersSize(&wantCount, &wantSize);
  // The count must match exactly, while a larger buffer than needed is accepted.
  if (!encoders || numEncoders != wantCount || size < wantSize) return InvalidParameter;
  // The records first, their texts after them, all inside the caller's buffer.
  auto* text = reinterpret_cast<unsigned char*>(encoders + kEncoderCount);
  // Copies one text to the cursor, advances the cursor and returns the copy's address. The records
  // therefore point into the caller's buffer and are valid only as long as it is.
  auto put = [&text](const wchar_t* s) {
    const size_t bytes = TextBytes(s);
    std::memcpy(text, s, bytes);
    const auto* at = reinterpret_cast<const WCHAR*>(text);
    text += bytes;
    return at;
  };
  for (UINT i = 0; i < kEncoderCount; ++i) {
    const Encoder& e = kEncoders[i];
    ImageCodecInfo& info = encoders[i];
    std::memset(&info, 0, sizeof info);
    info.Clsid = e.clsid;
    info.FormatID = e.format;
    info.CodecName = put(e.name);
    info.DllName = put(kDll);
    info.FormatDescription = put(e.description);
    info.FilenameExtension = put(e.extensions);
    info.MimeType = put(e.mime);
    info.Flags = 0x10007;  // encoder, decoder, supports bitmaps, built in
    info.Version = 1;
  }
  return Ok;
}

}  // namespace Gdiplus

namespace gdiplus_internal {

cairo_surface_t* Decode(const unsigned char* bytes, size_t size, Status* status) {
  *status = OutOfMemory;  // what GDI+ answers for data it cannot read as an image
  if (!bytes || size == 0) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GError* error = nullptr;
  const bool written = gdk_pixbuf_loader_write(loader, bytes, size, &error);
  if (error) {
    g_error_free(error);
    error = nullptr;
  }
  // Called even when the write failed, because a loader must be closed before its last reference
  // goes. Both results count: data cut short may only be noticed on closing.
  const bool closed = gdk_pixbuf_loader_close(loader, &error);
  if (error) g_error_free(error);
  cairo_surface_t* surface = nullptr;
  if (written && closed) {
    // The pixbuf belongs to the loader, so the surface is made before the loader is released.
    if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader)) surface = SurfaceFromPixbuf(pixbuf);
  }
  g_object_unref(loader);
  if (surface) *status = Ok;
  return surface;
}

// The first entry with the class id decides; an unknown id gives InvalidParameter without touching
// the path.
Status Encode(cairo_surface_t* surface, const std::string& path, const CLSID& encoder) {
  for (const auto& e : kEncoders) {
    if (!(e.clsid == encoder)) continue;
    if (!e.pixbufType) return WriteGif(surface, path);
    GdkPixbuf* pixbuf = PixbufFromSurface(surface, e.alpha);
    if (!pixbuf) return OutOfMemory;
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), e.pixbufType, &error, nullptr);
    if (error) g_error_free(error);
    g_object_unref(pixbuf);
    return saved ? Ok : Win32Error;
  }
  return InvalidParameter;
}

}  // namespace gdiplus_internal
