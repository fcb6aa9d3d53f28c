// The control window's mouse: presses on its skin-drawn bars (arrows and
// pages repeating on timers, the thumb dragged), the wheel, and the other
// mouse messages handed to the proxy's default handling in skin coordinates.
#include <algorithm>

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/window/ctrlbase/ctrl_base.h"

namespace {

// The client point of a mouse message.
POINT ClientPointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

BOOL CQVSCtrlBase::IsDraggingThumb(int bar) const {
  return (m_dwBarPress & QVS_CBHIT_PARTS) == QVS_CBHIT_THUMB && QvsCtrlBarOfHit(m_dwBarPress) == bar;
}

BOOL CQVSCtrlBase::HitTestScrollBars(int* code, int x, int y) {
  int hit = 0;
  if (HasHScroll()) hit = QvsHitTestCtrlBar(m_hBar, FALSE, x, y);
  if (!hit && HasVScroll()) hit = QvsHitTestCtrlBar(m_vBar, TRUE, x, y);
  if (code) *code = hit;
  return hit != 0;
}

// Tests the whole bar rectangles in window coordinates and names no part, for messages that only
// need to be kept from the control's items.
BOOL CQVSCtrlBase::PtOnScrollBar(int x, int y) {
  const POINT point{x, y};
  return (HasHScroll() && PtInRect(&m_hBar.rcBar, point)) || (HasVScroll() && PtInRect(&m_vBar.rcBar, point));
}

// The bars are laid out from the view rectangle, so the point is tested in window coordinates and
// turned into skin coordinates only for the default handling. A press on a bar is taken with TRUE
// and never reaches OnPreLButtonDown.
BOOL CQVSCtrlBase::OnLButtonDown(WPARAM, LPARAM lParam, LRESULT* result) {
  POINT point = ClientPointOf(lParam);
  ClientToWindow(&point);
  CQVSCtrl* ctrl = GetSkinCtrl();
  int code = 0;
  if (ctrl && (ctrl->m_bHScroll || ctrl->m_bVScroll) && HitTestScrollBars(&code, point.x, point.y)) {
    // Set before anything scrolls: DragThumbTo, the repeat timer and the release all read the bar
    // and the part from here.
    m_dwBarPress = static_cast<DWORD>(code);
    const int bar = QvsCtrlBarOfHit(m_dwBarPress);
    QVSCTRLBAR& b = Bar(bar);
    const int part = code & QVS_CBHIT_PARTS;
    if (part == QVS_CBHIT_THUMB) {
      // A drag starts from three copies: the grip point, the thumb rectangle and the position.
      // DragThumbTo moves them on from there, and m_rcDragThumb is what GetPartRect reports as the
      // thumb while the drag runs.
      m_ptDrag = point;
      m_rcDragThumb = b.rcThumb;
      b.si.nTrackPos = b.si.nPos;
      DragThumbTo(point.x, point.y);
    } else {
      const int scroll = QvsCtrlBarScrollCode(part);
      // The high word keeps the scroll code for OnPxyTimer, which gets it back with >> 16: a code
      // of 1 adds 0x10000 to the hit code.
      m_dwBarPress |= static_cast<DWORD>(scroll) << 16;
      OnPxyScroll(bar, scroll, 0);
      QvsStartCtrlBarRepeat(this);
    }
    SetCapture();
    WindowToSkinPoint(&point);
    DefaultPxyMouseMsg(FALSE, WM_LBUTTONDOWN, &point);
    *result = 0;
    return TRUE;
  }
  if (!OnPreLButtonDown(point.x, point.y)) {
    WindowToSkinPoint(&point);
    OnPxyLButtonDown(point.x, point.y);
  }
  return FALSE;
}

BOOL CQVSCtrlBase::OnLButtonUp(WPARAM, LPARAM lParam, LRESULT* result) {
  POINT point = ClientPointOf(lParam);
  ClientToWindow(&point);
  // A running bar press owns the release wherever the mouse is, so neither OnPreLButtonUp nor
  // OnPxyLButtonUp hears of it.
  if (m_dwBarPress != 0) {
    // Ended before the capture goes: its release sends WM_CAPTURECHANGED.
    EndBarPress();
    ReleasePxyCapture();
    // The release ends the press as a release: no pressed look stays behind.
    WindowToSkinPoint(&point);
    DefaultPxyMouseMsg(FALSE, WM_LBUTTONUP, &point);
    *result = 0;
    return TRUE;
  }
  if (!OnPreLButtonUp(point.x, point.y)) {
    WindowToSkinPoint(&point);
    OnPxyLButtonUp(point.x, point.y);
  }
  return FALSE;
}

void CQVSCtrlBase::EndBarPress() {
  const DWORD press = m_dwBarPress;
  // Cleared before the redraw, because GetPartRect reports the dragged thumb as long as the press
  // state says a drag runs. Afterwards the thumb shows at the place that belongs to the stored
  // position.
  m_dwBarPress = 0;
  if ((press & QVS_CBHIT_PARTS) == QVS_CBHIT_THUMB) {
    RedrawScrollBar(QvsCtrlBarOfHit(press));
  } else {
    QvsStopCtrlBarRepeat(this);
  }
}

BOOL CQVSCtrlBase::OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // lParam is the window that gains the capture. When it is this window itself, the press goes on.
  if (m_dwBarPress != 0 && reinterpret_cast<HWND>(lParam) != m_hWnd) EndBarPress();
  return CQVSWndData::OnCaptureChanged(wParam, lParam, result);
}

