// Step one: the business account's cloud log-in.
#include <iterator>

#include "cashier/wizard/dlg_init_wizard.h"
#include "cashier/wizard/wizard_elements.h"
#include "foundation/framework/result_codes.h"
#include "sync/login/auth_manager.h"
#include "transfer/transfer_types.h"

using cashier::wizard::kLoginInputs;

// RESULT_OK means only that the log-in was started. OnBizAuthEnd gets the outcome later; it clears
// both flags and enables the inputs disabled here.
DWORD CDlgInitWizard::LoginBusiness() {
  UpdateData(TRUE);
  if (m_business.bUsername.IsEmpty()) {
    MessageBox(L"请输入账号");
    return RESULT_INVALID_PARAM;
  }
  if (m_business.bPassword.IsEmpty()) {
    MessageBox(L"请输入密码");
    return RESULT_INVALID_PARAM;
  }
  CString error;
  const CTransferNotify notify = MakeNotify();
  const DWORD ret =
      CAuthManager::BizPasswordAuth(m_business.bUsername, m_business.bPassword, 0, error, &notify);
  // A log-in that cannot be started returns before the flags are set and the inputs disabled, so
  // step one stays usable.
  if (ret != RESULT_OK) {
    ShowFloatMsg(error);
    return ret;
  }
  m_bBizLogin = TRUE;
  m_bBusy = TRUE;
  SetStatus(L"正在检查账号...");
  EnableElements(kLoginInputs, std::size(kLoginInputs), FALSE);
  return RESULT_OK;
}
