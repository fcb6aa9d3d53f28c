// Clip regions of DCs, kept in device units relative to the DC's origin.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region_kind.h"

using namespace gdi;

namespace {

// The area a DC can draw on without a clip region, in its device units.
RegionPtr DeviceArea(const Dc& dc) {
  // EffectiveClip answers in surface coordinates; taking the origin off again gives the units in
  // which clip regions are stored.
  RegionPtr all = EffectiveClip(dc, false);
  cairo_region_translate(all.get(), -dc.origin.x, -dc.origin.y);
  return all;
}

// Applies `region`, in device units, to the DC's clip and returns the kind of what remains
// visible. With RGN_COPY a null region removes the clip; the other modes need one.
int Combine(Dc& dc, const cairo_region_t* region, int mode) {
  RegionPtr result;
  if (mode == RGN_COPY) {
    result.reset(region ? cairo_region_copy(region) : nullptr);
  } else {
    if (region == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return ERROR;
    }
    // Without a clip the whole drawable area stands in, so RGN_DIFF on a fresh 100 x 100 surface
    // leaves that area minus the region. Work is done on a copy.
    result.reset(dc.state.clip ? cairo_region_copy(dc.state.clip.get()) : DeviceArea(dc).release());
    switch (mode) {
      case RGN_AND: cairo_region_intersect(result.get(), region); break;
      case RGN_OR: cairo_region_union(result.get(), region); break;
      case RGN_XOR: cairo_region_xor(result.get(), region); break;
      case RGN_DIFF: cairo_region_subtract(result.get(), region); break;
      // Returning here leaves the DC's clip as it was, since only the copy has been touched.
      default: SetLastError(ERROR_INVALID_PARAMETER); return ERROR;
    }
  }
  // A new region replaces the old one instead of changing it in place, because states stored by
  // SaveDC may share the old one.
  dc.state.clip = result ? ShareRegion(result.release()) : nullptr;
  RegionPtr visible = EffectiveClip(dc);
  return RegionKind(visible.get());
}

}  // namespace

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  auto dc = FindDc(hdc);
  if (!dc) return ERROR;
  std::shared_ptr<Region> rgn;
  // A null handle is a valid request to drop the clip, whereas a handle that isn't found is an
  // error and must not be taken for null.
  if (region != nullptr) {
    rgn = FindRegion(region);
    if (!rgn) return ERROR;
  }
  return Combine(*dc, rgn ? rgn->rgn.get() : nullptr, mode);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = FindDc(hdc);
  if (!dc) return ERROR;
  // The rectangle is logical and has to be mapped before it meets the stored clip.
  RECT r = ToDeviceRect(*dc, RECT{left, top, right, bottom});
  RegionPtr rgn(RectRegion(r.left, r.top, r.right, r.bottom));
  return Combine(*dc, rgn.get(), RGN_AND);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = FindDc(hdc);
  if (!dc) return ERROR;
  RECT r = ToDeviceRect(*dc, RECT{left, top, right, bottom});
  RegionPtr rgn(RectRegion(r.left, r.top, r.right, r.bottom));
  return Combine(*dc, rgn.get(), RGN_DIFF);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  auto dc = FindDc(hdc);
  if (!dc) return ERROR;
  if (dc->state.clip) {
    RegionPtr moved(cairo_region_copy(dc->state.clip.get()));
    // The offset is logical; the clip region is in device units.
    POINT a = ToDevice(*dc, 0, 0), b = ToDevice(*dc, dx, dy);
    // Subtracting the mapped zero point cancels any translation: if 0 maps to 100 and 5 maps to
    // 110, the region moves by 10.
    cairo_region_translate(moved.get(), b.x - a.x, b.y - a.y);
    dc->state.clip = ShareRegion(moved.release());
  }
  RegionPtr visible = EffectiveClip(*dc);
  return RegionKind(visible.get());
}

int GetClipBox(HDC hdc, LPRECT box) {
  auto dc = FindDc(hdc);
  if (!dc || box == nullptr) return ERROR;
  RegionPtr clip = EffectiveClip(*dc);
  int kind = RegionKind(clip.get());
  if (kind == NULLREGION) {
    *box = RECT{0, 0, 0, 0};
    return kind;
  }
  cairo_rectangle_int_t e;
  cairo_region_get_extents(clip.get(), &e);
  // The extents are in surface coordinates, so the origin comes off before the mapping. Both
  // corners are mapped and then sorted, as a mapping may mirror an axis.
  POINT a = ToLogical(*dc, e.x - dc->origin.x, e.y - dc->origin.y);
  POINT b = ToLogical(*dc, e.x + e.width - dc->origin.x, e.y + e.height - dc->origin.y);
  *box = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return kind;
}

// Returns -1 for a bad handle, 0 with `region` untouched when the DC has no clip, and 1 after
// copying. The copy is in device units, without the visible area.
int GetClipRgn(HDC hdc, HRGN region) {
  auto dc = FindDc(hdc);
  auto rgn = FindRegion(region);
  if (!dc || !rgn) return -1;
  if (!dc->state.clip) return 0;
  rgn->rgn.reset(cairo_region_copy(dc->state.clip.get()));
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  POINT p = ToDevice(*dc, x, y);
  RegionPtr clip = EffectiveClip(*dc);
  // The effective clip lies in surface coordinates, so the device point is moved by the origin
  // first.
  return cairo_region_contains_point(clip.get(), p.x + dc->origin.x, p.y + dc->origin.y);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  auto dc = FindDc(hdc);
  if (!dc || rect == nullptr) return FALSE;
  RECT r = ToDeviceRect(*dc, *rect);
  cairo_rectangle_int_t c{r.left + dc->origin.x, r.top + dc->origin.y, r.right - r.left, r.bottom - r.top};
  if (c.width <= 0 || c.height <= 0) return FALSE;
  RegionPtr clip = EffectiveClip(*dc);
  // A partial overlap counts as visible.
  return cairo_region_contains_rectangle(clip.get(), &c) != CAIRO_REGION_OVERLAP_OUT;
}
