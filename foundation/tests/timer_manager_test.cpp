// Timers: the engine's tick arithmetic (driven with a synthetic clock), and
// the timer manager's registration, firing, one-shot state and stops.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "foundation/framework/event_data.h"
#include "foundation/framework/matrix.h"
#include "foundation/framework/qv_timer.h"
#include "foundation/framework/result_codes.h"
#include "foundation/framework/timer_manager.h"
#include "testing/wait.h"

using pelk::testing::WaitUntil;

namespace {

// Shared by the engine tests, which clear it before use. It needs no lock because they call Tick
// themselves, on the test's own thread.
std::vector<LONG> g_fired;
void Record(LONG id, void*, DWORD_PTR, DWORD_PTR) { g_fired.push_back(id); }

TEST(QVTimerEngine, PeriodsCountInTicksOf10Ms) {
  CQVTimer engine;  // not started: the test drives the ticks
  g_fired.clear();
  // 5 ms is shorter than a tick and counts as one; 25 ms is cut to two ticks; 60000 ms is 6000
  // ticks.
  engine.AddItem(1, 5, TRUE, QVTIMER_TARGET_FUNCTION, reinterpret_cast<void*>(&Record), 0, 0, nullptr);
  engine.AddItem(2, 25, TRUE, QVTIMER_TARGET_FUNCTION, reinterpret_cast<void*>(&Record), 0, 0, nullptr);
  engine.AddItem(3, 60000, FALSE, QVTIMER_TARGET_FUNCTION, reinterpret_cast<void*>(&Record), 0, 0, nullptr);
  // Id 1 is taken, so the first item stays. A second item under that id would double fired1 to
  // 12000.
  engine.AddItem(1, 10, TRUE, QVTIMER_TARGET_FUNCTION, reinterpret_cast<void*>(&Record), 0, 0,
                 nullptr);  // ignored
  DWORD now = 1000;
  int fired1 = 0, fired2 = 0, fired3 = 0;
  for (int tick = 0; tick < 6000; ++tick) {
    engine.Tick(now += 10);
    for (LONG id : g_fired) (id == 1 ? fired1 : id == 2 ? fired2 : fired3)++;
    // Emptied after each tick, otherwise earlier firings would be counted again.
    g_fired.clear();
  }
  EXPECT_EQ(fired1, 6000);  // 5 ms: every tick
  EXPECT_EQ(fired2, 3000);  // 25 ms: every second tick
  EXPECT_EQ(fired3, 1);     // 60,000 ms: once, after 6,000 ticks
  EXPECT_FALSE(engine.HasItem(3));
  EXPECT_TRUE(engine.HasItem(2));
}

TEST(QVTimerEngine, ALateTickCountsEveryElapsedTick) {
  CQVTimer engine;
  g_fired.clear();
  engine.AddItem(7, 30, TRUE, QVTIMER_TARGET_FUNCTION, reinterpret_cast<void*>(&Record), 0, 0, nullptr);
  engine.Tick(100);  // 3 -> 2 remaining
  EXPECT_TRUE(g_fired.empty());
  // The first Tick counted as one tick. From 100 to 135 is 35 ms, or three whole ticks, against
  // two remaining: the item is overdue but fires a single time, with no catching up.
  engine.Tick(135);  // 35 ms late: 3 ticks at once, fires once
  EXPECT_EQ(g_fired, std::vector<LONG>{7});
  engine.RemoveItem(7);
  engine.RemoveItem(7);  // unknown: nothing
  // 365 ms later the 30 ms item would be long due, so an unchanged count proves the removal.
  engine.Tick(500);
  EXPECT_EQ(g_fired.size(), 1u);
}

// What a callback leaves for the test. The fields are atomic because timers fire while the test
// body is waiting and reading them. An object of this type must outlive the timers it is passed
// to.
struct Fired {
  std::atomic<int> count{0};
  std::atomic<DWORD> lastInfo{0};
  std::atomic<LONG> lastParam{0};
};
void OnFire(DWORD, DWORD idInfo, void* data, LONG param) {
  auto* f = static_cast<Fired*>(data);
  f->lastInfo = idInfo;
  f->lastParam = param;
  // Counted last, so a test that sees the new count also sees the id and parameter stored before
  // it.
  ++f->count;
}

// Brings a timer manager up in two steps and takes it down in reverse. Locals of a test body are
// gone before TearDown runs, so a test stops its repeating timers itself before their callback
// data disappears.
class TimerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(timers_.Initialize(), 0u);
    ASSERT_EQ(timers_.Startup(), 0u);
  }
  void TearDown() override {
    timers_.Shutdown();
    timers_.Cleanup();
  }
  CTimerManager timers_;
};

TEST_F(TimerManagerTest, RegistersConsecutiveIdsFromOne) {
  PELK_TIMER_INFO rows[3] = {{0, 0, 60000, TRUE}, {0, 0, 60000, TRUE}, {0, 0, 60000, FALSE}};
  // The new ids are written back into the rows, and the owner, 42, is stored with each registered
  // row.
  ASSERT_EQ(timers_.RegisterTimers(42, rows, 3), 0u);
  EXPECT_GE(rows[0].idTimerInfo, 1u);
  EXPECT_EQ(rows[1].idTimerInfo, rows[0].idTimerInfo + 1);
  EXPECT_EQ(rows[2].idTimerInfo, rows[0].idTimerInfo + 2);
  CPelkTimerInfo info;
  ASSERT_EQ(timers_.GetTimerInfo(rows[2].idTimerInfo, &info), 0u);
  EXPECT_EQ(info.m_dwOwner, 42u);
  EXPECT_EQ(info.m_dwElapse, 60000u);
  EXPECT_FALSE(info.m_bRepeat);
  EXPECT_EQ(info.m_nRunCount, 0);
  EXPECT_EQ(timers_.GetTimerInfo(rows[2].idTimerInfo + 100, &info), RESULT_NOT_EXIST);
}

