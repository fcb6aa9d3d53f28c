// What the mouse tracking tests read of a skinned list box: its vertical
// bar and thumb as the bars' state has them (screen), and its top item.
#pragma once

#include "platform/ui/controls/listbox.h"
#include "skin/window/scrollbar/skin_scrollbar.h"

namespace sb_track {

inline RECT VertBar(HWND hwnd) {
  RECT bar{};
  if (tagQVSSBSTATE* state = SBGetState(hwnd)) GetVertBarRect(hwnd, state, &bar);
  return bar;
}

inline RECT VertThumb(HWND hwnd) {
  tagQVSSBSTATE* state = SBGetState(hwnd);
  if (!state) return RECT{};
  const RECT bar = VertBar(hwnd);
  CalcThumb(&state->sbarVert, bar);
  return SBThumbRect(state->sbarVert, bar);
}

inline int TopIndex(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); }

}  // namespace sb_track
