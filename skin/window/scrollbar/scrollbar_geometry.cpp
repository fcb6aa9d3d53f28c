// The skinned bars' geometry: the room they take, their rectangles, the
// thumb and the hit test. A vertical bar is the horizontal one with x and y
// exchanged; Along() and Across() read a rectangle or point that way.
#include <algorithm>

#include "platform/ui/metrics.h"
#include "platform/ui/window.h"
#include "platform/win/mul_div.h"
#include "skin/window/scrollbar/skin_scrollbar.h"

namespace {

bool IsVertical(const tagQVSSBBAR& bar) { return bar.nBarType != 0; }

// Start and end of a rectangle along the bar, and across it.
struct Span {
  // Half-open, as in RECT: end is the first coordinate past the span, so touching spans share no
  // pixel.
  LONG start;
  LONG end;
  LONG Length() const { return end - start; }
};
Span Along(const tagQVSSBBAR& bar, const RECT& r) {
  return IsVertical(bar) ? Span{r.top, r.bottom} : Span{r.left, r.right};
}
Span Across(const tagQVSSBBAR& bar, const RECT& r) {
  return IsVertical(bar) ? Span{r.left, r.right} : Span{r.top, r.bottom};
}
LONG AlongOf(const tagQVSSBBAR& bar, POINT p) { return IsVertical(bar) ? p.y : p.x; }
LONG AcrossOf(const tagQVSSBBAR& bar, POINT p) { return IsVertical(bar) ? p.x : p.y; }

// A rectangle from spans along and across the bar.
RECT MakeRect(const tagQVSSBBAR& bar, Span along, Span across) {
  return IsVertical(bar) ? RECT{across.start, along.start, across.end, along.end}
                         : RECT{along.start, across.start, along.end, across.end};
}

// Zero or more is a length in pixels; a negative value is a multiple of the system metric, so -2
// with a metric of 17 gives 34.
int Metric(int stored, int metric) { return stored >= 0 ? stored : -stored * GetSystemMetrics(metric); }

// Tells whether the bar is switched on; fScrollVisible also needs room for it, which
// SBTakeClientRoom decides.
bool Shown(const tagQVSSBBAR& bar) { return (bar.fScrollFlags & QVS_SB_ENABLED) != 0; }

// The rectangle is cached for the window position it was computed at.
bool CachedRect(tagQVSSBBAR* bar, const RECT& window, RECT* rect) {
  // The key is the window's top left corner without its size, so a resize that leaves the corner
  // in place must come with SBMarkGeometryStale.
  if (bar->nRectStale || bar->nCachedLeft != window.left || bar->nCachedTop != window.top) return false;
  *rect = bar->rcBar;
  return true;
}

void StoreRect(tagQVSSBBAR* bar, const RECT& window, const RECT& rect) {
  bar->rcBar = rect;
  bar->nCachedLeft = window.left;
  bar->nCachedTop = window.top;
  bar->nRectStale = 0;
  // nThumbPos is an absolute coordinate counted from the bar's start, so a new rectangle outdates
  // it.
  bar->nThumbStale = 1;
}

}  // namespace

int SBBarThickness(const tagQVSSBBAR& bar) {
  return Metric(bar.nBarSize, IsVertical(bar) ? SM_CXVSCROLL : SM_CYHSCROLL);
}

int SBArrowLength(const tagQVSSBBAR& bar) {
  return Metric(bar.nArrowLength, IsVertical(bar) ? SM_CYVSCROLL : SM_CXHSCROLL);
}

// Settles fScrollVisible for both bars, which the rectangle functions read, so it has to run
// before them after a change of size or flags.
void SBTakeClientRoom(tagQVSSBSTATE* state, RECT* client) {
  tagQVSSBBAR& horz = state->sbarHorz;
  const int horzThickness = SBBarThickness(horz);
  // The horizontal test is strict: a bar as thick as the client area does not fit.
  horz.fScrollVisible = Shown(horz) && horzThickness < client->bottom - client->top;
  if (horz.fScrollVisible) client->bottom -= horzThickness;

  tagQVSSBBAR& vert = state->sbarVert;
  const int vertThickness = SBBarThickness(vert);
  // Not strict, unlike the horizontal test: a client 17 wide still gets a bar 17 thick and is left
  // with no width.
  vert.fScrollVisible = Shown(vert) && client->right - client->left >= vertThickness;
  if (vert.fScrollVisible) {
    if (state->fLeftScrollbar)
      client->left += vertThickness;
    else
      client->right -= vertThickness;
  }
  SBMarkGeometryStale(state);
}

// Both bars go stale together because each rectangle depends on the other bar's visibility and
// thickness.
void SBMarkGeometryStale(tagQVSSBSTATE* state) {
  for (tagQVSSBBAR* bar : {&state->sbarHorz, &state->sbarVert}) {
    bar->nRectStale = 1;
    bar->nThumbStale = 1;
  }
}

// The result is in screen coordinates. A visible vertical bar shortens this one on its side, which
// leaves the corner between them to neither.
void GetHorzBarRect(HWND hwnd, tagQVSSBSTATE* state, RECT* rect) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  tagQVSSBBAR& horz = state->sbarHorz;
  if (CachedRect(&horz, window, rect)) return;
  RECT r = window;
  r.left += state->cxLeftEdge;
  r.right -= state->cxRightEdge;
  if (state->sbarVert.fScrollVisible) {
    if (state->fLeftScrollbar)
      r.left += SBBarThickness(state->sbarVert);
    else
      r.right -= SBBarThickness(state->sbarVert);
  }
  r.bottom -= state->cyBottomEdge;
  // A hidden bar gets a rectangle of no height, which no point can hit.
  r.top = horz.fScrollVisible ? r.bottom - SBBarThickness(horz) : r.bottom;
  StoreRect(&horz, window, r);
  *rect = r;
}

