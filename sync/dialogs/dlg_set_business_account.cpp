/*
 * Lets the user enter the cloud account and makes it the till's current business. OnInitDialog
 * loads the saved address and account name into the members that DoDataExchange ties to the
 * controls. OnOK reads them back and calls StoreAccount, which saves the settings, then runs
 * StoreBusiness and StoreUser and sets the business id at runtime. The ids bid and uid carry the
 * result of the business step into the user step, so their order is fixed. The sync manager is
 * restarted only after all of this succeeded.
 */
#include "sync/dialogs/dlg_set_business_account.h"

#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/dialogs/sync_dialog_resources.h"
#include "sync/manager/sync_manager.h"
#include "sync/master/record_columns.h"

// The function argument must be a string literal, because it is joined to the class prefix by
// literal concatenation.
#define ACCOUNT_LOG(level, function, ...) \
  SYNC_LOG(level, L"CDlgSetBusinessAccount", "CDlgSetBusinessAccount::" function, __VA_ARGS__)

CDlgSetBusinessAccount::CDlgSetBusinessAccount(CWnd* pParent) : CDialog() {
  m_pParentWnd = pParent;
  m_lpDialogTemplate = PelkSyncDialogTemplate(IDD_SET_BUSINESS_ACCOUNT);
}

// Runs in both directions: UpdateData(TRUE) copies the controls into the members, and the base
// OnInitDialog copies the members into the controls.
void CDlgSetBusinessAccount::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_BUSINESS_SERVER, m_strServer);
  DDX_Text(pDX, IDC_BUSINESS_ACCOUNT, m_strAccount);
  DDX_Text(pDX, IDC_BUSINESS_PASSWORD, m_strPassword);
}

BOOL CDlgSetBusinessAccount::OnInitDialog() {
  // The address is kept but not offered for change.
  SendDlgItemMessage(IDC_BUSINESS_SERVER, EM_SETREADONLY, TRUE, 0);
  // The hidden field still takes part in DoDataExchange, so the address survives the read in OnOK
  // and StoreAccount writes it back.
  for (int id : {IDC_BUSINESS_SERVER, IDC_BUSINESS_SERVER_LABEL})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  if (CConfigManager* config = CConfigManager::GetInstance())
    m_strServer = config->GetStr(INI_PELKUN_SYNC_BASEURL);
  CDataManager* data = CDataManager::GetInstance();
  // The database setting is only a fallback for an address missing from the configuration.
  if (m_strServer.IsEmpty() && data) data->GetSettingStr(nullptr, SETTING_SYNC_BASEURL, m_strServer);
  if (data) data->GetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, m_strAccount);
  // Has to follow the loading above, since this call copies the members into the controls; values
  // loaded later would not appear.
  CDialog::OnInitDialog();  // shows the values
  GotoDlgCtrl(GetDlgItem(IDC_BUSINESS_ACCOUNT));
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // control.
  return FALSE;
}

void CDlgSetBusinessAccount::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_strAccount.IsEmpty()) {
    MessageBox(L"账号不能为空。");
    GotoDlgCtrl(GetDlgItem(IDC_BUSINESS_ACCOUNT));
    return;
  }
  if (!StoreAccount()) return;
  if (CSyncManager* sync = CSyncManager::GetInstance()) {
    DWORD ret = sync->Restart();
    // The account is already stored at this point, so a failed restart is only logged and the
    // dialog still closes.
    if (ret != RESULT_OK) ACCOUNT_LOG('e', "OnOK", L"restart sync manager fail:ret=%d", ret);
  }
  EndDialog(IDOK);
}

bool CDlgSetBusinessAccount::StoreAccount() {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return false;
  if (CConfigManager* config = CConfigManager::GetInstance())
    config->SetStr(INI_PELKUN_SYNC_BASEURL, m_strServer);
  // The address goes to both places OnInitDialog reads it from.
  data->SetSettingStr(nullptr, SETTING_SYNC_BASEURL, m_strServer);
  data->SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, m_strAccount);

  UINT bid = 0, uid = 0;
  // StoreUser runs only when StoreBusiness has filled both ids. A failure in either leaves the
  // current business id unchanged, though the settings above are already written.
  if (!StoreBusiness(bid, uid) || !StoreUser(bid, uid)) return false;
  // The confirmed account is the till's business from now on, also when
  // another one was current before.
  if (CRuntimeManager* runtime = CRuntimeManager::GetInstance()) runtime->SetBusinessId(bid);
  return true;
}

