// The press on a scroll bar, tracked until the release in a loop of its own
// (as the frame's move loop): arrows and page areas repeat on a timer while
// the mouse stays on them; the thumb follows the mouse with SB_THUMBTRACK and
// ends with SB_THUMBPOSITION; every press ends with SB_ENDSCROLL.
#pragma once

#include <functional>

#include "platform/ui/controls/scroll_geometry.h"

namespace ui::internal {

// First repeat after kScrollRepeatDelay, then every kScrollRepeatRate (ms).
constexpr UINT kScrollRepeatDelay = 300;
constexpr UINT kScrollRepeatRate = 50;

struct ScrollTrackSite {
  HWND owner = nullptr;  // holds the capture and the repeat timer
  bool vertical = false;
  std::function<RECT()> barRect;                 // screen coordinates
  std::function<ScrollData()> read;              // the bar's numbers now
  std::function<void(const ScrollData&)> write;  // tracking, track position, pressed part
  std::function<void(int code, int pos)> send;   // WM_HSCROLL/WM_VSCROLL to whom it concerns
};

// Returns false when the press is on no part that acts (a disabled arrow,
// nothing to scroll).
bool TrackScrollBar(const ScrollTrackSite& site, POINT pressedAt);

}  // namespace ui::internal
