// The window manager's engine focus, hit testing from a screen point and the
// two thread hooks.
#include "platform/ui/hooks.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"
#include "skin/window/wndless.h"

namespace {

// A control losing the focus first stops any drag it is running.
void KillFocusOf(CQVSWndPxy* control, HWND newWindow, CQVSWndPxy* newControl) {
  // A panel may have no focus control, so callers pass its answer straight in.
  if (control == nullptr) return;
  if (control->GetFlags() & (QVS_PXYF_DRAGTIMER | QVS_PXYF_DRAGGING)) control->CancelDrag();
  control->OnPxyKillFocus(newWindow, newControl);
}

}  // namespace

// Moves the focus in a fixed order: the old control is told, the real window focus moves if
// needed, the new control is recorded and then told. Returns the window recorded before the call,
// also when nothing changes.
HWND CQVSWndMang::SetFocusCtrl(HWND hwnd, CQVSWndPxy* control) {
  const HWND previous = m_hFocusWnd;
  if (hwnd == m_hFocusWnd && control == m_pFocusCtrl) return previous;
  CQVSWndPxy* previousCtrl = m_pFocusCtrl;
  // Within one window only the control changes, so the system focus is left alone.
  if (hwnd == m_hFocusWnd) {
    if (CQVSWndPanel* panel = FindWndPanel(hwnd)) KillFocusOf(panel->GetFocusCtrl(), hwnd, control);
  } else {
    if (CQVSWndPanel* old = FindWndPanel(m_hFocusWnd)) KillFocusOf(old->GetFocusCtrl(), hwnd, control);
    // The old window's WM_KILLFOCUS and the new one's WM_SETFOCUS come back
    // here; the controls were and are told by this call, once.
    m_bMovingFocus = true;
    SetFocus(hwnd);
    m_bMovingFocus = false;
    // Read back rather than assumed, because SetFocus can fail or a handler can move the focus
    // elsewhere.
    m_hFocusWnd = GetFocus();
  }
  if (CQVSWndPanel* panel = FindWndPanel(hwnd)) {
    panel->SetFocusCtrl(control);
    // Recorded first: a control may pass the focus on while it is told.
    m_pFocusCtrl = control;
    if (control != nullptr) control->OnPxySetFocus(previous, previousCtrl);
  }
  return previous;
}

// The counterpart of SetFocusCtrl for a focus change the system has already made: it updates the
// records and tells the controls but does not call SetFocus. Calls arriving while SetFocusCtrl
// moves the focus are ignored, or the controls would be told twice.
void CQVSWndMang::OnWndSetFocus(HWND hwnd, CQVSWndPxy* control, HWND) {
  if (m_bMovingFocus || (hwnd == m_hFocusWnd && control == m_pFocusCtrl)) return;
  const HWND previous = m_hFocusWnd;
  CQVSWndPxy* previousCtrl = m_pFocusCtrl;
  if (hwnd == m_hFocusWnd) {
    if (CQVSWndPanel* panel = FindWndPanel(hwnd)) KillFocusOf(panel->GetFocusCtrl(), hwnd, control);
  } else {
    if (CQVSWndPanel* old = FindWndPanel(m_hFocusWnd)) KillFocusOf(old->GetFocusCtrl(), hwnd, control);
    m_hFocusWnd = hwnd;
  }
  if (CQVSWndPanel* panel = FindWndPanel(hwnd)) {
    panel->SetFocusCtrl(control);
    // Recorded first: a control may pass the focus on while it is told.
    m_pFocusCtrl = control;
    if (control != nullptr) control->OnPxySetFocus(previous, previousCtrl);
  }
}

// Only the recorded focus window counts; a late notice from another window must not wipe the
// current record.
void CQVSWndMang::OnWndKillFocus(HWND hwnd, HWND newWindow) {
  if (m_bMovingFocus || hwnd == nullptr || hwnd != m_hFocusWnd) return;
  if (CQVSWndPanel* panel = FindWndPanel(hwnd))
    KillFocusOf(panel->GetFocusCtrl(), newWindow, FindPxy(newWindow));
  // Cleared after the control was told, so the next OnWndSetFocus reports no previous window or
  // control.
  m_hFocusWnd = nullptr;
  m_pFocusCtrl = nullptr;
}

CQVSWndPxy* CQVSWndMang::CtrlFromScreenPoint(int x, int y) {
  const HWND hwnd = WindowFromPoint(POINT{x, y});
  CQVSWndPanel* panel = FindWndPanel(hwnd);
  if (panel == nullptr) return nullptr;
  RECT window{};
  GetWindowRect(hwnd, &window);
  // Hit testing works from the window's outer corner, frame included, not from the client area.
  // With the window at 100,50 the screen point 130,70 is tested as 30,20.
  if (CQVSWndless* hit = panel->HitTestWndless(x - window.left, y - window.top)) return hit;
  // No windowless control was hit, so the answer is the panel's own control object.
  return panel->GetCtrlObject();
}

// Runs after a window procedure has handled a message. A new child without a proxy is skinned here
// if its parent's proxy is a CQVSWndData with QVS_PXYF_AUTOSKIN set, the flag CreateCtrlWindow
// clears for its own children.
LRESULT CALLBACK CQVSWndMang::QVSCallWndRetHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    CQVSWndMang& manager = Get();
    if (call->message == WM_CREATE && manager.FindPxy(call->hwnd) == nullptr &&
        (GetWindowLongW(call->hwnd, GWL_STYLE) & WS_CHILD) != 0) {
      auto* parent = dynamic_cast<CQVSWndData*>(manager.FindPxy(GetParent(call->hwnd)));
      if (parent != nullptr && (parent->GetFlags() & QVS_PXYF_AUTOSKIN) != 0) {
        CQVSWndData::SkinChildWindow(call->hwnd, reinterpret_cast<LPARAM>(parent));
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Marks a skinned window when its caption is pressed and, at the next WM_LBUTTONUP for it, posts
// the WM_NCLBUTTONUP that belongs to that press.
LRESULT CALLBACK CQVSWndMang::QVSGetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg->message == WM_NCLBUTTONDOWN && msg->wParam == HTCAPTION &&
        GetPropW(msg->hwnd, QVS_PROP_SKINED) == reinterpret_cast<HANDLE>(1)) {
      SetPropW(msg->hwnd, QVS_PROP_NCLBTNDOWN, reinterpret_cast<HANDLE>(1));
    } else if (msg->message == WM_LBUTTONUP &&
               GetPropW(msg->hwnd, QVS_PROP_NCLBTNDOWN) == reinterpret_cast<HANDLE>(1)) {
      // Removed at once, so one caption press yields one posted message.
      RemovePropW(msg->hwnd, QVS_PROP_NCLBTNDOWN);
      // The casts keep the sign: above the client area y is negative, and 0xFFFB must become -5,
      // not 65531. WM_NCLBUTTONUP carries screen coordinates, hence the conversion that follows.
      POINT pt{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
      ClientToScreen(msg->hwnd, &pt);
      PostMessageW(msg->hwnd, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
