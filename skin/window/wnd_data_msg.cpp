// The window data's message dispatch and its client-side handlers: focus,
// mouse, wheel, keys, scrolling, style, position, show, size, text, font,
// timer, cursor, capture and system commands. Each handler says whether the
// message is handled; what is not handled reaches the previous procedure.
#include "platform/ui/window.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"

namespace {

// The engine's private messages 0xBD32..0xBD38: never offered to OnOtherMessage.
constexpr UINT kPrivateFirst = 0xBD32;
constexpr UINT kPrivateLast = 0xBD38;
// Sent while the frame of a captioned window is redrawn.
constexpr UINT kFrameRedrawMessage = 0xAE;
// The client mouse messages the proxy's default mouse handling takes.
constexpr UINT kClientMouseFirst = 0x200;
constexpr UINT kClientMouseLast = 0x20D;

// The client point of a mouse message in the proxy's skin coordinates.
POINT SkinPointOf(CQVSWndPxy& proxy, LPARAM lParam) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  proxy.ClientToSkin(&point.x, &point.y);
  return point;
}

}  // namespace

BOOL CQVSWndData::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT scratch = 0;
  if (!result) result = &scratch;
  *result = 0;
  switch (message) {
    case WM_CREATE: *result = OnPxyCreate(reinterpret_cast<void*>(lParam)); return TRUE;
    case WM_DESTROY: OnPxyDestroy(); return FALSE;
    case WM_SIZE: return OnSize(wParam, lParam, result);
    case WM_SETFOCUS: return OnSetFocus(wParam, lParam, result);
    case WM_KILLFOCUS: return OnKillFocus(wParam, lParam, result);
    case WM_ENABLE: RequestFullRedraw(); return FALSE;
    case WM_SETTEXT: return OnSetText(wParam, lParam, result);
    case WM_PAINT: return OnPaint(wParam, lParam, result);
    case WM_ERASEBKGND:
      if (!OnEraseBkgnd(wParam, lParam, result)) return FALSE;
      *result = 1;
      return TRUE;
    case WM_SHOWWINDOW: return OnShowWindow(wParam, lParam, result);
    case WM_SETCURSOR: return OnSetCursor(wParam, lParam, result);
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlType == ODT_MENU) {
        DrawMenuBarItem(item);
        *result = 1;
        SetDialogResult(1);
      }
      // The host's procedure still sees it (its own owner-drawn items).
      return FALSE;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item && item->CtlType == ODT_MENU) return OnMeasureMenuItem(item, result);
      return FALSE;
    }
    case WM_SETFONT: return OnSetFont(wParam, lParam, result);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(wParam, lParam, result);
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(wParam, lParam, result);
    case WM_NOTIFY: return OnPxyNotify(wParam, reinterpret_cast<NMHDR*>(lParam), result);
    case WM_STYLECHANGED: return OnStyleChanged(wParam, lParam, result);
    case WM_NCCALCSIZE: return OnNcCalcSize(wParam, lParam, result);
    case WM_NCHITTEST: return OnNcHitTest(wParam, lParam, result);
    case WM_NCPAINT: return OnNcPaint(wParam, lParam, result);
    case WM_NCACTIVATE: return OnNcActivate(wParam, lParam, result);
    case WM_GETDLGCODE: {
      UINT code = 0;
      if (!OnPxyGetDlgCode(&code)) return FALSE;
      *result = code;
      return TRUE;
    }
    case WM_NCMOUSEMOVE: return OnNcMouseMove(wParam, lParam, result);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(wParam, lParam, result);
    case WM_NCLBUTTONUP: return OnNcLButtonUp(wParam, lParam, result);
    case WM_NCLBUTTONDBLCLK:
      // Only skinned scroll bars answer it: a second press on a bar.
      if (m_nScrollBarMode != 2 || (wParam != HTHSCROLL && wParam != HTVSCROLL)) return FALSE;
      ScrollBarNcLButtonDown(m_hWnd, static_cast<UINT>(wParam),
                             POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, result);
      *result = 0;
      return TRUE;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
      if (wParam == HTHSCROLL || wParam == HTVSCROLL) return FALSE;
      return OnNcMouseEvent(message, wParam, lParam, result);
    case WM_NCMOUSEHOVER:
    case WM_NCMOUSELEAVE: return OnNcMouseEvent(message, wParam, lParam, result);
    case kFrameRedrawMessage:
      if (!(m_dwStyle & WS_CAPTION)) break;
      *result = CallOldWndProc(message, wParam, lParam);
      RedrawFrame(0, 1);
      return TRUE;
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam, result);
    case WM_COMMAND: {
      const int answer = OnPxyCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      if (!answer) return FALSE;
      *result = answer;
      return TRUE;
    }
    case WM_SYSCOMMAND: return OnSysCommand(wParam, lParam, result);
    case WM_TIMER: return OnTimer(wParam, lParam, result);
    case WM_HSCROLL: return OnHScroll(wParam, lParam, result);
    case WM_VSCROLL: return OnVScroll(wParam, lParam, result);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return OnCtlColorMsg(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result);
    case WM_MOUSEMOVE: return OnMouseMove(wParam, lParam, result);
    case WM_LBUTTONDOWN: return OnLButtonDown(wParam, lParam, result);
    case WM_LBUTTONUP: return OnLButtonUp(wParam, lParam, result);
    case WM_LBUTTONDBLCLK: return OnLButtonDblClk(wParam, lParam, result);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: {
      const POINT point = SkinPointOf(*this, lParam);
      if (message == WM_RBUTTONDOWN)
        OnPxyRButtonDown(point.x, point.y);
      else if (message == WM_RBUTTONUP)
        OnPxyRButtonUp(point.x, point.y);
      else
        OnPxyRButtonDblClk(point.x, point.y);
      return FALSE;
    }
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return OnMButton(message, wParam, lParam, result);
    case WM_MOUSEWHEEL: return OnMouseWheel(wParam, lParam, result);
    case WM_CAPTURECHANGED: return OnCaptureChanged(wParam, lParam, result);
    case WM_MOUSELEAVE: return OnMouseLeave(wParam, lParam, result);
    default:
      if (message >= kPrivateFirst && message <= kPrivateLast) return FALSE;
      break;
  }
  return OnOtherMessage(message, wParam, lParam, result);
}

