/*
 * Shows one per-cashier setting as a check box and writes it back on apply. OnInitDialog takes the
 * cashier id and the stored value, and OnApply saves under that same id, so the page must be
 * initialised before it is applied.
 */
#include "cashier/settings/dlg_set_basic.h"

#include "cashier/settings/settings_log.h"
#include "cashier/skin_ids/dlg_set_basic_ids.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_set_basic;

IMPLEMENT_DYNCREATE(CDlgSetBasic, CCashierSettingPage)

BEGIN_MESSAGE_MAP(CDlgSetBasic, CCashierSettingPage)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CDlgSetBasic::CDlgSetBasic() : CCashierSettingPage(IDD, nullptr) {}

void CDlgSetBasic::DoDataExchange(CDataExchange* pDX) {
  CCashierSettingPage::DoDataExchange(pDX);
  DDX_Check(pDX, ids::kCheckLocalPrice, m_bLocalPrice);
}

BOOL CDlgSetBasic::OnInitDialog() {
  // The page is skinned first because the base call runs the data exchange, which needs the check
  // box to exist.
  SkinPage(ids::kWindow);
  CCashierSettingPage::OnInitDialog();
  m_nCashierId = GetCashierId();
  CDataManager* data = CDataManager::GetInstance();
  // Without a data manager or a cashier the box shows unchecked; a stored value other than 0 shows
  // it checked.
  m_bLocalPrice = data != nullptr && m_nCashierId != 0 &&
                  data->GetCashierSettingLong(m_nCashierId, CASHIER_SETTING_PRODUCT_ENABLE_LOCAL_PRICE) != 0;
  UpdateData(FALSE);
  return TRUE;
}

LRESULT CDlgSetBasic::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

int CDlgSetBasic::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  CDataManager* data = CDataManager::GetInstance();
  // A missing data manager takes the same failure path as a refused write: a log line, a message
  // and FALSE.
  const DWORD ret = data != nullptr
                        ? data->SetCashierSettingLong(
                              m_nCashierId, CASHIER_SETTING_PRODUCT_ENABLE_LOCAL_PRICE, m_bLocalPrice ? 1 : 0)
                        : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SETTINGS_LOG('e', L"CDlgSetBasic", "CDlgSetBasic::OnApply", L"save setting fail:ret=%d,cid=%u",
                 static_cast<int>(ret), m_nCashierId);
    MessageBox(L"设置保存失败！");
    return FALSE;
  }
  return TRUE;
}
