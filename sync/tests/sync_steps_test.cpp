// Starting a sync run: the mask's outcome, a start while a run is active or
// without a business, the stock steps by the cashier's cMainStock, a late end
// of an older run, and two starts racing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "data/settings.h"
#include "sync/manager/sync_manager.h"
#include "sync/manager/sync_schedule.h"
#include "sync/master/delivery_tasks.h"
#include "sync/tests/catalogue_fixture.h"
#include "sync/tests/sync_run_fixture.h"
#include "transfer/transfer_manager.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// The first test compares stored marks and log text with this exact second, so the number and the
// 08:00:00 it expects in the log have to change together.
const __int64 kNow = 1767225600;  // 2026-01-01 08:00:00 at UTC+8

const char kBusinessReply[] = "{\"errCode\":0,\"uid\":501,\"username\":\"boss\",\"guid\":\"BG-1\"}";

// A nonzero return does not mean a failed run here. Mask 0 answers 5 and the station step alone
// answers 35, yet both leave a start event, an "end 0" event and both time marks, all by the time
// StartSync returns, so nothing has to be waited for.
TEST(StartSyncTest, MaskWithNoTaskEndsAsSuccessAtOnce) {
  // Each pair builds its own environment and listener, so marks, events and log lines of the first
  // mask cannot satisfy the checks for the second.
  for (const auto& [mask, result] : {std::pair<DWORD, DWORD>{0, 5}, {SYNC_STEP_GET_STATION, 35}}) {
    RunEnv env;
    RecordingListener listener;
    listener.RegisterSyncEventListener();
    ClockGuard clock(kNow);
    EXPECT_EQ(env.Sync().StartSync(mask), result) << mask;
    EXPECT_EQ(listener.Events(), (std::vector<std::string>{"start 0/5", "end 0"}));
    EXPECT_EQ(env.Mark(SETTING_SYNC_LAST_SYNC_TIME), static_cast<LONG>(kNow));
    EXPECT_EQ(env.Mark(SETTING_SYNC_LAST_SYNC_SUCCESS_TIME), static_cast<LONG>(kNow));
    EXPECT_TRUE(env.Logged(L"同步开始于 2026-01-01 08:00:00"));
    EXPECT_TRUE(env.Logged(L"同步结束于 2026-01-01 08:00:00"));
    EXPECT_TRUE(env.Sync().CanStartSync());
    // With the run already over there is nothing to stop, which StopSync answers with 20.
    EXPECT_EQ(env.Sync().StopSync(), 20u);
  }
}

// The held business reply keeps run 1 open for as long as the test needs, so the refusals do not
// depend on timing.
TEST(StartSyncTest, StartWhileARunIsActiveIsRefused) {
  RunEnv env;
  RecordingListener listener;
  listener.RegisterSyncEventListener();
  // The route has to be held before StartSync. Otherwise the reply could arrive and end the run
  // before the second start is tried.
  HeldRoute business(env.Cloud(), "GET", "/business/queryinfo", kBusinessReply);
  EXPECT_EQ(env.Sync().StartSync(SYNC_STEP_GET_BUSINESS), 0u);
  ASSERT_TRUE(business.WaitArrived(5000));
  EXPECT_TRUE(env.Sync().CanStopSync());
  // Mask 0 would answer 5 on an idle manager, so 32 shows that the check for an active run comes
  // before the mask is looked at.
  EXPECT_EQ(env.Sync().StartSync(0), 32u);
  EXPECT_EQ(env.Sync().RetrySync(), 32u);
  EXPECT_TRUE(env.Logged(L"同步已经运行中..."));
  business.Release();
  ASSERT_TRUE(listener.WaitEvents(2, 10000));
  EXPECT_EQ(listener.Events(), (std::vector<std::string>{"start 0/5", "end 0"}));
  // Neither the refused start nor the refused retry used up a run number.
  EXPECT_EQ(env.Sync().GetRunSequence(), 1);
  EXPECT_TRUE(env.WaitNoTasks(5000));  // the step's task is deleted after its end
}

// Uses the plain SyncEnv and adds no business to it. The run sequence staying at 0 shows that the
// refusal comes before a run is counted.
TEST(StartSyncTest, NoBusinessIsRefused) {
  SyncEnv env;
  EXPECT_EQ(env.Sync().StartSync(SYNC_STEPS_AUTO), 6u);
  EXPECT_EQ(env.Sync().GetRunSequence(), 0);
  EXPECT_TRUE(env.Transfer().DataEnv().LogContains(L"商家账号未配置"));
}

