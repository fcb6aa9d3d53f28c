// The sync settings as loaded, the daily and interval schedule on the test
// clock, the timers, the listener registry and the token age check.
#include <gtest/gtest.h>

#include "data/settings.h"
#include "foundation/framework/timer_manager.h"
#include "sync/calls/sync_clock.h"
#include "sync/manager/sync_manager.h"
#include "sync/manager/sync_schedule.h"
#include "sync/tests/sync_run_fixture.h"

namespace pelk::synctest {
namespace {

// Each case changes a single settings row and lists everything the manager should report
// afterwards, so a value that leaks into another setting shows up as well.
struct SettingCase {
  const char* name;
  int row;
  LONG value;
  // The interval is in minutes and the retry wait in seconds: the test expects interval * 60
  // seconds, and a wait of 30 gives a timer period of 30000 ms.
  int interval, retries, retryInternal, type;
  DWORD retryPeriod;
  const char* daily;  // hh:mm:ss
};

class SettingsTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SettingsTest, LoadsWithDefaultsForValuesOutOfRange) {
  const SettingCase& c = GetParam();
  RunEnv env;
  // The row has to be written before LoadSyncSettings, which reads it into the manager.
  env.SetMark(c.row, c.value);
  CSyncManager& sync = env.Sync();
  ASSERT_EQ(sync.LoadSyncSettings(), 0u);
  EXPECT_EQ(sync.GetSyncInternal(), c.interval);
  EXPECT_EQ(sync.GetSyncInternalSeconds(), c.interval * 60);
  EXPECT_EQ(sync.GetSyncRetryCount(), c.retries);
  EXPECT_EQ(sync.GetSyncRetryInternal(), c.retryInternal);
  EXPECT_EQ(sync.GetRetryTimerPeriod(), c.retryPeriod);
  EXPECT_EQ(sync.GetSyncType(), c.type);
  char daily[16];
  snprintf(daily, sizeof(daily), "%02d:%02d:%02d", sync.GetSyncStartTimeEveryDayHour(),
           sync.GetSyncStartTimeEveryDayMinute(), sync.GetSyncStartTimeEveryDaySecond());
  EXPECT_STREQ(daily, c.daily);
}

// The defaults are 120 minutes, 5 retries, a wait of 120 seconds and 01:00:00; a value below its
// limit falls back to them, so an interval of 5 becomes 120. A wait that is too long is cut
// instead: 4294967 s is 4294967000 ms, the last whole second that fits in 32 bits. In
// DailyLateTime, 22:30:15 is added to a time that reads 01:00:00, giving 23:30:15.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsTest,
    ::testing::Values(
        SettingCase{"IntervalBelowTen", SETTING_SYNC_INTERVAL, 5, 120, 5, 120, 0, 120000, "01:00:00"},
        SettingCase{"IntervalInRange", SETTING_SYNC_INTERVAL, 30, 30, 5, 120, 0, 120000, "01:00:00"},
        SettingCase{"NoRetries", SETTING_SYNC_RETRY_COUNT, 0, 120, 5, 120, 0, 120000, "01:00:00"},
        SettingCase{"RetryWaitBelowFive", SETTING_SYNC_RETRY_INTERVAL, 3, 120, 5, 120, 0, 120000, "01:00:00"},
        SettingCase{"RetryWaitInRange", SETTING_SYNC_RETRY_INTERVAL, 30, 120, 5, 30, 0, 30000, "01:00:00"},
        // A wait whose period in ms would not fit the timer is clamped.
        SettingCase{"RetryWaitTooLong", SETTING_SYNC_RETRY_INTERVAL, 5000000, 120, 5, 4294967, 0, 4294967000u,
                    "01:00:00"},
        SettingCase{"TypeOutOfRange", SETTING_SYNC_TYPE, 2, 120, 5, 120, 0, 120000, "01:00:00"},
        SettingCase{"Daily", SETTING_SYNC_TYPE, 1, 120, 5, 120, 1, 120000, "01:00:00"},
        SettingCase{"DailyDefaultTime", SETTING_SYNC_START_TIME_EVERY_DAY, 1442509200, 120, 5, 120, 0, 120000,
                    "01:00:00"},
        SettingCase{"DailyLateTime", SETTING_SYNC_START_TIME_EVERY_DAY, 1442509200 + 22 * 3600 + 30 * 60 + 15,
                    120, 5, 120, 0, 120000, "23:30:15"}),
    [](const auto& info) { return std::string(info.param.name); });

