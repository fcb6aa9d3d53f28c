// What the proxy tells its host: notifications (clicks, command-UI states,
// drag and drop), commands, command-UI updates and skinned popup menus.
#include "platform/afx/win/wnd.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/cmd_ui.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

namespace {

constexpr UINT kCopy = 57634;
constexpr UINT kCut = 57635;
constexpr UINT kPaste = 57637;

// An element is told by its name, as the item-state notification tells it: a
// skin's own elements have it equal to their id, and one made from a template
// carries the name its host gave it (the template's id would be shared).
const wchar_t* IdOf(CQVSDrawElementInst* element) {
  return element != nullptr ? element->GetDefinition()->GetName().GetString() : nullptr;
}

}  // namespace

HWND CQVSWndPxy::GetNotifyWnd() {
  if (m_hwndNotify != nullptr) return m_hwndNotify;
  // A child window notifies its parent, a top-level window itself.
  if (IsChildWindow()) {
    if (HWND parent = GetParentWindow()) return parent;
  }
  return GetHwnd();
}

HWND CQVSWndPxy::SetNotifyWnd(HWND hwnd) {
  HWND previous = m_hwndNotify;
  m_hwndNotify = hwnd;
  return previous;
}

LRESULT CQVSWndPxy::SendNotify(int code, NMHDR* record) {
  if (record == nullptr) return 0;
  UINT message = WM_NOTIFY;
  if ((m_dwFlags & QVS_PXYF_NOTIFYMSG) != 0) {
    if (QVS_MSG_NOTIFY == 0) {
      LogNoNotifyMessage();
      return 0;
    }
    message = QVS_MSG_NOTIFY;
  }
  HWND hwnd = GetHwnd();
  const int id = hwnd != nullptr ? ::GetDlgCtrlID(hwnd) : 0;
  record->hwndFrom = hwnd;
  record->idFrom = static_cast<UINT_PTR>(id);
  record->code = static_cast<UINT>(code);
  HWND receiver = GetNotifyWnd();
  if (receiver == nullptr) return 0;
  return ::SendMessageW(receiver, message, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(record));
}

// Names the proxy by its id (the skin's "text" when the host gave none) and its window.
void CQVSWndPxy::LogNoNotifyMessage() {
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::SendNotify", __LINE__,
                 L"(%s,%08x)s_uNotifyMsg not defined!", m_strPxyId.GetString(),
                 static_cast<unsigned>(reinterpret_cast<UINT_PTR>(GetHwnd())));
}

LRESULT CQVSWndPxy::NotifyCmdUI(tagQVSCMDUI* record) {
  tagQVSNMCMDUI notify{};
  return SendItemStateNotify(record, &notify);
}

LRESULT CQVSWndPxy::SendItemStateNotify(tagQVSCMDUI* record, tagQVSNMCMDUI* notify) {
  if (record == nullptr || notify == nullptr) return 0;
  notify->pszName = record->pszName;
  notify->nID = record->nID;
  notify->pElement = record->pElement;
  notify->bEnable = (record->dwFlags & 0x1) == 0;
  notify->bCheck = (record->dwFlags & 0x2) != 0;
  const LRESULT result = SendNotify(QVS_NM_UPDATECMDUI, &notify->hdr);
  record->dwFlags &= ~DWORD{0x3};
  if (!notify->bEnable) record->dwFlags |= 0x1;
  if (notify->bCheck) record->dwFlags |= 0x2;
  return result;
}

LRESULT CQVSWndPxy::NotifyClick(CQVSDrawElementInst* element, UINT_PTR value1, UINT_PTR value2) {
  tagQVSNMCLICK record{};
  record.pszElement = IdOf(element);
  record.nValue1 = value1;
  record.nValue2 = value2;
  return SendNotify(QVS_NM_CLICK, &record.hdr);
}

int CQVSWndPxy::UpdateCmdUI(BOOL disableIfNoHandler) {
  const UINT id = m_nRegistryId;
  if (m_pInstance == nullptr || !m_pInstance->UpdateCmdUI(this, disableIfNoHandler)) return 0;
  // The host's handlers run inside the pass and may have destroyed this proxy.
  if (QvsFindLivePxy(id) != this) return 0;
  AddStateLayout(0x4);
  PostRedraw();
  return 1;
}

LRESULT CQVSWndPxy::SendCommand(UINT id, UINT code) {
  return SendPxyMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
}

int CQVSWndPxy::PopupMenu(const wchar_t* menu, const wchar_t* menuSkin, HWND owner, int value) {
  POINT point{};
  ::GetCursorPos(&point);
  return PopupMenu(menu, menuSkin, point.x, point.y, owner, value);
}

int CQVSWndPxy::PopupMenu(const wchar_t* menu, const wchar_t* menuSkin, int x, int y, HWND owner,
                          int /*value*/) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndPxy::PopupMenu", __LINE__,
                 L"IN: menu=%s,menuctrl=%s,x=%d,y=%d\n", menu != nullptr ? menu : L"",
                 menuSkin != nullptr ? menuSkin : L"", x, y);
  if (owner == nullptr) owner = GetNotifyWnd();
  return g_qvsWndMang.TrackPopupMenu(m_pSet, menu, menuSkin, 0, x, y, owner, nullptr);
}

int CQVSWndPxy::OnPxyCommand(UINT id, UINT /*code*/, HWND /*control*/) {
  switch (id) {
    case kCopy: return OnPxyCopy();
    case kCut: return OnPxyCut();
    case kPaste: return OnPxyPaste();
    default: return 0;
  }
}

void CQVSWndPxy::OnPxyUpdateCmdUI(tagQVSCMDUI* record) {
  if (record == nullptr) return;
  HWND receiver = GetNotifyWnd();
  // The notify window's own control object answers first.
  if (CQVSWndPxy* owner = receiver != nullptr ? g_qvsWndMang.FindPxy(receiver) : nullptr)
    if (owner->QueryCmdUI(record) != 0) return;
  if (NotifyCmdUI(record) != 0) return;
  CWnd* host = receiver != nullptr ? CWnd::FromHandle(receiver) : nullptr;
  QvsRouteCmdUI(host, host, record);
}
