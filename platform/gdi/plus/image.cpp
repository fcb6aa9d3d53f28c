// Images: loading from files and streams, copies, thumbnails, saving.
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

#include "platform/gdi/plus/decode.h"
#include "platform/gdi/plus/encoders.h"
#include "platform/gdi/plus/gdiplus_image.h"
#include "platform/gdi/plus/image_data.h"
#include "platform/win/path_encoding.h"

namespace Gdiplus {
namespace {

// Appends to bytes and writes status only on failure, so callers start it at Ok. After a failure
// bytes may hold part of the file and must not be decoded.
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
  // fread returns 0 both at the end and on an error. Only ferror tells them apart, and it has to
  // be asked before the file is closed.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) *status = Win32Error;
  return !failed;
}

// The stream from its current position to its end.
bool ReadStreamBytes(IStream* stream, std::vector<unsigned char>* bytes, Status* status) {
  if (!stream) {
    *status = InvalidParameter;
    return false;
  }
  unsigned char buf[65536];
  // A short read is not the end: the loop goes on until a successful read delivers nothing.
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

// An empty file or stream isn't caught by the readers. It arrives here as a size of 0 and is left
// for Decode to judge.
std::unique_ptr<gdiplus_internal::ImageData> Load(const std::vector<unsigned char>& bytes, Status* status) {
  return gdiplus_internal::Decode(bytes.data(), bytes.size(), status);
}

// Writes the whole file, or removes what was written.
Status WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return Win32Error;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write. Its
  // result counts too, because buffered bytes may fail to reach the disk only at this point.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::error_code ignored;
    // The error_code overload doesn't throw. If the removal fails as well, the caller still gets
    // Win32Error for the write.
    std::filesystem::remove(path, ignored);
  }
  return ok ? Ok : Win32Error;
}

}  // namespace

Image::Image() = default;
Image::Image(std::unique_ptr<gdiplus_internal::ImageData> data) : data_(std::move(data)) {}

Image::Image(const WCHAR* filename, BOOL) {
  std::vector<unsigned char> bytes;
  Status s = Ok;
  // When reading fails, decoding is skipped and data_ stays null, which the other methods take as
  // "no image". Either way s holds the outcome for GetLastStatus.
  if (ReadFileBytes(filename, &bytes, &s)) data_ = Load(bytes, &s);
  SetStatus(s);
}

Image::Image(IStream* stream, BOOL) {
  std::vector<unsigned char> bytes;
  Status s = Ok;
  if (ReadStreamBytes(stream, &bytes, &s)) data_ = Load(bytes, &s);
  SetStatus(s);
}

Image::~Image() = default;

// Null means only that the allocation failed. A file that couldn't be loaded still gives an
// object, so callers check GetLastStatus as well as the pointer, and they delete the object.
Image* Image::FromFile(const WCHAR* filename, BOOL icm) { return new (std::nothrow) Image(filename, icm); }
Image* Image::FromStream(IStream* stream, BOOL icm) { return new (std::nothrow) Image(stream, icm); }

UINT Image::GetWidth() { return data_ ? static_cast<UINT>(data_->width()) : 0; }
UINT Image::GetHeight() { return data_ ? static_cast<UINT>(data_->height()) : 0; }
PixelFormat Image::GetPixelFormat() { return data_ ? data_->format : PixelFormatUndefined; }
ImageType Image::GetType() { return data_ ? ImageTypeBitmap : ImageTypeUnknown; }

Status Image::GetRawFormat(GUID* format) {
  if (!format || !data_) return SetStatus(InvalidParameter);
  *format = data_->rawFormat;
  return Ok;
}

// Reading resets the status: after a failed Save the first call returns the error and a second one
// returns Ok.
Status Image::GetLastStatus() {
  const Status s = lastStatus_;
  lastStatus_ = Ok;
  return s;
}

