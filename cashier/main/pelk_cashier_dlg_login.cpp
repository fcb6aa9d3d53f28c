// Log-in (the local password check, else the cloud's) and log-out of the
// cashier, and the message-server session that follows them.
#include "cashier/base/dlg_main_panel.h"
#include "cashier/base/till_session.h"
#include "cashier/main/main_dlg_log.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/order_manager.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/paydlg/pay_call_relay.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
#include "data/runtime_manager.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "sync/login/auth_manager.h"
#include "sync/login/login_tasks.h"
#include "sync/manager/sync_manager.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::main_window;

namespace {

// Upload orders and stocks, list and confirm stock allocations.
constexpr DWORD kLogoutSyncMask = 0x81900;

}  // namespace

void CPelkCashierDlg::Login() {
  // One check at a time: a second would log in twice when both end.
  if (m_bAuthenticating) return;
  CString name, password;
  GetDlgItemText(ids::kEditUserName, name);
  GetDlgItemText(ids::kEditPassword, password);
  SetElementText(ids::kLoginStatus, L"正在登录...", TRUE);

  CUser user;
  user.uUsername = name;
  user.uEmployeeNumber = name;
  user.m_ullMask = UserCol::kAll;
  user.m_ullWhere = UserCol::uUsername;
  m_bAuthenticating = FALSE;

  CDataManager* data = CDataManager::GetInstance();
  if (data != nullptr && data->CheckPassword(user, password) == RESULT_OK) {
    // Kept for the cloud's token refresh: the store takes it, the row stays empty.
    CUser pwd;
    pwd.id = user.id;
    pwd.uAccessPwd = password;
    pwd.m_ullMask = UserCol::uAccessPwd;
    pwd.m_ullWhere = UserCol::id;
    DWORD ret = PelkSetUserWithSecret(*data, pwd);
    if (ret != RESULT_OK)
      MAIN_DLG_LOG('e', "Login", L"store user password failed:ret=%d,uid=%u", ret, user.id);
    if (TakeSaler(user.id) != RESULT_OK) {
      SetElementText(ids::kLoginStatus, L"认证失败", TRUE);
      return;
    }
    OnLoginSuccess(name, password);
    return;
  }

  CMyUIManager* ui = CMyUIManager::GetInstance();
  CString error;
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  if (CAuthManager::PasswordAuth(name, password, 0, error, &notify) == RESULT_OK) {
    m_bAuthenticating = TRUE;
    if (ui != nullptr) ui->ShowFloatMsg(L"正在身份认证...", FALSE, FALSE);
  } else {
    SetElementText(ids::kLoginStatus, L"认证失败", TRUE);
  }
}

LRESULT CPelkCashierDlg::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != 2 || task == nullptr || task->ftKind != L"PwdAuth") return 0;
  m_bAuthenticating = FALSE;
  CMyUIManager* ui = CMyUIManager::GetInstance();
  auto* auth = DYNAMIC_DOWNCAST(CAuthTask, task);
  if (task->GetResult() == RESULT_OK && auth != nullptr) {
    if (ui != nullptr) ui->HideFloatMsg();
    const CUser& employee = auth->GetEmployee();
    // The cloud's user (stored by the task) is the salesperson too, as after a local check.
    if (TakeSaler(employee.id) != RESULT_OK) {
      SetElementText(ids::kLoginStatus, L"认证失败", TRUE);
      return 0;
    }
    OnLoginSuccess(employee.uUsername, employee.uAccessPwd);
  } else {
    CString text;
    text.Format(L"登录认证失败：%s", task->GetError().GetString());
    // The floating message tells the outcome; "正在登录..." under the button
    // must not stay, nor repeat it.
    SetElementText(ids::kLoginStatus, L"", TRUE);
    if (ui != nullptr) ui->ShowFloatMsg(text, TRUE, TRUE);
  }
  return 0;
}

