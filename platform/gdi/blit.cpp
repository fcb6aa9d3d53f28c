// Blits: PatBlt, BitBlt, StretchBlt, AlphaBlend, TransparentBlt.
//
// The source area is first copied (and stretched) into a scratch image, so a
// DC may blit onto itself. Image destinations combine pixels with every ternary
// raster operation; vector destinations (PDF) take copies only.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"

using namespace gdi;

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

unsigned RopIndex(DWORD rop) { return (rop >> 16) & 0xFF; }
bool UsesSource(unsigned r) { return ((r >> 2) ^ r) & 0x33; }
bool UsesPattern(unsigned r) { return ((r >> 4) ^ r) & 0x0F; }

// A destination area on the surface from logical position and size; the size
// signs say whether the source is mirrored.
struct Area {
  RECT rect;  // surface coordinates, normalised
  bool flipX, flipY;
};

Area DestArea(const Dc& dc, int x, int y, int w, int h) {
  POINT a = ToDevice(dc, x, y), b = ToDevice(dc, x + w, y + h);
  Area area{RECT{std::min(a.x, b.x) + dc.origin.x, std::min(a.y, b.y) + dc.origin.y,
                 std::max(a.x, b.x) + dc.origin.x, std::max(a.y, b.y) + dc.origin.y},
            b.x < a.x, b.y < a.y};
  return area;
}

// The source area stretched to width x height (mirrored as asked), as an ARGB32 image.
SurfacePtr Scratch(const Dc& src, int x, int y, int w, int h, const Area& dest, int mode) {
  Area from = DestArea(src, x, y, w, h);
  int dw = dest.rect.right - dest.rect.left, dh = dest.rect.bottom - dest.rect.top;
  int sw = from.rect.right - from.rect.left, sh = from.rect.bottom - from.rect.top;
  SurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, dw, dh));
  if (sw <= 0 || sh <= 0) return out;
  cairo_surface_flush(src.target());
  cairo_t* cr = cairo_create(out.get());
  bool flipX = dest.flipX != from.flipX, flipY = dest.flipY != from.flipY;
  cairo_translate(cr, flipX ? dw : 0, flipY ? dh : 0);
  cairo_scale(cr, (flipX ? -1.0 : 1.0) * dw / sw, (flipY ? -1.0 : 1.0) * dh / sh);
  cairo_set_source_surface(cr, src.target(), -from.rect.left, -from.rect.top);
  cairo_pattern_set_filter(cairo_get_source(cr), mode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // Smoothing reads past the edges; it must find the edge pixels there, not transparency.
  if (mode == HALFTONE) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out.get());
  return out;
}

// Calls fn(dstRun, count, x, y) for every run of destination pixels inside
// the clip, (x, y) being the run's first pixel relative to the rectangle.
template <class Fn>
void ForEachRun(Dc& dc, const RECT& rect, Fn fn) {
  RegionPtr clip = EffectiveClip(dc);
  cairo_rectangle_int_t box{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  if (box.width <= 0 || box.height <= 0) return;
  cairo_region_intersect_rectangle(clip.get(), &box);
  if (cairo_region_is_empty(clip.get())) return;
  Pixels px(dc.target());
  int n = cairo_region_num_rectangles(clip.get());
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(clip.get(), i, &r);
    for (int y = r.y; y < r.y + r.height; ++y) fn(px.row(y) + r.x, r.width, r.x - rect.left, y - rect.top);
  }
}

// Calls fn(dstPixel&, x, y) for every destination pixel inside the clip.
template <class Fn>
void ForEachPixel(Dc& dc, const RECT& rect, Fn fn) {
  ForEachRun(dc, rect, [&](uint32_t* run, int count, int x, int y) {
    for (int i = 0; i < count; ++i) fn(run[i], x + i, y);
  });
}

// The scratch image's pixels, its data and stride looked up once per blit
// instead of once per pixel. An empty reader answers 0 (no source).
struct ScratchPixels {
  explicit ScratchPixels(cairo_surface_t* s)
      : data(s ? cairo_image_surface_get_data(s) : nullptr),
        stride(s ? cairo_image_surface_get_stride(s) : 0) {}
  const uint32_t* row(int y) const {
    return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
  }
  uint32_t operator()(int x, int y) const { return data ? row(y)[x] : 0; }
  const unsigned char* data;
  int stride;
};

