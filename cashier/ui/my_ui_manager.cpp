// PLACEHOLDER: replaced by the UI manager's implementation.
#include "cashier/ui/my_ui_manager.h"

#include "cashier/ui/matrix_form.h"

IMPLEMENT_DYNCREATE(CMyUIManager, CUIManager)

BEGIN_MESSAGE_MAP(CUIEventWnd, CWnd)
END_MESSAGE_MAP()

BOOL CUIEventWnd::RegisterClass() { return FALSE; }
BOOL CUIEventWnd::CreateEventWindow() { return FALSE; }
LRESULT CUIEventWnd::OnUiEvent(WPARAM, LPARAM) { return 0; }

CMyUIManager::CMyUIManager() = default;
CMyUIManager::~CMyUIManager() = default;
CMyUIManager* CMyUIManager::GetInstance() { return dynamic_cast<CMyUIManager*>(CUIManager::GetInstance()); }
DWORD CMyUIManager::Initialize() { return CManager::Initialize(); }
DWORD CMyUIManager::Startup() { return CManager::Startup(); }
void CMyUIManager::Shutdown() { CManager::Shutdown(); }
void CMyUIManager::Cleanup() { CManager::Cleanup(); }
DWORD CMyUIManager::ReceiveEvent(CEventData*) { return 1; }
DWORD CMyUIManager::ExecuteMatrix(CEventData*) { return 20; }
CMatrix* CMyUIManager::GetMatrix() { return nullptr; }
void CMyUIManager::ShowFloatMsg(LPCWSTR, BOOL, BOOL) {}
void CMyUIManager::HideFloatMsg() {}
LPCWSTR CMyUIManager::GetVersionText(CString& text) {
  text = L"5.1.262";
  return text;
}
CPelkCashierDlg* CMyUIManager::GetMainDlg() { return m_pMainDlg; }
CDlgOrderMain* CMyUIManager::GetOrderView() { return nullptr; }
DWORD CMyUIManager::StartTransferTask(CTransferTask*, HWND, LONG) { return 20; }
DWORD CMyUIManager::CheckUpdate(::UPCEventCallback, void*) { return 0; }
void CMyUIManager::PromptClose() {}
DWORD CMyUIManager::PostQuit() { return 0; }
BOOL CMyUIManager::DoQuit() { return TRUE; }
DWORD CMyUIManager::OrderNotifyRecvOnline(UINT) { return 0; }
DWORD CMyUIManager::MsvrNotifyLoginResult(DWORD, LPCWSTR) { return 0; }
DWORD CMyUIManager::MsvrNotifyLogoutResult(DWORD, LPCWSTR) { return 0; }
void CMyUIManager::MsvrNotifyUpdateState(int) {}
void CMyUIManager::MsvrNotifyDisconnect(int) {}
void CMyUIManager::MsvrNotifyForceLogout(LPCWSTR) {}
void CMyUIManager::NotifyReceiveChat(LPCWSTR) {}
int32_t CMyUIManager::UPCEventCallback(UPCEVENT*) { return 0; }
int32_t DlgMainCheckUpdateEventCallback(UPCEVENT*) { return 0; }
int32_t AboutCheckUpdateCallback(UPCEVENT*) { return 0; }
