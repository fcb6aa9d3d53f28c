// Bitmaps made in memory and read from files and streams; single pixels.
#include <new>

#include "platform/gdi/plus/bitmap_lock.h"
#include "platform/gdi/plus/gdiplus_image.h"
#include "platform/gdi/plus/image_data.h"
#include "platform/gdi/plus/pixels.h"

namespace Gdiplus {
namespace {

// Builds bitmaps in memory, from files, streams or GDI handles, and reads and writes single
// pixels. Pixels live premultiplied in a cairo surface held by data_, so GetPixel and SetPixel
// convert on the way out and in, under the data's mutex. A constructor that fails records a status
// and, in the in-memory case, leaves data_ null, which makes later pixel calls fail.
bool Drawable(PixelFormat format) {
  return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB || format == PixelFormat32bppARGB ||
         format == PixelFormat32bppPARGB;
}

}  // namespace

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  if (width <= 0 || height <= 0 || width > gdiplus_internal::kMaxSide ||
      height > gdiplus_internal::kMaxSide || !Drawable(format)) {
    SetStatus(InvalidParameter);
    return;
  }
  cairo_surface_t* s = gdiplus_internal::NewSurface(width, height);
  if (!s) {
    SetStatus(OutOfMemory);
    return;
  }
  data_ = std::make_unique<gdiplus_internal::ImageData>(s, format, ImageFormatMemoryBMP);
  // Formats without alpha need every pixel's alpha set from the start.
  if (data_->opaque()) gdiplus_internal::MakeOpaque(s);
}

Bitmap::Bitmap(const WCHAR* filename, BOOL icm) : Image(filename, icm) {}
Bitmap::Bitmap(IStream* stream, BOOL icm) : Image(stream, icm) {}
Bitmap::Bitmap(std::unique_ptr<gdiplus_internal::ImageData> data) : Image(std::move(data)) {}
Bitmap::~Bitmap() = default;

// Null means only that the object could not be allocated; a failed load still returns a Bitmap,
// whose status must be checked.
Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL icm) { return new (std::nothrow) Bitmap(filename, icm); }
Bitmap* Bitmap::FromStream(IStream* stream, BOOL icm) { return new (std::nothrow) Bitmap(stream, icm); }
Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
  return new (std::nothrow) Bitmap(bitmap, palette);
}
Bitmap* Bitmap::FromHICON(HICON icon) { return new (std::nothrow) Bitmap(icon); }

Status Bitmap::GetPixel(INT x, INT y, Color* color) {
  if (!color || !data_ || x < 0 || y < 0 || x >= data_->width() || y >= data_->height())
    return SetStatus(InvalidParameter);
  std::lock_guard<std::mutex> hold(data_->lock);
  // Cairo must finish its drawing before the pixels are read directly.
  cairo_surface_flush(data_->surface);
  color->SetValue(gdiplus_internal::Unpremultiply(gdiplus_internal::Row(data_->surface, y)[x]));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (!data_ || x < 0 || y < 0 || x >= data_->width() || y >= data_->height())
    return SetStatus(InvalidParameter);
  // While LockBits is in force, a later write-back could overwrite this pixel, so the call is
  // refused.
  if (locked_) return SetStatus(WrongState);
  std::lock_guard<std::mutex> hold(data_->lock);
  cairo_surface_flush(data_->surface);
  // An opaque bitmap ignores the colour's alpha: 128 is stored as 255.
  const BYTE a = data_->opaque() ? 255 : color.GetA();
  gdiplus_internal::Row(data_->surface, y)[x] =
      gdiplus_internal::Premultiply(a, color.GetR(), color.GetG(), color.GetB());
  // Tells cairo that the pixels changed behind its back.
  cairo_surface_mark_dirty(data_->surface);
  return Ok;
}

}  // namespace Gdiplus
