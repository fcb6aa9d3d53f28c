// The proxy's mouse side: button bits, hover and press through the instance
// tree, the click road (the command pressed and released on one element goes
// to the host), cursor, capture, focus and the proxy's timers.
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/element_instance.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_resources.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/pxy_drag_state.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"

namespace {

bool IsLeftDown(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_NCLBUTTONDOWN ||
         message == WM_NCLBUTTONDBLCLK;
}
bool IsLeftUp(UINT message) { return message == WM_LBUTTONUP || message == WM_NCLBUTTONUP; }

// The button bits a message leaves down.
DWORD NextMouseBits(DWORD bits, UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return bits | QVS_MOUSE_LEFT;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: return bits & ~QVS_MOUSE_LEFT;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: return bits | QVS_MOUSE_RIGHT;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: return bits & ~QVS_MOUSE_RIGHT;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK: return bits | QVS_MOUSE_MIDDLE;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP: return bits & ~QVS_MOUSE_MIDDLE;
    default: return bits;
  }
}

// The state bits a message passes to the hover pass besides the buttons.
DWORD PassedBits(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: return 0x1;
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE: return 0x10;
    default: return 0;
  }
}

// What the press pass remembers of a menu element: the object id of the
// definition it was made from (its private copy has none), 0 when the element
// opens no menu.
UINT MenuItemOf(CQVSDrawElementInst* instance, CQVSResCmd* command) {
  if (instance == nullptr || command == nullptr || command->m_strMenu.IsEmpty()) return 0;
  const CQVSDrawElement* source = instance->GetSourceDefinition();
  return (source != nullptr ? source : instance->GetDefinition())->GetObjId();
}

}  // namespace

HCURSOR CQVSWndPxy::SetPxyCursor(HCURSOR cursor) { return ::SetCursor(cursor); }

LRESULT CQVSWndPxy::DefaultPxyMouseMsg(BOOL /*nonClient*/, UINT message, const POINT* point) {
  if (m_pInstance == nullptr) return 0;
  // A release after a press clicks even where no command was pressed: the
  // element's click still runs (a check box item flips, "onclick" fires).
  const bool pressed = (m_dwMouseBits & QVS_MOUSE_LEFT) != 0;
  m_dwMouseBits = NextMouseBits(m_dwMouseBits, message);
  UpdateMouseState(PassedBits(message) | m_dwMouseBits, point, message);
  if (point == nullptr) return 0;

  RECT content{};
  GetContentRect(&content);
  const BOOL inNonClient = !PtInRect(&content, *point);
  const int displayMask = inNonClient ? 2 : 1;
  if (m_pPanel != nullptr) ShowElementTooltip(*point);
  if (IsLeftDown(message)) {
    m_nPressedCmd = 0;
    m_nPressedItem = 0;
    m_pPressedElement = nullptr;
    m_bPressCancelled = false;
    UINT cmd = 0;
    CQVSResCmd* command = nullptr;
    CQVSDrawElementInst* instance = nullptr;
    if (m_pInstance != nullptr &&
        m_pInstance->GetCmdAtPoint(displayMask, &cmd, &command, &instance, point->x, point->y)) {
      m_nPressedCmd = cmd;
      m_nPressedItem = MenuItemOf(instance, command);
      m_pPressedElement = instance;
    }
  } else if (IsLeftUp(message)) {
    const bool cancelled = m_bPressCancelled;
    m_bPressCancelled = false;
    if (cancelled) {
      m_nPressedCmd = 0;
      m_nPressedItem = 0;
      m_pPressedElement = nullptr;
    } else if (pressed || m_nPressedCmd != 0 || m_nPressedItem != 0) {
      ClickAt(displayMask, *point);
    }
  }
  return MAKELRESULT(0, inNonClient ? 1 : 0);
}

BOOL CQVSWndPxy::ClickNotifies() {
  const CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl == nullptr || !ctrl->m_bDisableCommandNotify;
}