// Copies (or paints) onto a vector surface: the only operations it takes.
BOOL VectorBlit(Dc& dst, const RECT& rect, cairo_surface_t* scratch, unsigned rop, const Paint* pattern) {
  RegionPtr clip = EffectiveClip(dst);
  cairo_t* cr = cairo_create(dst.target());
  ApplyClip(cr, clip.get());
  cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  bool ok = true;
  if (rop == RopIndex(SRCCOPY) && scratch) {
    cairo_set_source_surface(cr, scratch, rect.left, rect.top);
  } else if (rop == RopIndex(PATCOPY) && pattern && !pattern->pattern) {
    cairo_set_source_rgb(cr, (pattern->color & 0xFF) / 255.0, ((pattern->color >> 8) & 0xFF) / 255.0,
                         ((pattern->color >> 16) & 0xFF) / 255.0);
  } else if (rop == RopIndex(BLACKNESS) || rop == RopIndex(WHITENESS)) {
    double v = rop == RopIndex(WHITENESS) ? 1 : 0;
    cairo_set_source_rgb(cr, v, v, v);
  } else {
    ok = false;
  }
  if (ok) cairo_fill(cr);
  cairo_destroy(cr);
  if (!ok) SetLastError(ERROR_NOT_SUPPORTED);
  return ok;
}

BOOL Blit(Dc& dst, const Area& area, cairo_surface_t* scratch, DWORD rop) {
  unsigned r = RopIndex(rop);
  Paint pattern = ColorPaint(0);
  bool withPattern = UsesPattern(r) && dst.brush() && dst.brush()->log.lbStyle != BS_NULL;
  if (withPattern) pattern = BrushPaint(dst, *dst.brush());
  if (!dst.isImage()) return VectorBlit(dst, area.rect, scratch, r, withPattern ? &pattern : nullptr);
  const ScratchPixels source(scratch);
  if (r == RopIndex(SRCCOPY) && source.data) {
    ForEachRun(dst, area.rect, [&](uint32_t* run, int count, int x, int y) {
      std::memcpy(run, source.row(y) + x, static_cast<size_t>(count) * sizeof(uint32_t));
    });
    return TRUE;
  }
  ForEachPixel(dst, area.rect, [&](uint32_t& d, int x, int y) {
    uint32_t s = source(x, y);
    uint32_t p = withPattern ? PaintPixel(pattern, area.rect.left + x, area.rect.top + y) : 0;
    d = 0xFF000000u | (Rop3(r, p, s, d) & 0x00FFFFFFu);
  });
  return TRUE;
}

bool Monochrome(const Dc& dc) { return dc.memory && dc.bitmap()->bitsPixel == 1; }

// Colour to monochrome: the source's background colour becomes white, all else
// black. Monochrome to colour: white becomes the destination's background
// colour, black its text colour. Mask-making code relies on both.
void ConvertMonochrome(const Dc& src, const Dc& dst, cairo_surface_t* scratch) {
  bool toMono = Monochrome(dst) && !Monochrome(src), fromMono = Monochrome(src) && !Monochrome(dst);
  if (!toMono && !fromMono) return;
  uint32_t bk = PixelOf(src.state.bkColor) & 0xFFFFFFu;
  uint32_t white = PixelOf(dst.state.bkColor), black = PixelOf(dst.state.textColor);
  Pixels px(scratch);
  for (int y = 0; y < px.height; ++y) {
    uint32_t* row = px.row(y);
    for (int x = 0; x < px.width; ++x) {
      uint32_t rgb = row[x] & 0xFFFFFFu;
      if (toMono) {
        row[x] = rgb == bk ? 0xFFFFFFFFu : 0xFF000000u;
      } else {
        row[x] = rgb == 0xFFFFFFu ? white : black;
      }
    }
  }
}

// A plain copy between two ARGB32 images, same size, not mirrored, inside the
// source and not onto the area it reads: the rows go straight across, without
// the scratch image (whose allocation and clearing dominate large copies).
// Returns false when the copy needs the general path.
bool DirectCopy(const Dc& src, Dc& dst, int xs, int ys, int ws, int hs, const Area& area, unsigned rop) {
  if (rop != RopIndex(SRCCOPY) || !dst.isImage() || Monochrome(src) != Monochrome(dst)) return false;
  cairo_surface_t* from = src.target();
  cairo_surface_t* to = dst.target();
  if (cairo_image_surface_get_format(from) != CAIRO_FORMAT_ARGB32 ||
      cairo_image_surface_get_format(to) != CAIRO_FORMAT_ARGB32)
    return false;
  const Area read = DestArea(src, xs, ys, ws, hs);
  const int w = area.rect.right - area.rect.left, h = area.rect.bottom - area.rect.top;
  if (read.rect.right - read.rect.left != w || read.rect.bottom - read.rect.top != h ||
      read.flipX != area.flipX || read.flipY != area.flipY)
    return false;
  if (read.rect.left < 0 || read.rect.top < 0 || read.rect.right > cairo_image_surface_get_width(from) ||
      read.rect.bottom > cairo_image_surface_get_height(from))
    return false;
  const bool overlap = read.rect.left < area.rect.right && area.rect.left < read.rect.right &&
                       read.rect.top < area.rect.bottom && area.rect.top < read.rect.bottom;
  if (from == to && overlap) return false;
  cairo_surface_flush(from);
  const ScratchPixels source(from);
  ForEachRun(dst, area.rect, [&](uint32_t* run, int count, int x, int y) {
    std::memcpy(run, source.row(read.rect.top + y) + read.rect.left + x,
                static_cast<size_t>(count) * sizeof(uint32_t));
  });
  return true;
}