void CPelkCashierDlg::OnLoginSuccess(LPCWSTR lpszName, LPCWSTR lpszPassword) {
  m_bLogin = TRUE;
  SetElementText(ids::kLoginStatus, L"", TRUE);
  // Online orders announced from now on download with this user's access.
  const CCashier& cashier = tillsession::Cashier();
  CMyOrderManager::SetLoginUserId(tillsession::User().id);
  if (CDataManager* data = CDataManager::GetInstance()) {
    // The switches first: the data manager keeps the password only while its switch is on.
    data->SetCashierSettingLong(cashier.id, CASHIER_SETTING_REMEMBER_USER,
                                IsDlgButtonChecked(ids::kCheckRememberUser) == BST_CHECKED);
    data->SetCashierSettingLong(cashier.id, CASHIER_SETTING_REMEMBER_PWD,
                                IsDlgButtonChecked(ids::kCheckRememberPassword) == BST_CHECKED);
    data->SetCashierSettingStr(cashier.id, CASHIER_SETTING_LOGIN_USER, lpszName);
    data->SetCashierSettingStr(cashier.id, CASHIER_SETTING_LOGIN_PWD, lpszPassword);
  }
  ShowElement(ids::kButtonProduct, cashier.cEnableProductMan != 0);
  ShowElement(ids::kButtonRoom, cashier.cEnableRoom != 0);
  ShowElement(ids::kOffline, FALSE);
  ShowElement(ids::kOnline, TRUE);

  for (std::unique_ptr<CDlgMainPanel>& view : m_views)
    if (view != nullptr) view->OnLogin();
  ChangeView(VIEW_ORDER);
  m_pOrderView = DYNAMIC_DOWNCAST(CDlgOrderMain, GetView(VIEW_ORDER));
  UpdateWindowTitle();
  UpdateStatusBar();
  if (cashier.cLoginMsvr) MsvrLogin();
  // Payments the till closed on while the cloud had not settled them.
  CPayCallRelay::ResumeStored();
}

DWORD CPelkCashierDlg::TakeSaler(UINT userId) {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const DWORD ret =
      runtime != nullptr ? runtime->SetSalerId(userId) : static_cast<DWORD>(RESULT_INTERNAL_ERROR);
  if (ret != RESULT_OK) MAIN_DLG_LOG('e', "TakeSaler", L"read salesperson fail:ret=%d,uid=%u", ret, userId);
  return ret;
}

DWORD CPelkCashierDlg::MsvrLogin() {
  const CCashier& cashier = tillsession::Cashier();
  if (cashier.cMsgNumber.IsEmpty()) {
    MAIN_DLG_LOG('e', "MsvrLogin", L"cashier msg number not config!");
    return RESULT_INVALID_PARAM;
  }
  CString account;
  account.Format(L"%s@%s", cashier.cMsgNumber.GetString(), tillsession::Business().bUsername.GetString());
  MAIN_DLG_LOG('i', "MsvrLogin", L"login to msvr with account=%s", account.GetString());
  if (CEcimManager* ecim = CEcimManager::GetInstance()) ecim->Login(account, cashier.cPassword);
  return RESULT_OK;
}

void CPelkCashierDlg::MsvrLogout() {
  MAIN_DLG_LOG('i', "MsvrLogout", L"logout from msvr");
  if (CEcimManager* ecim = CEcimManager::GetInstance()) ecim->Logout();
}

BOOL CPelkCashierDlg::CanViewsLogout() {
  for (std::unique_ptr<CDlgMainPanel>& view : m_views) {
    if (view != nullptr && !view->CanLogout()) {
      MessageBox(L"当前无法退出！");
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CPelkCashierDlg::Logout() {
  // Every view agrees first, so a refused log-out leaves the message-server session alone.
  if (!CanViewsLogout()) return FALSE;
  MsvrLogout();
  if (tillsession::Cashier().cSyncOnLogout) {
    if (CSyncManager* sync = CSyncManager::GetInstance()) sync->PromptSync(kLogoutSyncMask, 0);
  }
  m_bLogin = FALSE;
  m_bAuthenticating = FALSE;
  ChangeView(VIEW_NONE);
  ShowElement(ids::kOnline, FALSE);
  ShowElement(ids::kOffline, TRUE);
  SetElementText(ids::kLoginStatus, L"", TRUE);
  // The next person at the till must not log in on this cashier's password, unless it is remembered.
  if (IsDlgButtonChecked(ids::kCheckRememberPassword) != BST_CHECKED) SetDlgItemText(ids::kEditPassword, L"");
  ReloadBusiness();
  UpdateWindowTitle();
  UpdateStatusBar();
  if (CRuntimeManager* runtime = CRuntimeManager::GetInstance()) runtime->SetSalerId(0);
  return TRUE;
}
