// "msctls_progress32": a bar filled in proportion to its position within its
// range, in blocks or smooth (PBS_SMOOTH), across or upwards (PBS_VERTICAL).
#include <algorithm>

#include "platform/ui/controls/commctrl.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"

namespace {

// Implements the progress bar window around one state object, attached at WM_NCCREATE and detached
// at WM_NCDESTROY. Messages change the state and invalidate the window where the picture depends
// on it; Paint works out the filled length afresh from the position and limits. Position changes
// go through MoveTo, which keeps the position between the limits, and SetRange calls it again
// after moving them.
struct ProgressState {
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;
  COLORREF bar = CLR_DEFAULT;
  COLORREF back = CLR_DEFAULT;
};

ProgressState* StateOf(HWND h) { return ui::controls::GetState<ProgressState>(h); }

void FillColour(HDC dc, const RECT& r, COLORREF colour, int sysColour) {
  if (colour == CLR_DEFAULT) {
    ui::FillSysColor(dc, r, sysColour);
    return;
  }
  ui::FillColor(dc, r, colour);
}

void Paint(HWND h, const ProgressState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc == nullptr) return;
  RECT r{};
  GetClientRect(h, &r);
  // BF_ADJUST shrinks r to the inside of the edge, so all later measures and fills leave the
  // border alone.
  DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  FillColour(dc, r, s.back, COLOR_BTNFACE);
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  const bool vertical = (style & PBS_VERTICAL) != 0;
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  // The difference is taken in 64 bits because limits far apart, such as -2000000000 and
  // 2000000000, overflow an int.
  const int64_t range = static_cast<int64_t>(s.high) - s.low;
  // With limits 0 and 200, position 50 and a length of 120, 30 pixels are filled. An empty or
  // reversed range fills nothing, which also avoids dividing by zero.
  const int filled =
      range <= 0 ? 0 : static_cast<int>((static_cast<int64_t>(s.pos) - s.low) * length / range);
  // The flat look fills the bar in one piece; the classic one in blocks unless smooth.
  if ((style & PBS_SMOOTH) != 0 || ui::CurrentTheme().flat) {
    RECT bar = r;
    if (vertical) {
      bar.top = bar.bottom - filled;
    } else {
      bar.right = bar.left + filled;
    }
    FillColour(dc, bar, s.bar, COLOR_HIGHLIGHT);
  } else {
    // Blocks two thirds as long as the bar is thick, two pixels apart.
    const int thick = vertical ? r.right - r.left : r.bottom - r.top;
    // A thickness of 18 gives blocks of 12. The minimum of 2 keeps blocks visible on a very thin
    // bar.
    const int block = std::max(2, thick * 2 / 3);
    // A block is drawn whole once its start is inside the filled part: with 12-pixel blocks and 30
    // filled, they start at 0, 14 and 28, and the last runs to 40 unless the bar ends first.
    for (int at = 0; at < filled; at += block + 2) {
      const int end = std::min(at + block, length);
      RECT b = r;
      if (vertical) {
        b.bottom = r.bottom - at;
        b.top = r.bottom - end;
      } else {
        b.left = r.left + at;
        b.right = r.left + end;
      }
      FillColour(dc, b, s.bar, COLOR_HIGHLIGHT);
    }
  }
  EndPaint(h, &ps);
}

// Sets the position (clamped); the previous one.
LRESULT MoveTo(HWND h, ProgressState& s, int64_t pos) {
  const int previous = s.pos;
  // std::clamp needs ordered bounds, hence min and max for a reversed range. The 64-bit value is
  // clamped before it is narrowed, so a large delta cannot wrap around.
  s.pos = static_cast<int>(std::clamp<int64_t>(pos, std::min(s.low, s.high), std::max(s.low, s.high)));
  if (s.pos != previous) InvalidateRect(h, nullptr, TRUE);
  return previous;
}

LRESULT SetRange(HWND h, ProgressState& s, int low, int high) {
  // The old limits come back as 16-bit words, so a limit of 70000 is reported as 4464;
  // PBM_GETRANGE gives full values.
  const LRESULT previous = MAKELRESULT(static_cast<WORD>(s.low), static_cast<WORD>(s.high));
  s.low = low;
  s.high = high;
  // Pulls the position into the new limits: 80 becomes 50 when the range changes to 0 to 50. The
  // repaint below is needed even if it stays, because its proportion changes.
  MoveTo(h, s, s.pos);
  InvalidateRect(h, nullptr, TRUE);
  return previous;
}

LRESULT CALLBACK ProgressProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE) ui::controls::AttachState(h, new ProgressState);
  if (m == WM_NCDESTROY) {
    ui::controls::DetachState<ProgressState>(h);
    return DefWindowProcW(h, m, w, l);
  }
  ProgressState* s = StateOf(h);
  // Windows can send messages such as WM_GETMINMAXINFO before WM_NCCREATE, when no state exists
  // yet.
  if (s == nullptr) return DefWindowProcW(h, m, w, l);
  switch (m) {
    case WM_PAINT: Paint(h, *s); return 0;
    // Claims the erase as done, since Paint covers the whole client area itself; erasing first
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case PBM_SETRANGE: return SetRange(h, *s, LOWORD(l), HIWORD(l));
    case PBM_SETRANGE32: return SetRange(h, *s, static_cast<int>(w), static_cast<int>(l));
    case PBM_GETRANGE:
      // The structure is optional; the return value is the low limit for a nonzero w, else the
      // high one.
      if (l != 0) *reinterpret_cast<PBRANGE*>(l) = PBRANGE{s->low, s->high};
      return w != FALSE ? s->low : s->high;
    case PBM_SETPOS: return MoveTo(h, *s, static_cast<int>(w));
    case PBM_DELTAPOS: return MoveTo(h, *s, static_cast<int64_t>(s->pos) + static_cast<int>(w));
    case PBM_GETPOS: return s->pos;
    case PBM_SETSTEP: {
      const int previous = s->step;
      s->step = static_cast<int>(w);
      return previous;
    }
    case PBM_STEPIT: {
      // Past the end it starts over from the beginning.
      int64_t next = static_cast<int64_t>(s->pos) + s->step;
      // With limits 0 and 100 and step 10, 95 goes to 105 and wraps to 5; with step -10, 5 goes to
      // -5 and wraps to 95. The wrap happens once, and MoveTo clamps whatever still lies outside.
      if (next > s->high) next = s->low + (next - s->high);
      if (next < s->low) next = s->high - (s->low - next);
      return MoveTo(h, *s, next);
    }
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
      // The reference lets one branch serve both colours. Storing CLR_DEFAULT brings the system
      // colour back.
      COLORREF& slot = m == PBM_SETBARCOLOR ? s->bar : s->back;
      const COLORREF previous = slot;
      slot = static_cast<COLORREF>(l);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(previous);
    }
    default: return DefWindowProcW(h, m, w, l);
  }
}

WNDCLASSEXW ProgressClass() {
  WNDCLASSEXW wc{};
  // The filled length depends on the window's size, so a resize in either direction must repaint
  // everything.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ProgressProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = PROGRESS_CLASSW;
  return wc;
}

}  // namespace

PELK_SYSTEM_CLASS(progress, ProgressClass)
