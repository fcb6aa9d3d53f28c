// Bitmaps to and from GDI: copies of GDI bitmaps and icons, DIB sections and
// icons made from bitmaps.
#include <algorithm>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/plus/bitmap_lock.h"
#include "platform/gdi/plus/gdiplus_image.h"
#include "platform/gdi/plus/image_data.h"
#include "platform/gdi/plus/pixels.h"

namespace Gdiplus {
namespace {

using gdiplus_internal::Row;

// The pixels of a GDI bitmap, as GDI+ sees them: colours without alpha.
std::unique_ptr<gdiplus_internal::ImageData> FromGdiBitmap(const gdi::Bitmap& bitmap) {
  cairo_surface_t* copy = gdiplus_internal::CopySurface(bitmap.surface);
  if (!copy) return nullptr;
  gdiplus_internal::MakeOpaque(copy);
  const PixelFormat format = bitmap.bitsPixel == 24 ? PixelFormat24bppRGB : PixelFormat32bppRGB;
  return std::make_unique<gdiplus_internal::ImageData>(copy, format, ImageFormatMemoryBMP);
}

// An icon's picture: its colour bitmap's alpha when it has one, else the
// colour where the mask is black (monochrome icons keep both halves in the mask).
std::unique_ptr<gdiplus_internal::ImageData> FromGdiIcon(const gdi::Icon& icon) {
  const int w = icon.mask->width();
  const int h = icon.color ? icon.mask->height() : icon.mask->height() / 2;
  cairo_surface_t* out = gdiplus_internal::NewSurface(w, h);
  if (!out) return nullptr;
  cairo_surface_t* color = icon.color ? icon.color->surface : icon.mask->surface;
  const int colorTop = icon.color ? 0 : h;
  cairo_surface_flush(color);
  cairo_surface_flush(icon.mask->surface);
  // GDI keeps colour bitmaps without alpha as all 255; sections never written as all 0.
  bool visible = false, clear = false;
  if (icon.color) {
    for (int y = 0; y < std::min(h, icon.color->height()); ++y) {
      const uint32_t* row = Row(color, y);
      for (int x = 0; x < std::min(w, icon.color->width()); ++x) {
        visible = visible || (row[x] >> 24) != 0;
        clear = clear || (row[x] >> 24) != 255;
      }
    }
  }
  const bool alpha = visible && clear;
  const int cw = cairo_image_surface_get_width(color), ch = cairo_image_surface_get_height(color);
  for (int y = 0; y < h && colorTop + y < ch; ++y) {
    const uint32_t* in = Row(color, colorTop + y);
    const uint32_t* mask = Row(icon.mask->surface, y);
    uint32_t* to = Row(out, y);
    for (int x = 0; x < w && x < cw; ++x) {
      if (alpha)
        to[x] = in[x];
      else if ((mask[x] & 0xFFFFFF) == 0)
        to[x] = in[x] | 0xFF000000u;
    }
  }
  cairo_surface_mark_dirty(out);
  return std::make_unique<gdiplus_internal::ImageData>(out, PixelFormat32bppARGB, ImageFormatMemoryBMP);
}

// A top-down 32-bit DIB section holding the pixels (premultiplied, as GDI
// keeps them), over the background when one is given.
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
  const uint32_t under = background ? gdiplus_internal::Premultiply(background->GetA(), background->GetR(),
                                                                    background->GetG(), background->GetB())
                                    : 0;
  auto* out = static_cast<uint32_t*>(bits);
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = Row(surface, y);
    for (int x = 0; x < w; ++x) {
      // Source over the background, both premultiplied.
      const uint32_t p = in[x], inv = 255 - (p >> 24);
      uint32_t v = 0;
      for (int shift = 0; shift < 32; shift += 8)
        v |= (((p >> shift) & 0xFF) + (((under >> shift) & 0xFF) * inv + 127) / 255) << shift;
      out[static_cast<size_t>(y) * w + x] = v;
    }
  }
  return bmp;
}

}  // namespace

Bitmap::Bitmap(HBITMAP bitmap, HPALETTE) {
  auto gdiBitmap = gdi::Find<gdi::Bitmap>(bitmap, OBJ_BITMAP);
  if (!gdiBitmap) {
    SetStatus(InvalidParameter);
    return;
  }
  data_ = FromGdiBitmap(*gdiBitmap);
  if (!data_) SetStatus(OutOfMemory);
}

Bitmap::Bitmap(HICON icon) {
  auto gdiIcon = gdi::Find<gdi::Icon>(icon, gdi::Icon::kTag);
  if (!gdiIcon) {
    SetStatus(InvalidParameter);
    return;
  }
  data_ = FromGdiIcon(*gdiIcon);
  if (!data_) SetStatus(OutOfMemory);
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* bitmap) {
  if (!bitmap || !data_) return SetStatus(InvalidParameter);
  std::lock_guard<std::mutex> hold(data_->lock);
  *bitmap = DibOf(data_->surface, &background);
  return *bitmap ? Ok : SetStatus(OutOfMemory);
}

Status Bitmap::GetHICON(HICON* icon) {
  if (!icon || !data_) return SetStatus(InvalidParameter);
  *icon = nullptr;
  HBITMAP color;
  {
    std::lock_guard<std::mutex> hold(data_->lock);
    color = DibOf(data_->surface, nullptr);
  }
  if (!color) return SetStatus(OutOfMemory);
  // The alpha of the colour bitmap decides; the mask is all zero (draw everything).
  const int w = data_->width(), h = data_->height();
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
