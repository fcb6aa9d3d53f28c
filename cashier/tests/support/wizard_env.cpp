/*
 * Brings the till's data to the points where wizard tests begin and reads rows back for checks.
 * SyncedBusiness builds on LoggedInBusiness, and both go through the real login and sync managers,
 * so those must be running and the cloud must serve the account. In the lookups m_ullWhere names
 * the column to match and m_ullMask the column to fetch.
 */
#include "cashier/tests/support/wizard_env.h"

#include "cashier/wizard/dlg_init_wizard.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/business_columns.h"
#include "data/records/cashier.h"
#include "data/records/station.h"
#include "data/settings.h"
#include "sync/login/auth_manager.h"
#include "sync/manager/sync_manager.h"

namespace cashier::wizardtest {

UINT WizardTest::LoggedInBusiness() {
  CString error;
  EXPECT_EQ(CAuthManager::BizPasswordAuth(L"demo", L"demo123", 1, error, nullptr), 0u) << error.GetString();
  CBusiness business;
  business.bUsername = L"demo";
  business.m_ullMask = BusinessCol::id;
  business.m_ullWhere = BusinessCol::bUsername;
  EXPECT_EQ(env_.Data().GetBusiness(business), 0u);
  // Makes the account the workstation's own, as TillEnv::AddBusiness does for seeded ones.
  EXPECT_EQ(env_.Data().SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, L"demo"), 0u);
  return business.id;
}

UINT WizardTest::SyncedBusiness() {
  const UINT bid = LoggedInBusiness();
  CSyncManager* sync = CSyncManager::GetInstance();
  EXPECT_EQ(sync->StartSync(CDlgInitWizard::kFirstSyncMask), 0u);
  EXPECT_TRUE(tilltest::PumpUntil([&] {
    // Both conditions are needed: a stored success time alone does not show that the manager can
    // take another sync.
    return env_.Data().GetSettingLong(&bid, SETTING_SYNC_LAST_SYNC_SUCCESS_TIME) != 0 && sync->CanStartSync();
  }));
  return bid;
}

UINT WizardTest::StationId(LPCWSTR display) {
  CStation station;
  station.sDisplay = display;
  station.m_ullMask = StationCol::id;
  station.m_ullWhere = StationCol::sDisplay;
  // 0 stands for a failed lookup, so callers can test for absence without a failed expectation.
  return env_.Data().GetStation(station) == 0u ? station.id : 0;
}

UINT WizardTest::CashierId(LPCWSTR name) {
  CCashier cashier;
  cashier.cName = name;
  cashier.m_ullMask = CashierCol::id;
  cashier.m_ullWhere = CashierCol::cName;
  return env_.Data().GetCashier(cashier) == 0u ? cashier.id : 0;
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
