// The encoder list (GetImageEncoders) and encoding through gdk-pixbuf, or
// giflib for GIF.
#include "platform/gdi/plus/encoders.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

#include "platform/gdi/plus/pixels.h"

using namespace Gdiplus;

namespace {

// Our encoders' class ids: one family, told apart by the first field.
constexpr CLSID MakeClsid(DWORD id) {
  return CLSID{id, 0x7E3A, 0x4C1D, {0x9B, 0x52, 0x50, 0x45, 0x4C, 0x4B, 0x49, 0x4D}};
}

// One row of the table that both the encoder list and Encode read.
struct Encoder {
  CLSID clsid;
  // A pointer to the shared format id, followed only when the list is filled in.
  const GUID* format;
  const wchar_t* name;
  const wchar_t* description;
  const wchar_t* extensions;
  const wchar_t* mime;
  const char* pixbufType;  // null: written with giflib
  // Tells PixbufFromSurface whether to keep alpha; not read for GIF, where EncodeGif takes over
  // first.
  bool alpha;
};

// In GDI+'s order. There is no icon encoder: saving as image/x-icon finds none.
const Encoder kEncoders[] = {
    {MakeClsid(0x50440001), &ImageFormatBMP, L"Built-in BMP Codec", L"BMP", L"*.BMP;*.DIB;*.RLE",
     L"image/bmp", "bmp", false},
    {MakeClsid(0x50440002), &ImageFormatJPEG, L"Built-in JPEG Codec", L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF",
     L"image/jpeg", "jpeg", false},
    {MakeClsid(0x50440003), &ImageFormatGIF, L"Built-in GIF Codec", L"GIF", L"*.GIF", L"image/gif", nullptr,
     true},
    {MakeClsid(0x50440004), &ImageFormatTIFF, L"Built-in TIFF Codec", L"TIFF", L"*.TIF;*.TIFF", L"image/tiff",
     "tiff", true},
    {MakeClsid(0x50440005), &ImageFormatPNG, L"Built-in PNG Codec", L"PNG", L"*.PNG", L"image/png", "png",
     true},
};
constexpr UINT kEncoderCount = sizeof kEncoders / sizeof kEncoders[0];
const wchar_t* const kDll = L"";

// In bytes, terminator included, so that the copied texts are complete strings.
size_t TextBytes(const wchar_t* s) { return (std::wcslen(s) + 1) * sizeof(wchar_t); }

// The share of one encoder in the buffer: its fixed record plus its five texts. It has to stay in
// step with the put calls in GetImageEncoders, which do no bounds checks of their own.
size_t EncoderBytes(const Encoder& e) {
  return sizeof(ImageCodecInfo) + TextBytes(e.name) + TextBytes(kDll) + TextBytes(e.description) +
         TextBytes(e.extensions) + TextBytes(e.mime);
}

// Receives the encoded data from gdk-pixbuf piece by piece; bytes is the vector given to Encode.
// Returning TRUE asks for the next piece, and the error argument is unused because this callback
// reports no failure.
gboolean Append(const gchar* data, gsize count, GError**, gpointer bytes) {
  auto* out = static_cast<std::vector<unsigned char>*>(bytes);
  out->insert(out->end(), data, data + count);
  return TRUE;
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

// Expects the two numbers from GetImageEncodersSize; the count must be equal, the size may be
// larger.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  UINT wantCount = 0, wantSize = 0;
  GetImageEncodersSize(&wantCount, &wantSize);
  if (!encoders || numEncoders != wantCount || size < wantSize) return InvalidParameter;
  // The records first, their texts after them, all inside the caller's buffer.
  auto* text = reinterpret_cast<unsigned char*>(encoders + kEncoderCount);
  // Texts are packed back to back. Each is a whole number of wchar_t long, so the next one starts
  // aligned as well.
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
    // Fields that are not assigned below read as zero, whatever the caller's buffer held.
    std::memset(&info, 0, sizeof info);
    info.Clsid = e.clsid;
    info.FormatID = *e.format;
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

// Adds to the end of bytes without clearing it, at least on the gdk-pixbuf path, so earlier
// content stays in front. After a failure there, pieces already delivered remain, and the contents
// count only when the status is Ok.
Status Encode(cairo_surface_t* surface, const CLSID& encoder, std::vector<unsigned char>* bytes) {
  for (const auto& e : kEncoders) {
    if (!(e.clsid == encoder)) continue;
    if (!e.pixbufType) return EncodeGif(surface, bytes);
    GdkPixbuf* pixbuf = PixbufFromSurface(surface, e.alpha);
    if (!pixbuf) return OutOfMemory;
    GError* error = nullptr;
    // The closing nullptr ends an empty option list, so the format's default settings apply.
    const bool saved = gdk_pixbuf_save_to_callback(pixbuf, Append, bytes, e.pixbufType, &error, nullptr);
    if (error) g_error_free(error);
    // The pixbuf is owned here and released whether or not saving worked.
    g_object_unref(pixbuf);
    return saved ? Ok : Win32Error;
  }
  return InvalidParameter;
}

}  // namespace gdiplus_internal