BOOL CQVSWndData::GetCtlColorMessage(UINT* message) {
  UINT answer = 0;
  switch (GetCtrlType()) {
    case QVS_TYPE_BUTTON: answer = WM_CTLCOLORBTN; break;
    case QVS_TYPE_DIALOG: answer = WM_CTLCOLORDLG; break;
    case QVS_TYPE_EDIT:
      answer = (IsWindowEnabled(m_hWnd) && !(m_dwStyle & ES_READONLY)) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
      break;
    case QVS_TYPE_STATIC: answer = WM_CTLCOLORSTATIC; break;
    case QVS_TYPE_RICHEDIT: answer = WM_CTLCOLOREDIT; break;
    case QVS_TYPE_SCROLLBAR: answer = WM_CTLCOLORSCROLLBAR; break;
    default: break;
  }
  if (message) *message = answer;
  return answer != 0;
}

BOOL CQVSWndData::OnSetFocus(WPARAM wParam, LPARAM, LRESULT* result) {
  g_qvsWndMang.OnWndSetFocus(m_hWnd, this, reinterpret_cast<HWND>(wParam));
  if (!IsChildWindow()) return FALSE;
  *result = CallOldWndProcQuiet(WM_SETFOCUS, wParam, 0);
  return TRUE;
}

BOOL CQVSWndData::OnKillFocus(WPARAM wParam, LPARAM, LRESULT* result) {
  g_qvsWndMang.OnWndKillFocus(m_hWnd, reinterpret_cast<HWND>(wParam));
  if (!IsChildWindow()) return FALSE;
  *result = CallOldWndProcQuiet(WM_KILLFOCUS, wParam, 0);
  return TRUE;
}

LRESULT CQVSWndData::CallOldWndProcQuiet(UINT message, WPARAM wParam, LPARAM lParam) {
  // The previous procedure may repaint its focus look; the skin repaints all of it.
  const BOOL visible = IsWindowVisible(m_hWnd);
  if (visible) SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
  const LRESULT answer = CallOldWndProc(message, wParam, lParam);
  if (visible) SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
  RequestFullRedraw();
  InvalidateRect(m_hWnd, nullptr, TRUE);
  return answer;
}

BOOL CQVSWndData::OnLButtonDown(WPARAM, LPARAM lParam, LRESULT*) {
  const POINT point = SkinPointOf(*this, lParam);
  OnPxyLButtonDown(point.x, point.y);
  return FALSE;
}

