/*
 * Keeps scroll numbers for windows that carry their own bars, and paints and tracks those bars.
 * The numbers sit in one process-wide table under its own mutex, while the rectangles are worked
 * out from the window's client rectangle and style under StateLock. A press is handed to
 * TrackScrollBar through callbacks that read and write the table, and each write asks for a
 * repaint, which draws from the table again.
 */
#include "platform/ui/controls/scroll_nonclient.h"

#include <array>
#include <map>
#include <mutex>

#include "platform/ui/controls/scroll_track.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

struct WindowBars {
  std::mutex lock;
  // The array is indexed by SB_HORZ (0) and SB_VERT (1), so no other bar code may reach it.
  std::map<HWND, std::array<ScrollData, 2>> byWindow;
};

WindowBars& Bars() {
  static auto* bars = new WindowBars;
  return *bars;
}

// Handles are never reused for a new window, so entries of destroyed
// windows only cost memory; they are swept when the table grows.
void SweepDeadLocked(WindowBars& b) {
  // Guarded by b.lock like the table. Doubling the survivors keeps sweeps rare: 50 windows left
  // means the next sweep at 100 entries, 20 left means 64.
  static size_t sweepAt = 64;
  if (b.byWindow.size() < sweepAt) return;
  for (auto it = b.byWindow.begin(); it != b.byWindow.end();) {
    it = IsWindow(it->first) ? std::next(it) : b.byWindow.erase(it);
  }
  sweepAt = std::max<size_t>(64, b.byWindow.size() * 2);
}

DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// Bars and the size box between them, window coordinates.
struct BarRects {
  RECT horz{};
  RECT vert{};
  RECT box{};
};

// Writes only the rectangles of bars the style shows, so the caller must pass an empty BarRects.
// The bars lie just outside the client area: a client right edge at 200 and a width of 16 give a
// vertical bar from 200 to 216.
bool BarRectsOf(HWND hwnd, BarRects* out) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hwnd);
  if (w == nullptr || (w->style & WS_MINIMIZE) != 0) return false;
  const RECT& c = w->client;
  const int cx = GetSystemMetrics(SM_CXVSCROLL);
  const int cy = GetSystemMetrics(SM_CYHSCROLL);
  const bool h = (w->style & WS_HSCROLL) != 0;
  const bool v = (w->style & WS_VSCROLL) != 0;
  if (v) out->vert = RECT{c.right, c.top, c.right + cx, c.bottom};
  if (h) out->horz = RECT{c.left, c.bottom, c.right, c.bottom + cy};
  if (h && v) out->box = RECT{c.right, c.bottom, c.right + cx, c.bottom + cy};
  return h || v;
}

RECT ToScreen(HWND hwnd, RECT r) {
  RECT window;
  GetWindowRect(hwnd, &window);
  OffsetRect(&r, window.left, window.top);
  return r;
}

}  // namespace

bool ReadWindowBar(HWND hwnd, int bar, ScrollData* out) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  {
    WindowBars& b = Bars();
    std::lock_guard<std::mutex> guard(b.lock);
    const auto found = b.byWindow.find(hwnd);
    if (found != b.byWindow.end()) {
      *out = found->second[bar];
      return true;
    }
  }
  *out = ScrollData{};
  // Without an entry the style decides: a window created with the bar but never given numbers
  // reads as the defaults.
  if ((GetWindowLongW(hwnd, GWL_STYLE) & StyleBit(bar)) != 0) return true;
  SetLastError(ERROR_NO_SCROLLBARS);
  return false;
}

void WriteWindowBar(HWND hwnd, int bar, const ScrollData& d) {
  WindowBars& b = Bars();
  std::lock_guard<std::mutex> guard(b.lock);
  SweepDeadLocked(b);
  // The first write for a window creates both of its bars, the other one with default numbers.
  b.byWindow[hwnd][bar] = d;
}

bool WindowBarRect(HWND hwnd, int bar, RECT* out) {
  BarRects r;
  if (!BarRectsOf(hwnd, &r)) return false;
  *out = bar == SB_HORZ ? r.horz : r.vert;
  return !IsRectEmpty(out);
}

void RedrawWindowBars(HWND hwnd) {
  BarRects r;
  if (!BarRectsOf(hwnd, &r)) return;
  Region area = NewRegion();
  for (const RECT& part : {r.horz, r.vert, r.box}) {
    if (IsRectEmpty(&part)) continue;
    const cairo_rectangle_int_t c{part.left, part.top, part.right - part.left, part.bottom - part.top};
    cairo_region_union_rectangle(area.get(), &c);
  }
  Lock lock(StateLock());
  // The window is looked up again because StateLock was let go after the rectangles were read, and
  // the window may be gone by now.
  if (WindowPtr w = FindLocked(hwnd)) {
    InvalidateLocked(*w, area.get(), RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  }
}

void PaintNonClientScrollBars(HWND hwnd, HDC dc) {
  BarRects r;
  if (!BarRectsOf(hwnd, &r)) return;
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  for (int bar : {SB_HORZ, SB_VERT}) {
    const RECT& rect = bar == SB_HORZ ? r.horz : r.vert;
    if (IsRectEmpty(&rect)) continue;
    ScrollData d;
    ReadWindowBar(hwnd, bar, &d);
    DrawScrollBar(dc, LayoutScrollBar(rect, bar == SB_VERT, d), d, enabled,
                  GetSysColorBrush(COLOR_SCROLLBAR));
  }
  FillSysColor(dc, r.box, COLOR_BTNFACE);
}

// The callbacks capture only the handle and bar and look everything up afresh, because the window
// may move or change its numbers while the press is tracked.
void TrackNonClientScrollBar(HWND hwnd, WPARAM hit, POINT screenPt) {
  const int bar = hit == HTHSCROLL ? SB_HORZ : SB_VERT;
  ScrollTrackSite site;
  site.owner = hwnd;
  site.vertical = bar == SB_VERT;
  site.barRect = [hwnd, bar] {
    RECT r{};
    WindowBarRect(hwnd, bar, &r);
    return ToScreen(hwnd, r);
  };
  site.read = [hwnd, bar] {
    ScrollData d;
    ReadWindowBar(hwnd, bar, &d);
    return d;
  };
  site.write = [hwnd, bar](const ScrollData& d) {
    WriteWindowBar(hwnd, bar, d);
    RedrawWindowBars(hwnd);
  };
  const UINT msg = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
  site.send = [hwnd, msg](int code, int pos) {
    // The message has 16 bits for the position, so 70000 arrives as 4464; the stored trackPos
    // keeps the whole value. A zero lParam marks the window's own bar rather than a control.
    SendMessageW(hwnd, msg, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
  };
  TrackScrollBar(site, screenPt);
}

}  // namespace ui::internal
