// Once the till is up: the sync manager it started runs the sync schedule
// that the main window turned on for a cashier with automatic sync, and the
// local API's changes reach the interface until the main window has closed.
#include <gtest/gtest.h>

#include "api/webserver_manager.h"
#include "cashier/shell/cashier_app.h"
#include "cashier/tests/support/app_http.h"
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

TEST(RunningTillTest, RunsAScheduledSyncAgainstTheCloud) {
  TillEnv env(ForStartupRun());
  // Its cashier syncs automatically; the business account's user holds the token a first sync left.
  SeedWorkstation(env, [&env] {
    CUser account;
    const CBusiness* business = CRuntimeManager::GetInstance()->GetBusiness();
    account.id = business->bUid;
    account.uBusinessId = business->id;
    account.uUsername = L"demo";
    account.uAccessToken = L"tok-scheduled";
    account.uIsExpired = 0;
    account.m_ullMask = UserCol::kAll;
    EXPECT_EQ(env.Data().AddUser(account), 0u);
  });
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

// The local API starts once the main window shows, off the way to it: a
// tablet is answered as soon as that start (waited on, not slept for) ends.
TEST(RunningTillTest, ApiAnswersOnceTheMainWindowShows) {
  TillEnv env(ForStartupRun());
  SeedWorkstation(env);

  CPelkCashierApp app;
  HttpReply reply;
  const StartupRun run = RunStartup(app, [&] {
    CWebserverManager* api = CWebserverManager::GetInstance();
    if (reply.curlCode == -1 && api->WaitServing(30000))
      reply = HttpGet(env.ApiPort(), "/auth?user=clerk&pwd=1234");
    return true;
  });
  app.ExitInstance();
  EXPECT_FALSE(run.timedOut);
  EXPECT_TRUE(run.mainWindowShown);
  EXPECT_EQ(reply.curlCode, 0);
  EXPECT_EQ(reply.status, 200);
  EXPECT_NE(reply.body.find("\"access_token\""), std::string::npos) << reply.body;
}

// An API client's change notice runs on the GUI thread while the main window
// is up; once it has closed the till no longer listens, so a notice during
// shut-down reaches nothing.
TEST(RunningTillTest, ApiChangesReachTheInterfaceUntilTheMainWindowCloses) {
  TillEnv env(ForStartupRun());
  SeedWorkstation(env);

  StartupJournal journal;
  CPelkCashierApp app;
  bool fired = false;
  const StartupRun run = RunStartup(app, [&] {
    if (!fired) CWebserverManager::GetInstance()->FireOnOrderChanged(4242);
    fired = true;
    return !journal.LinesWith(L"oid=4242").empty();
  });
  EXPECT_FALSE(run.timedOut);
  // The event manager still runs here: a notice would reach the event window within moments.
  CWebserverManager::GetInstance()->FireOnOrderChanged(4343);
  EXPECT_FALSE(tilltest::PumpUntil([&] { return !journal.LinesWith(L"oid=4343").empty(); }, 2000));
  app.ExitInstance();
  EXPECT_FALSE(journal.LinesWith(L"oid=4242").empty());
}

}  // namespace
}  // namespace cashier::apptest
