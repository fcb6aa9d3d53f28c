// The wizard's test world: a started till (TillEnv) on the wizard's scripted
// cloud, and the seeds of a workstation part of the way through its set-up.
#pragma once

#include <gtest/gtest.h>

#include "cashier/tests/support/till_env.h"
#include "cashier/tests/support/wizard_cloud.h"
#include "cashier/tests/support/wizard_driver.h"

namespace cashier::wizardtest {

class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(env_.Start(), 0u); }

  // The business account logged in through the cloud as the sync library
  // does it (rows, token, stored password) and made the workstation's; the
  // business id.
  UINT LoggedInBusiness();
  // The same business after its first sync ran through (the cloud's station
  // and cashier stored); the business id.
  UINT SyncedBusiness();
  // The id of the business's station or cashier of that name (0: none).
  UINT StationId(LPCWSTR display);
  UINT CashierId(LPCWSTR name);
  // The number of rows of the business's stations and cashiers.
  LONG Stations();
  LONG Cashiers();

  tilltest::TillEnv env_;
  WizardCloud cloud_{tilltest::Cloud()};
};

}  // namespace cashier::wizardtest
