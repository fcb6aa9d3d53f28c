// The shared fixture itself: a till whose managers start and stop.
#include <gtest/gtest.h>

#include "cashier/shell/manager_registry.h"
#include "cashier/tests/support/till_env.h"
#include "data/runtime_manager.h"

namespace cashier::tilltest {
namespace {

TEST(TillEnvTest, StartsTheRegistryAndSeedsAWorkstation) {
  TillEnv env;
  // A failed start ends the test here, because the checks below rely on running managers.
  ASSERT_EQ(env.Start(), 0u);
  for (const MANAGER_ENTRY& row : ManagerRegistry)
    EXPECT_NE(row.pInstance, nullptr) << CStringA(row.lpszName);
  const TillEnv::Workstation w = env.AddWorkstation();
  EXPECT_NE(w.uid, 0u);
  EXPECT_EQ(CRuntimeManager::GetInstance()->GetBusinessId(), w.bid);
  // Stopped by hand rather than left to the destructor, so that the emptied rows can be checked
  // while env still exists.
  env.Stop();
  for (const MANAGER_ENTRY& row : ManagerRegistry)
    EXPECT_EQ(row.pInstance, nullptr) << CStringA(row.lpszName);
}

}  // namespace
}  // namespace cashier::tilltest