TEST_F(TimerManagerTest, RepeatingAndOneShotTimersFire) {
  // Registering describes a timer and returns an info id; StartTimer runs it and returns a
  // separate timer id. Callbacks and IsTimerStart use the info id, StopTimer the timer id.
  DWORD repeating = timers_.RegisterTimer(CPelkTimerInfo(1, 10, TRUE));
  DWORD oneShot = timers_.RegisterTimer(CPelkTimerInfo(1, 20, FALSE));
  Fired a, b;
  DWORD ta = timers_.StartTimer(repeating, OnFire, &a, 5);
  DWORD tb = timers_.StartTimer(oneShot, OnFire, &b, -3);
  ASSERT_NE(ta, 0u);
  EXPECT_EQ(tb, ta + 1);
  EXPECT_TRUE(timers_.IsTimerStart(oneShot));
  ASSERT_TRUE(WaitUntil([&] { return a.count >= 3 && b.count >= 1; }, 3000));
  EXPECT_EQ(a.lastInfo, repeating);
  EXPECT_EQ(a.lastParam, 5);
  EXPECT_EQ(b.lastParam, -3);
  // A fired one-shot timer is no longer running.
  EXPECT_FALSE(timers_.IsTimerStart(oneShot));
  EXPECT_EQ(timers_.StopTimer(tb), RESULT_NOT_EXIST);
  EXPECT_EQ(timers_.StopTimer(ta), 0u);
  EXPECT_EQ(timers_.StopTimer(ta), RESULT_NOT_EXIST);
  int after = a.count;
  // Five periods of the 10 ms timer, enough for a firing after the stop to show up in the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(a.count, after);
  EXPECT_EQ(b.count, 1);
}

TEST_F(TimerManagerTest, StopAllInfoTimersStopsEveryTimerOfTheInfo) {
  DWORD info = timers_.RegisterTimer(CPelkTimerInfo(1, 60000, TRUE));
  Fired f;
  EXPECT_EQ(timers_.StartTimer(info + 1000, OnFire, &f, 0), 0u);  // not registered
  // One info can run several times at once, each start with its own timer id. The 60-second period
  // keeps both from firing during the test.
  DWORD t1 = timers_.StartTimer(info, OnFire, &f, 0);
  DWORD t2 = timers_.StartTimer(info, OnFire, &f, 0);
  CPelkTimerInfo copy;
  timers_.GetTimerInfo(info, &copy);
  EXPECT_EQ(copy.m_nRunCount, 2);
  EXPECT_EQ(timers_.StopAllInfoTimers(info), 0u);
  EXPECT_FALSE(timers_.IsTimerStart(info));
  EXPECT_EQ(timers_.StopTimer(t1), RESULT_NOT_EXIST);
  EXPECT_EQ(timers_.StopTimer(t2), RESULT_NOT_EXIST);
}

// Information timers tick into the manager's matrix.
class CTickMatrix : public CMatrix {
 public:
  CTickMatrix() : CMatrix(1, 1) {}
  // Raises ticks last, so a test waiting on it finds the id and parameter already stored.
  void OnTimer(DWORD, DWORD idTimerInfo, LONG lParam) override {
    lastInfo = idTimerInfo;
    lastParam = lParam;
    ++ticks;
  }
  std::atomic<int> ticks{0};
  std::atomic<DWORD> lastInfo{0};
  std::atomic<LONG> lastParam{0};
};

// Hands out whatever matrix the test plugs in, so the same manager can be tried with and without
// one.
class CTickManager : public CManager {
 public:
  CMatrix* GetMatrix() override { return matrix; }
  CTickMatrix* matrix = nullptr;
};

TEST_F(TimerManagerTest, InformationTimersTickIntoTheMatrix) {
  CTickManager manager;
  DWORD info = timers_.RegisterTimer(CPelkTimerInfo(1, 10, TRUE));
  EXPECT_EQ(manager.StartInfoTimer(info, 9), 0u);  // no matrix yet
  EXPECT_FALSE(manager.IsInfoTimerStart(info));
  CTickMatrix matrix;
  manager.matrix = &matrix;
  ASSERT_NE(manager.StartInfoTimer(info, 9), 0u);
  EXPECT_TRUE(manager.IsInfoTimerStart(info));
  ASSERT_TRUE(WaitUntil([&] { return matrix.ticks >= 2; }, 3000));
  EXPECT_EQ(matrix.lastInfo, info);
  EXPECT_EQ(matrix.lastParam, 9);
  // Must come before the matrix goes out of scope, since a running timer would still tick into it.
  manager.StopInfoTimer(info);
  EXPECT_FALSE(manager.IsInfoTimerStart(info));
  EXPECT_FALSE(manager.IsInfoTimerStart(info + 1000));  // never registered
}

}  // namespace
