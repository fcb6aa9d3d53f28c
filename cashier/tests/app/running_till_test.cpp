// Once the till is up, the sync manager it started runs the sync schedule
// that the main window turned on for a cashier with automatic sync.
#include <gtest/gtest.h>

#include "cashier/shell/cashier_app.h"
#include "cashier/tests/support/app_journal.h"
#include "cashier/tests/support/app_run.h"
#include "cashier/tests/support/till_env.h"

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
  env.AddWorkstation();  // its cashier syncs automatically
  env.Stop();
  Cloud().ClearRequests();

  StartupJournal journal;
  CPelkCashierApp app;
  // The schedule looks every minute (real time); a sync that is due starts then.
  const StartupRun run = RunStartup(
      app, [&] { return !journal.LinesWith(L"scheduled sync").empty() && Cloud().RequestCount() > 0; }, 150);
  app.ExitInstance();
  EXPECT_FALSE(run.timedOut);
  EXPECT_TRUE(run.mainWindowShown);
  EXPECT_FALSE(journal.LinesWith(L"auto start sync timer now.").empty());
  EXPECT_FALSE(journal.LinesWith(L"scheduled sync").empty());
  EXPECT_GT(Cloud().RequestCount(), 0u);
}

}  // namespace
}  // namespace cashier::apptest