// One till setup and what the two stock steps should do with it. A null log line means that the
// test makes no check for that message.
struct StockCase {
  const char* name;
  int cashier;  // -1: none, else its cMainStock
  const wchar_t* uploadLine;
  const wchar_t* listLine;
  bool listRuns, uploadRuns;
};

class StockStepTest : public ::testing::TestWithParam<StockCase> {};

// Both stock steps go into one mask, and the test reads from the log which of them started a task.
// A step that is turned down still lets the run finish with "end 0" in each case.
TEST_P(StockStepTest, StockStepsFollowTheMainStockTill) {
  const StockCase& c = GetParam();
  RunEnv env;
  RecordingListener listener;
  listener.RegisterSyncEventListener();
  const UINT sid = env.AddCurrentStation(L"一号店", L"SG1");
  // With -1 the station is still current but no cashier is, which is a different case from a
  // cashier whose cMainStock is 0.
  if (c.cashier >= 0) env.AddCurrentCashier(L"CG1", sid, c.cashier);
  // Both routes get a good answer whatever the case, so a step that starts when it should not
  // shows up in the log and request checks, not as a cloud error.
  env.Cloud().SetDefault("POST", "/stock/list", ScriptedReply::Ok(ListPage("products", {})));
  env.Cloud().SetDefault("POST", "/stock/upload", ScriptedReply::Ok("{\"errCode\":0}"));
  env.Sync().StartSync(SYNC_STEP_UPLOAD_STOCKS | SYNC_STEP_LIST_STOCK);
  ASSERT_TRUE(listener.WaitEvents(2, 10000));
  EXPECT_EQ(listener.Events()[1], "end 0");
  if (c.uploadLine) {
    EXPECT_TRUE(env.Logged(c.uploadLine));
  }
  if (c.listLine) {
    EXPECT_TRUE(env.Logged(c.listLine));
  }
  // Compared with the expected bool, so an unexpected start fails the test just as a missing one
  // does.
  EXPECT_EQ(env.Logged(L"start sync ListStock task"), c.listRuns);
  EXPECT_EQ(env.Logged(L"start sync UploadStationStock task"), c.uploadRuns);
  if (!c.uploadRuns) {
    EXPECT_TRUE(env.RequestsTo("/stock/upload").empty());
  }
  EXPECT_TRUE(env.WaitNoTasks(5000));
}

