// The messages the panel routes to a windowless control: presses on its
// scroll bars (arrows and page areas repeating on timers, the thumb
// dragged), the wheel, hover in the non-client parts, keys and its timers.
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/window/wndless.h"

namespace {

bool IsNonClientMouse(UINT message) {
  switch (message) {
    case 0x00A0:  // WM_NCMOUSEMOVE
    case 0x00A1:  // WM_NCLBUTTONDOWN
    case 0x00A2:  // WM_NCLBUTTONUP
    case 0x00A4:  // WM_NCRBUTTONDOWN
    case 0x00A5:  // WM_NCRBUTTONUP
    case 0x00A7:  // WM_NCMBUTTONDOWN
    case 0x00A8:  // WM_NCMBUTTONUP
    case WM_NCMOUSEHOVER:
    case WM_NCMOUSELEAVE: return true;
    default: return false;
  }
}

}  // namespace

void CQVSWndless::MessagePoints(LPARAM lParam, POINT* window, POINT* skin) {
  *window = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ClientToWindow(window);
  *skin = *window;
  WindowToSkinPoint(skin);
}

BOOL CQVSWndless::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT ignored = 0;
  if (result == nullptr) result = &ignored;
  *result = 0;
  if (message == WM_TIMER) {
    // A child's timer is the child's: the first that takes it ends the search.
    for (CQVListNode* node = m_children.GetHead(); node != nullptr; node = node->GetNext())
      if (FromNode(node)->ProcessMessage(message, wParam, lParam, result)) return TRUE;
    const UINT_PTR id = wParam;
    if (id < m_nTimerBase || id - m_nTimerBase >= 0x10000) return FALSE;
    return OnPxyTimer(static_cast<UINT>(id - m_nTimerBase)) != 0;
  }
  if (IsNonClientMouse(message)) return OnMouseHoverMessage(message, wParam, lParam, result);
  POINT window{}, skin{};
  switch (message) {
    case WM_SETCURSOR: return OnPxySetCursor();
    case WM_KEYDOWN: return OnPxyKeyDown(wParam, lParam, result);
    case WM_KEYUP: return OnPxyKeyUp(wParam, lParam, result);
    case WM_CHAR: return OnPxyChar(wParam, lParam, result);
    case WM_MOUSEMOVE: {
      MessagePoints(lParam, &window, &skin);
      if (m_dwTracking & QVS_CBHIT_THUMB)
        DragThumb(window.x, window.y);
      else if (m_dwTracking != 0)
        ;  // an arrow or page press repeats on its timer wherever the mouse is
      else if (ScrollBarHitTest(nullptr, window.x, window.y))
        DefaultPxyMouseMsg(FALSE, WM_MOUSEMOVE, &skin);
      else if (!OnPreMouseMove(window.x, window.y))
        OnPxyMouseMove(skin.x, skin.y);
      return TRUE;
    }
    case WM_LBUTTONDOWN: {
      MessagePoints(lParam, &window, &skin);
      if (OnBarButtonDown(window, skin)) {
        *result = 1;
        return TRUE;
      }
      if (!OnPreLButtonDown(window.x, window.y)) OnPxyLButtonDown(skin.x, skin.y);
      return TRUE;
    }
    case WM_LBUTTONUP:
      MessagePoints(lParam, &window, &skin);
      if (m_dwTracking != 0)
        EndBarTracking(skin);
      else if (!OnPreLButtonUp(window.x, window.y))
        OnPxyLButtonUp(skin.x, skin.y);
      return TRUE;
    case WM_LBUTTONDBLCLK:
      MessagePoints(lParam, &window, &skin);
      if (ScrollBarHitTest(nullptr, window.x, window.y))
        DefaultPxyMouseMsg(FALSE, WM_LBUTTONDBLCLK, &skin);
      else
        OnPxyLButtonDblClk(skin.x, skin.y);
      return TRUE;
    case WM_MOUSEWHEEL: {
      const int delta = static_cast<short>(HIWORD(wParam));
      if ((LOWORD(wParam) & MK_SHIFT) && IsBarShown(0))
        Scroll(0, QVS_SB_WHEEL, delta);
      else if (IsBarShown(1))
        Scroll(1, QVS_SB_WHEEL, delta);
      return OnOtherMouseMessage(message, wParam, lParam, result);
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE: return OnOtherMouseMessage(message, wParam, lParam, result);
    case WM_CAPTURECHANGED:
      // The button-up will not come here: an arrow must not repeat on.
      StopBarTracking();
      return FALSE;
    default: return FALSE;
  }
}