// The result is always a Bitmap, owned by the caller. A failed pixel copy and a failed allocation
// both end as OutOfMemory.
Image* Image::Clone() {
  if (!data_) {
    SetStatus(WrongState);
    return nullptr;
  }
  auto copy = data_->Copy();
  Image* image = copy ? new (std::nothrow) Bitmap(std::move(copy)) : nullptr;
  if (!image) SetStatus(OutOfMemory);
  return image;
}

// The callback and its data are unnamed and never called. The sizes are checked while still
// unsigned, so a huge value can't turn negative in the casts to int below.
Image* Image::GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, GetThumbnailImageAbort, void*) {
  if (!data_ || thumbWidth == 0 || thumbHeight == 0 || thumbWidth > gdiplus_internal::kMaxSide ||
      thumbHeight > gdiplus_internal::kMaxSide) {
    SetStatus(InvalidParameter);
    return nullptr;
  }
  cairo_surface_t* s =
      gdiplus_internal::NewSurface(static_cast<int>(thumbWidth), static_cast<int>(thumbHeight));
  if (!s) {
    SetStatus(OutOfMemory);
    return nullptr;
  }
  {
    // Selecting a frame rewrites this same surface under the lock, so without it the thumbnail
    // could mix two frames.
    std::lock_guard<std::mutex> hold(data_->lock);
    cairo_surface_flush(data_->surface);
    cairo_t* cr = cairo_create(s);
    // Each axis has its own factor, so proportions are not kept. The rectangle below is in source
    // units: a 100 pixel wide image with thumbWidth 50 is scaled by 0.5 and fills exactly 50
    // pixels.
    cairo_scale(cr, static_cast<double>(thumbWidth) / data_->width(),
                static_cast<double>(thumbHeight) / data_->height());
    cairo_set_source_surface(cr, data_->surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Near the border the filter samples outside the image. Repeating the edge pixels there keeps
    // the thumbnail's rim from fading into transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  cairo_surface_flush(s);
  // The surface now belongs to ImageData, whose destructor releases it, so it isn't destroyed
  // here.
  auto data = std::make_unique<gdiplus_internal::ImageData>(s, PixelFormat32bppARGB, ImageFormatMemoryBMP);
  auto* thumb = new (std::nothrow) Bitmap(std::move(data));
  if (!thumb) SetStatus(OutOfMemory);
  return thumb;
}

namespace {

// The lock is held for the encoding only. Writing the finished bytes to a file or stream happens
// after it is released, so slow output doesn't block drawing.
Status EncodeActiveFrame(gdiplus_internal::ImageData* data, const CLSID& encoder,
                         std::vector<unsigned char>* bytes) {
  std::lock_guard<std::mutex> hold(data->lock);
  return gdiplus_internal::Encode(data->surface, encoder, bytes);
}

}  // namespace

Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters*) {
  if (!filename || !clsidEncoder) return SetStatus(InvalidParameter);
  if (!data_) return SetStatus(WrongState);
  std::vector<unsigned char> bytes;
  // Encoding into memory first means that an encoder failure leaves an existing file of that name
  // untouched, as it is opened for writing only afterwards.
  const Status s = EncodeActiveFrame(data_.get(), *clsidEncoder, &bytes);
  if (s != Ok) return SetStatus(s);
  return SetStatus(WriteFileBytes(win::NativePath(filename), bytes));
}

Status Image::Save(IStream* stream, const CLSID* clsidEncoder, const EncoderParameters*) {
  if (!stream || !clsidEncoder) return SetStatus(InvalidParameter);
  if (!data_) return SetStatus(WrongState);
  std::vector<unsigned char> bytes;
  const Status s = EncodeActiveFrame(data_.get(), *clsidEncoder, &bytes);
  if (s != Ok) return SetStatus(s);
  ULONG written = 0;
  // A stream that reports success but takes fewer bytes than offered counts as a failure too.
  if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
      written != bytes.size())
    return SetStatus(Win32Error);
  return Ok;
}

}  // namespace Gdiplus
