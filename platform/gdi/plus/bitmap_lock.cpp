// LockBits and UnlockBits: the locked rows are a converted copy of the
// pixels, written back on unlock when locked for writing.
#include <cstring>

#include "platform/gdi/plus/bitmap_lock.h"
#include "platform/gdi/plus/gdiplus_image.h"
#include "platform/gdi/plus/image_data.h"
#include "platform/gdi/plus/pixels.h"

namespace Gdiplus {
namespace {

using gdiplus_internal::Premultiply;
using gdiplus_internal::Unpremultiply;

// Lends out a rectangle of a bitmap as rows in a format the caller picks. LockBits converts the
// stored premultiplied pixels into its own buffer or the caller's, and keeps the details in
// locked_. UnlockBits uses that record to convert the rows back if the lock was for writing, then
// drops it. One lock can be held at a time.
bool Lockable(PixelFormat format) {
  return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB || format == PixelFormat32bppARGB ||
         format == PixelFormat32bppPARGB;
}

INT StrideOf(PixelFormat format, INT width) {
  // Rows of 24-bit pixels are rounded up to four bytes: width 5 gives (15 + 3) & ~3 = 16.
  return format == PixelFormat24bppRGB ? (width * 3 + 3) & ~3 : width * 4;
}

// One row of stored (premultiplied) pixels into the locked format.
void ReadRow(const uint32_t* in, int width, PixelFormat format, unsigned char* out) {
  for (int x = 0; x < width; ++x) {
    // PARGB matches the stored form and is copied as is.
    const uint32_t p = format == PixelFormat32bppPARGB ? in[x] : Unpremultiply(in[x]);
    if (format == PixelFormat24bppRGB) {
      out[x * 3] = static_cast<unsigned char>(p);
      out[x * 3 + 1] = static_cast<unsigned char>(p >> 8);
      out[x * 3 + 2] = static_cast<unsigned char>(p >> 16);
    } else {
      const uint32_t v = format == PixelFormat32bppRGB ? (p | 0xFF000000u) : p;
      // A caller's buffer need not be aligned for 32-bit access, so the value is copied bytewise.
      std::memcpy(out + x * 4, &v, 4);
    }
  }
}

// One locked row back into stored pixels; opaque bitmaps stay opaque.
void WriteRow(const unsigned char* in, int width, PixelFormat format, bool opaque, uint32_t* out) {
  for (int x = 0; x < width; ++x) {
    uint32_t p;
    if (format == PixelFormat24bppRGB) {
      p = 0xFF000000u | in[x * 3] | (in[x * 3 + 1] << 8) | (in[x * 3 + 2] << 16);
    } else {
      std::memcpy(&p, in + x * 4, 4);
      if (format == PixelFormat32bppRGB) p |= 0xFF000000u;
    }
    if (format != PixelFormat32bppPARGB)
      p = Premultiply(static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16),
                      static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
    // Comes after premultiplying, so only alpha changes: half-transparent white becomes mid grey,
    // fully opaque.
    if (opaque) p |= 0xFF000000u;
    out[x] = p;
  }
}

}  // namespace

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* locked) {
  if (!locked || !data_ || !Lockable(format) || (flags & (ImageLockModeRead | ImageLockModeWrite)) == 0)
    return SetStatus(InvalidParameter);
  const Rect r = rect ? *rect : Rect(0, 0, data_->width(), data_->height());
  // Subtracting instead of adding avoids overflow with huge coordinates. On a width of 100, X 90
  // with Width 20 fails because 90 > 80.
  if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.X > data_->width() - r.Width ||
      r.Y > data_->height() - r.Height)
    return SetStatus(InvalidParameter);
  if (locked_) return SetStatus(WrongState);
  auto lock = std::make_unique<gdiplus_internal::LockedBits>();
  lock->rect = r;
  lock->flags = flags;
  lock->format = format;
  if (flags & ImageLockModeUserInputBuf) {
    // The smallest stride also rules out negative ones. Returning here leaves the bitmap unlocked,
    // since locked_ is set only at the end.
    if (!locked->Scan0 || locked->Stride < StrideOf(format, r.Width)) return SetStatus(InvalidParameter);
    lock->scan0 = locked->Scan0;
    lock->stride = locked->Stride;
  } else {
    lock->stride = StrideOf(format, r.Width);
    lock->buffer.resize(static_cast<size_t>(lock->stride) * r.Height);
    lock->scan0 = lock->buffer.data();
  }
  // Without the read flag the rows are not filled from the bitmap, yet a write lock copies the
  // whole rectangle back, so the caller must fill all of it.
  if (flags & ImageLockModeRead) {
    std::lock_guard<std::mutex> hold(data_->lock);
    cairo_surface_flush(data_->surface);
    auto* out = static_cast<unsigned char*>(lock->scan0);
    for (int y = 0; y < r.Height; ++y)
      ReadRow(gdiplus_internal::Row(data_->surface, r.Y + y) + r.X, r.Width, format,
              out + static_cast<ptrdiff_t>(y) * lock->stride);
  }
  locked->Width = static_cast<UINT>(r.Width);
  locked->Height = static_cast<UINT>(r.Height);
  locked->Stride = lock->stride;
  locked->PixelFormat = format;
  locked->Scan0 = lock->scan0;
  locked->Reserved = 0;
  locked_ = std::move(lock);
  return Ok;
}

Status Bitmap::UnlockBits(BitmapData* locked) {
  if (!locked || !data_) return SetStatus(InvalidParameter);
  // Scan0 identifies the lock and must come back unchanged; stride, format and rectangle are taken
  // from locked_.
  if (!locked_ || locked->Scan0 != locked_->scan0) return SetStatus(WrongState);
  // Changes made under a read-only lock are dropped.
  if (locked_->flags & ImageLockModeWrite) {
    const Rect& r = locked_->rect;
    std::lock_guard<std::mutex> hold(data_->lock);
    cairo_surface_flush(data_->surface);
    const auto* in = static_cast<const unsigned char*>(locked_->scan0);
    for (int y = 0; y < r.Height; ++y)
      WriteRow(in + static_cast<ptrdiff_t>(y) * locked_->stride, r.Width, locked_->format, data_->opaque(),
               gdiplus_internal::Row(data_->surface, r.Y + y) + r.X);
    cairo_surface_mark_dirty(data_->surface);
  }
  // Frees the internal buffer, so a Scan0 that pointed into it is no longer valid.
  locked_.reset();
  return Ok;
}

}  // namespace Gdiplus