// cMainStock 0 lists only, 1 uploads only, and without a cashier both steps are turned down, each
// with its own log line.
INSTANTIATE_TEST_SUITE_P(
    Cashiers, StockStepTest,
    ::testing::Values(StockCase{"NotMainStock", 0, L"非主库存机禁止上传本地库存！", nullptr, true, false},
                      StockCase{"MainStock", 1, nullptr, L"主库存机禁止下载云端库存！", false, true},
                      StockCase{"NoCashier", -1, L"当前已禁止上传本地库存！", L"当前已禁止下载云端库存！",
                                false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Run 1 ends at once, run 2 is held at its business step, and then a task belonging to run 1
// finishes. Its end must remove that task without advancing or ending run 2.
TEST(RunChainTest, EndOfAnOlderRunOnlyDeletesItsTask) {
  RunEnv env;
  RecordingListener listener;
  listener.RegisterSyncEventListener();
  ASSERT_EQ(env.Sync().StartSync(0), 5u);  // run 1
  HeldRoute business(env.Cloud(), "GET", "/business/queryinfo", kBusinessReply);
  ASSERT_EQ(env.Sync().StartSync(SYNC_STEP_GET_BUSINESS | SYNC_STEP_LIST_DELIVERY_COMPANY), 0u);  // run 2
  ASSERT_TRUE(business.WaitArrived(5000));

  // A task of run 1 that ends now.
  env.Cloud().SetDefault("POST", "/dc/list", ScriptedReply::Ok(ListPage("companys", {})));
  CListDeliveryCompanyTask stale(env.bid, env.uid);
  stale.SetManualStart(1);
  // Uses the sync manager's own event kind, so the end of this hand-made task reaches the manager
  // the way the end of a real step does.
  stale.SetNotifyEvent(env.Sync().GetEventKind(), MTX_ALL_FILE_TASK_NOTIFY, 1, 1);
  ASSERT_EQ(env.Transfer().Manager().NewTask(&stale), 0u);
  const CString guid = stale.ftGuid;
  env.Transfer().Manager().StartTransferTask(guid);
  // The task disappearing from the transfer manager is the sign that its end was handled. Checking
  // run 2 before that would prove nothing.
  EXPECT_TRUE(WaitFor([&] { return env.Transfer().Manager().GetTransferTask(guid) == nullptr; }, 5000));
  EXPECT_TRUE(env.Sync().CanStopSync());  // run 2 still waits for its business step
  // This one request is the stale task's own. Run 2 has the same step in its mask but cannot reach
  // it while the business reply is held.
  EXPECT_EQ(env.RequestsTo("/dc/list").size(), 1u);

  business.Release();
  ASSERT_TRUE(listener.WaitEvents(4, 10000));
  EXPECT_EQ(listener.Events(), (std::vector<std::string>{"start 0/5", "end 0", "start 0/5", "end 0"}));
  EXPECT_EQ(env.RequestsTo("/dc/list").size(), 2u);  // run 2 went on to its own step
  EXPECT_TRUE(env.WaitNoTasks(5000));
}

// The held reply keeps the winner's run active until both calls have returned. Without it a fast
// run could end in between and the second start would also answer 0.
TEST(RunChainTest, TwoStartsRacingGiveOneRun) {
  RunEnv env;
  RecordingListener listener;
  listener.RegisterSyncEventListener();
  HeldRoute business(env.Cloud(), "GET", "/business/queryinfo", kBusinessReply);
  std::atomic<int> ready{0};
  // 99 is neither expected result, so a slot that was not written fails the checks.
  DWORD results[2] = {99, 99};
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i)
    threads.emplace_back([&, i] {
      ++ready;
      // Spins until both threads are here, so that the two StartSync calls overlap as closely as
      // possible.
      while (ready.load() < 2) {
      }
      results[i] = env.Sync().StartSync(SYNC_STEP_GET_BUSINESS);
    });
  for (auto& thread : threads) thread.join();
  // Either thread may win: {0, 32} and {32, 0} both give a minimum of 0 and a maximum of 32.
  EXPECT_EQ(std::min(results[0], results[1]), 0u);
  EXPECT_EQ(std::max(results[0], results[1]), 32u);
  EXPECT_EQ(env.Sync().GetRunSequence(), 1);
  business.Release();
  ASSERT_TRUE(listener.WaitEvents(2, 10000));
  EXPECT_EQ(listener.Events(), (std::vector<std::string>{"start 0/5", "end 0"}));
  EXPECT_EQ(env.RequestsTo("/business/queryinfo").size(), 1u);
  EXPECT_TRUE(env.WaitNoTasks(5000));
}

TEST(RunChainTest, NotificationOfAnUnknownTaskNamesItsGuid) {
  RunEnv env;
  EXPECT_EQ(env.Sync().MatrixFileTaskNotify(2, L"no-such-guid", 1, 1), 5u);
  EXPECT_TRUE(env.Logged(L"get file task info failed: guid=no-such-guid"));
  EXPECT_TRUE(env.Sync().CanStartSync());
}

// Every row starts at 7, a single digit, so the joined string has one character per row. In
// "0077000077" rows 51, 52, 57 and 58 keep their 7 and the other six are cleared. The loops rely
// on the setting numbers being consecutive.
TEST(RunChainTest, ResetClearsTheListMarksButRoomsPrintersOrdersAndCompanies) {
  RunEnv env;
  for (int row = SETTING_SYNC_STATION_LAST_UPDATED; row <= SETTING_SYNC_DC_LAST_UPDATED; ++row)
    env.SetMark(row, 7);
  ASSERT_EQ(env.Sync().ResetLastSyncTime(), 0u);
  std::string marks;
  for (int row = SETTING_SYNC_STATION_LAST_UPDATED; row <= SETTING_SYNC_DC_LAST_UPDATED; ++row)
    marks += std::to_string(env.Mark(row));
  EXPECT_EQ(marks, "0077000077");  // rows 49 to 58
}

}  // namespace
}  // namespace pelk::synctest
