// Mapping modes, origins and extents: logical to device coordinates.
#include <cmath>
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace gdi {
namespace {

// Signed factors: a negative one flips its axis.
struct Scale {
  double x, y;
};

// Device units per logical unit. MM_ISOTROPIC keeps both axes at the smaller
// magnitude, as Windows shrinks the viewport extent to keep the aspect.
Scale Factors(const DcState& s) {
  if (s.mapMode == MM_TEXT) return {1.0, 1.0};
  // The cast comes before the division, or an extent ratio such as 1 / 2 would be cut to 0.
  double x = static_cast<double>(s.viewportExt.cx) / s.windowExt.cx;
  double y = static_cast<double>(s.viewportExt.cy) / s.windowExt.cy;
  if (s.mapMode == MM_ISOTROPIC) {
    // Takes the smaller magnitude but keeps each axis's direction: a viewport of 200 by -100 over
    // a window of 100 by 100 gives 2 and -1, which become 1 and -1.
    double m = std::min(std::fabs(x), std::fabs(y));
    x = std::copysign(m, x);
    y = std::copysign(m, y);
  }
  return {x, y};
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
LONG Round(double v) { return static_cast<LONG>(std::lround(v)); }

}  // namespace

// Subtracts the window origin, scales, rounds, then adds the viewport origin. With origins 10 and
// 5 and a factor of 1.5, x = 13 gives 4.5, rounded to 5, and so 10.
POINT ToDevice(const Dc& dc, LONG x, LONG y) {
  const DcState& s = dc.state;
  Scale f = Factors(s);
  return POINT{Round((x - s.windowOrg.x) * f.x) + s.viewportOrg.x,
               Round((y - s.windowOrg.y) * f.y) + s.viewportOrg.y};
}

// The inverse of ToDevice up to rounding. At a factor of 0.5, logical 1 goes to device 1 and comes
// back as 2, so don't convert back and forth repeatedly.
POINT ToLogical(const Dc& dc, LONG x, LONG y) {
  const DcState& s = dc.state;
  Scale f = Factors(s);
  return POINT{Round((x - s.viewportOrg.x) / f.x) + s.windowOrg.x,
               Round((y - s.viewportOrg.y) / f.y) + s.windowOrg.y};
}

// For lengths, not positions: origins play no part, the sign is dropped and the caller does the
// rounding.
double ScaleX(const Dc& dc, double length) { return std::fabs(length * Factors(dc.state).x); }
double ScaleY(const Dc& dc, double length) { return std::fabs(length * Factors(dc.state).y); }

// A flipped axis swaps the mapped corners, so they are sorted to keep left <= right and top <=
// bottom.
RECT ToDeviceRect(const Dc& dc, const RECT& logical) {
  POINT a = ToDevice(dc, logical.left, logical.top);
  POINT b = ToDevice(dc, logical.right, logical.bottom);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace gdi

using namespace gdi;

int SetMapMode(HDC hdc, int mode) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  // No accepted mode is 0, so a return of 0 can stand for failure.
  if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int previous = dc->state.mapMode;
  dc->state.mapMode = mode;
  // Resets the extents so that a later switch to a scalable mode starts at one to one. The origins
  // stay as they are and still apply in MM_TEXT.
  if (mode == MM_TEXT) {
    dc->state.viewportExt = SIZE{1, 1};
    dc->state.windowExt = SIZE{1, 1};
  }
  return previous;
}

int GetMapMode(HDC hdc) {
  auto dc = FindDc(hdc);
  return dc ? dc->state.mapMode : 0;
}

namespace {

// Serves both origins, chosen by the member pointer. The old value is handed out before the write,
// and with offset set x and y are added to it.
BOOL SetPoint(HDC hdc, POINT DcState::*field, int x, int y, bool offset, LPPOINT previous) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->state.*field;
  if (previous) *previous = p;
  p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}

// Extents matter only in the scalable modes; elsewhere the call succeeds and changes nothing.
BOOL SetExtent(HDC hdc, SIZE DcState::*field, int x, int y, LPSIZE previous) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  SIZE& e = dc->state.*field;
  // Filled in before the checks below, so the caller gets the current extent even when the call
  // changes nothing or fails.
  if (previous) *previous = e;
  if (dc->state.mapMode != MM_ISOTROPIC && dc->state.mapMode != MM_ANISOTROPIC) return TRUE;
  // Factors divides by the window extent and ToLogical by the resulting factor, so neither extent
  // may be 0.
  if (x == 0 || y == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  e = SIZE{x, y};
  return TRUE;
}

// Reads one field of the DC state for the four getters; the member pointer's type fixes the type
// of out.
template <class T>
BOOL Get(HDC hdc, T DcState::*field, T* out) {
  auto dc = FindDc(hdc);
  if (!dc || out == nullptr) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetPoint(dc, &DcState::viewportOrg, x, y, false, previous);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
  return SetPoint(dc, &DcState::viewportOrg, dx, dy, true, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return Get(dc, &DcState::viewportOrg, origin); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetPoint(dc, &DcState::windowOrg, x, y, false, previous);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
  return SetPoint(dc, &DcState::windowOrg, dx, dy, true, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return Get(dc, &DcState::windowOrg, origin); }
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous) {
  return SetExtent(dc, &DcState::viewportExt, x, y, previous);
}
BOOL GetViewportExtEx(HDC dc, LPSIZE extent) { return Get(dc, &DcState::viewportExt, extent); }
BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous) {
  return SetExtent(dc, &DcState::windowExt, x, y, previous);
}
BOOL GetWindowExtEx(HDC dc, LPSIZE extent) { return Get(dc, &DcState::windowExt, extent); }

// Converts in place. The DC's own origin isn't added, so the results are relative to the DC and
// not to its target surface. Null points pass when count is 0 or less.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (points == nullptr && count > 0) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = ToDevice(*dc, points[i].x, points[i].y);
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (points == nullptr && count > 0) return FALSE;
  // A division is involved here, so this relies on SetExtent refusing zero extents.
  for (int i = 0; i < count; ++i) points[i] = ToLogical(*dc, points[i].x, points[i].y);
  return TRUE;
}