// One schedule through a sequence of checks: (time, whether a run starts).
struct Check {
  __int64 at;
  bool due;
};

// The schedule remembers the runs it has granted, so the checks depend on each other and must stay
// in time order. The failure message prints the local time of the check.
void ExpectChecks(CSyncSchedule& schedule, const std::vector<Check>& checks) {
  for (const Check& check : checks) {
    time_t t = static_cast<time_t>(check.at);
    EXPECT_EQ(schedule.IsDue(SYNC_TYPE_DAILY, check.at, 0, 7200), check.due) << ctime(&t);
  }
}

// The window opens just after the set time: 01:00:00 itself is not due, 01:00:30 is. At 01:30:00
// the day's run has been made, and 02:00:01 is past the hour. Next day the run at 01:00:01 uses up
// that day, so 01:59:59 is refused although it lies inside the window. Only the time of day of the
// value passed to SetDailyTime counts.
TEST(ScheduleTest, DailyRunsOncePerDayInTheHourAfterItsTime) {
  CSyncSchedule schedule;
  schedule.SetDailyTime(1442509200);  // 01:00:00
  ExpectChecks(schedule, {{LocalTime(2026, 3, 1, 0, 59, 59), false},
                          {LocalTime(2026, 3, 1, 1, 0, 0), false},
                          {LocalTime(2026, 3, 1, 1, 0, 30), true},
                          {LocalTime(2026, 3, 1, 1, 30, 0), false},
                          {LocalTime(2026, 3, 1, 2, 0, 1), false},
                          {LocalTime(2026, 3, 2, 1, 0, 1), true},
                          {LocalTime(2026, 3, 2, 1, 59, 59), false}});
}

// The hour after 23:30 crosses midnight, so a check at 00:10 belongs to the evening before. On 2
// March it is refused because the run of 1 March was made at 23:30:30, and it must not use up the
// run due that same evening.
TEST(ScheduleTest, DailyTimeLateInTheEveningRunsEveryDay) {
  CSyncSchedule schedule;
  schedule.SetDailyTime(LocalTime(2020, 1, 1, 23, 30, 0));
  ExpectChecks(schedule, {{LocalTime(2026, 3, 1, 23, 30, 30), true},
                          {LocalTime(2026, 3, 2, 0, 10, 0), false},
                          {LocalTime(2026, 3, 2, 23, 30, 30), true},
                          {LocalTime(2026, 3, 3, 23, 45, 0), true},
                          {LocalTime(2026, 3, 4, 0, 20, 0), false}});
  // A till started just after midnight still makes yesterday's run.
  CSyncSchedule late;
  // A fresh schedule with no run behind it: 00:10 is 40 minutes after 23:30 of the day before, so
  // the run is still granted. Ten minutes later it counts as made.
  late.SetDailyTime(LocalTime(2020, 1, 1, 23, 30, 0));
  ExpectChecks(late, {{LocalTime(2026, 3, 5, 0, 10, 0), true}, {LocalTime(2026, 3, 5, 0, 20, 0), false}});
}

