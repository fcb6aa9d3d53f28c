// The window panel's life, its subclassing of the window and QVSWndProc, the
// window procedure of every window with a panel.
#include "skin/window/wnd_panel.h"

#include <unordered_map>
#include <vector>

#include "platform/com/automation.h"
#include "platform/ui/window.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"
#include "skin/window/wndless.h"

namespace {

// The command-UI idle message of the host's frame windows.
constexpr UINT kIdleUpdateCmdUI = 0x363;

constexpr UINT kFrameChanged = SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;

// Windows we unsubclassed while another module's procedure sat above ours:
// that procedure still calls QVSWndProc, which passes the message on to the
// procedure saved here until the window goes.
std::unordered_map<HWND, WNDPROC>& PassThroughProcs() {
  static std::unordered_map<HWND, WNDPROC> procs;
  return procs;
}

WNDPROC FindPassThrough(HWND hwnd) {
  auto it = PassThroughProcs().find(hwnd);
  return it == PassThroughProcs().end() ? nullptr : it->second;
}

LRESULT PassThrough(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC saved = FindPassThrough(hwnd);
  if (saved == nullptr) return -1;  // a window whose panel is gone
  if (message == WM_NCDESTROY) PassThroughProcs().erase(hwnd);
  return CallWindowProcW(saved, hwnd, message, wParam, lParam);
}

}  // namespace

UINT QvsWndlessTimerBase(UINT ordinal) { return QVS_TIMER_BASE + (ordinal << 16); }

LRESULT CALLBACK QVSWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Keys go first to the window that has the engine's focus.
  if (message >= WM_KEYFIRST && message <= WM_UNICHAR) {
    HWND focusWnd = g_qvsWndMang.GetFocusWnd();
    if (CQVSWndPanel* focus = focusWnd ? g_qvsWndMang.FindWndPanel(focusWnd) : nullptr) {
      if (focus->GetHwnd() == focusWnd) {
        const WNDPROC saved = focus->GetSuperProc();
        LRESULT result = 0;
        if (focus->ProcessMessage(message, wParam, lParam, &result)) return result;
        return CQVSWndPanel::CallSavedProc(focusWnd, saved, message, wParam, lParam);
      }
    }
  }
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(hwnd);
  if (panel == nullptr || panel->GetHwnd() != hwnd) return PassThrough(hwnd, message, wParam, lParam);

  if (message == WM_NCDESTROY) {
    CQVMlog::Write(g_pQVMlog, L'I', panel, L"CQVSWndPanel::QVSWndProc", __LINE__,
                   L"RCV WM_NCDESTROY:hwnd=%p\n", hwnd);
    WNDPROC saved = panel->GetSuperProc();
    g_qvsWndMang.DeleteWndPanel(hwnd);
    // Our procedure may still sit below another module's (see UninstallWndProc).
    if (FindPassThrough(hwnd)) return PassThrough(hwnd, message, wParam, lParam);
    return saved ? CallWindowProcW(saved, hwnd, message, wParam, lParam) : 0;
  }
  if (message == kIdleUpdateCmdUI) {
    panel->UpdateCmdUI(static_cast<BOOL>(wParam));
    // A host's update handler may have destroyed or unskinned the window.
    panel = g_qvsWndMang.FindWndPanel(hwnd);
    if (panel == nullptr || panel->GetHwnd() != hwnd) return PassThrough(hwnd, message, wParam, lParam);
  }
  return panel->CallWndProc(message, wParam, lParam);
}

CQVSWndPanel::CQVSWndPanel(HWND hwnd, CQVSSet* set) : m_pSet(set), m_hCreatedFor(hwnd) {
  m_pDispWindow = CQVSScriptHooks::Get().MakeWindowObject(this, hwnd);
}

CQVSWndPanel::~CQVSWndPanel() { OnDelete(); }

void CQVSWndPanel::OnDelete() {
  // The manager runs it before deleting; the destructor then finds it done.
  if (m_bDeleted) return;
  m_bDeleted = TRUE;
  DeleteAllWndless();
  UnskinWindow(TRUE);
  DestroyTooltipWnd();
  // Scripts may still hold it; the engine frees script objects at stop.
  m_pDispWindow.reset();
  SetExternal(nullptr, FALSE);
  g_qvsWndMang.ForgetFocusWnd(m_hCreatedFor);
}

int CQVSWndPanel::SetExternal(IDispatch* external, BOOL addRef) {
  m_pExternal = external;
  // The new reference is taken before the old one goes.
  m_heldExternal = addRef ? QvRefPtr<IDispatch>(external) : QvRefPtr<IDispatch>();
  return QVS_OK;
}