BOOL CQVSWndless::OnBarButtonDown(const POINT& window, const POINT& skin) {
  int code = 0;
  if ((!IsBarShown(0) && !IsBarShown(1)) || !ScrollBarHitTest(&code, window.x, window.y)) return FALSE;
  const int bar = QvsCtrlBarOfHit(static_cast<DWORD>(code));
  QVSCTRLBAR& b = Bar(bar);
  m_dwTracking = static_cast<DWORD>(code);
  if (code & QVS_CBHIT_THUMB) {
    m_ptDragStart = m_ptDragLast = window;
    m_rcDragThumb = b.rcThumb;
    b.si.nTrackPos = b.si.nPos;
    m_nDragStartPos = b.si.nPos;
  } else {
    const int scroll = QvsCtrlBarScrollCode(code & QVS_CBHIT_PARTS);
    m_dwTracking |= static_cast<DWORD>(scroll) << 16;
    Scroll(bar, scroll, 0);
    QvsStartCtrlBarRepeat(this);
  }
  SetCapture();
  DefaultPxyMouseMsg(FALSE, WM_LBUTTONDOWN, &skin);
  return TRUE;
}

// The press on the bar ends as a button-up: the default handling lets go of
// the pressed state, so no press stays behind to click later.
void CQVSWndless::EndBarTracking(const POINT& skin) {
  ReleasePxyCapture();
  StopBarTracking();
  DefaultPxyMouseMsg(FALSE, WM_LBUTTONUP, &skin);
}

void CQVSWndless::StopBarTracking() {
  const DWORD tracking = m_dwTracking;
  m_dwTracking = 0;
  if (tracking & QVS_CBHIT_THUMB) {
    MarkScrollBarChanged((tracking & QVS_CBHIT_VERTICAL) == 0);
  } else if (tracking != 0) {
    QvsStopCtrlBarRepeat(this);
  }
}

int CQVSWndless::OnPxyTimer(UINT offset) {
  const int repeat = QvsCtrlBarRepeatTimer(this, offset, m_dwTracking);
  if (repeat < 0) return CQVSWin32Pxy::OnPxyTimer(offset);
  if (repeat > 0) Scroll(QvsCtrlBarOfHit(m_dwTracking), static_cast<int>(m_dwTracking >> 16), 0);
  return 1;
}

BOOL CQVSWndless::OnOtherMouseMessage(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT* /*result*/) {
  POINT window{}, skin{};
  if (message == WM_MOUSEWHEEL) {
    // The wheel's point is on the screen.
    skin = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToSkin(&skin.x, &skin.y);
  } else {
    MessagePoints(lParam, &window, &skin);
  }
  switch (message) {
    case WM_RBUTTONDOWN: OnPxyRButtonDown(skin.x, skin.y); break;
    case WM_RBUTTONUP: OnPxyRButtonUp(skin.x, skin.y); break;
    case WM_RBUTTONDBLCLK: OnPxyRButtonDblClk(skin.x, skin.y); break;
    case WM_MOUSEHOVER: OnPxyMouseHover(); break;
    case WM_MOUSELEAVE: OnPxyMouseLeave(); break;
    default: DefaultPxyMouseMsg(FALSE, message, &skin); break;
  }
  return TRUE;
}

BOOL CQVSWndless::OnMouseHoverMessage(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT* /*result*/) {
  UpdateNcMouseState(message, lParam, nullptr);
  return FALSE;
}