TEST(ScheduleTest, IntervalCheckStartsARunOnlyAfterTheWholeInterval) {
  // Declared before the listener so that it is destroyed after it; the listener then unregisters
  // while the sync manager still exists.
  RunEnv env;  // no cloud routes: a started run fails and waits for a retry
  RecordingListener listener;
  listener.RegisterSyncEventListener();
  const __int64 last = LocalTime(2026, 3, 1, 8, 0, 0);
  env.SetMark(SETTING_SYNC_LAST_SYNC_TIME, static_cast<LONG>(last));
  CSyncManager& sync = env.Sync();
  ASSERT_EQ(sync.LoadSyncSettings(), 0u);
  // No interval is set, so the default of 120 minutes applies, which is 7200 seconds.
  EXPECT_EQ(sync.GetNextSyncTime(), last + 7200);
  {
    // Exactly at the next sync time nothing starts yet. The block ends this guard before the next
    // one sets the clock one second further.
    ClockGuard clock(last + 7200);
    EXPECT_EQ(sync.MatrixCheckSync(), 0u);
    EXPECT_EQ(sync.GetRunSequence(), 0);
  }
  ClockGuard clock(last + 7201);
  sync.MatrixCheckSync();
  EXPECT_EQ(sync.GetRunSequence(), 1);
  // The run reports from another thread, so the test waits for two events before looking at the
  // first, which must be the start with no retries used.
  ASSERT_TRUE(listener.WaitEvents(2, 10000));
  EXPECT_EQ(listener.Events()[0], "start 0/5");
  // The time of the attempt is stored even though the run cannot succeed without cloud routes, so
  // the next interval counts from it.
  EXPECT_EQ(env.Mark(SETTING_SYNC_LAST_SYNC_TIME), static_cast<LONG>(last + 7201));
}

TEST(ScheduleTest, DailyNextTimeIsTodaysEvenWhenPassed) {
  RunEnv env;
  env.SetMark(SETTING_SYNC_TYPE, 1);
  ASSERT_EQ(env.Sync().LoadSyncSettings(), 0u);
  // 15:00 is long after the daily time of 01:00, yet the answer is not moved on to the next day.
  ClockGuard clock(LocalTime(2026, 3, 1, 15, 0, 0));
  EXPECT_EQ(env.Sync().GetNextSyncTime(), LocalTime(2026, 3, 1, 1, 0, 0));
}

// A timer manager that exists before the sync manager starts, as in the programs.
class TimerTest : public ::testing::Test {
 protected:
  // The timers must be running before RunEnv is built, because the sync manager registers its own
  // with them while starting. EXPECT is used since ASSERT cannot return from a constructor.
  TimerTest() {
    EXPECT_EQ(timers_.Initialize(), 0u);
    EXPECT_EQ(timers_.Startup(), 0u);
    env_ = std::make_unique<RunEnv>();
  }
  ~TimerTest() override {
    // The environment has to go first. Left to member destruction, it would be torn down only
    // after the timers had been shut down and cleaned up.
    env_.reset();
    timers_.Shutdown();
    timers_.Cleanup();
  }

  CTimerManager timers_;
  std::unique_ptr<RunEnv> env_;
};

TEST_F(TimerTest, SyncCheckStartsAndStopsAndShutdownStopsAll) {
  CSyncManager& sync = env_->Sync();
  // A zero id would mean that the timer was never registered.
  for (int row = 0; row < SYNC_TIMER_COUNT; ++row) EXPECT_NE(sync.GetTimerInfoId(row), 0u) << row;
  CPelkTimerInfo retry;
  ASSERT_EQ(timers_.GetTimerInfo(sync.GetTimerInfoId(SYNC_TIMER_RETRY), &retry), 0u);
  // The default retry wait of 120 seconds in milliseconds. The timer fires once and has to be
  // started again for each retry.
  EXPECT_EQ(retry.m_dwElapse, 120000u);
  EXPECT_FALSE(retry.m_bRepeat);

  EXPECT_FALSE(sync.IsSyncTimerStart());
  sync.StartSyncTimer();
  EXPECT_TRUE(sync.IsSyncTimerStart());
  sync.StopSyncTimer();
  EXPECT_FALSE(sync.IsSyncTimerStart());

  sync.StartSyncTimer();
  // Two timers are running when Shutdown is called, so the loop after it really proves that they
  // were stopped.
  sync.SetCheckAccessToken(1);
  EXPECT_TRUE(timers_.IsTimerStart(sync.GetTimerInfoId(SYNC_TIMER_CHECK_TOKEN)));
  sync.Shutdown();
  for (int row = 0; row < SYNC_TIMER_COUNT; ++row)
    EXPECT_FALSE(timers_.IsTimerStart(sync.GetTimerInfoId(row))) << row;
}

