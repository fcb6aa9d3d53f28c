// PLACEHOLDER: replaced by the main window's implementation.
#include "cashier/main/pelk_cashier_dlg.h"

BEGIN_MESSAGE_MAP(CPelkCashierDlg, CDialogEx)
END_MESSAGE_MAP()

CPelkCashierDlg::CPelkCashierDlg(CWnd* pParent) : CDialogEx(IDD, pParent) {}
CPelkCashierDlg::~CPelkCashierDlg() = default;
CDlgMainPanel* CPelkCashierDlg::ChangeView(int) { return nullptr; }
CDlgMainPanel* CPelkCashierDlg::GetView(int) { return nullptr; }
int CPelkCashierDlg::CheckSetPassword() { return 0; }
DWORD CPelkCashierDlg::ReloadCashier() { return 6; }
BOOL CPelkCashierDlg::Logout() { return TRUE; }
void CPelkCashierDlg::UpdateMsvrStatus() {}
void CPelkCashierDlg::ShowOnlineOrder(COrder*) {}
void CPelkCashierDlg::UpdateStatusBar() {}
void CPelkCashierDlg::UpdateWindowTitle() {}
BOOL CPelkCashierDlg::OnInitDialog() { return CDialogEx::OnInitDialog(); }
BOOL CPelkCashierDlg::PreTranslateMessage(MSG* pMsg) { return CDialogEx::PreTranslateMessage(pMsg); }
BOOL CPelkCashierDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CDialogEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
void CPelkCashierDlg::OnOK() {}
void CPelkCashierDlg::OnCancel() {}
void CPelkCashierDlg::OnSysCommand(UINT, LPARAM) {}
void CPelkCashierDlg::OnPaint() {}
HCURSOR CPelkCashierDlg::OnQueryDragIcon() { return nullptr; }
void CPelkCashierDlg::OnTimer(UINT_PTR) {}
void CPelkCashierDlg::OnSize(UINT, int, int) {}
LRESULT CPelkCashierDlg::OnKickIdle(WPARAM, LPARAM) { return 0; }
LRESULT CPelkCashierDlg::OnFileTaskNotify(WPARAM, LPARAM) { return 0; }
void CPelkCashierDlg::OnLogin() {}
void CPelkCashierDlg::OnUpdateLogin(CCmdUI*) {}
void CPelkCashierDlg::OnLogout() {}
void CPelkCashierDlg::OnUpdateLogout(CCmdUI*) {}
void CPelkCashierDlg::OnSettings() {}
void CPelkCashierDlg::OnUpdateSettings(CCmdUI*) {}
void CPelkCashierDlg::OnPromptClose() {}
void CPelkCashierDlg::OnUpdateAlways(CCmdUI*) {}
void CPelkCashierDlg::OnCheckUpdate() {}
void CPelkCashierDlg::OnViewCommand(UINT) {}
void CPelkCashierDlg::OnUpdateViewCommand(CCmdUI*) {}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialogEx)
END_MESSAGE_MAP()
CAboutDlg::CAboutDlg() : CDialogEx(IDD) {}
BOOL CAboutDlg::OnInitDialog() { return CDialogEx::OnInitDialog(); }
void CAboutDlg::OnCheckUpdate() {}

CDlgPromptClose::CDlgPromptClose(CWnd* pParent) : CDialogEx(IDD, pParent) {}
BOOL CDlgPromptClose::OnInitDialog() { return CDialogEx::OnInitDialog(); }