BOOL StretchCommon(HDC hdst, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs,
                   DWORD rop) {
  auto dst = FindDc(hdst);
  if (!dst) return FALSE;
  unsigned r = RopIndex(rop);
  Area area = DestArea(*dst, x, y, w, h);
  if (!UsesSource(r)) return Blit(*dst, area, nullptr, rop);
  auto src = FindDc(hsrc);
  if (!src) return FALSE;
  if (!src->isImage()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (DirectCopy(*src, *dst, xs, ys, ws, hs, area, r)) return TRUE;
  SurfacePtr scratch = Scratch(*src, xs, ys, ws, hs, area, dst->state.stretchMode);
  ConvertMonochrome(*src, *dst, scratch.get());
  return Blit(*dst, area, scratch.get(), rop);
}

}  // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (UsesSource(RopIndex(rop))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return StretchCommon(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  return StretchCommon(dst, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                int heightSrc, DWORD rop) {
  return StretchCommon(dst, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc, rop);
}

namespace {

// Checks a blend or transparent blit's arguments; fills the DCs and the scratch image.
bool PrepareBlend(HDC hdst, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs,
                  std::shared_ptr<Dc>& dst, SurfacePtr& scratch, Area& area) {
  dst = FindDc(hdst);
  auto src = FindDc(hsrc);
  if (!dst || !src) return false;
  if (w < 0 || h < 0 || ws < 0 || hs < 0 || !src->isImage()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // The source area must lie inside the source surface.
  Area from = DestArea(*src, xs, ys, ws, hs);
  cairo_surface_t* s = src->target();
  if (from.rect.left < 0 || from.rect.top < 0 || from.rect.right > cairo_image_surface_get_width(s) ||
      from.rect.bottom > cairo_image_surface_get_height(s)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  area = DestArea(*dst, x, y, w, h);
  scratch = Scratch(*src, xs, ys, ws, hs, area, dst->state.stretchMode);
  return true;
}

inline uint32_t Mul255(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }

}  // namespace

BOOL AlphaBlend(HDC hdst, int x, int y, int width, int height, HDC hsrc, int xSrc, int ySrc, int widthSrc,
                int heightSrc, BLENDFUNCTION blend) {
  if (blend.BlendOp != AC_SRC_OVER || (blend.AlphaFormat & ~AC_SRC_ALPHA) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<Dc> dst;
  SurfacePtr scratch;
  Area area;
  if (!PrepareBlend(hdst, x, y, width, height, hsrc, xSrc, ySrc, widthSrc, heightSrc, dst, scratch, area)) {
    return FALSE;
  }
  uint32_t ca = blend.SourceConstantAlpha;
  bool perPixel = blend.AlphaFormat & AC_SRC_ALPHA;
  if (!dst->isImage()) {
    RegionPtr clip = EffectiveClip(*dst);
    cairo_t* cr = cairo_create(dst->target());
    ApplyClip(cr, clip.get());
    cairo_set_source_surface(cr, scratch.get(), area.rect.left, area.rect.top);
    cairo_rectangle(cr, area.rect.left, area.rect.top, area.rect.right - area.rect.left,
                    area.rect.bottom - area.rect.top);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, ca / 255.0);
    cairo_destroy(cr);
    return TRUE;
  }
  const ScratchPixels source(scratch.get());
  ForEachPixel(*dst, area.rect, [&](uint32_t& d, int px, int py) {
    uint32_t s = source(px, py);
    if (!perPixel) s |= 0xFF000000u;
    // The source is premultiplied: out = src * ca + dst * (1 - srcAlpha * ca).
    uint32_t sa = Mul255(s >> 24, ca);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      uint32_t sc = Mul255((s >> shift) & 0xFF, ca);
      uint32_t dc = (d >> shift) & 0xFF;
      out |= std::min<uint32_t>(255, sc + Mul255(dc, 255 - sa)) << shift;
    }
    d = out;
  });
  return TRUE;
}

BOOL TransparentBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int xSrc, int ySrc, int widthSrc,
                    int heightSrc, UINT transparent) {
  std::shared_ptr<Dc> dst;
  SurfacePtr scratch;
  Area area;
  if (!PrepareBlend(hdst, x, y, width, height, hsrc, xSrc, ySrc, widthSrc, heightSrc, dst, scratch, area)) {
    return FALSE;
  }
  if (!dst->isImage()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  uint32_t key = PixelOf(transparent) & 0x00FFFFFFu;
  const ScratchPixels source(scratch.get());
  ForEachPixel(*dst, area.rect, [&](uint32_t& d, int px, int py) {
    uint32_t s = source(px, py);
    if ((s & 0x00FFFFFFu) != key) d = s | 0xFF000000u;
  });
  return TRUE;
}
