// Images and bitmaps: loading, thumbnails, saving, pixels, icons.
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/plus/codecs.h"
#include "platform/gdi/plus/gdiplus.h"
#include "platform/gdi/plus/pixels.h"
#include "platform/win/path_encoding.h"

namespace Gdiplus {
namespace {

bool ReadFileBytes(const WCHAR* filename, std::vector<unsigned char>* bytes, Status* status) {
  if (!filename) {
    *status = InvalidParameter;
    return false;
  }
  FILE* f = std::fopen(win::NativePath(filename).c_str(), "rb");
  if (!f) {
    *status = errno == ENOENT ? FileNotFound : AccessDenied;
    return false;
  }
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->insert(bytes->end(), buf, buf + n);
  std::fclose(f);
  return true;
}

// The stream from its current position to its end.
bool ReadStreamBytes(IStream* stream, std::vector<unsigned char>* bytes, Status* status) {
  if (!stream) {
    *status = InvalidParameter;
    return false;
  }
  unsigned char buf[65536];
  for (;;) {
    ULONG got = 0;
    if (FAILED(stream->Read(buf, sizeof buf, &got))) {
      *status = Win32Error;
      return false;
    }
    if (got == 0) break;
    bytes->insert(bytes->end(), buf, buf + got);
  }
  return true;
}

cairo_surface_t* Load(const std::vector<unsigned char>& bytes, Status* status) {
  return gdiplus_internal::Decode(bytes.data(), bytes.size(), status);
}

cairo_surface_t* NewSurface(int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

}  // namespace

Image::Image(cairo_surface_t* surface, PixelFormat format) : surface_(surface), format_(format) {}

Image::Image(const WCHAR* filename, BOOL) {
  std::vector<unsigned char> bytes;
  Status s = Ok;
  if (ReadFileBytes(filename, &bytes, &s)) surface_ = Load(bytes, &s);
  SetStatus(s);
}

Image::Image(IStream* stream, BOOL) {
  std::vector<unsigned char> bytes;
  Status s = Ok;
  if (ReadStreamBytes(stream, &bytes, &s)) surface_ = Load(bytes, &s);
  SetStatus(s);
}

Image::~Image() {
  if (surface_) cairo_surface_destroy(surface_);
}

void Image::Adopt(cairo_surface_t* surface, PixelFormat format) {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = surface;
  format_ = format;
}

Image* Image::FromFile(const WCHAR* filename, BOOL icm) { return new (std::nothrow) Image(filename, icm); }
Image* Image::FromStream(IStream* stream, BOOL icm) { return new (std::nothrow) Image(stream, icm); }

UINT Image::GetWidth() { return surface_ ? static_cast<UINT>(cairo_image_surface_get_width(surface_)) : 0; }
UINT Image::GetHeight() { return surface_ ? static_cast<UINT>(cairo_image_surface_get_height(surface_)) : 0; }
PixelFormat Image::GetPixelFormat() { return format_; }

Status Image::GetLastStatus() {
  const Status s = lastStatus_;
  lastStatus_ = Ok;
  return s;
}

Image* Image::Clone() {
  if (!surface_) {
    SetStatus(WrongState);
    return nullptr;
  }
  Image* copy = GetThumbnailImage(GetWidth(), GetHeight());
  return copy;
}

Image* Image::GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, GetThumbnailImageAbort, void*) {
  if (!surface_ || thumbWidth == 0 || thumbHeight == 0) {
    SetStatus(InvalidParameter);
    return nullptr;
  }
  cairo_surface_t* s = NewSurface(static_cast<int>(thumbWidth), static_cast<int>(thumbHeight));
  if (!s) {
    SetStatus(OutOfMemory);
    return nullptr;
  }
  cairo_surface_flush(surface_);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, static_cast<double>(thumbWidth) / GetWidth(),
              static_cast<double>(thumbHeight) / GetHeight());
  cairo_set_source_surface(cr, surface_, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, 0, 0, GetWidth(), GetHeight());
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  auto* thumb = new (std::nothrow) Bitmap(s, PixelFormat32bppARGB);
  if (!thumb) {
    cairo_surface_destroy(s);
    SetStatus(OutOfMemory);
  }
  return thumb;
}

Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters*) {
  if (!filename || !clsidEncoder) return SetStatus(InvalidParameter);
  if (!surface_) return SetStatus(WrongState);
  return SetStatus(gdiplus_internal::Encode(surface_, win::NativePath(filename), *clsidEncoder));
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  format_ = format;
  if (width <= 0 || height <= 0) {
    SetStatus(InvalidParameter);
    return;
  }
  surface_ = NewSurface(width, height);
  if (!surface_) SetStatus(OutOfMemory);
}

