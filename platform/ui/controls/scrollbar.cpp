// The "ScrollBar" control: a bar across its whole client area (SBS_HORZ,
// SBS_VERT) or a size box (SBS_SIZEBOX, SBS_SIZEGRIP) that sizes its
// top-level window. It tells its parent WM_HSCROLL/WM_VSCROLL with its own
// handle in lParam.
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/scroll_track.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/virtual_keys.h"

using namespace ui::internal;

namespace {

struct ScrollBarState {
  ScrollData data;
};

ScrollBarState* StateOf(HWND h) { return ui::controls::GetState<ScrollBarState>(h); }

LONG Style(HWND h) { return GetWindowLongW(h, GWL_STYLE); }
// A box style takes precedence over SBS_VERT: such a control has no arrows or thumb and sends no
// scroll codes.
bool IsBox(HWND h) { return (Style(h) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }
bool IsVertical(HWND h) { return (Style(h) & SBS_VERT) != 0; }

RECT ClientOf(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

// The position is cut to 16 bits; a parent that needs more must ask the control with
// SBM_GETSCROLLINFO.
void Notify(HWND h, int code, int pos) {
  HWND parent = GetParent(h);
  if (parent == nullptr) return;
  SendMessageW(parent, IsVertical(h) ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(h));
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc == nullptr) return;
  const RECT all = ClientOf(h);
  HBRUSH brush = ui::controls::ControlColorBrush(h, dc, WM_CTLCOLORSCROLLBAR);
  if (IsBox(h)) {
    ui::FillSysColor(dc, all, COLOR_BTNFACE);
    if ((Style(h) & SBS_SIZEGRIP) != 0) {
      RECT grip = all;
      DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
  } else if (ScrollBarState* s = StateOf(h)) {
    // Uses client coordinates, unlike the layouts for tracking and SBM_GETSCROLLBARINFO, which are
    // made on the screen rectangle.
    const ScrollLayout l = LayoutScrollBar(all, IsVertical(h), s->data);
    DrawScrollBar(dc, l, s->data, IsWindowEnabled(h) != FALSE, brush);
  }
  EndPaint(h, &ps);
}

void Changed(HWND h, BOOL redraw) {
  if (redraw) InvalidateRect(h, nullptr, FALSE);
}

// Does not return until the button is released when a part acts, because TrackScrollBar runs its
// own message loop. A size box instead hands the press to its top-level window, and only if that
// window has a sizing frame.
void Track(HWND h, POINT clientPt) {
  if (IsBox(h)) {
    HWND root = GetAncestor(h, GA_ROOT);
    POINT screen = clientPt;
    ClientToScreen(h, &screen);
    if (root != nullptr && (GetWindowLongW(root, GWL_STYLE) & WS_THICKFRAME) != 0) {
      // Starts sizing by the bottom right corner, with the press point in screen coordinates as
      // WM_SYSCOMMAND expects.
      SendMessageW(root, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, MAKELPARAM(screen.x, screen.y));
    }
    return;
  }
  ScrollTrackSite site;
  site.owner = h;
  site.vertical = IsVertical(h);
  site.barRect = [h] {
    RECT r = ClientOf(h);
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  site.read = [h] {
    // The state is fetched on each call and not captured, because a scroll handler may destroy the
    // control during the press. Reads then give defaults and writes store nothing.
    ScrollBarState* s = StateOf(h);
    return s != nullptr ? s->data : ScrollData{};
  };
  site.write = [h](const ScrollData& d) {
    if (ScrollBarState* s = StateOf(h)) s->data = d;
    InvalidateRect(h, nullptr, FALSE);
  };
  site.send = [h](int code, int pos) { Notify(h, code, pos); };
  POINT screen = clientPt;
  ClientToScreen(h, &screen);
  TrackScrollBar(site, screen);
}

// Only tells the parent the code; the thumb moves when the parent sets a new position. Arrow keys
// across the bar's direction are ignored, while the page, Home and End keys work for both
// directions.
void Key(HWND h, WPARAM vk) {
  const bool vertical = IsVertical(h);
  int code = -1;
  switch (vk) {
    case VK_UP: code = vertical ? SB_LINEUP : -1; break;
    case VK_DOWN: code = vertical ? SB_LINEDOWN : -1; break;
    case VK_LEFT: code = vertical ? -1 : SB_LINELEFT; break;
    case VK_RIGHT: code = vertical ? -1 : SB_LINERIGHT; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: break;
  }
  // SB_LINEUP is 0, so only a negative code means that the key does nothing.
  if (code < 0 || IsBox(h)) return;
  Notify(h, code, 0);
  // A key press has no release phase here, so each code is closed at once, as a mouse press is by
  // the tracker.
  Notify(h, SB_ENDSCROLL, 0);
}

// The caller must have set cbSize to the exact record size; otherwise nothing is written. The
// thumb edges are offsets from the start of the bar even though the rectangle is on screen: a
// thumb starting at 40 with length 20 gives 40 and 60.
BOOL FillBarInfo(HWND h, const ScrollData& d, SCROLLBARINFO* info) {
  if (info == nullptr || info->cbSize != sizeof(SCROLLBARINFO)) return FALSE;
  RECT r = ClientOf(h);
  MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
  const ScrollLayout l = LayoutScrollBar(r, IsVertical(h), d);
  *info = SCROLLBARINFO{};
  // Clearing the record wiped the size too, so it is put back.
  info->cbSize = sizeof(SCROLLBARINFO);
  info->rcScrollBar = r;
  info->dxyLineButton = l.arrow;
  info->xyThumbTop = l.thumbStart;
  info->xyThumbBottom = l.thumbStart + l.thumbLength;
  if (!IsWindowVisible(h)) info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  // A bar whose page covers the whole range counts as unavailable, just like a disabled window.
  if (!IsWindowEnabled(h) || !ScrollNeeded(d)) info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  return TRUE;
}

// The first switch holds what can be handled without the control's state, the second what needs
// it. s is read before WM_NCCREATE attaches the state, so that message finds it null and goes on
// to DefWindowProcW, which lets the creation continue.
LRESULT CALLBACK ScrollBarProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ScrollBarState* s = StateOf(h);
  switch (m) {
    case WM_NCCREATE: ui::controls::AttachState(h, new ScrollBarState); break;
    case WM_NCDESTROY: ui::controls::DetachState<ScrollBarState>(h); break;
    case WM_PAINT: Paint(h); return 0;
    // Claims the erase so the background does not flash before WM_PAINT draws the bar.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click;
    // without this case fast clicking on an arrow would lose every other step.
    case WM_LBUTTONDBLCLK:
      if ((Style(h) & WS_TABSTOP) != 0) SetFocus(h);
      Track(h, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)});
      return 0;
    case WM_SETCURSOR:
      if (IsBox(h) && LOWORD(l) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE));
        return TRUE;
      }
      break;
    case WM_KEYDOWN: Key(h, w); return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return 0x0001;  // the arrow keys
    default: break;
  }
  if (s == nullptr) return DefWindowProcW(h, m, w, l);
  ScrollData& d = s->data;
  switch (m) {
    case SBM_SETPOS: {
      const int previous = d.pos;
      // Goes through ApplyScrollInfo to be clamped: on 0..100 with page 10, a request for 95
      // stores 91. The return value is the position before the call.
      SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(w), 0};
      ApplyScrollInfo(d, si);
      Changed(h, static_cast<BOOL>(l));
      return previous;
    }
    case SBM_GETPOS: return d.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int previous = d.pos;
      // The page and position are not named in the mask but are still fitted to the new range:
      // page 10 and position 80 on a new range 0..50 end at 41.
      SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(w), static_cast<int>(l), 0, 0, 0};
      ApplyScrollInfo(d, si);
      Changed(h, m == SBM_SETRANGEREDRAW);
      return previous;
    }
    case SBM_GETRANGE:
      // Either pointer may be null when the caller wants only one end.
      if (w != 0) *reinterpret_cast<LPINT>(w) = d.min;
      if (l != 0) *reinterpret_cast<LPINT>(l) = d.max;
      return 0;
    case SBM_ENABLE_ARROWS: {
      // Other bits are dropped first, so they cannot make an unchanged state look new.
      const UINT arrows = static_cast<UINT>(w) & ESB_DISABLE_BOTH;
      if (arrows == d.arrows) return FALSE;
      d.arrows = arrows;
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case SBM_SETSCROLLINFO: {
      const auto* si = reinterpret_cast<const SCROLLINFO*>(l);
      if (si == nullptr || !ValidScrollInfoSize(si->cbSize)) return 0;
      // Returns the position after clamping, unlike SBM_SETPOS and SBM_SETRANGE, which return the
      // earlier one.
      const int pos = ApplyScrollInfo(d, *si);
      Changed(h, static_cast<BOOL>(w));
      return pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* si = reinterpret_cast<SCROLLINFO*>(l);
      if (si == nullptr || !ValidScrollInfoSize(si->cbSize)) return FALSE;
      return ReadScrollInfo(d, si) ? TRUE : FALSE;
    }
    case SBM_GETSCROLLBARINFO: return FillBarInfo(h, d, reinterpret_cast<SCROLLBARINFO*>(l));
    default: break;
  }
  return DefWindowProcW(h, m, w, l);
}

WNDCLASSEXW ScrollBarClass() {
  WNDCLASSEXW wc{};
  // The arrow, thumb and page sizes depend on the whole length, so a change of size repaints
  // everything and not just the uncovered strip.
  wc.style = CS_DBLCLKS | CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = ScrollBarProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = L"ScrollBar";
  return wc;
}

}  // namespace

PELK_SYSTEM_CLASS(scrollbar, ScrollBarClass)