void GetVertBarRect(HWND hwnd, tagQVSSBSTATE* state, RECT* rect) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  tagQVSSBBAR& vert = state->sbarVert;
  if (CachedRect(&vert, window, rect)) return;
  RECT r{};
  r.top = window.top + state->cyTopEdge;
  r.bottom = window.bottom - state->cyBottomEdge;
  if (state->sbarHorz.fScrollVisible) r.bottom -= SBBarThickness(state->sbarHorz);
  const int thickness = vert.fScrollVisible ? SBBarThickness(vert) : 0;
  if (state->fLeftScrollbar) {
    r.left = window.left + state->cxLeftEdge;
    r.right = r.left + thickness;
  } else {
    r.right = window.right - state->cxRightEdge;
    r.left = r.right - thickness;
  }
  StoreRect(&vert, window, r);
  *rect = r;
}

void GetArrowRects(const tagQVSSBBAR& bar, const RECT& barRect, RECT* first, RECT* second) {
  const int arrow = SBArrowLength(bar);
  const Span along = Along(bar, barRect);
  const Span across = Across(bar, barRect);
  if (first) *first = MakeRect(bar, Span{along.start, along.start + arrow}, across);
  if (second) *second = MakeRect(bar, Span{along.end - arrow, along.end}, across);
}

// Works from scrollInfo and does nothing until nThumbStale is set, so code that changes the
// numbers must set it. For a track of 200, range 0 to 99, page 20 and a smaller minimum thumb, the
// size is 40; nPos 40 then gives an offset of 40 * 160 / 80 = 80.
void CalcThumb(tagQVSSBBAR* bar, const RECT& barRect) {
  if (!bar->nThumbStale) return;
  bar->nThumbStale = 0;
  const SCROLLINFO& si = bar->scrollInfo;
  const int arrow = SBArrowLength(*bar);
  const Span along = Along(*bar, barRect);
  const int track = along.Length() - 2 * arrow;
  // Both ends count: 0 to 99 is 100 positions.
  const int range = si.nMax - si.nMin + 1;
  int size = 0;
  // Without a page there is no proportion to show, so the thumb is as long as an arrow.
  if (si.nPage == 0)
    size = arrow;
  else if (range > 0)
    size = std::max(MulDiv(static_cast<int>(si.nPage), track, range), static_cast<int>(bar->nMinThumbSize));
  int offset = 0;
  // A thumb that fills its track has nowhere to go: no division by zero.
  const int divisor = range - std::max(static_cast<int>(si.nPage), 1);
  // Positions outside the range pin the thumb to an end of the track. The inner max keeps the
  // upper bound from dropping below 0, which std::clamp does not allow, when the minimum thumb is
  // longer than the track.
  if (range > 0 && divisor > 0)
    offset = std::clamp(MulDiv(si.nPos - si.nMin, track - size, divisor), 0, std::max(0, track - size));
  bar->nThumbSize = size;
  bar->nThumbPos = along.start + arrow + offset;
}

// Reads the stored thumb, so CalcThumb must have run for the same rectangle first.
RECT SBThumbRect(const tagQVSSBBAR& bar, const RECT& barRect) {
  return MakeRect(bar, Span{bar.nThumbPos, bar.nThumbPos + bar.nThumbSize}, Across(bar, barRect));
}

// Returns the SB_ code of the part under the point, or -1 for none; horizontal and vertical bars
// share the codes.
int BarHitTest(tagQVSSBBAR* bar, const RECT& barRect, POINT point) {
  const Span across = Across(*bar, barRect);
  const Span along = Along(*bar, barRect);
  const LONG x = AlongOf(*bar, point);
  const LONG y = AcrossOf(*bar, point);
  if (y < across.start || y >= across.end || x < along.start || x >= along.end) return -1;
  int arrow = SBArrowLength(*bar);
  // On a short bar the arrows split the length: 30 pixels with arrows of 17 give 15 each and leave
  // no track.
  if (2 * arrow >= along.Length()) arrow = along.Length() / 2;
  if (x < along.start + arrow) return SB_LINEUP;
  if (x >= along.end - arrow) return SB_LINEDOWN;
  CalcThumb(bar, barRect);
  // A thumb that fills the track cannot move, so neither it nor a page part is reported.
  if (bar->nThumbSize >= along.Length() - 2 * arrow) return -1;
  if (x >= bar->nThumbPos && x < bar->nThumbPos + bar->nThumbSize) return SB_THUMBTRACK;
  if (x < bar->nThumbPos) return SB_PAGEUP;
  if (x >= bar->nThumbPos + bar->nThumbSize) return SB_PAGEDOWN;
  return -1;
}

BOOL SBIsScrollable(const tagQVSSBBAR& bar) {
  const SCROLLINFO& si = bar.scrollInfo;
  if ((bar.fScrollFlags & QVS_SB_ARROWS_MASK) == ESB_DISABLE_BOTH) return FALSE;
  // With a range of 0 to 99, a page of 100 shows everything and fails here, while 99 still leaves
  // one step.
  if (si.nPage > static_cast<UINT>(si.nMax)) return FALSE;
  return si.nMax > si.nMin && si.nMax != 0;
}
