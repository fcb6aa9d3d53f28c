// Regions as rectangle lists; ellipses and rounded corners are scan-converted.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region_kind.h"

namespace gdi {

int RegionKind(const cairo_region_t* rgn) {
  int n = cairo_region_num_rectangles(rgn);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

cairo_region_t* RectRegion(int left, int top, int right, int bottom) {
  // Swapped corners give the same rectangle: (10, 10, 0, 0) becomes origin (0, 0), size 10 x 10.
  // The caller owns the region returned.
  cairo_rectangle_int_t r{std::min(left, right), std::min(top, bottom), std::abs(right - left),
                          std::abs(bottom - top)};
  return r.width > 0 && r.height > 0 ? cairo_region_create_rectangle(&r) : cairo_region_create();
}

namespace {

HRGN Register(cairo_region_t* rgn) {
  auto obj = std::make_shared<Region>();
  // From here the Region object owns rgn, so callers must not destroy it. A table number of 0
  // turns into a null handle.
  obj->rgn.reset(rgn);
  DWORD number = ObjectTable::Get().Add(obj);
  return number ? ToHandle<HRGN>(number) : nullptr;
}

// Rows of an ellipse of the box [l,r)x[t,b), added to rgn. With a corner
// ellipse of w x h split at the box's centre lines, the same rows give a
// rounded rectangle.
void AddEllipseRows(cairo_region_t* rgn, int l, int t, int r, int b, int w, int h) {
  double rx = w / 2.0, ry = h / 2.0;
  if (rx <= 0 || ry <= 0) return;
  // For a plain ellipse w and h equal the box size, so both straight stretches are 0.
  int straightX = (r - l) - w;  // width of the straight stretch between the corner arcs
  int straightY = (b - t) - h;
  for (int y = t; y < b; ++y) {
    // Distance of the row centre from the arc centre, with the straight middle removed.
    double cy = y + 0.5 - t;
    double dy;
    // With a box 20 high and h = 10, ry is 5 and straightY 10: rows 0 to 4 are the top arcs, rows
    // 5 to 14 have full width, and rows 15 to 19 mirror the top.
    if (cy < ry) {
      dy = ry - cy;
    } else if (cy > ry + straightY) {
      dy = cy - ry - straightY;
    } else {
      dy = 0;
    }
    // From the ellipse equation, q is the square of the row's half width as a fraction of rx.
    double q = 1.0 - (dy * dy) / (ry * ry);
    if (q <= 0) continue;
    double half = rx * std::sqrt(q);
    // In a 10 x 10 circle the first row has dy = 4.5, q = 0.19 and half = 2.18, so x0 = 3 and x1 =
    // 7: four pixels, with x1 left out.
    int x0 = l + static_cast<int>(std::lround(rx - half));
    int x1 = l + static_cast<int>(std::lround(rx + straightX + half));
    if (x1 > x0) {
      cairo_rectangle_int_t row{x0, y, x1 - x0, 1};
      cairo_region_union_rectangle(rgn, &row);
    }
  }
}

}  // namespace

std::shared_ptr<Region> FindRegion(HRGN region) { return Find<Region>(region, OBJ_REGION); }

}  // namespace gdi

using namespace gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return Register(RectRegion(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int widthEllipse, int heightEllipse) {
  int l = std::min(left, right), r = std::max(left, right);
  int t = std::min(top, bottom), b = std::max(top, bottom);
  // Limiting the corner ellipse to the box keeps the straight stretches from going negative: a
  // width of 50 in a box 20 wide counts as 20.
  int w = std::min(std::abs(widthEllipse), r - l), h = std::min(std::abs(heightEllipse), b - t);
  // Corners this small are not rounded. An empty box also ends here, because w or h is then 0.
  if (w < 2 || h < 2) return CreateRectRgn(l, t, r, b);
  cairo_region_t* rgn = cairo_region_create();
  AddEllipseRows(rgn, l, t, r, b, w, h);
  return Register(rgn);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  int l = std::min(left, right), r = std::max(left, right);
  int t = std::min(top, bottom), b = std::max(top, bottom);
  cairo_region_t* rgn = cairo_region_create();
  // A box without area adds no rows, and the caller still gets a handle, to an empty region.
  AddEllipseRows(rgn, l, t, r, b, r - l, b - t);
  return Register(rgn);
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
  if (rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN ExtCreateRegion(const XFORM* xform, DWORD size, const RGNDATA* data) {
  // The order of the tests matters: header fields are read only once size is known to cover the
  // header. With its 32 bytes and 16 for each RECT, three rectangles need at least 80.
  if (data == nullptr || size < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES ||
      size < sizeof(RGNDATAHEADER) + static_cast<size_t>(data->rdh.nCount) * sizeof(RECT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (xform != nullptr && (xform->eM11 != 1 || xform->eM22 != 1 || xform->eM12 != 0 || xform->eM21 != 0)) {
    SetLastError(ERROR_NOT_SUPPORTED);  // only translations are taken
    return nullptr;
  }
  // Regions hold whole pixels, so the shift is rounded; without a transform it is 0.
  int dx = xform ? static_cast<int>(std::lround(xform->eDx)) : 0;
  int dy = xform ? static_cast<int>(std::lround(xform->eDy)) : 0;
  const char* bytes = reinterpret_cast<const char*>(data) + data->rdh.dwSize;
  if (data->rdh.dwSize < sizeof(RGNDATAHEADER)) bytes = data->Buffer;
  // All rectangles in one go: adding them one at a time costs a pass over the
  // region for each, which grows with the square of their number.
  std::vector<cairo_rectangle_int_t> rects;
  rects.reserve(data->rdh.nCount);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    RECT r;
    // Copying the bytes out avoids relying on the buffer's alignment.
    std::memcpy(&r, bytes + i * sizeof(RECT), sizeof(RECT));
    // Unlike RectRegion, this drops inverted rectangles instead of swapping their edges. If none
    // remain, the result is an empty region.
    if (r.right <= r.left || r.bottom <= r.top) continue;
    rects.push_back(cairo_rectangle_int_t{r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top});
  }
  return Register(cairo_region_create_rectangles(rects.data(), static_cast<int>(rects.size())));
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
  auto d = FindRegion(dst);
  auto a = FindRegion(src1);
  if (!d || !a) return ERROR;
  if (mode == RGN_COPY) {
    // src2 is not looked up in this mode, so it may be null.
    RegionPtr copy(cairo_region_copy(a->rgn.get()));
    d->rgn = std::move(copy);
    return RegionKind(d->rgn.get());
  }
  auto b = FindRegion(src2);
  if (!b) return ERROR;
  // The result is built apart from the operands, so dst may be the same handle as src1 or src2,
  // and it keeps its old contents when a step fails.
  RegionPtr result(cairo_region_copy(a->rgn.get()));
  cairo_status_t st;
  switch (mode) {
    case RGN_AND: st = cairo_region_intersect(result.get(), b->rgn.get()); break;
    case RGN_OR: st = cairo_region_union(result.get(), b->rgn.get()); break;
    case RGN_XOR: st = cairo_region_xor(result.get(), b->rgn.get()); break;
    case RGN_DIFF: st = cairo_region_subtract(result.get(), b->rgn.get()); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return ERROR;
  }
  if (st != CAIRO_STATUS_SUCCESS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return ERROR;
  }
  d->rgn = std::move(result);
  return RegionKind(d->rgn.get());
}

DWORD GetRegionData(HRGN region, DWORD size, LPRGNDATA data) {
  auto r = FindRegion(region);
  if (!r) return 0;
  int n = cairo_region_num_rectangles(r->rgn.get());
  DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + n * sizeof(RECT));
  // Callers ask for the size with null data, then call again with a buffer. Two rectangles need 32
  // + 2 * 16 = 64 bytes, an empty region just the header.
  if (data == nullptr) return needed;
  // Checked before the first write, so a buffer that is too small is left untouched.
  if (size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  cairo_rectangle_int_t ext;
  cairo_region_get_extents(r->rgn.get(), &ext);
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(n);
  data->rdh.nRgnSize = static_cast<DWORD>(n * sizeof(RECT));
  data->rdh.rcBound = n ? RECT{ext.x, ext.y, ext.x + ext.width, ext.y + ext.height} : RECT{0, 0, 0, 0};
  // The rectangles follow the header directly, the layout ExtCreateRegion reads, so the output can
  // be passed back to it.
  char* out = data->Buffer;
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t c;
    cairo_region_get_rectangle(r->rgn.get(), i, &c);
    RECT rc{c.x, c.y, c.x + c.width, c.y + c.height};
    std::memcpy(out + i * sizeof(RECT), &rc, sizeof(RECT));
  }
  return needed;
}

int GetRgnBox(HRGN region, LPRECT box) {
  auto r = FindRegion(region);
  if (!r || box == nullptr) return ERROR;
  cairo_rectangle_int_t ext;
  cairo_region_get_extents(r->rgn.get(), &ext);
  int kind = RegionKind(r->rgn.get());
  *box = kind == NULLREGION ? RECT{0, 0, 0, 0} : RECT{ext.x, ext.y, ext.x + ext.width, ext.y + ext.height};
  return kind;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  auto r = FindRegion(region);
  if (!r) return ERROR;
  cairo_region_translate(r->rgn.get(), dx, dy);
  return RegionKind(r->rgn.get());
}

BOOL PtInRegion(HRGN region, int x, int y) {
  auto r = FindRegion(region);
  // Right and bottom edges are outside: a region from (0, 0) to (10, 10) holds (9, 9) but not (10,
  // 10).
  return r && cairo_region_contains_point(r->rgn.get(), x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  auto r = FindRegion(region);
  if (!r || rect == nullptr) return FALSE;
  cairo_rectangle_int_t probe{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                              std::abs(rect->right - rect->left), std::abs(rect->bottom - rect->top)};
  // A probe without area covers no pixel, so it cannot overlap.
  if (probe.width == 0 || probe.height == 0) return FALSE;
  // Partial overlap counts as well as full containment.
  return cairo_region_contains_rectangle(r->rgn.get(), &probe) != CAIRO_REGION_OVERLAP_OUT;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = FindRegion(a);
  auto rb = FindRegion(b);
  if (!ra || !rb) return ERROR;
  // Compares the area covered, not how the regions were built.
  return cairo_region_equal(ra->rgn.get(), rb->rgn.get());
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  auto r = FindRegion(region);
  if (!r) return FALSE;
  // The handle stays valid and only the region inside it is replaced; reset releases the old one.
  r->rgn.reset(RectRegion(left, top, right, bottom));
  return TRUE;
}