BOOL CQVSWndData::OnLButtonDblClk(WPARAM, LPARAM lParam, LRESULT*) {
  const POINT point = SkinPointOf(*this, lParam);
  OnPxyLButtonDblClk(point.x, point.y);
  return FALSE;
}

BOOL CQVSWndData::OnLButtonUp(WPARAM, LPARAM lParam, LRESULT* result) {
  // The release of a bar press is the bar's: the control must not take it
  // for the end of a click of its own (a combo list would pick the item
  // under it).
  const HWND hwnd = m_hWnd;
  const BOOL barPress = m_nScrollBarMode == 2 && ScrollBarEndTracking(hwnd, result);
  // The host may have destroyed or unskinned the window, and this object with it, on the last scroll message.
  if (barPress && !StillSkins(hwnd, this)) return TRUE;
  const POINT point = SkinPointOf(*this, lParam);
  OnPxyLButtonUp(point.x, point.y);
  return barPress;
}

BOOL CQVSWndData::OnMButton(UINT message, WPARAM, LPARAM lParam, LRESULT*) {
  if (message < kClientMouseFirst || message > kClientMouseLast) return FALSE;
  LPARAM clientPoint = lParam;
  if (message == WM_MOUSEWHEEL) {
    // The wheel's point is on the screen.
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(m_hWnd, &screen);
    clientPoint = MAKELPARAM(screen.x, screen.y);
  }
  const POINT point = SkinPointOf(*this, clientPoint);
  DefaultPxyMouseMsg(FALSE, message, &point);
  return FALSE;
}

BOOL CQVSWndData::OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // While a bar part is pressed the captured moves are the bar's alone: the
  // control must not take them for a drag of its own (a list box would
  // follow them with its selection).
  if (m_nScrollBarMode == 2 && ScrollBarMouseMove(m_hWnd, result)) return TRUE;
  const HWND hwnd = m_hWnd;
  *result = CallOldWndProc(WM_MOUSEMOVE, wParam, lParam);
  // A control dragged by the mouse tells its host, which may destroy it.
  if (!StillSkins(hwnd, this)) return TRUE;
  const POINT point = SkinPointOf(*this, lParam);
  OnPxyMouseMove(point.x, point.y);
  return TRUE;
}

BOOL CQVSWndData::OnMouseWheel(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (m_nScrollBarMode != 2) {
    const BOOL horizontal = (LOWORD(wParam) & MK_SHIFT) != 0;
    if (horizontal ? HasHScroll() : HasVScroll()) MarkScrollBarChanged(horizontal);
  }
  return OnMButton(WM_MOUSEWHEEL, wParam, lParam, result);
}

BOOL CQVSWndData::OnMouseLeave(WPARAM, LPARAM, LRESULT*) {
  OnPxyMouseLeave();
  return FALSE;
}

BOOL CQVSWndData::OnHScroll(WPARAM, LPARAM, LRESULT*) {
  if (m_nScrollBarMode != 2 && HasHScroll()) MarkScrollBarChanged(TRUE);
  return FALSE;
}

BOOL CQVSWndData::OnVScroll(WPARAM, LPARAM, LRESULT*) {
  if (m_nScrollBarMode != 2 && HasVScroll()) MarkScrollBarChanged(FALSE);
  return FALSE;
}

BOOL CQVSWndData::OnKeyDown(WPARAM, LPARAM, LRESULT*) {
  if (m_nScrollBarMode == 2) return FALSE;
  if (HasHScroll()) MarkScrollBarChanged(TRUE);
  if (HasVScroll()) MarkScrollBarChanged(FALSE);
  return FALSE;
}

BOOL CQVSWndData::OnStyleChanged(WPARAM wParam, LPARAM lParam, LRESULT*) {
  const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
  if (!change) return FALSE;
  auto* state = m_pScrollBarState.get();
  if (state && !state->fStyleStripped) {
    // The caches follow here too: every window of a running engine has a
    // bars' state, and the rest of the window data reads its styles there.
    if (static_cast<int>(wParam) == GWL_STYLE) {
      m_dwStyle = change->styleNew;
    } else if (static_cast<int>(wParam) == GWL_EXSTYLE) {
      m_dwExStyle = change->styleNew;
      SBMarkGeometryStale(state);
      state->fLeftScrollbar = (change->styleNew & WS_EX_LEFTSCROLLBAR) != 0;
    }
    return FALSE;
  }
  if (static_cast<int>(wParam) == GWL_STYLE) {
    const DWORD toggled = m_dwStyle ^ change->styleNew;
    m_dwStyle = change->styleNew;
    if (m_nScrollBarMode != 2) {
      if ((toggled & WS_HSCROLL) && HasHScroll()) MarkScrollBarChanged(TRUE);
      if ((toggled & WS_VSCROLL) && HasVScroll()) MarkScrollBarChanged(FALSE);
    }
  } else if (static_cast<int>(wParam) == GWL_EXSTYLE) {
    m_dwExStyle = change->styleNew;
  }
  return FALSE;
}

