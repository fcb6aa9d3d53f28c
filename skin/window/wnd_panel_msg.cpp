// The panel's message routing: proxy actions, script calls, focus, capture,
// hover and tracking, and the mouse routed to the control under it.
#include "platform/ui/controls/commctrl.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/instances/image_frame_relay.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"
#include "skin/window/wndless.h"

namespace {

// Client-area mouse messages only: 0x200 (WM_MOUSEMOVE) to 0x209, and the X button messages 0x20B
// to 0x20D. 0x20E, the sideways wheel, fails both ranges and ends at the window's own control.
bool IsRoutedMouse(UINT message) {
  // 0x20A, the wheel, goes where the cursor is, not to the hit control.
  return (message >= 0x200 && message <= 0x209) || (message >= 0x20B && message <= 0x20D);
}

BOOL Route(CQVSWndPxy* proxy, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return proxy != nullptr && proxy->ProcessMessage(message, wParam, lParam, result);
}

}  // namespace

// Returns TRUE when the message was dealt with, its answer in *result. A case that breaks out of
// the switch still reaches m_pCtrl in the last line; a case that returns keeps the message from
// it.
BOOL CQVSWndPanel::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT ignored = 0;
  if (result == nullptr) result = &ignored;
  *result = 0;
  if (m_hTooltip != nullptr) {
    MSG relayed{m_hWnd, message, wParam, lParam, 0, POINT{0, 0}};
    SendMessageW(m_hTooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  // The test against 0 keeps WM_NULL from matching an id that is itself 0.
  if (message != 0 && (message == QVS_MSG_PXYACT || message == QVS_MSG_PXYSYNCACT)) {
    // Only for this panel's own proxies; a proxy gone since the post finds nothing.
    CQVSWndPxy* proxy = QvsFindLivePxy(static_cast<UINT>(wParam));
    if (proxy != nullptr && OwnsProxy(proxy))
      return QvsHandlePxyMessage(m_hWnd, message, wParam, lParam, result);
    // PostSyncRequest queued one record for this message (lParam 0). It is dropped here, or the
    // next message would take the wrong record.
    if (proxy != nullptr && message == QVS_MSG_PXYSYNCACT && lParam == 0) proxy->TakePostedRecord();
    return TRUE;
  }
  if (message != 0 && message == QvsImageFrameMessage()) {
    QvsDeliverImageFrame(wParam, lParam);
    return TRUE;
  }
  if (message != 0 && message == QVS_MSG_EXECSCRIPT) {
    // The object is named by id: one freed since the post is not run.
    CQVSScriptHooks::Get().ExecuteMethod(static_cast<UINT>(wParam),
                                         reinterpret_cast<CQVSDispMethod*>(lParam));
  } else if (message >= WM_KEYFIRST && message <= WM_UNICHAR) {
    // The focused control's answer is final: on FALSE the key is not offered to m_pCtrl.
    if (m_pFocus != nullptr) return Route(m_pFocus, message, wParam, lParam, result);
  } else if (IsRoutedMouse(message)) {
    return ProcessMouseMessage(message, wParam, lParam, result);
  } else {
    switch (message) {
      case WM_SIZE:
        ResetMemoryDC();
        CheckMemoryDC();
        break;
      case WM_KILLFOCUS:
        if (CQVSWndPxy* hover = m_pHover) {
          // Cleared before the call, so a message handled inside it cannot find the old hover. The
          // answer goes to r, leaving *result to m_pCtrl, which gets WM_KILLFOCUS next.
          m_pHover = nullptr;
          LRESULT r = 0;
          hover->ProcessMessage(WM_MOUSELEAVE, 0, 0, &r);
        }
        break;
      case WM_CANCELMODE:
        if (m_pCapture != nullptr && (m_pCapture->GetFlags() & QVS_PXYF_DRAGGING)) m_pCapture->CancelDrag();
        break;
      case WM_SETCURSOR:
        if (m_pHover != nullptr) return Route(m_pHover, message, wParam, lParam, result);
        break;
      case WM_GETDLGCODE:
        if (m_pFocus != nullptr) {
          UINT code = 0;
          if (m_pFocus->OnPxyGetDlgCode(&code)) {
            *result = code;
            return TRUE;
          }
        }
        break;
      case WM_NCMOUSEMOVE:
        // One flag serves both client and non-client tracking. Tracking ends with the leave
        // message, so both leave cases clear the flag and the next move asks again.
        if (!m_bTracking) {
          TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, m_hWnd, HOVER_DEFAULT};
          if (TrackMouseEvent(&track)) m_bTracking = TRUE;
        }
        break;
      case WM_TIMER:
        for (CQVListNode* node = m_wndless.GetHead(); node != nullptr; node = node->GetNext())
          if (CQVSWndless::FromNode(node)->ProcessMessage(message, wParam, lParam, result)) return TRUE;
        break;
      case WM_MOUSEWHEEL:
      case WM_MOUSEHOVER: {
        // The target is the capture, else the control under the cursor, else the hover. The cursor
        // is asked for because lParam holds screen coordinates for the wheel but client ones for
        // WM_MOUSEHOVER.
        CQVSWndPxy* target = m_pCapture;
        if (target == nullptr) {
          POINT cursor{};
          GetCursorPos(&cursor);
          target = g_qvsWndMang.CtrlFromScreenPoint(cursor.x, cursor.y);
        }
        if (target == nullptr) target = m_pHover;
        if (target != nullptr) return Route(target, message, wParam, lParam, result);
        break;
      }
      case WM_CAPTURECHANGED:
        // The system has taken the mouse, so the count is dropped whole, not by one. When
        // ReleaseCapture caused the message, m_pCapture is already null and m_pCtrl gets it.
        if (CQVSWndPxy* capture = m_pCapture) {
          capture->CaptureCount() = 0;
          capture->SetFlags(0, QVS_PXYF_CAPTURE);
          m_pCapture = nullptr;
          if (capture->GetFlags() & QVS_PXYF_DRAGGING) capture->CancelDrag();
          return Route(capture, message, wParam, lParam, result);
        }
        break;
      case WM_NCMOUSELEAVE: m_bTracking = FALSE; break;
      case WM_MOUSELEAVE:
        m_bTracking = FALSE;
        if (CQVSWndPxy* hover = m_pHover) {
          m_pHover = nullptr;
          return Route(hover, message, wParam, lParam, result);
        }
        break;
      default: break;
    }
  }
  return Route(m_pCtrl, message, wParam, lParam, result);
}

