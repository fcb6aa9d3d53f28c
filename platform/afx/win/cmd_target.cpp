/*
 * Looks up a command in the object's message map and either runs the handler found or just reports
 * that it exists. OnCmdMsg unpacks nCode and CallEntry invokes the entry; update commands take
 * their answer from the CCmdUI instead of the handler's result.
 */
#include "platform/afx/win/cmd_target.h"

#include "platform/afx/win/cmd_ui.h"
#include "platform/ui/input.h"
#include "platform/ui/window_messages.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The root of the map chain: no handlers, and a null base map.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::CallEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT* result) {
  LRESULT answer = 0;
  const BOOL handled = entry->pfn(this, message, wParam, lParam, &answer);
  if (result != nullptr) *result = answer;
  return handled;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The message travels in the high word of nCode (0 for WM_COMMAND); the
  // update code -1 is whole.
  UINT message = 0;
  auto code = static_cast<UINT>(nCode);
  // Splitting -1 would give message 0xFFFF; MAKELONG(5, WM_NOTIFY) splits into message WM_NOTIFY
  // and code 5.
  if (code != CN_UPDATE_COMMAND_UI) {
    message = HIWORD(code);
    code = LOWORD(code);
  }
  if (message == 0) message = WM_COMMAND;
  const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, code, nID);
  if (entry == nullptr) return FALSE;
  // A pure query, as CCmdUI::DoUpdate makes to decide on enabling, so it returns before the
  // handler can run.
  if (pHandlerInfo != nullptr) {
    pHandlerInfo->pTarget = this;
    return TRUE;
  }
  const WPARAM wParam = MAKEWPARAM(nID, static_cast<WORD>(code));
  const BOOL handled = CallEntry(entry, message, wParam, reinterpret_cast<LPARAM>(pExtra), nullptr);
  if (code == CN_UPDATE_COMMAND_UI && message == WM_COMMAND && pExtra != nullptr) {
    auto* cmdUI = static_cast<CCmdUI*>(pExtra);
    // Read before the reset: ContinueRouting makes this FALSE, and the cleared flag lets the next
    // target start fresh.
    const BOOL routed = !cmdUI->m_bContinueRouting;
    cmdUI->m_bContinueRouting = FALSE;
    return routed;
  }
  return handled;
}

void CCmdTarget::BeginWaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)); }
// Sets the arrow outright; calls are not counted, so one call ends nested waits too.
void CCmdTarget::EndWaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); }
void CCmdTarget::RestoreWaitCursor() { BeginWaitCursor(); }
