/*
 * Gives a settings page access to the cashier, business and station of its settings window, with 0
 * or null as the answer when no window is set.
 */
#include "cashier/settings/cashier_setting_page.h"

#include "cashier/base/till_skin.h"
#include "data/records/cashier.h"
#include "skin/api/qvs_api.h"

IMPLEMENT_DYNAMIC(CCashierSettingPage, CSettingPage)

void CCashierSettingPage::SetSettingWindow(CSettingWindowContext* pSetWnd) {
  m_pSetWnd = pSetWnd;
  // The business id is copied once here, while station and cashier are asked of the window on each
  // call.
  m_dwPageData = pSetWnd != nullptr ? pSetWnd->GetBusinessId() : 0;
}

UINT CCashierSettingPage::GetStationId() const {
  return m_pSetWnd != nullptr ? m_pSetWnd->GetStationId() : 0;
}

CCashier* CCashierSettingPage::GetCashier() const {
  return m_pSetWnd != nullptr ? m_pSetWnd->GetCashier() : nullptr;
}

UINT CCashierSettingPage::GetCashierId() const {
  const CCashier* cashier = GetCashier();
  return cashier != nullptr ? cashier->id : 0;
}

void CCashierSettingPage::SkinPage(LPCWSTR lpszSkinName) {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, lpszSkinName, 1, 0);
}