void CQVSWndPxy::ClickAt(int displayMask, POINT point) {
  const UINT pressedCmd = m_nPressedCmd;
  const UINT pressedItem = m_nPressedItem;
  const CQVSDrawElementInst* pressedElement = m_pPressedElement;
  // Cleared before the host hears of the click: it may press again, or
  // destroy this proxy, while it handles the notification.
  m_nPressedCmd = 0;
  m_nPressedItem = 0;
  m_pPressedElement = nullptr;
  if (m_pInstance == nullptr) return;
  UINT cmd = 0;
  CQVSResCmd* command = nullptr;
  CQVSDrawElementInst* instance = nullptr;
  m_pInstance->FireCmdAtPoint(displayMask, &cmd, &command, &instance, point.x, point.y);
  // Only the element pressed clicks: a release on another with the same
  // command (the line's -1 after its +1 was pressed) is off the press.
  if (instance != pressedElement) return;
  const UINT self = GetPxyId();
  const BOOL notify = ClickNotifies();
  if (cmd != 0 && cmd == pressedCmd) {
    if (notify && NotifyClick(instance, cmd, 0) != 0) return;
    if (QvsFindLivePxy(self) == this) SendMenuCommand(cmd);
    return;
  }
  if (pressedItem == 0 || MenuItemOf(instance, command) != pressedItem) return;
  const CQVString menu(command->m_strMenu);
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndPxy::DefaultPxyMouseMsg", __LINE__, L"popup menu=%s\n",
                 menu.GetString());
  if (notify && NotifyClick(instance, reinterpret_cast<UINT_PTR>(menu.GetString()), 1) != 0) return;
  if (QvsFindLivePxy(self) == this) PopupMenu(menu.GetString(), nullptr, nullptr, 0);
}

void CQVSWndPxy::ShowElementTooltip(POINT point) {
  CQVSDrawElementInst* element = nullptr;
  CQVString text;
  if (m_pInstance != nullptr) {
    // The hover pass has just listed the elements under the point: the
    // topmost of them that has a tooltip answers.
    CQVSDrawElementInst* top = nullptr;
    auto consider = [&](CQVSDrawElementInst* child) {
      if (!child->IsVisible() || !qvs_inst::Contains(child->GetArea(), point.x, point.y)) return;
      if (top != nullptr &&
          CQVList2::CompareOrder(&child->Node(QVS_LIST_CHILD), &top->Node(QVS_LIST_CHILD)) < 0)
        return;
      CQVSDrawElementInst* answer = nullptr;
      CQVString tip;
      if (!child->GetTooltip(point.x, point.y, 0, &answer, &tip)) return;
      top = child;
      element = answer;
      text = tip;
    };
    for (QVS_INSTLIST list : {QVS_LIST_HOVER, QVS_LIST_HOVERRANGE}) {
      CQVList2& under = m_pInstance->List(list);
      for (CQVListNode* node = under.GetHead(); node != nullptr; node = node->GetNext())
        consider(qvs_inst::Of(node));
    }
  }
  m_pPanel->ShowTooltip(element, text.IsEmpty() ? nullptr : text.GetString());
}

LRESULT CQVSWndPxy::ClientMouseMsg(UINT message, int x, int y) {
  const POINT point{x, y};
  DefaultPxyMouseMsg(FALSE, message, &point);
  return 0;
}

LRESULT CQVSWndPxy::OnPxyNcMouseMsg(UINT message, POINT screenPoint) {
  POINT point = screenPoint;
  ScreenToSkin(&point.x, &point.y);
  return DefaultPxyMouseMsg(TRUE, message, &point);
}

LRESULT CQVSWndPxy::OnPxyMouseMove(int x, int y) { return ClientMouseMsg(WM_MOUSEMOVE, x, y); }

LRESULT CQVSWndPxy::OnPxyMouseHover() {
  DefaultPxyMouseMsg(FALSE, WM_MOUSEHOVER, nullptr);
  return 0;
}

LRESULT CQVSWndPxy::OnPxyMouseLeave() {
  DefaultPxyMouseMsg(FALSE, WM_MOUSELEAVE, nullptr);
  return 0;
}

LRESULT CQVSWndPxy::OnPxyLButtonDown(int x, int y) { return ClientMouseMsg(WM_LBUTTONDOWN, x, y); }

LRESULT CQVSWndPxy::OnPxyLButtonUp(int x, int y) { return ClientMouseMsg(WM_LBUTTONUP, x, y); }

LRESULT CQVSWndPxy::OnPxyLButtonDblClk(int x, int y) { return ClientMouseMsg(WM_LBUTTONDBLCLK, x, y); }