// Looks the account up by name. Only RESULT_NOT_EXIST leads to a new row; other query failures
// stop here, so an unreadable table does not cause a second row for the same account.
bool CDlgSetBusinessAccount::StoreBusiness(UINT& bid, UINT& uid) {
  CDataManager* data = CDataManager::GetInstance();
  CBusiness business;
  business.bUsername = m_strAccount;
  business.m_ullMask = BusinessCol::id | BusinessCol::bUid;
  business.m_ullWhere = BusinessCol::bUsername;
  DWORD ret = data->GetBusiness(business);
  if (ret == RESULT_NOT_EXIST) {
    CBusiness added;
    added.bUsername = m_strAccount;
    added.bPassword = m_strPassword;
    added.m_ullMask = BusinessCol::bUsername | BusinessCol::bPassword;
    ret = PelkAddBusinessWithSecret(*data, added);
    if (ret != RESULT_OK) {
      ACCOUNT_LOG('e', "StoreBusiness", L"add business fail:ret=%d,username=%s", ret,
                  m_strAccount.GetString());
      return false;
    }
    bid = added.id;
    // Zero means that no user row is linked yet and sends StoreUser to its adding branch.
    uid = 0;
    return true;
  }
  if (ret != RESULT_OK) {
    ACCOUNT_LOG('e', "StoreBusiness", L"query business fail:ret=%d,username=%s", ret,
                m_strAccount.GetString());
    return false;
  }
  bid = business.id;
  uid = business.bUid;
  // A separate record with only bPassword in its mask keeps the update away from the row's other
  // columns.
  CBusiness changed;
  changed.id = bid;
  changed.bPassword = m_strPassword;
  changed.m_ullMask = BusinessCol::bPassword;
  changed.m_ullWhere = BusinessCol::id;
  ret = PelkSetBusinessWithSecret(*data, changed);
  if (ret != RESULT_OK) {
    ACCOUNT_LOG('e', "StoreBusiness", L"set business fail:ret=%d,username=%s", ret, m_strAccount.GetString());
    return false;
  }
  return true;
}

// Updates the linked user, or adds one and links it. For a new business 7, uid is 0, so a user is
// added, say with id 3, and business 7 gets bUid 3; the next OK for that account then updates user
// 3.
bool CDlgSetBusinessAccount::StoreUser(UINT bid, UINT uid) {
  CDataManager* data = CDataManager::GetInstance();
  if (uid != 0) {
    CUser user;
    user.id = uid;
    user.m_ullMask = UserCol::id;
    user.m_ullWhere = UserCol::id;
    // Confirms that the linked row exists before writing; if it cannot be read, no replacement
    // user is added.
    if (data->GetUser(user) != RESULT_OK) {
      MessageBox(L"查询商家信息失败");
      return false;
    }
    user.uUsername = m_strAccount;
    user.uAccessPwd = m_strPassword;
    user.m_ullMask = UserCol::uUsername | UserCol::uAccessPwd;
    user.m_ullWhere = UserCol::id;
    if (PelkSetUserWithSecret(*data, user) != RESULT_OK) {
      MessageBox(L"更新商家信息失败");
      return false;
    }
    return true;
  }
  CUser user;
  user.uBusinessId = bid;
  user.uUsername = m_strAccount;
  user.uAccessPwd = m_strPassword;
  user.m_ullMask = UserCol::uBusinessId | UserCol::uUsername | UserCol::uAccessPwd;
  if (PelkAddUserWithSecret(*data, user) != RESULT_OK) {
    MessageBox(L"添加商家信息失败");
    return false;
  }
  CBusiness business;
  business.id = bid;
  business.bUid = user.id;
  business.m_ullMask = BusinessCol::bUid;
  business.m_ullWhere = BusinessCol::id;
  if (data->SetBusiness(business) != RESULT_OK) {
    MessageBox(L"设置商家信息失败");
    return false;
  }
  return true;
}