TEST(ListenerTest, RegistryKeepsOneEntryPerListener) {
  RunEnv env;
  RecordingListener once, twice, leaving;
  once.RegisterSyncEventListener();
  const DWORD id = once.GetListenerId();
  // Registering again must keep the entry and its id; a second entry would deliver each event
  // twice.
  once.RegisterSyncEventListener();
  EXPECT_EQ(once.GetListenerId(), id);

  // Through the manager too: a second entry would dangle once the object goes.
  env.Sync().RegisterSyncEventListener(&twice);
  const DWORD first = twice.GetListenerId();
  env.Sync().RegisterSyncEventListener(&twice);
  EXPECT_EQ(twice.GetListenerId(), first);

  // A listener leaving inside OnEndSync does not disturb the others.
  struct Leaving : RecordingListener {
    // Records the event before leaving, so its list shows that the first call did arrive.
    void OnEndSync(DWORD result) override {
      RecordingListener::OnEndSync(result);
      UnregisterSyncEventListener();
    }
  } leaver;
  leaver.RegisterSyncEventListener();
  // Fired on the test's own thread and read below without waiting, so the listeners must have been
  // called by the time this returns. The second event, with 7, must reach the two that stayed and
  // not the one that left during the first.
  env.Sync().FireOnEndSyncEvent(0);
  env.Sync().FireOnEndSyncEvent(7);
  EXPECT_EQ(once.Events(), (std::vector<std::string>{"end 0", "end 7"}));
  EXPECT_EQ(twice.Events(), (std::vector<std::string>{"end 0", "end 7"}));
  EXPECT_EQ(leaver.Events(), (std::vector<std::string>{"end 0"}));
  EXPECT_EQ(leaver.GetListenerId(), 0u);
  env.Sync().RemoveSyncEventListener(&twice);
  // An id of 0 means not registered, both here and for the listener that removed itself.
  EXPECT_EQ(twice.GetListenerId(), 0u);
}

// The token is stored at the guard's time and lives 7200 seconds: at 7199 it still holds, at 7200
// it is renewed. Both checks return 0, so the return value does not tell whether a refresh was
// started; the number of grants does.
TEST(TokenCheckTest, TokenCountsExpiredOnceItsLifetimeHasPassedSinceItWasStored) {
  RunEnv env;
  env.Auth().AddAccount("boss", "pw");
  const __int64 stored = LocalTime(2026, 3, 1, 8, 0, 0);
  ClockGuard clock(stored);
  CString token;
  ASSERT_EQ(env.Sync().UpdateAccessTokenNow(env.uid, token), 0u);  // lives 7200 s
  ASSERT_EQ(env.Auth().Grants(), 1);

  PelkSetSyncNow(stored + 7199);
  EXPECT_EQ(env.Sync().MatrixCheckAccessTokenExpire(), 0u);
  PelkSetSyncNow(stored + 7200);
  EXPECT_EQ(env.Sync().MatrixCheckAccessTokenExpire(), 0u);
  EXPECT_TRUE(WaitFor([&] { return env.Auth().Grants() == 2; }, 5000));  // refreshed on the event thread
  // Waits out 300 ms to give an unwanted extra grant time to appear, since refreshes run on
  // another thread. One grant from the first fetch and one refresh make exactly 2.
  EXPECT_FALSE(WaitFor([&] { return env.Auth().Grants() > 2; }, 300));   // not also at 7199 s
  // The second grant's token must also have reached the stored user row.
  EXPECT_EQ(env.User(env.uid).uAccessToken, CString(L"tok-2"));
}

}  // namespace
}  // namespace pelk::synctest
