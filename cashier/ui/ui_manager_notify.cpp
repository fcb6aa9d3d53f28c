// What other parts of the till ask of the interface through the UI manager:
// closing and quitting, online orders and the message server's news. The
// notifications come from other threads and only post or log.
#include "cashier/base/main_window.h"
#include "cashier/ui/close_prompt.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"

namespace {

constexpr wchar_t kTag[] = L"CMyUIManager";

}  // namespace

void CMyUIManager::PromptClose() {
  CMainWindow* main = GetMainDlg();
  CDlgPromptClose prompt(main);
  if (prompt.DoModal() == IDOK) {
    PostQuit();
  } else if (main != nullptr && main->GetSafeHwnd() != nullptr) {
    main->ShowWindow(SW_MINIMIZE);
  }
}

DWORD CMyUIManager::PostQuit() { return PostUiEvent(FORM_EVENT_QUIT); }

BOOL CMyUIManager::DoQuit() {
  CMainWindow* main = GetMainDlg();
  if (main != nullptr && main->IsLoggedIn() && !main->Logout()) {
    UI_LOG('i', kTag, "CMyUIManager::DoQuit", L"logout refused, keep running");
    return FALSE;
  }
  // Ends the main window's modal loop, and so the program.
  ::PostQuitMessage(0);
  return TRUE;
}

DWORD CMyUIManager::OrderNotifyRecvOnline(UINT oid) {
  UI_LOG('i', kTag, "CMyUIManager::OrderNotifyRecvOnline", L"oid=%u", oid);
  return PostUiEventInt(FORM_EVENT_ORDER_RECV_ONLINE, static_cast<int>(oid));
}

DWORD CMyUIManager::MsvrNotifyLoginResult(DWORD result, LPCWSTR message) {
  const LPCWSTR text = message != nullptr ? message : L"";
  UI_LOG('i', kTag, "CMyUIManager::MsvrNotifyLoginResult", L"ret=%d,msg=%s", static_cast<int>(result), text);
  CEventDataForm event;
  event.SetEventId(FORM_EVENT_MSVR_LOGIN_NOTIFY);
  event.AddParamInt(static_cast<int>(result));
  event.AddParam(COleVariant(text));
  return PostUiEvent(event);
}

DWORD CMyUIManager::MsvrNotifyLogoutResult(DWORD, LPCWSTR) {
  return PostUiEvent(FORM_EVENT_MSVR_LOGOUT_NOTIFY);
}

void CMyUIManager::MsvrNotifyUpdateState(int state) {
  UI_LOG('i', kTag, "CMyUIManager::MsvrNotifyUpdateState", L"status=%d", state);
}

void CMyUIManager::MsvrNotifyDisconnect(int reason) {
  UI_LOG('i', kTag, "CMyUIManager::MsvrNotifyDisconnect", L"reason=%d", reason);
}

void CMyUIManager::MsvrNotifyForceLogout(LPCWSTR message) {
  UI_LOG('i', kTag, "CMyUIManager::MsvrNotifyForceLogout", L"msg=%s", message != nullptr ? message : L"");
}

void CMyUIManager::NotifyReceiveChat(LPCWSTR messageId) {
  UI_LOG('i', kTag, "CMyUIManager::NotifyReceiveChat", L"msgid=%s", messageId != nullptr ? messageId : L"");
}