// Skinned child windows first (each through its own panel), then the
// window's control, then its visible windowless controls. The host's
// handlers run inside the pass and may destroy or unskin windows: children
// are listed before any is asked and looked up again by handle, and the pass
// stops once this window no longer has this panel.
int CQVSWndPanel::UpdateCmdUI(BOOL disableIfNoHandler) {
  HWND hwnd = m_hWnd;
  if (hwnd != nullptr) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
      children.push_back(child);
    for (HWND child : children)
      if (IsWindow(child) && IsWindowVisible(child)) g_qvsWndMang.UpdatePanelCmdUI(child, disableIfNoHandler);
    if (!StillServes(hwnd, this)) return 0;
  }
  if (m_pCtrl != nullptr) m_pCtrl->UpdateCmdUI(disableIfNoHandler);
  if (hwnd != nullptr && !StillServes(hwnd, this)) return 0;
  // Windowless controls are listed by registry id: a handler may delete one.
  std::vector<UINT> controls;
  for (CQVListNode* node = m_wndless.GetHead(); node != nullptr; node = node->GetNext())
    controls.push_back(CQVSWndless::FromNode(node)->GetPxyId());
  for (UINT id : controls) {
    if (hwnd != nullptr && !StillServes(hwnd, this)) return 0;
    CQVSWndPxy* control = QvsFindLivePxy(id);
    if (control != nullptr && control->IsPxyVisible()) control->UpdateCmdUI(disableIfNoHandler);
  }
  return 0;
}

bool CQVSWndPanel::StillServes(HWND hwnd, const CQVSWndPanel* panel) {
  // Compares addresses only: a panel freed by a handler is never read.
  return IsWindow(hwnd) && g_qvsWndMang.FindWndPanel(hwnd) == panel;
}

BOOL CQVSWndPanel::InstallWndProc(HWND hwnd) {
  if (m_pSuperProc != nullptr || hwnd == nullptr || GetPropW(hwnd, QVS_PROP_WNDLESSLIST) != nullptr)
    return FALSE;
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kFrameChanged);
  auto it = PassThroughProcs().find(hwnd);
  if (it != PassThroughProcs().end()) {
    // Our procedure is still in the window's chain below another module's:
    // take its saved procedure back instead of subclassing a second time.
    m_pSuperProc = it->second;
    PassThroughProcs().erase(it);
  } else {
    m_pSuperProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QVSWndProc));
  }
  SetPropW(hwnd, QVS_PROP_WNDLESSLIST, reinterpret_cast<HANDLE>(this));
  m_hWnd = hwnd;
  CreateTooltipWnd();
  return TRUE;
}

BOOL CQVSWndPanel::UninstallWndProc() {
  if (m_hWnd == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::UninstallWndProc", __LINE__,
                   L"m_hwnd is invalid\n");
    if (m_pSuperProc != nullptr)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::UninstallWndProc", __LINE__,
                     L"m_pSuperProc still alive\n");
    return FALSE;
  }
  if (m_pSuperProc != nullptr) {
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, kFrameChanged);
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
    if (current == &QVSWndProc) {
      SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pSuperProc));
    } else {
      // Another module subclassed the window after us and calls our
      // procedure: putting ours back would cut it off, so it stays and ours
      // passes everything to the procedure we had saved.
      wchar_t className[256] = {};
      GetClassNameW(m_hWnd, className, 256);
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::UninstallWndProc", __LINE__,
                     L"proc was repace by other module:hwnd=%08x,class=%s\n",
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(m_hWnd)), className);
      PassThroughProcs()[m_hWnd] = m_pSuperProc;
    }
    m_pSuperProc = nullptr;
  }
  RemovePropW(m_hWnd, QVS_PROP_WNDLESSLIST);
  m_hWnd = nullptr;
  return TRUE;
}

LRESULT CQVSWndPanel::CallWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = m_hWnd;
  const WNDPROC saved = m_pSuperProc;
  LRESULT result = 0;
  if (ProcessMessage(message, wParam, lParam, &result)) return result;
  return CallSavedProc(hwnd, saved, message, wParam, lParam);
}

LRESULT CQVSWndPanel::CallSavedProc(HWND hwnd, WNDPROC saved, UINT message, WPARAM wParam, LPARAM lParam) {
  // The handling may have destroyed the window and the panel with it, or
  // unskinned the window: only what was read before it is used.
  if (!IsWindow(hwnd)) return 0;
  if (saved != nullptr) return CallWindowProcW(saved, hwnd, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

int CQVSWndPanel::GetCtrlType() { return m_nCtrlType; }

BOOL CQVSWndPanel::OwnsProxy(CQVSWndPxy* proxy) {
  if (proxy == nullptr) return FALSE;
  if (proxy == m_pCtrl) return TRUE;
  // Pointer comparisons only: the proxy may be gone.
  struct Walk {
    static BOOL In(CQVList2& list, CQVSWndPxy* proxy) {
      for (CQVListNode* node = list.GetHead(); node != nullptr; node = node->GetNext()) {
        CQVSWndless* control = CQVSWndless::FromNode(node);
        if (static_cast<CQVSWndPxy*>(control) == proxy || In(control->GetChildren(), proxy)) return TRUE;
      }
      return FALSE;
    }
  };
  return Walk::In(m_wndless, proxy);
}

void CQVSWndPanel::ForgetProxy(CQVSWndPxy* proxy) {
  if (proxy == nullptr) return;
  if (m_pHover == proxy) m_pHover = nullptr;
  if (m_pCapture == proxy) m_pCapture = nullptr;
  if (m_pFocus == proxy) m_pFocus = nullptr;
  g_qvsWndMang.ForgetFocusCtrl(proxy);
}
