// The main window's construction, message map, keyboard and closing rules,
// and the commands that are not log-in or views.
#include "cashier/main/pelk_cashier_dlg.h"

#include "api/webserver_manager.h"
#include "cashier/base/cashier_resources.h"
#include "cashier/base/dlg_main_panel.h"
#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/main/main_dlg_log.h"
#include "cashier/main/view_table.h"
#include "cashier/settings/dlg_check_set_pwd.h"
#include "cashier/settings/dlg_set.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::main_window;

#define ON_VIEW_COMMAND(id)               \
  ON_COMMAND_RANGE(id, id, OnViewCommand) \
  ON_UPDATE_COMMAND_UI_RANGE(id, id, OnUpdateViewCommand)

BEGIN_MESSAGE_MAP(CPelkCashierDlg, CDialogEx)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
AFX_MSG_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, *result = reinterpret_cast<LRESULT>(self->OnQueryDragIcon()))
ON_WM_TIMER()
ON_WM_SIZE()
ON_MESSAGE(WM_PLACE_VIEW, OnPlaceView)
ON_WM_DESTROY()
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_COMMAND(ids::kCmdLogin, OnLogin)
ON_UPDATE_COMMAND_UI(ids::kCmdLogin, OnUpdateLogin)
ON_COMMAND(ids::kCmdLogout, OnLogout)
ON_UPDATE_COMMAND_UI(ids::kCmdLogout, OnUpdateLogout)
ON_COMMAND(ids::kCmdSettings, OnSettings)
ON_UPDATE_COMMAND_UI(ids::kCmdSettings, OnUpdateSettings)
ON_COMMAND(ids::kCmdPromptClose, OnPromptClose)
ON_UPDATE_COMMAND_UI(ids::kCmdPromptClose, OnUpdateAlways)
ON_COMMAND(ids::kCmdCheckUpdate, OnCheckUpdate)
ON_UPDATE_COMMAND_UI(ids::kCmdCheckUpdate, OnUpdateAlways)
ON_VIEW_COMMAND(ids::kCmdViewOrder)
ON_VIEW_COMMAND(ids::kCmdViewRoom)
ON_VIEW_COMMAND(ids::kCmdViewOrderList)
ON_VIEW_COMMAND(ids::kCmdViewCustomer)
ON_VIEW_COMMAND(ids::kCmdViewPay)
ON_VIEW_COMMAND(ids::kCmdViewNotify)
ON_VIEW_COMMAND(ids::kCmdViewProduct)
ON_VIEW_COMMAND(ids::kCmdViewSummary)
ON_VIEW_COMMAND(ids::kCmdViewSync)
END_MESSAGE_MAP()

CPelkCashierDlg::CPelkCashierDlg(CWnd* pParent) : CMainWindow(IDD, pParent) {
  if (CWinApp* app = AfxGetApp()) m_hIcon = app->LoadIcon(IDR_MAINFRAME);
}

CPelkCashierDlg::~CPelkCashierDlg() { DestroyViews(); }

void CPelkCashierDlg::OnDestroy() {
  KillTimer(1);
  CDialogEx::OnDestroy();
}

void CPelkCashierDlg::SetElementText(LPCWSTR lpszPath, LPCWSTR lpszText, BOOL bRedraw) {
  qvsSetElementText(m_hWnd, nullptr, lpszPath, lpszText, nullptr, bRedraw);
}

void CPelkCashierDlg::ShowElement(LPCWSTR lpszPath, BOOL bVisible) {
  qvsSetElementVisible(m_hWnd, nullptr, lpszPath, bVisible, nullptr, 0);
}

// --- keyboard and closing ---

BOOL CPelkCashierDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter on the log-in panel logs in; once logged in it goes to the focused control.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !m_bLogin) {
    Login();
    return TRUE;
  }
  return CDialogEx::PreTranslateMessage(pMsg);
}

// The window never closes through OK or Cancel.
void CPelkCashierDlg::OnOK() {
  if (!m_bLogin) Login();
}

void CPelkCashierDlg::OnCancel() {}

void CPelkCashierDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
  } else if ((nID & 0xFFF0) == SC_CLOSE) {
    if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->PostQuit();
  } else {
    CDialogEx::OnSysCommand(nID, lParam);
  }
}

void CPelkCashierDlg::OnPromptClose() {
  if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->PromptClose();
}

// --- painting while minimised ---

void CPelkCashierDlg::OnPaint() {
  if (!IsIconic()) {
    CDialogEx::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  RECT rect;
  GetClientRect(&rect);
  const int x = (rect.right - rect.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (rect.bottom - rect.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CPelkCashierDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

// --- command routing and updates ---

LRESULT CPelkCashierDlg::OnKickIdle(WPARAM wParam, LPARAM lParam) {
  // The window shows: the local API starts now, off this thread (once).
  if (CWebserverManager* api = CWebserverManager::GetInstance()) api->ServeInBackground();
  qvsUpdateCmdUI(m_hWnd, 1);
  // The views are children of this window's loop: their buttons' states are
  // refreshed on its idle turns too.
  if (m_pCurView != nullptr && m_pCurView->GetSafeHwnd() != nullptr)
    m_pCurView->SendMessage(WM_KICKIDLE, wParam, lParam);
  return 0;
}

BOOL CPelkCashierDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The current view sees every command first.
  if (m_pCurView != nullptr && m_pCurView->GetSafeHwnd() != nullptr &&
      m_pCurView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  return CDialogEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPelkCashierDlg::OnLogin() {
  if (!m_bLogin) Login();
}

void CPelkCashierDlg::OnUpdateLogin(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bLogin && !m_bAuthenticating); }

void CPelkCashierDlg::OnLogout() {
  if (m_bLogin) Logout();
}

void CPelkCashierDlg::OnUpdateLogout(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bLogin); }

void CPelkCashierDlg::OnUpdateSettings(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bLogin); }

void CPelkCashierDlg::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CPelkCashierDlg::OnViewCommand(UINT nID) { ChangeView(ViewTypeOfCommand(nID)); }

void CPelkCashierDlg::OnUpdateViewCommand(CCmdUI* pCmdUI) {
  const int type = ViewTypeOfCommand(pCmdUI->m_nID);
  pCmdUI->Enable(CanOpenView(type, FALSE));
  pCmdUI->SetCheck(m_pCurView != nullptr && m_nCurViewType == type ? 1 : 0);
}

// --- settings and the update check ---

int CPelkCashierDlg::CheckSetPassword() {
  const CCashier& cashier = tillsession::Cashier();
  if (cashier.cPassword.IsEmpty()) return 0;
  CDlgCheckSetPwd dlg(cashier.cPassword, this);
  return dlg.DoModal() == IDOK ? 1 : 0;
}

void CPelkCashierDlg::OnSettings() {
  if (!tillsession::Cashier().cPassword.IsEmpty() && CheckSetPassword() != 1) return;
  // The pages edit a copy; the session then takes the cashier as it was stored.
  CCashier cashier = tillsession::Cashier();
  CDlgSet dlg(tillsession::Business().id, tillsession::Station().id, this);
  dlg.SetCashier(&cashier);
  dlg.DoModal();
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (runtime != nullptr && cashier.id != 0) {
    const DWORD ret = runtime->SetCashierId(cashier.id);
    if (ret != RESULT_OK) MAIN_DLG_LOG('e', "OnSettings", L"read cashier again fail:ret=%d", ret);
  }
}

void CPelkCashierDlg::OnCheckUpdate() {
  SetElementText(ids::kLoginStatus, L"正在检查更新...");
  CMyUIManager* ui = CMyUIManager::GetInstance();
  // A check that cannot start (no HTTPS update address, another check running)
  // calls nothing back: say so here, or the status would stay for good.
  if (ui == nullptr || ui->CheckUpdate(DlgMainCheckUpdateEventCallback, this) != RESULT_OK)
    SetElementText(ids::kLoginStatus, L"自动更新检查失败：检查未能开始，请检查更新地址");
}
