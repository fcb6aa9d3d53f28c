// The numbers behind one scroll bar (range, page, position, arrows) and the
// rules SetScrollInfo applies to them; shared by the control and the
// non-client bars.
#pragma once

#include "platform/ui/controls/scrollbar.h"

namespace ui::internal {

struct ScrollData {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT arrows = ESB_ENABLE_BOTH;
  bool tracking = false;  // a thumb drag is under way
  int pressedPart = -1;   // SB_ code drawn pressed, -1 none
};

// cbSize is the full record or the record without nTrackPos.
bool ValidScrollInfoSize(UINT cbSize);
// Stores what fMask names: the page is cut to the range, the position
// clamped to min..max - page + 1. Returns the new position.
int ApplyScrollInfo(ScrollData& d, const SCROLLINFO& si);
// Fills what fMask asks; false when it asks for nothing.
bool ReadScrollInfo(const ScrollData& d, SCROLLINFO* si);
int ClampScrollPos(const ScrollData& d, int pos);
// The range is larger than one page: there is something to scroll.
bool ScrollNeeded(const ScrollData& d);

}  // namespace ui::internal