Bitmap::Bitmap(const WCHAR* filename, BOOL icm) : Image(filename, icm) {}
Bitmap::Bitmap(IStream* stream, BOOL icm) : Image(stream, icm) {}
Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL icm) { return new (std::nothrow) Bitmap(filename, icm); }
Bitmap* Bitmap::FromStream(IStream* stream, BOOL icm) { return new (std::nothrow) Bitmap(stream, icm); }

Status Bitmap::GetPixel(INT x, INT y, Color* color) {
  if (!color || !surface_ || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
      y >= static_cast<INT>(GetHeight()))
    return SetStatus(InvalidParameter);
  cairo_surface_flush(surface_);
  const unsigned char* row = cairo_image_surface_get_data(surface_) +
                             static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
  color->SetValue(gdiplus_internal::Unpremultiply(reinterpret_cast<const uint32_t*>(row)[x]));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (!surface_ || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) || y >= static_cast<INT>(GetHeight()))
    return SetStatus(InvalidParameter);
  cairo_surface_flush(surface_);
  unsigned char* row = cairo_image_surface_get_data(surface_) +
                       static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
  reinterpret_cast<uint32_t*>(row)[x] =
      gdiplus_internal::Premultiply(color.GetA(), color.GetR(), color.GetG(), color.GetB());
  cairo_surface_mark_dirty(surface_);
  return Ok;
}

namespace {

// A top-down 32-bit DIB section holding the pixels (premultiplied, as GDI keeps them).
HBITMAP DibOf(cairo_surface_t* surface, const Color* background) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp || !bits) return nullptr;
  cairo_surface_flush(surface);
  const unsigned char* src = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  auto* out = static_cast<uint32_t*>(bits);
  for (int y = 0; y < h; ++y) {
    auto* in = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = in[x];
      if (background) {
        // Over the background, opaque.
        const uint32_t a = p >> 24, inv = 255 - a;
        auto mix = [&](int shift, BYTE bg) {
          return (((p >> shift) & 0xFF) + (bg * inv + 127) / 255) & 0xFF;
        };
        p = 0xFF000000u | (mix(16, background->GetR()) << 16) | (mix(8, background->GetG()) << 8) |
            mix(0, background->GetB());
      }
      out[static_cast<size_t>(y) * w + x] = p;
    }
  }
  return bmp;
}

}  // namespace

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* bitmap) {
  if (!bitmap || !surface_) return SetStatus(InvalidParameter);
  *bitmap = DibOf(surface_, &background);
  return *bitmap ? Ok : SetStatus(OutOfMemory);
}

Status Bitmap::GetHICON(HICON* icon) {
  if (!icon || !surface_) return SetStatus(InvalidParameter);
  *icon = nullptr;
  HBITMAP color = DibOf(surface_, nullptr);
  if (!color) return SetStatus(OutOfMemory);
  // The alpha of the colour bitmap decides; the mask is all zero (draw everything).
  const int w = static_cast<int>(GetWidth()), h = static_cast<int>(GetHeight());
  std::vector<BYTE> zeros(static_cast<size_t>((w + 15) / 16 * 2) * h, 0);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, zeros.data());
  if (!mask) {
    DeleteObject(color);
    return SetStatus(OutOfMemory);
  }
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = color;
  info.hbmMask = mask;
  *icon = CreateIconIndirect(&info);
  DeleteObject(color);
  DeleteObject(mask);
  return *icon ? Ok : SetStatus(OutOfMemory);
}

}  // namespace Gdiplus