LRESULT CQVSWndPxy::OnPxyRButtonDown(int x, int y) { return ClientMouseMsg(WM_RBUTTONDOWN, x, y); }

LRESULT CQVSWndPxy::OnPxyRButtonUp(int x, int y) { return ClientMouseMsg(WM_RBUTTONUP, x, y); }

LRESULT CQVSWndPxy::OnPxyRButtonDblClk(int x, int y) { return ClientMouseMsg(WM_RBUTTONDBLCLK, x, y); }

BOOL CQVSWndPxy::OnPxySetCursor() { return UpdateCursor(nullptr); }

BOOL CQVSWndPxy::UpdateCursor(const POINT* skinPoint) {
  if (m_pInstance == nullptr) return FALSE;
  POINT point{};
  if (skinPoint != nullptr) {
    point = *skinPoint;
  } else {
    ::GetCursorPos(&point);
    ScreenToSkin(&point.x, &point.y);
  }
  HCURSOR cursor = m_pInstance->GetCursorAtPoint(point.x, point.y);
  if (cursor == nullptr) return FALSE;
  SetPxyCursor(cursor);
  return TRUE;
}

void CQVSWndPxy::SetCapture() {
  ++m_nCaptureCount;
  m_dwFlags |= QVS_PXYF_CAPTURE;
  OnPxySetCursor();
  if (m_pPanel != nullptr) {
    // The panel's window holds the capture for whichever of its proxies asked.
    m_pPanel->SetCaptureCtrl(this);
    return;
  }
  HWND hwnd = GetHwnd();
  if (hwnd != nullptr && ::GetCapture() != hwnd) ::SetCapture(hwnd);
}

void CQVSWndPxy::ReleasePxyCapture() {
  if (m_pPanel != nullptr) {
    m_pPanel->ReleaseCapture(this);
    return;
  }
  m_nCaptureCount = 0;
  m_dwFlags &= ~QVS_PXYF_CAPTURE;
  HWND hwnd = GetHwnd();
  if (hwnd != nullptr && ::GetCapture() == hwnd) ::ReleaseCapture();
}

void CQVSWndPxy::SetPanelFocus() {
  if (m_pPanel != nullptr) {
    g_qvsWndMang.SetFocusCtrl(m_pPanel->GetHwnd(), this);
    return;
  }
  // Without a panel the keyboard focus goes to the proxy's own window.
  HWND hwnd = GetHwnd();
  if (hwnd != nullptr) ::SetFocus(hwnd);
}

int CQVSWndPxy::OnPxyTimer(UINT offset) {
  switch (offset) {
    case QVS_TIMER_HOVER:
      PostRedraw();
      KillPxyTimer(m_nTimerBase + QVS_TIMER_HOVER);
      m_dwHoverTick = ::GetTickCount();
      return 1;
    case QVS_TIMER_DRAG: {
      m_dwFlags &= ~QVS_PXYF_DRAGTIMER;
      const POINT point = QvsDragState().ptLast;
      BeginDraging(point.x, point.y);
      KillPxyTimer(m_nTimerBase + QVS_TIMER_DRAG);
      return 1;
    }
    default:
      // Other timers are the script object's.
      return CQVSScriptHooks::Get().FireTimer(m_pDisp.get(), offset) ? 1 : 0;
  }
}

UINT CQVSWndPxy::SetUserTimer(UINT elapse) {
  const UINT id = m_nNextUserTimer++;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndPxy::SetUserTimer", __LINE__,
                 L"alloc new user timer id=%u\n", id);
  SetPxyTimer(id, elapse);
  return id - m_nTimerBase;
}

BOOL CQVSWndPxy::KillUserTimer(UINT id) {
  // Gone with the derived part that runs the timers (the proxy is being destroyed).
  if (m_bDestroying) return FALSE;
  return KillPxyTimer(m_nTimerBase + id);
}

void CQVSWndPxy::StartDragTimer(int x, int y) {
  POINT point{x, y};
  SkinToWindow(&point.x, &point.y);
  WindowToClient(&point);
  QvsDragState().ptLast = point;
  m_dwFlags |= QVS_PXYF_DRAGTIMER;
  SetPxyTimer(m_nTimerBase + QVS_TIMER_DRAG, QVS_DRAG_DELAY_MS);
}