BOOL CQVSWndPanel::ProcessMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Through short to keep the sign: with capture the mouse may be left of the window, where 0xFFFB
  // means -5, not 65531.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  if (message == WM_MOUSEMOVE && !m_bTracking) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    if (TrackMouseEvent(&track)) m_bTracking = TRUE;
  }
  if (CQVSWndPxy* capture = m_pCapture) {
    // Taken now, because after the drag calls the pointer may be dead and only the id can be
    // looked up.
    const UINT id = capture->GetPxyId();
    if (message == WM_MOUSEMOVE && (capture->GetFlags() & QVS_PXYF_DRAGGING)) capture->DragMove(x, y);
    if (message == WM_LBUTTONUP) capture->EndDraging(x, y);
    // A host told of the drag may have destroyed the control, and the window
    // with this panel: only a control still alive hears the message.
    if (QvsFindLivePxy(id) != capture) return TRUE;
    return Route(capture, message, wParam, lParam, result);
  }
  CQVSWndPxy* target = nullptr;
  if (m_wndless.GetCount() > 0) {  // the conversion asks the window layer twice
    POINT point{x, y};
    ClientToWindowPoint(&point);
    target = HitTestWndless(point.x, point.y);
  }
  if (target == nullptr) target = m_pCtrl;
  // Leave and enter are told on a move only: the old control gets WM_MOUSELEAVE before the new one
  // gets WM_MOUSEHOVER.
  if (message == WM_MOUSEMOVE && target != m_pHover) {
    if (CQVSWndPxy* old = m_pHover) {
      LRESULT r = 0;
      m_pHover = nullptr;
      old->ProcessMessage(WM_MOUSELEAVE, 0, 0, &r);
    }
    if (target != nullptr) {
      LRESULT r = 0;
      target->ProcessMessage(WM_MOUSEHOVER, wParam, lParam, &r);
    }
  }
  m_pHover = target;
  if (target == nullptr) return FALSE;
  // Kept in a local, as m_hWnd cannot be read once the handler has deleted this panel.
  const HWND hwnd = m_hWnd;
  const BOOL handled = target->ProcessMessage(message, wParam, lParam, result);
  // The handler may have deleted the control, or the window and this panel
  // with it: both are looked up again before either is used.
  if (message == WM_LBUTTONDOWN && g_qvsWndMang.FindWndPanel(hwnd) == this && OwnsProxy(target) &&
      target->IsWindowless() && target->IsFocusable())
    g_qvsWndMang.SetFocusCtrl(hwnd, target);
  return handled;
}

// From client to window coordinates, the ones HitTestWndless takes. With the client area starting
// 8 right of and 30 below the window's corner, (10, 10) becomes (18, 40).
void CQVSWndPanel::ClientToWindowPoint(POINT* point) const {
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  ClientToScreen(m_hWnd, point);
  point->x -= window.left;
  point->y -= window.top;
}

// Neither the capture count nor QVS_PXYF_CAPTURE is set here, though ReleaseCapture counts down
// the one and clears the other.
void CQVSWndPanel::SetCaptureCtrl(CQVSWndPxy* proxy) {
  m_pCapture = proxy;
  if (m_hWnd != nullptr && GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
}

void CQVSWndPanel::ReleaseCapture(CQVSWndPxy* proxy) {
  if (proxy == nullptr) return;
  if (proxy != m_pCapture) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::ReleaseCapture", __LINE__,
                   L"invalid current capture pxy\n");
    proxy->CaptureCount() = 0;
    proxy->SetFlags(0, QVS_PXYF_CAPTURE);
    return;
  }
  // Captures nest: from 2 the first release leaves 1 and returns, the second reaches 0 and frees
  // the mouse. From 0 it reaches -1, which is logged and put back to 0.
  int& count = proxy->CaptureCount();
  if (--count > 0) return;
  // Forgotten first: the system's release sends WM_CAPTURECHANGED.
  m_pCapture = nullptr;
  ::ReleaseCapture();
  if (count < 0) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::ReleaseCapture", __LINE__,
                   L"invalid capture count=%d\n", count);
    count = 0;
  }
  proxy->SetFlags(0, QVS_PXYF_CAPTURE);
}
