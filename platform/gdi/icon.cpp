// Icons: a colour bitmap with a mask (or an alpha channel), drawn as Windows does.
#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"

using namespace gdi;

namespace {

// Makes an ARGB32 copy whatever the source surface's format, with bitsPixel still telling the
// original depth. Rows are copied one by one because the two surfaces may differ in stride.
std::shared_ptr<Bitmap> CopyBitmap(const Bitmap& from) {
  auto bmp = std::make_shared<Bitmap>();
  bmp->bitsPixel = from.bitsPixel;
  bmp->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, from.width(), from.height());
  // Pending cairo drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(from.surface);
  Pixels in(from.surface), out(bmp->surface);
  for (int y = 0; y < in.height; ++y) std::copy(in.row(y), in.row(y) + in.width, out.row(y));
  return bmp;
}

// Registers a copy, so the new handle can be deleted without touching the source. Null when the
// table is full.
HBITMAP RegisterBitmap(const Bitmap& from) {
  DWORD n = ObjectTable::Get().Add(CopyBitmap(from));
  return n ? ToHandle<HBITMAP>(n) : nullptr;
}

HICON RegisterIcon(std::shared_ptr<Icon> icon) {
  DWORD n = ObjectTable::Get().Add(std::move(icon));
  return n ? ToHandle<HICON>(n) : nullptr;
}

}  // namespace

// The mask is required and the colour bitmap optional, but a colour handle that isn't found fails
// the call. The icon holds copies, so the caller keeps ownership of both bitmaps.
HICON CreateIconIndirect(const ICONINFO* info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto mask = Find<Bitmap>(info->hbmMask, OBJ_BITMAP);
  if (!mask) return nullptr;
  std::shared_ptr<Bitmap> color;
  if (info->hbmColor) {
    color = Find<Bitmap>(info->hbmColor, OBJ_BITMAP);
    if (!color) return nullptr;
  }
  auto icon = std::make_shared<Icon>();
  icon->isIcon = info->fIcon;
  icon->hotspot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
  icon->mask = CopyBitmap(*mask);
  if (color) icon->color = CopyBitmap(*color);
  return RegisterIcon(icon);
}

BOOL GetIconInfo(HICON handle, PICONINFO info) {
  auto icon = Find<Icon>(handle, Icon::kTag);
  if (!icon || info == nullptr) return FALSE;
  info->fIcon = icon->isIcon;
  // Icons answer their centre as the hot spot.
  info->xHotspot = static_cast<DWORD>(icon->isIcon ? icon->mask->width() / 2 : icon->hotspot.x);
  // A mask without a colour bitmap holds two images, so a 32x64 one describes an icon 32 high and
  // its centre is 16.
  int h = icon->color ? icon->mask->height() : icon->mask->height() / 2;
  info->yHotspot = static_cast<DWORD>(icon->isIcon ? h / 2 : icon->hotspot.y);
  // Each call registers new bitmaps, which the caller has to delete.
  info->hbmMask = RegisterBitmap(*icon->mask);
  info->hbmColor = icon->color ? RegisterBitmap(*icon->color) : nullptr;
  return TRUE;
}

BOOL DestroyIcon(HICON icon) { return ObjectTable::Get().Delete(icon, Icon::kTag); }

HICON CopyIcon(HICON handle) {
  auto icon = Find<Icon>(handle, Icon::kTag);
  if (!icon) return nullptr;
  auto copy = std::make_shared<Icon>();
  copy->isIcon = icon->isIcon;
  copy->hotspot = icon->hotspot;
  copy->mask = CopyBitmap(*icon->mask);
  if (icon->color) copy->color = CopyBitmap(*icon->color);
  return RegisterIcon(copy);
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON handle, int width, int height, UINT step, HBRUSH flicker,
                UINT flags) {
  (void)step;
  (void)flicker;
  auto dc = FindDc(hdc);
  auto icon = Find<Icon>(handle, Icon::kTag);
  if (!dc || !icon) return FALSE;
  if (!dc->isImage()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  int iw = icon->mask->width();
  int ih = icon->color ? icon->mask->height() : icon->mask->height() / 2;
  if (width == 0) width = iw;
  if (height == 0) height = ih;
  // The mapping gives coordinates relative to the DC; adding its origin moves them onto the target
  // surface, where the clip is tested and pixels are written.
  POINT at = ToDevice(*dc, x, y);
  at.x += dc->origin.x;
  at.y += dc->origin.y;
  int w = static_cast<int>(std::lround(ScaleX(*dc, width))),
      h = static_cast<int>(std::lround(ScaleY(*dc, height)));
  // ScaleX and ScaleY return magnitudes, so this catches a size that rounds to zero: nothing to
  // draw, yet a success.
  if (w <= 0 || h <= 0) return TRUE;
  Pixels mask(icon->mask->surface);
  std::unique_ptr<Pixels> color(icon->color ? new Pixels(icon->color->surface) : nullptr);
  bool alpha = false;
  if (color) {
    // One partly transparent pixel makes the image an alpha image. If every alpha is 0 or 255, the
    // mask decides what shows.
    for (int r = 0; r < ih && !alpha; ++r)
      for (int c = 0; c < iw && !alpha; ++c)
        alpha = (color->row(r)[c] >> 24) != 0 && (color->row(r)[c] >> 24) != 0xFF;
  }
  RegionPtr clip = EffectiveClip(*dc);
  Pixels dst(dc->target());
  for (int r = 0; r < h; ++r) {
    // Picks the nearest source row by integer division, which stays below ih because r is below h:
    // 32 rows drawn 48 high end at 47 * 32 / 48 = 31.
    int sy = r * ih / h;
    for (int c = 0; c < w; ++c) {
      int px = at.x + c, py = at.y + r;
      if (!cairo_region_contains_point(clip.get(), px, py)) continue;
      int sx = c * iw / w;
      uint32_t& d = dst.row(py)[px];
      uint32_t m = mask.row(sy)[sx] & 0xFFFFFF;
      // Without a colour bitmap the XOR image starts ih rows down in the mask.
      uint32_t s = color ? color->row(sy)[sx] : mask.row(sy + ih)[sx];
      if (alpha && (flags & DI_IMAGE)) {
        uint32_t sa = s >> 24, out = 0;
        // Source-over with premultiplied colour, the alpha byte included; 127 rounds the division.
        // Source 64 at alpha 128 over 200 gives 64 + (200 * 127 + 127) / 255 = 164.
        for (int shift = 0; shift < 32; shift += 8) {
          uint32_t v = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * (255 - sa) + 127) / 255;
          out |= std::min<uint32_t>(v, 255) << shift;
        }
        d = out;
        continue;
      }
      // The mask ANDs, the image XORs: white mask pixels leave the background showing.
      uint32_t v = d & 0xFFFFFF;
      if (flags & DI_MASK) v &= m;
      if (flags & DI_IMAGE) v ^= (s & 0xFFFFFF);
      // The raster steps work on colour alone, so the pixel is made opaque here. White in both
      // mask and image inverts the background.
      d = 0xFF000000u | v;
    }
  }
  return TRUE;
}
