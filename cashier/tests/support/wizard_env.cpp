#include "cashier/tests/support/wizard_env.h"

#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/business_columns.h"
#include "data/records/cashier.h"
#include "data/records/station.h"
#include "data/settings.h"
#include "sync/login/auth_manager.h"

namespace cashier::wizardtest {

UINT WizardTest::LoggedInBusiness() {
  CString error;
  EXPECT_EQ(CAuthManager::BizPasswordAuth(L"demo", L"demo123", 1, error, nullptr), 0u) << error.GetString();
  CBusiness business;
  business.bUsername = L"demo";
  business.m_ullMask = BusinessCol::id;
  business.m_ullWhere = BusinessCol::bUsername;
  EXPECT_EQ(env_.Data().GetBusiness(business), 0u);
  EXPECT_EQ(env_.Data().SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, L"demo"), 0u);
  return business.id;
}

LONG WizardTest::Stations() {
  CStation all;
  LONG n = 0;
  EXPECT_EQ(env_.Data().GetStationCount(all, nullptr, n), 0u);
  return n;
}

LONG WizardTest::Cashiers() {
  CCashier all;
  LONG n = 0;
  EXPECT_EQ(env_.Data().GetCashierCount(all, nullptr, n), 0u);
  return n;
}

}  // namespace cashier::wizardtest
