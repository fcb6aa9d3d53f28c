// Once the till is up, the sync manager it started runs the sync schedule
// that the main window turned on for a cashier with automatic sync.
#include <gtest/gtest.h>

#include "cashier/shell/cashier_app.h"
#include "cashier/tests/support/app_journal.h"
#include "cashier/tests/support/app_run.h"
#include "cashier/tests/support/till_env.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"

namespace cashier::apptest {
namespace {

using tilltest::Cloud;
using tilltest::TillEnv;
using tilltest::TillOptions;

TEST(RunningTillTest, RunsAScheduledSyncAgainstTheCloud) {
  TillOptions options;
  options.withApp = false;
  TillEnv env(options);
  ASSERT_EQ(env.Start(), 0u);
  const TillEnv::Workstation w = env.AddWorkstation();  // its cashier syncs automatically
  // The business account's user with the token a first sync left.
  CUser account;
  account.id = CRuntimeManager::GetInstance()->GetBusiness()->bUid;
  account.uBusinessId = w.bid;
  account.uUsername = L"demo";
  account.uAccessToken = L"tok-scheduled";
  account.uIsExpired = 0;
  account.m_ullMask = USER_COLUMN_ALL;
  ASSERT_EQ(env.Data().AddUser(account), 0u);
  env.Stop();
  Cloud().ClearRequests();

  StartupJournal journal;
  CPelkCashierApp app;
  // The schedule looks every minute (real time); a sync that is due starts then.
  const StartupRun run = RunStartup(
      app, [&] { return !journal.LinesWith(L"scheduled sync").empty() && Cloud().RequestCount() > 0; }, 150);
  const std::vector<pelk::testing::RecordedRequest> requests = Cloud().Requests();
  app.ExitInstance();
  EXPECT_FALSE(run.timedOut);
  EXPECT_TRUE(run.mainWindowShown);
  EXPECT_FALSE(journal.LinesWith(L"auto start sync timer now.").empty());
  EXPECT_FALSE(journal.LinesWith(L"scheduled sync").empty());
  ASSERT_FALSE(requests.empty());
  EXPECT_NE(requests[0].query.find("tok-scheduled"), std::string::npos)
      << requests[0].path << "?" << requests[0].query;
}

}  // namespace
}  // namespace cashier::apptest
