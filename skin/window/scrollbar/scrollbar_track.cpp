// Mouse tracking of the skinned bars: the non-client hit test, presses on
// arrows, pages and the thumb, the thumb drag, auto-repeat and the release.
// One press is tracked at a time, for the whole process: the thread that
// pressed owns the tracking record until the release, and only it touches it.
#include <algorithm>
#include <atomic>

#include "platform/ui/input.h"
#include "platform/ui/timer.h"
#include "platform/ui/window.h"
#include "platform/win/mul_div.h"
#include "platform/win/thread.h"
#include "skin/window/scrollbar/skin_scrollbar.h"

namespace {

constexpr UINT kFirstRepeatMs = 300;
constexpr UINT kRepeatMs = 55;
// The thumb follows the mouse while it stays within this much of the bar
// rectangle at the press; beyond it the thumb snaps back.
constexpr int kSnapAlong = 48;
constexpr int kSnapAcross = 24;

struct Tracking {
  HWND hwnd = nullptr;
  UINT message = 0;  // WM_HSCROLL or WM_VSCROLL
  int bar = -1;      // 0 horizontal, 1 vertical, -1 none
  int part = -1;     // SB_* code pressed, -1 none
  int shownPressed = -1;
  int lastUnderMouse = -1;
  UINT_PTR timer = 0;
  bool tookCapture = false;
  // Thumb drag.
  RECT barRect{};
  int thumbSize = 0;
  int thumbStart = 0;  // thumb position at the press (absolute, along the bar)
  int grab = 0;        // mouse minus thumb position at the press
  int startPos = 0;    // nPos at the press
  int lastReported = 0;
  bool reported = false;  // a drag step was reported since the press
};

// The thread that owns g_tracking (0: nobody tracks a press).
std::atomic<DWORD> g_owner{0};
Tracking g_tracking;

bool Vertical(int bar) { return bar == 1; }
LONG AlongOf(int bar, POINT p) { return Vertical(bar) ? p.y : p.x; }
LONG AcrossOf(int bar, POINT p) { return Vertical(bar) ? p.x : p.y; }
LONG AlongStart(int bar, const RECT& r) { return Vertical(bar) ? r.top : r.left; }
LONG AlongEnd(int bar, const RECT& r) { return Vertical(bar) ? r.bottom : r.right; }
LONG AcrossStart(int bar, const RECT& r) { return Vertical(bar) ? r.left : r.top; }
LONG AcrossEnd(int bar, const RECT& r) { return Vertical(bar) ? r.right : r.bottom; }

tagQVSSBBAR* BarOf(tagQVSSBSTATE* state, int bar) { return bar == 0 ? &state->sbarHorz : &state->sbarVert; }

void BarRect(HWND hwnd, tagQVSSBSTATE* state, int bar, RECT* rect) {
  if (bar == 0)
    GetHorzBarRect(hwnd, state, rect);
  else
    GetVertBarRect(hwnd, state, rect);
}

POINT MessagePoint() {
  const DWORD pos = GetMessagePos();
  return POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

// This thread tracks a press of this window.
bool TracksHere(HWND hwnd) {
  return g_owner.load(std::memory_order_acquire) == GetCurrentThreadId() && g_tracking.hwnd == hwnd &&
         g_tracking.part >= 0;
}

// A press whose window went away, or lost its bars, holds nothing any more.
bool PressIsStale() { return !IsWindow(g_tracking.hwnd) || SBGetState(g_tracking.hwnd) == nullptr; }

// Takes the tracking record for this thread; false while another press is tracked.
bool Claim() {
  const DWORD self = GetCurrentThreadId();
  DWORD expected = 0;
  if (g_owner.compare_exchange_strong(expected, self, std::memory_order_acq_rel)) return true;
  if (expected != self || !PressIsStale()) return false;
  g_tracking = Tracking{};
  return true;
}

// Forgets the press (the capture the press took is given back by the caller).
void Forget() {
  g_tracking = Tracking{};
  g_owner.store(0, std::memory_order_release);
}

void RepaintBar(HWND hwnd, int bar) {
  const QvsScrollBarCallbacks& callbacks = QvsGetScrollBarCallbacks();
  void (*draw)(HWND) = bar == 0 ? callbacks.drawHorzBar : callbacks.drawVertBar;
  if (draw) draw(hwnd);
}

void Send(HWND hwnd, UINT message, int code, int pos) {
  SendMessageW(hwnd, message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
}

bool ArrowDisabled(const tagQVSSBBAR& bar, int part) {
  if (part == SB_LINEUP) return (bar.fScrollFlags & ESB_DISABLE_LTUP) != 0;
  if (part == SB_LINEDOWN) return (bar.fScrollFlags & ESB_DISABLE_RTDN) != 0;
  return false;
}

void StartCapture(HWND hwnd) {
  // Moves and the release must reach this window wherever the mouse goes.
  if (GetCapture() == hwnd) return;
  SetCapture(hwnd);
  g_tracking.tookCapture = true;
}

// The dragged thumb at `thumb` and the track on either side of it.
void RedrawDraggedThumb(HWND hwnd, const tagQVSSBBAR& bar, const RECT& barRect, int thumb) {
  const QvsScrollBarCallbacks& callbacks = QvsGetScrollBarCallbacks();
  const int type = static_cast<int>(bar.nBarType);
  if (callbacks.customDraw) callbacks.customDraw(hwnd, nullptr, type, QVS_SB_DRAW_PRE);
  if (callbacks.drawPart) {
    const int arrow = SBArrowLength(bar);
    auto piece = [&](LONG from, LONG to) {
      RECT r = barRect;
      if (Vertical(type)) {
        r.top = from;
        r.bottom = to;
      } else {
        r.left = from;
        r.right = to;
      }
      return r;
    };
    const RECT before = piece(AlongStart(type, barRect) + arrow, thumb);
    const RECT pressed = piece(thumb, thumb + g_tracking.thumbSize);
    const RECT after = piece(thumb + g_tracking.thumbSize, AlongEnd(type, barRect) - arrow);
    callbacks.drawPart(hwnd, nullptr, bar.nBarType, &before, SB_PAGEUP, FALSE);
    callbacks.drawPart(hwnd, nullptr, bar.nBarType, &pressed, SB_THUMBTRACK, TRUE);
    callbacks.drawPart(hwnd, nullptr, bar.nBarType, &after, SB_PAGEDOWN, FALSE);
  }
  if (callbacks.customDraw) callbacks.customDraw(hwnd, nullptr, type, QVS_SB_DRAW_POST);
}

// Where the mouse puts the dragged thumb, and the position that stands for.
void ThumbTrack(HWND hwnd, tagQVSSBSTATE* state, POINT point) {
  const int type = g_tracking.bar;
  tagQVSSBBAR* bar = BarOf(state, type);
  const RECT& barRect = g_tracking.barRect;
  const int arrow = SBArrowLength(*bar);
  const LONG trackStart = AlongStart(type, barRect) + arrow;
  const LONG trackEnd = AlongEnd(type, barRect) - arrow;
  const LONG along = AlongOf(type, point);
  const LONG across = AcrossOf(type, point);
  const bool inSnap =
      along >= AlongStart(type, barRect) - kSnapAlong && along < AlongEnd(type, barRect) + kSnapAlong &&
      across >= AcrossStart(type, barRect) - kSnapAcross && across < AcrossEnd(type, barRect) + kSnapAcross;
  int thumb = g_tracking.thumbStart;
  if (inSnap) {
    const int last = std::max<int>(trackStart, trackEnd - g_tracking.thumbSize);
    thumb = std::clamp<int>(along - g_tracking.grab, trackStart, last);
  }
  RedrawDraggedThumb(hwnd, *bar, barRect, thumb);

  const SCROLLINFO& si = bar->scrollInfo;
  int pos = thumb - trackStart;
  if (!inSnap) {
    // Snapped back: the position of the press, whatever the rounding of
    // pixels to positions would make of the thumb's start.
    pos = g_tracking.startPos;
  } else if (si.nMax - si.nMin > 0) {
    const int span = si.nMax - si.nMin - static_cast<int>(si.nPage) + 1;
    const int room = (trackEnd - trackStart) - g_tracking.thumbSize;
    // A thumb that fills its track has nowhere to go: it stays where it was.
    pos = room > 0 ? si.nMin + MulDiv(pos, span, room) : g_tracking.startPos;
  }
  if (g_tracking.reported && pos == g_tracking.lastReported) return;
  bar->scrollInfo.nTrackPos = pos;
  bar->nThumbStale = 1;
  g_tracking.reported = true;
  g_tracking.lastReported = pos;
  Send(hwnd, g_tracking.message, SB_THUMBTRACK, pos);
}

// The mouse over an arrow or page part being held.
void FollowPart(HWND hwnd, tagQVSSBSTATE* state, POINT point) {
  const int type = g_tracking.bar;
  tagQVSSBBAR* bar = BarOf(state, type);
  RECT barRect{};
  BarRect(hwnd, state, type, &barRect);
  const int under = BarHitTest(bar, barRect, point);
  g_tracking.shownPressed = under == g_tracking.part ? g_tracking.part : -1;
  if (under != g_tracking.lastUnderMouse) {
    g_tracking.lastUnderMouse = under;
    RepaintBar(hwnd, type);
  }
}

BOOL MouseMoveAt(HWND hwnd, POINT point, LRESULT* result) {
  if (!TracksHere(hwnd)) return FALSE;
  tagQVSSBSTATE* state = SBGetState(hwnd);
  if (!state) return FALSE;
  if (g_tracking.part == SB_THUMBTRACK)
    ThumbTrack(hwnd, state, point);
  else
    FollowPart(hwnd, state, point);
  if (result) *result = 0;
  return TRUE;
}

}  // namespace

BOOL ScrollBarNcHitTest(HWND hwnd, POINT screenPoint, LRESULT* result) {
  tagQVSSBSTATE* state = SBGetState(hwnd);
  if (!state) return FALSE;
  RECT rect{};
  if (state->sbarHorz.fScrollVisible) {
    GetHorzBarRect(hwnd, state, &rect);
    if (PtInRect(&rect, screenPoint)) {
      if (result) *result = HTHSCROLL;
      return TRUE;
    }
  }
  if (state->sbarVert.fScrollVisible) {
    GetVertBarRect(hwnd, state, &rect);
    if (PtInRect(&rect, screenPoint)) {
      if (result) *result = HTVSCROLL;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL ScrollBarNcLButtonDown(HWND hwnd, UINT hitCode, POINT screenPoint, LRESULT* result) {
  if (hitCode != HTHSCROLL && hitCode != HTVSCROLL) return FALSE;
  tagQVSSBSTATE* state = SBGetState(hwnd);
  if (!state || !Claim()) return FALSE;
  const int type = hitCode == HTHSCROLL ? 0 : 1;
  tagQVSSBBAR* bar = BarOf(state, type);
  RECT barRect{};
  BarRect(hwnd, state, type, &barRect);
  const int part = BarHitTest(bar, barRect, screenPoint);
  const bool thumb = part == SB_THUMBTRACK;
  // A disabled arrow, nowhere on a part, a thumb with nothing to scroll, and
  // arrows and pages of a bar that cannot scroll: nothing to track.
  const bool dead = part < 0 || ArrowDisabled(*bar, part) || !SBIsScrollable(*bar);
  if (dead) {
    Forget();
    const bool taken = part >= 0 && !thumb && !ArrowDisabled(*bar, part);
    if (taken && result) *result = 0;
    return taken;
  }
  g_tracking.hwnd = hwnd;
  g_tracking.message = type == 0 ? WM_HSCROLL : WM_VSCROLL;
  g_tracking.bar = type;
  g_tracking.part = part;
  StartCapture(hwnd);
  if (result) *result = 0;
  if (thumb) {
    CalcThumb(bar, barRect);
    g_tracking.barRect = barRect;
    g_tracking.thumbSize = bar->nThumbSize;
    g_tracking.thumbStart = bar->nThumbPos;
    g_tracking.grab = AlongOf(type, screenPoint) - bar->nThumbPos;
    g_tracking.startPos = bar->scrollInfo.nPos;
    g_tracking.lastReported = -bar->scrollInfo.nPos;
    g_tracking.reported = false;
    state->fThumbTracking = TRUE;
    bar->scrollInfo.nTrackPos = bar->scrollInfo.nPos;
    g_tracking.shownPressed = SB_THUMBTRACK;
    g_tracking.lastUnderMouse = SB_THUMBTRACK;
    RepaintBar(hwnd, type);
    return TRUE;
  }
  g_tracking.shownPressed = part;
  g_tracking.lastUnderMouse = part;
  Send(hwnd, g_tracking.message, part, 0);
  if (!TracksHere(hwnd)) return TRUE;
  if (!SBGetState(hwnd)) {
    // The host took the bars away on the first message.
    ScrollBarEndTracking(hwnd, nullptr);
    return TRUE;
  }
  RepaintBar(hwnd, type);
  g_tracking.timer = QVS_SB_TIMER_FIRST;
  SetTimer(hwnd, QVS_SB_TIMER_FIRST, kFirstRepeatMs, nullptr);
  return TRUE;
}

BOOL ScrollBarMouseMove(HWND hwnd, LRESULT* result) { return MouseMoveAt(hwnd, MessagePoint(), result); }

BOOL ScrollBarEndTracking(HWND hwnd, LRESULT* result) {
  if (!TracksHere(hwnd)) return FALSE;
  const Tracking press = g_tracking;
  if (press.timer) KillTimer(hwnd, press.timer);
  tagQVSSBSTATE* state = SBGetState(hwnd);
  // Forgotten before the messages go out: what the host does on them starts afresh.
  Forget();
  if (state && press.part == SB_THUMBTRACK && state->fThumbTracking) {
    const int pos = press.reported ? press.lastReported : BarOf(state, press.bar)->scrollInfo.nPos;
    Send(hwnd, press.message, SB_THUMBPOSITION, pos);
    if ((state = SBGetState(hwnd))) {
      state->fThumbTracking = FALSE;
      // The numbers the host set on the release were not redrawn while the thumb was held.
      if (auto redraw = QvsGetScrollBarCallbacks().redrawFrame) redraw(hwnd, FALSE);
    }
  }
  if (IsWindow(hwnd)) {
    Send(hwnd, press.message, SB_ENDSCROLL, 0);
    if (SBGetState(hwnd)) RepaintBar(hwnd, press.bar);
  }
  if (press.tookCapture && IsWindow(hwnd) && GetCapture() == hwnd) ReleaseCapture();
  if (result) *result = 0;
  return TRUE;
}

BOOL ScrollBarTimer(HWND hwnd, UINT_PTR timerId, LRESULT* result) {
  if (!TracksHere(hwnd) || !g_tracking.timer) return FALSE;
  if (timerId != QVS_SB_TIMER_FIRST && timerId != QVS_SB_TIMER_REPEAT) return FALSE;
  if (!SBGetState(hwnd)) {
    // The bars went away under the held press.
    ScrollBarCancelTracking(hwnd);
    return TRUE;
  }
  // The first repeat comes with the switch to the faster timer: 300 ms, then every 55.
  if (timerId == QVS_SB_TIMER_FIRST) {
    KillTimer(hwnd, QVS_SB_TIMER_FIRST);
    g_tracking.timer = QVS_SB_TIMER_REPEAT;
    SetTimer(hwnd, QVS_SB_TIMER_REPEAT, kRepeatMs, nullptr);
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  MouseMoveAt(hwnd, cursor, nullptr);
  if (TracksHere(hwnd) && g_tracking.shownPressed >= 0)
    Send(hwnd, g_tracking.message, g_tracking.shownPressed, 0);
  if (result) *result = 0;
  return TRUE;
}

BOOL ScrollBarIsTracking(HWND hwnd) { return TracksHere(hwnd); }

void ScrollBarCancelTracking(HWND hwnd) {
  if (!TracksHere(hwnd)) return;
  ScrollBarEndTracking(hwnd, nullptr);
}

void ScrollBarDropTracking(HWND hwnd) {
  if (!TracksHere(hwnd)) return;
  const Tracking press = g_tracking;
  // Forgotten first: the capture's change must not end the press again.
  Forget();
  if (press.timer) KillTimer(hwnd, press.timer);
  if (tagQVSSBSTATE* state = SBGetState(hwnd)) state->fThumbTracking = FALSE;
  if (press.tookCapture && GetCapture() == hwnd) ReleaseCapture();
}
