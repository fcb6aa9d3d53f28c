/*
 * Computes where the parts of a scroll bar lie, tells which part a point hits, turns a dragged
 * thumb back into a position and paints the bar. LayoutScrollBar comes first, since the other
 * functions work from the ScrollLayout it returns. Offsets in that layout run along the bar from
 * its start, which lets horizontal and vertical bars share the arithmetic; Along and Span convert
 * from points and to rectangles. No state is kept between calls.
 */
#include "platform/ui/controls/scroll_geometry.h"

#include <algorithm>

#include "platform/ui/metrics.h"
#include "platform/ui/user_drawing.h"

namespace ui::internal {
namespace {

int Along(const ScrollLayout& l, POINT p) { return l.vertical ? p.y - l.bar.top : p.x - l.bar.left; }

RECT Span(const ScrollLayout& l, int from, int to) {
  RECT r = l.bar;
  if (l.vertical) {
    r.top = l.bar.top + from;
    r.bottom = l.bar.top + to;
  } else {
    r.left = l.bar.left + from;
    r.right = l.bar.left + to;
  }
  return r;
}

// Computes a * b / c rounded to nearest, in 64 bits so that the product has room. A zero divisor
// gives 0.
int64_t Scale(int64_t a, int64_t b, int64_t c) { return c == 0 ? 0 : (a * b + (c > 0 ? c / 2 : -c / 2)) / c; }

}  // namespace

ScrollLayout LayoutScrollBar(const RECT& bar, bool vertical, const ScrollData& d) {
  ScrollLayout l;
  l.bar = bar;
  l.vertical = vertical;
  const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  // A short bar splits its length between the arrows: length 20 and thickness 17 give two arrows
  // of 10 and no track.
  l.arrow = std::max(0, std::min(thickness, length / 2));
  l.trackStart = l.arrow;
  l.trackLength = std::max(0, length - 2 * l.arrow);
  if (!ScrollNeeded(d) || d.arrows == ESB_DISABLE_BOTH) return l;
  const int64_t range = static_cast<int64_t>(d.max) - d.min + 1;
  // For 0 to 100 with page 10 and a track of 166, this gives (1660 + 50) / 101 = 16, which the
  // minimum below then raises.
  int thumb = d.page == 0 ? thickness : static_cast<int>(Scale(d.page, l.trackLength, range));
  // A thumb a finger can hold: at least as long as the bar is thick.
  thumb = std::max({thumb, kMinThumb, thickness});
  if (thumb >= l.trackLength) return l;
  // The distance between first and last position: 101 - 10 = 91 in that example, so position 91
  // puts the thumb at the track's end.
  const int64_t steps = range - std::max<int64_t>(d.page, 1);
  const int pos = d.tracking ? d.trackPos : d.pos;
  const int offset = static_cast<int>(
      std::clamp<int64_t>(Scale(pos - d.min, l.trackLength - thumb, steps), 0, l.trackLength - thumb));
  l.thumbStart = l.trackStart + offset;
  l.thumbLength = thumb;
  return l;
}

int ScrollPartAt(const ScrollLayout& l, POINT p) {
  if (!PtInRect(&l.bar, p)) return -1;
  const int at = Along(l, p);
  if (at < l.arrow) return SB_LINEUP;
  if (at >= l.trackStart + l.trackLength) return SB_LINEDOWN;
  // Without a thumb the arrows still respond, but the track does not.
  if (l.thumbLength == 0) return -1;
  if (at < l.thumbStart) return SB_PAGEUP;
  if (at >= l.thumbStart + l.thumbLength) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

RECT ScrollPartRect(const ScrollLayout& l, int part) {
  const int end = l.trackStart + l.trackLength;
  switch (part) {
    case SB_LINEUP: return Span(l, 0, l.arrow);
    case SB_LINEDOWN: return Span(l, end, end + l.arrow);
    // With no thumb this part covers the whole track and SB_PAGEDOWN is empty.
    case SB_PAGEUP: return Span(l, l.trackStart, l.thumbLength > 0 ? l.thumbStart : end);
    case SB_PAGEDOWN: return Span(l, l.thumbLength > 0 ? l.thumbStart + l.thumbLength : end, end);
    case SB_THUMBTRACK: return Span(l, l.thumbStart, l.thumbStart + l.thumbLength);
    default: return RECT{};
  }
}

// Reverses the offset calculation of LayoutScrollBar and must use the same steps. With 149 pixels
// of room and 91 steps, an offset of 74 gives 45.
int ScrollPosForThumb(const ScrollLayout& l, const ScrollData& d, int thumbStart) {
  const int room = l.trackLength - l.thumbLength;
  const int offset = std::clamp(thumbStart - l.trackStart, 0, std::max(0, room));
  const int64_t steps = static_cast<int64_t>(d.max) - d.min + 1 - std::max<int64_t>(d.page, 1);
  return ClampScrollPos(d, static_cast<int>(d.min + Scale(offset, steps, room)));
}

void DrawScrollBar(HDC dc, const ScrollLayout& l, const ScrollData& d, bool enabled, HBRUSH track) {
  const bool scrollable = enabled && ScrollNeeded(d);
  const UINT first = l.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
  const UINT second = l.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
  const auto arrowState = [&](int part, UINT disabledBit) {
    UINT s = d.pressedPart == part ? DFCS_PUSHED : 0;
    if (!scrollable || (d.arrows & disabledBit) != 0) s |= DFCS_INACTIVE;
    return s;
  };
  RECT a1 = ScrollPartRect(l, SB_LINEUP);
  RECT a2 = ScrollPartRect(l, SB_LINEDOWN);
  DrawFrameControl(dc, &a1, DFC_SCROLL, first | arrowState(SB_LINEUP, ESB_DISABLE_LTUP));
  DrawFrameControl(dc, &a2, DFC_SCROLL, second | arrowState(SB_LINEDOWN, ESB_DISABLE_RTDN));
  for (int part : {SB_PAGEUP, SB_PAGEDOWN}) {
    const RECT r = ScrollPartRect(l, part);
    if (d.pressedPart == part) {
      FillSysColor(dc, r, COLOR_3DDKSHADOW);
    } else {
      FillRect(dc, &r, track);
    }
  }
  if (l.thumbLength > 0) {
    RECT thumb = ScrollPartRect(l, SB_THUMBTRACK);
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
}

}  // namespace ui::internal
