// GDI+ images and bitmaps: decoded from files and streams (bmp, jpeg, png,
// gif, ico, tiff), made in memory, wrapped from GDI bitmaps and icons; their
// pixels, frames, properties, thumbnails and encoders.
//
// Objects keep the status of their last failing call (GetLastStatus); a
// constructor that fails leaves it set and the object empty. An image that
// does not decode, or is wider or taller than 16,384 pixels, is empty.
#pragma once

#include <memory>

#include "platform/gdi/plus/gdiplus_types.h"
#include "platform/win/stream.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gdiplus_internal {
struct ImageData;
struct LockedBits;
}  // namespace gdiplus_internal

namespace Gdiplus {

class Graphics;

class Image {
 public:
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  // Reads the stream from its position to its end at once, so the caller may
  // release it afterwards.
  Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  UINT GetWidth();
  UINT GetHeight();
  PixelFormat GetPixelFormat();
  ImageType GetType();
  Status GetRawFormat(GUID* format);
  // A copy with every frame and property; the copy's active frame is this one's.
  Image* Clone();
  Image* GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, GetThumbnailImageAbort callback = nullptr,
                           void* callbackData = nullptr);
  // The active frame, with the encoder of the class id. Nothing is left at
  // the path when encoding or writing fails.
  Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* params = nullptr);
  Status Save(IStream* stream, const CLSID* clsidEncoder, const EncoderParameters* params = nullptr);

  // Frames: a GIF has one dimension (FrameDimensionTime) with a frame per
  // step; other images one page (FrameDimensionPage); an empty image none.
  // Selecting a frame is safe while another thread draws the image.
  UINT GetFrameDimensionsCount();
  Status GetFrameDimensionsList(GUID* dimensionIDs, UINT count);
  UINT GetFrameCount(const GUID* dimensionID);
  Status SelectActiveFrame(const GUID* dimensionID, UINT frameIndex);

  // Properties of animated GIFs: PropertyTagFrameDelay, PropertyTagLoopCount.
  // The item's value points into the caller's buffer, after the record.
  UINT GetPropertyItemSize(PROPID propId);
  Status GetPropertyItem(PROPID propId, UINT propSize, PropertyItem* buffer);

  Status GetLastStatus();

  // Internal: the pixels, or null for an empty image.
  gdiplus_internal::ImageData* Data() const { return data_.get(); }

 protected:
  Image();
  explicit Image(std::unique_ptr<gdiplus_internal::ImageData> data);
  Status SetStatus(Status s) {
    if (s != Ok) lastStatus_ = s;
    return s;
  }

  std::unique_ptr<gdiplus_internal::ImageData> data_;
  Status lastStatus_ = Ok;
};

class Bitmap : public Image {
 public:
  // 24bppRGB, 32bppRGB, 32bppARGB or 32bppPARGB; the formats without alpha
  // start opaque black, the others transparent.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  // A copy of a GDI bitmap's pixels; its alpha is ignored, as GDI keeps none.
  Bitmap(HBITMAP bitmap, HPALETTE palette);
  // A 32bppARGB copy of an icon: its alpha, or its mask where it has none.
  explicit Bitmap(HICON icon);
  ~Bitmap() override;
  static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);
  static Bitmap* FromHICON(HICON icon);

  Status GetPixel(INT x, INT y, Color* color);
  Status SetPixel(INT x, INT y, const Color& color);
  // The rectangle (null: all) in 24bppRGB, 32bppRGB, 32bppARGB or 32bppPARGB
  // rows, top row first; written back by UnlockBits when locked for writing.
  // One lock at a time.
  Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData);
  Status UnlockBits(BitmapData* lockedBitmapData);
  // An icon of the bitmap's size; the caller destroys it with DestroyIcon.
  Status GetHICON(HICON* icon);
  // A top-down 32-bit DIB section of the pixels over the background colour.
  Status GetHBITMAP(const Color& background, HBITMAP* bitmap);

 private:
  friend class Image;
  explicit Bitmap(std::unique_ptr<gdiplus_internal::ImageData> data);

  std::unique_ptr<gdiplus_internal::LockedBits> locked_;
};

}  // namespace Gdiplus