int CQVSCtrlBase::OnPxyUnskin(BOOL unskinChildren) {
  if (m_dwBarPress != 0) {
    EndBarPress();
    // The panel has already forgotten this proxy as its capture holder: the
    // window's own capture goes here, or the unskinned window would keep it.
    m_nCaptureCount = 0;
    m_dwFlags &= ~QVS_PXYF_CAPTURE;
    if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
  return CQVSWndData::OnPxyUnskin(unskinChildren);
}

BOOL CQVSCtrlBase::OnLButtonDblClk(WPARAM, LPARAM lParam, LRESULT*) {
  POINT point = ClientPointOf(lParam);
  ClientToWindow(&point);
  const BOOL onBar = PtOnScrollBar(point.x, point.y);
  WindowToSkinPoint(&point);
  if (onBar)
    DefaultPxyMouseMsg(FALSE, WM_LBUTTONDBLCLK, &point);
  else
    OnPxyLButtonDblClk(point.x, point.y);
  return FALSE;
}

BOOL CQVSCtrlBase::OnMouseMove(WPARAM, LPARAM lParam, LRESULT* result) {
  POINT point = ClientPointOf(lParam);
  ClientToWindow(&point);
  // While a bar is pressed each move is consumed here, so the items under the mouse get no hover.
  if (m_dwBarPress != 0) {
    // An arrow or page press repeats on its timer wherever the mouse goes.
    if ((m_dwBarPress & QVS_CBHIT_PARTS) == QVS_CBHIT_THUMB) DragThumbTo(point.x, point.y);
    *result = 0;
    return TRUE;
  }
  if (PtOnScrollBar(point.x, point.y)) {
    WindowToSkinPoint(&point);
    DefaultPxyMouseMsg(FALSE, WM_MOUSEMOVE, &point);
    return FALSE;
  }
  if (!OnPreMouseMove(point.x, point.y)) {
    WindowToSkinPoint(&point);
    OnPxyMouseMove(point.x, point.y);
  }
  return FALSE;
}

int CQVSCtrlBase::OnPxyTimer(UINT offset) {
  // A negative answer hands the timer to the base class, zero takes it without scrolling, and a
  // positive one repeats the scroll code kept in the press state.
  const int repeat = QvsCtrlBarRepeatTimer(this, offset, m_dwBarPress);
  if (repeat < 0) return CQVSWndData::OnPxyTimer(offset);
  if (repeat > 0) OnPxyScroll(QvsCtrlBarOfHit(m_dwBarPress), static_cast<int>(m_dwBarPress >> 16), 0);
  return 1;
}

// Works step by step: each call turns the distance since the last grip point into a change of
// nTrackPos, then moves the grip point and the dragged thumb along.
void CQVSCtrlBase::DragThumbTo(int x, int y) {
  const int bar = QvsCtrlBarOfHit(m_dwBarPress);
  const BOOL vertical = bar != 0;
  QVSCTRLBAR& b = Bar(bar);
  const int mouse = vertical ? y : x;
  const int drag = vertical ? m_ptDrag.y : m_ptDrag.x;
  const int thumbStart = vertical ? m_rcDragThumb.top : m_rcDragThumb.left;
  const int thumbEnd = vertical ? m_rcDragThumb.bottom : m_rcDragThumb.right;
  const int arrow1End = vertical ? b.rcArrow1.bottom : b.rcArrow1.right;
  const int arrow2Start = vertical ? b.rcArrow2.top : b.rcArrow2.left;
  // The limits are the mouse positions at which the thumb touches an arrow. With arrows ending at
  // 17 and starting at 183, a thumb at 40 to 60 and the grip at 45, they are 22 and 168. A mouse
  // at 200 gives nMax and moves the thumb by 123, to 163 to 183.
  const int lowest = drag + (arrow1End - thumbStart);
  const int highest = drag + (arrow2Start - thumbEnd);
  int target = mouse;
  if (mouse > highest) {
    b.si.nTrackPos = b.si.nMax;
    target = highest;
  } else if (mouse < lowest) {
    b.si.nTrackPos = b.si.nMin;
    target = lowest;
  } else {
    // One pixel is worth (range + page) / track units, matching the thumb length in GetThumbRect.
    // With a range of 301, a page of 100 and a track of 166, 10 pixels give 4010 / 166 = 24 units.
    // The 64-bit arithmetic keeps the product from overflowing.
    const long long span = static_cast<long long>(b.si.nMax) - b.si.nMin + b.si.nPage;
    const int track = std::max(1, QvsCtrlBarTrackLength(b, vertical));
    const long long moved = b.si.nTrackPos + static_cast<long long>(mouse - drag) * span / track;
    // std::clamp needs an upper bound not below the lower one, and nMax can lie below nMin when
    // the content is smaller than the page.
    b.si.nTrackPos =
        static_cast<int>(std::clamp<long long>(moved, b.si.nMin, std::max(b.si.nMin, b.si.nMax)));
  }
  if (vertical) {
    // The grip point stops with the thumb at an end. A mouse that went past it moves the thumb
    // again only once it is back at the grip.
    OffsetRect(&m_rcDragThumb, 0, target - drag);
    m_ptDrag.y = target;
    m_ptDragTarget = POINT{x, target};
  } else {
    OffsetRect(&m_rcDragThumb, target - drag, 0);
    m_ptDrag.x = target;
    m_ptDragTarget = POINT{target, y};
  }
  OnPxyScroll(bar, SB_THUMBTRACK, 0);
  // Needed even when nothing scrolled: a move worth less than one unit leaves the position, and
  // OnPxyScroll returns early, yet the dragged thumb has moved.
  RedrawScrollBar(bar);
}

BOOL CQVSCtrlBase::OnMButton(UINT message, WPARAM, LPARAM lParam, LRESULT*) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (message == WM_MOUSEWHEEL)
    ScreenToWindow(&point);  // the wheel's point is on the screen
  else
    ClientToWindow(&point);
  WindowToSkinPoint(&point);
  switch (message) {
    case WM_RBUTTONDOWN: return OnPxyRButtonDown(point.x, point.y) != 0;
    case WM_RBUTTONUP: return OnPxyRButtonUp(point.x, point.y) != 0;
    case WM_RBUTTONDBLCLK: return OnPxyRButtonDblClk(point.x, point.y) != 0;
    case WM_MOUSEHOVER: return OnPxyMouseHover() != 0;
    case WM_MOUSELEAVE: return OnPxyMouseLeave() != 0;
    default: DefaultPxyMouseMsg(FALSE, message, &point); return FALSE;
  }
}

BOOL CQVSCtrlBase::OnMouseWheel(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The high word is signed: 0xFF88 is -120, a turn towards the user.
  const int delta = static_cast<short>(HIWORD(wParam));
  int bar = -1;
  // Ctrl picks the horizontal bar only if there is one; otherwise the wheel falls to the vertical
  // bar, with or without Ctrl.
  if ((LOWORD(wParam) & MK_CONTROL) && HasHScroll())
    bar = 0;
  else if (HasVScroll())
    bar = 1;
  if (bar >= 0) OnPxyScroll(bar, QVS_SB_WHEEL, delta);
  const BOOL handled = OnMButton(WM_MOUSEWHEEL, wParam, lParam, result);
  if (bar < 0) return handled;
  // A bar took the wheel: it does not go on to the parent window as well,
  // or a scrolling parent would scroll with the control.
  *result = 0;
  return TRUE;
}

BOOL CQVSCtrlBase::OnNcMouseEvent(UINT message, WPARAM, LPARAM lParam, LRESULT*) {
  UpdateNcMouseState(message, lParam, &m_rcView);
  return FALSE;
}