BOOL CQVSWndData::OnWindowPosChanging(WPARAM, LPARAM, LRESULT*) {
  if (auto* state = m_pScrollBarState.get()) SBMarkGeometryStale(state);
  return FALSE;
}

BOOL CQVSWndData::OnWindowPosChanged(WPARAM, LPARAM lParam, LRESULT*) {
  if (auto* state = m_pScrollBarState.get()) SBMarkGeometryStale(state);
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
  if (!pos || !IsChildWindow() || !IsTransparent() || !IsWindowVisible(m_hWnd)) return FALSE;
  const bool moved = (pos->flags & (SWP_NOMOVE | SWP_NOZORDER)) != (SWP_NOMOVE | SWP_NOZORDER);
  if ((pos->flags & SWP_NOSIZE) && moved) RequestFullRelayout();
  return FALSE;
}

BOOL CQVSWndData::OnShowWindow(WPARAM, LPARAM, LRESULT*) {
  RequestFullRelayout(TRUE);
  return FALSE;
}

BOOL CQVSWndData::OnSize(WPARAM, LPARAM, LRESULT*) {
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  tagQVSPXYACTION record{};
  record.nCode = 1;
  record.cx = window.right - window.left;
  record.cy = window.bottom - window.top;
  RequestRelayout(&record);
  return FALSE;
}

BOOL CQVSWndData::OnSetText(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = CallOldWndProcHidden(WM_SETTEXT, wParam, lParam);
  m_dwDrawBits = QVS_DRAW_BACKGROUND | QVS_DRAW_TREE | QVS_DRAW_CONTENT;
  InvalidateRect(m_hWnd, nullptr, TRUE);
  return TRUE;
}

BOOL CQVSWndData::OnSetFont(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = CallOldWndProc(WM_SETFONT, wParam, lParam);
  if (GetCtrlType() == QVS_TYPE_EDIT) SendEditMargins();
  return TRUE;
}

BOOL CQVSWndData::OnTimer(WPARAM wParam, LPARAM, LRESULT* result) {
  if (m_nScrollBarMode == 2 && ScrollBarTimer(m_hWnd, wParam, result)) return TRUE;
  const UINT_PTR base = GetTimerBase();
  if (wParam < base) return FALSE;
  return OnPxyTimer(static_cast<UINT>(wParam - base)) != 0;
}

BOOL CQVSWndData::OnSetCursor(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const int hit = static_cast<short>(LOWORD(lParam));
  if ((m_dwStyle & WS_CAPTION) && hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
    *result = CallOldWndProc(WM_SETCURSOR, wParam, lParam);
    RedrawFrame(1, 0);
    return *result != 0;
  }
  return OnPxySetCursor();
}

BOOL CQVSWndData::OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A bar press whose capture went elsewhere never sees its release.
  const HWND hwnd = m_hWnd;
  if (m_nScrollBarMode == 2 && reinterpret_cast<HWND>(lParam) != hwnd && ScrollBarIsTracking(hwnd)) {
    ScrollBarCancelTracking(hwnd);
    // The host may have destroyed or unskinned the window on the last scroll message.
    if (!StillSkins(hwnd, this)) return FALSE;
  }
  if (!(m_dwStyle & WS_CAPTION)) return FALSE;
  *result = CallOldWndProc(WM_CAPTURECHANGED, wParam, lParam);
  RedrawFrame(0, 1);
  return TRUE;
}

BOOL CQVSWndData::OnSysCommand(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!(m_dwStyle & WS_CAPTION) || (wParam & 0xFFF0) != SC_MOVE) return FALSE;
  RedrawFrame(0, 1);
  *result = CallOldWndProc(WM_SYSCOMMAND, wParam, lParam);
  return TRUE;
}

BOOL CQVSWndData::OnOtherMessage(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnCtlColor(CQVSWndData*, UINT, HDC, HWND, LRESULT*) { return FALSE; }
