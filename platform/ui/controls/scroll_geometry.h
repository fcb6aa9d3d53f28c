// Where a scroll bar's arrows, thumb and page areas lie, which part a point
// is on, the position a thumb place stands for, and the plain drawing.
#pragma once

#include "platform/ui/controls/scroll_model.h"

namespace ui::internal {

struct ScrollLayout {
  RECT bar{};
  bool vertical = false;
  int arrow = 0;       // arrow length along the bar
  int trackStart = 0;  // along the bar, in the bar's coordinates
  int trackLength = 0;
  int thumbStart = 0;  // 0 length: no thumb
  int thumbLength = 0;
};

constexpr int kMinThumb = 8;

// The layout of d on bar (any coordinates); while a thumb is tracked it sits
// at the track position.
ScrollLayout LayoutScrollBar(const RECT& bar, bool vertical, const ScrollData& d);
// SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBTRACK or -1.
int ScrollPartAt(const ScrollLayout& l, POINT p);
// The rectangle of a part (same codes).
RECT ScrollPartRect(const ScrollLayout& l, int part);
// The position the thumb stands for when it starts at thumbStart.
int ScrollPosForThumb(const ScrollLayout& l, const ScrollData& d, int thumbStart);
// Arrows, track (with the brush) and thumb; enabled false greys it all.
void DrawScrollBar(HDC dc, const ScrollLayout& l, const ScrollData& d, bool enabled, HBRUSH track);

}  // namespace ui::internal
