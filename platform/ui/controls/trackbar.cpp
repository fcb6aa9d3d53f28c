// "msctls_trackbar32": a thumb slid along a channel between a minimum and a
// maximum, by mouse or keys, telling its parent WM_HSCROLL (WM_VSCROLL with
// TBS_VERT) with TB_ codes and its own handle in lParam.
#include <algorithm>

#include "platform/ui/controls/commctrl.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/virtual_keys.h"

namespace {

constexpr int kThumbAcross = 20;  // the thumb's length across the channel
constexpr int kThumbAlong = 10;
constexpr int kChannelThickness = 4;
constexpr int kMargin = 8;  // from the control's edge to the channel's ends

// State of one trackbar window. pos is written only by MoveTo, which keeps it within the range, so
// code that changes min or max must call MoveTo afterwards.
struct TrackState {
  int min = 0;
  int max = 100;
  int pos = 0;
  int line = 1;
  int page = 20;
  int ticFreq = 1;
  bool dragging = false;
  int grab = 0;  // mouse minus thumb start, along the channel
  bool focused = false;
};

TrackState* StateOf(HWND h) { return ui::controls::GetState<TrackState>(h); }
bool IsVertical(HWND h) { return (GetWindowLongW(h, GWL_STYLE) & TBS_VERT) != 0; }

RECT ClientOf(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

// In the client; for a vertical trackbar the channel runs top to bottom.
RECT ChannelRect(HWND h) {
  const RECT c = ClientOf(h);
  if (IsVertical(h)) {
    const int x = std::max<int>(0, (c.right - kChannelThickness) / 2);
    // The lower bound stops the channel turning inside out in a control shorter than both margins;
    // its length is then 0.
    return RECT{x, kMargin, x + kChannelThickness, std::max<LONG>(kMargin, c.bottom - kMargin)};
  }
  // Centred across the control: a client of 200 by 30 gives a channel from 8 to 192, at y 13 to
  // 17.
  const int y = std::max<int>(0, (c.bottom - kChannelThickness) / 2);
  return RECT{kMargin, y, std::max<LONG>(kMargin, c.right - kMargin), y + kChannelThickness};
}

// What TBM_GETCHANNELRECT answers: a vertical channel as if it lay across,
// its top and bottom as left and right, its left and right as top and bottom.
RECT ChannelAnswer(HWND h) {
  const RECT ch = ChannelRect(h);
  return IsVertical(h) ? RECT{ch.top, ch.left, ch.bottom, ch.right} : ch;
}

// How far the thumb's leading edge can travel, which is the channel less the thumb itself: 184 -
// 10 = 174 for a client 200 wide. It is at least 1 because PosFromOffset divides by it.
int ChannelLength(HWND h) {
  const RECT ch = ChannelRect(h);
  return std::max(1, static_cast<int>(IsVertical(h) ? ch.bottom - ch.top : ch.right - ch.left) - kThumbAlong);
}

// Where the thumb's leading edge sits for a position, along the channel.
int ThumbOffset(HWND h, const TrackState& s, int pos) {
  // 64-bit, since max - min and the product below can exceed an int. An empty range puts the thumb
  // at the start; with 0 to 100 and a travel of 174, position 50 gives 87.
  const int64_t range = static_cast<int64_t>(s.max) - s.min;
  return range <= 0 ? 0 : static_cast<int>((static_cast<int64_t>(pos) - s.min) * ChannelLength(h) / range);
}

RECT ThumbRect(HWND h, const TrackState& s) {
  const RECT ch = ChannelRect(h);
  const int at = ThumbOffset(h, s, s.pos);
  if (IsVertical(h)) {
    const int x = (ch.left + ch.right - kThumbAcross) / 2;
    return RECT{x, ch.top + at, x + kThumbAcross, ch.top + at + kThumbAlong};
  }
  const int y = (ch.top + ch.bottom - kThumbAcross) / 2;
  return RECT{ch.left + at, y, ch.left + at + kThumbAlong, y + kThumbAcross};
}

// The reverse of ThumbOffset, rounded to the nearest position by adding half the length: offset 88
// of 174 over 0 to 100 gives (8800 + 87) / 174 = 51. Offsets beyond the ends are clamped, so
// dragging past the channel gives its end position.
int PosFromOffset(HWND h, const TrackState& s, int offset) {
  const int length = ChannelLength(h);
  const int64_t range = static_cast<int64_t>(s.max) - s.min;
  const int64_t rounded = (static_cast<int64_t>(std::clamp(offset, 0, length)) * range + length / 2) / length;
  return static_cast<int>(s.min + rounded);
}

// Sent, so the parent has handled it on return. The message has room for just 16 bits of pos, and
// some callers pass 0; the full position comes from TBM_GETPOS.
void Notify(HWND h, int code, int pos) {
  HWND parent = GetParent(h);
  if (parent == nullptr) return;
  SendMessageW(parent, IsVertical(h) ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(h));
}

// Clamps, stores and repaints, and tells whether the position changed; notifying the parent is
// left to the caller. pos is 64-bit so that adding a page near the int limits cannot overflow. If
// max is below min, the result is min.
bool MoveTo(HWND h, TrackState& s, int64_t pos) {
  const int clamped = static_cast<int>(std::clamp<int64_t>(pos, s.min, std::max(s.min, s.max)));
  if (clamped == s.pos) return false;
  s.pos = clamped;
  InvalidateRect(h, nullptr, TRUE);
  return true;
}

void Paint(HWND h, const TrackState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc == nullptr) return;
  const RECT all = ClientOf(h);
  FillRect(dc, &all, ui::controls::ControlColorBrush(h, dc, WM_CTLCOLORSTATIC));
  RECT channel = ChannelRect(h);
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  if ((style & TBS_AUTOTICKS) != 0 && (style & TBS_NOTICKS) == 0 && s.ticFreq > 0) {
    const RECT thumb = ThumbRect(h, s);
    // A 64-bit counter steps past a max near the int limit without wrapping, so the loop ends.
    for (int64_t v = s.min; v <= s.max; v += s.ticFreq) {
      // ThumbOffset gives the thumb's leading edge; half its length more puts the mark level with
      // its middle.
      const int at = ThumbOffset(h, s, static_cast<int>(v)) + kThumbAlong / 2;
      RECT tic = IsVertical(h)
                     ? RECT{thumb.right + 2, channel.top + at, thumb.right + 5, channel.top + at + 1}
                     : RECT{channel.left + at, thumb.bottom + 2, channel.left + at + 1, thumb.bottom + 5};
      ui::FillSysColor(dc, tic, COLOR_BTNTEXT);
    }
  }
  if ((style & TBS_NOTHUMB) == 0) {
    RECT thumb = ThumbRect(h, s);
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
  if (s.focused) {
    RECT focus = all;
    DrawFocusRect(dc, &focus);
  }
  EndPaint(h, &ps);
}

// Left and up lower the position, right and down raise it, for both orientations. Keys not listed
// are ignored without a notification.
void Key(HWND h, TrackState& s, WPARAM vk) {
  int code = -1;
  int64_t to = s.pos;
  switch (vk) {
    case VK_LEFT:
    case VK_UP: code = TB_LINEUP, to -= s.line; break;
    case VK_RIGHT:
    case VK_DOWN: code = TB_LINEDOWN, to += s.line; break;
    case VK_PRIOR: code = TB_PAGEUP, to -= s.page; break;
    case VK_NEXT: code = TB_PAGEDOWN, to += s.page; break;
    case VK_HOME: code = TB_TOP, to = s.min; break;
    case VK_END: code = TB_BOTTOM, to = s.max; break;
    default: return;
  }
  // Moved before notifying, so a parent that asks for the position in its handler gets the new
  // one. The codes are sent even when the thumb was already at the end.
  MoveTo(h, s, to);
  Notify(h, code, 0);
  Notify(h, TB_ENDTRACK, 0);
}

int Along(HWND h, LPARAM l) { return IsVertical(h) ? GET_Y_LPARAM(l) : GET_X_LPARAM(l); }

void MouseDown(HWND h, TrackState& s, LPARAM l) {
  SetFocus(h);
  const POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  const RECT thumb = ThumbRect(h, s);
  const int start = IsVertical(h) ? thumb.top : thumb.left;
  // Capture brings the moves and the release here even outside the control; MouseUp takes it as
  // the sign that a press began here.
  SetCapture(h);
  if (PtInRect(&thumb, p)) {
    s.dragging = true;
    // Remembers where the thumb was gripped, so it does not jump to the mouse. With the thumb at
    // 95 gripped at 99, grab is 4; a move to 109 gives offset 109 - 4 - 8 = 97, position 56 over 0
    // to 100.
    s.grab = Along(h, l) - start;
    InvalidateRect(h, nullptr, FALSE);
    return;
  }
  // A press beside the thumb pages towards the press.
  const bool before = Along(h, l) < start;
  MoveTo(h, s, static_cast<int64_t>(s.pos) + (before ? -s.page : s.page));
  Notify(h, before ? TB_PAGEUP : TB_PAGEDOWN, 0);
}

void MouseMove(HWND h, TrackState& s, LPARAM l) {
  if (!s.dragging) return;
  const RECT ch = ChannelRect(h);
  const int offset = Along(h, l) - s.grab - (IsVertical(h) ? ch.top : ch.left);
  // Mouse moves too small to change the position are not reported.
  if (MoveTo(h, s, PosFromOffset(h, s, offset))) Notify(h, TB_THUMBTRACK, s.pos);
}

void MouseUp(HWND h, TrackState& s) {
  if (GetCapture() != h) return;
  // Saved first, because releasing the capture sends WM_CAPTURECHANGED, whose handler clears
  // dragging. A drag reports its final position before TB_ENDTRACK; a page press sends only the
  // latter.
  const bool dragged = s.dragging;
  s.dragging = false;
  ReleaseCapture();
  if (dragged) Notify(h, TB_THUMBPOSITION, s.pos);
  Notify(h, TB_ENDTRACK, 0);
  InvalidateRect(h, nullptr, FALSE);
}

LRESULT CALLBACK TrackbarProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE) ui::controls::AttachState(h, new TrackState);
  if (m == WM_NCDESTROY) {
    ui::controls::DetachState<TrackState>(h);
    return DefWindowProcW(h, m, w, l);
  }
  TrackState* s = StateOf(h);
  // Messages that come before WM_NCCREATE have no state yet and get the default handling.
  if (s == nullptr) return DefWindowProcW(h, m, w, l);
  const auto redraw = [&](WPARAM flag) {
    if (flag != FALSE) InvalidateRect(h, nullptr, TRUE);
  };
  switch (m) {
    case WM_PAINT: Paint(h, *s); return 0;
    // Paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return 0x0001;  // the arrow keys
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = m == WM_SETFOCUS;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_KEYDOWN: Key(h, *s, w); return 0;
    case WM_LBUTTONDOWN: MouseDown(h, *s, l); return 0;
    case WM_MOUSEMOVE: MouseMove(h, *s, l); return 0;
    case WM_LBUTTONUP: MouseUp(h, *s); return 0;
    // Losing the capture to another window ends the drag where it stands, with no notification.
    case WM_CAPTURECHANGED: s->dragging = false; return 0;
    case TBM_GETPOS: return s->pos;
    case TBM_GETRANGEMIN: return s->min;
    case TBM_GETRANGEMAX: return s->max;
    case TBM_SETPOS:
      // Clamped to the range; the parent is not notified of moves made by message.
      MoveTo(h, *s, static_cast<int>(l));
      redraw(w);
      return 0;
    case TBM_SETRANGE:
      // Both ends are signed 16-bit halves of lParam; wider ranges need TBM_SETRANGEMIN and
      // TBM_SETRANGEMAX.
      s->min = static_cast<short>(LOWORD(l));
      s->max = static_cast<short>(HIWORD(l));
      // Moving to its own position clamps it to the new range: 80 becomes 50 when the range
      // shrinks to 0 to 50.
      MoveTo(h, *s, s->pos);
      redraw(w);
      return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      (m == TBM_SETRANGEMIN ? s->min : s->max) = static_cast<int>(l);
      MoveTo(h, *s, s->pos);
      redraw(w);
      return 0;
    case TBM_SETTICFREQ:
      s->ticFreq = static_cast<int>(w);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    // Counts the steps of Paint's loop, both ends included when they fall on a step: 0 to 100 by 5
    // gives 21. Without a positive frequency the answer is 2.
    case TBM_GETNUMTICS: return s->ticFreq > 0 ? (static_cast<int64_t>(s->max) - s->min) / s->ticFreq + 1 : 2;
    case TBM_SETPAGESIZE:
    case TBM_SETLINESIZE: {
      // A reference, so one path serves both sizes and returns the value it replaces.
      int& slot = m == TBM_SETPAGESIZE ? s->page : s->line;
      const int previous = slot;
      slot = static_cast<int>(l);
      return previous;
    }
    case TBM_GETPAGESIZE: return s->page;
    case TBM_GETLINESIZE: return s->line;
    case TBM_GETTHUMBRECT:
      if (l != 0) *reinterpret_cast<RECT*>(l) = ThumbRect(h, *s);
      return 0;
    case TBM_GETCHANNELRECT:
      if (l != 0) *reinterpret_cast<RECT*>(l) = ChannelAnswer(h);
      return 0;
    default: return DefWindowProcW(h, m, w, l);
  }
}

WNDCLASSEXW TrackbarClass() {
  WNDCLASSEXW wc{};
  // Channel, thumb and marks all depend on the client size, so a change in either direction must
  // repaint the whole control.
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = TrackbarProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = TRACKBAR_CLASSW;
  return wc;
}

}  // namespace

PELK_SYSTEM_CLASS(trackbar, TrackbarClass)
