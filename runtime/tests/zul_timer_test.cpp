/*
 * Tests the timer on two levels. The fixture tests never start their CZulTimer and call Tick with
 * made-up absolute times in milliseconds, so their results do not depend on the machine's speed.
 * The global tests go through the zul_timer functions, which share one instance between init and
 * cleanup, and the last of them waits for real ticks. In both, Record builds an item whose
 * callback is Count, and Count tallies its calls in the Calls object passed as user data.
 */
#include "runtime/zul_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "runtime/tests/temp_folder.h"
#include "testing/wait.h"

namespace {

struct Calls {
  // Atomic because with real ticks the test polls it while the timer's callback raises it.
  std::atomic<int> count{0};
  int stop_after = 0;  // the callback returns 0 on this call (0: never)
  std::chrono::steady_clock::time_point first;
};

// Returning 1 lets a repeating item go on and 0 stops it: with stop_after 3, calls 1 and 2 return
// 1 and call 3 returns 0. A one-shot item stops after firing even though this returns 1.
int Count(int /*id*/, zul_timer_record* /*item*/, void* user) {
  auto* c = static_cast<Calls*>(user);
  int n = ++c->count;
  if (n == 1) c->first = std::chrono::steady_clock::now();
  return c->stop_after != 0 && n >= c->stop_after ? 0 : 1;
}

// The zeroed record and the copy limit of size - 1 keep the name terminated. The record only
// borrows calls, which must outlive the item's last firing.
zul_timer_record Record(const char* name, uint32_t interval, int repeat, Calls* calls) {
  zul_timer_record r{};
  strncpy(r.name, name, sizeof(r.name) - 1);
  r.interval = interval;
  r.repeat = repeat;
  r.user_data = calls;
  r.callback = Count;
  return r;
}

class ZulTimerTest : public ::testing::Test {
 protected:
  // Declared before timer_, so it exists first and is destroyed last; registering an item writes
  // to zullog.log in this folder.
  zul_test::TempProgramFolder folder_;
  CZulTimer timer_;  // never started: the tests drive its ticks
};

}  // namespace

// Intervals count in 10 ms ticks, at least one.
TEST_F(ZulTimerTest, IntervalsRoundDownToTicks) {
  struct Case {
    uint32_t interval;
    int fires_on_tick;
  };
  // 25 ms gives 25 / 10 = 2 ticks; 0 and 5 would give none and are raised to 1.
  for (const Case& c : {Case{0, 1}, Case{5, 1}, Case{10, 1}, Case{25, 2}, Case{100, 10}}) {
    SCOPED_TRACE(c.interval);
    CZulTimer timer;
    Calls calls;
    auto rec = Record("t", c.interval, 0, &calls);
    int id = timer.RegisterItem(&rec);
    ASSERT_EQ(timer.StartItem(id), 1);
    // The loop gives up after 20 ticks, a number no case expects, so an item that never fires
    // fails the check.
    int tick = 0;
    while (calls.count == 0 && tick < 20) timer.Tick(static_cast<DWORD>(++tick * 10));
    EXPECT_EQ(tick, c.fires_on_tick);
  }
}

TEST_F(ZulTimerTest, OneShotFiresOnceAndCanBeStartedAgain) {
  Calls calls;
  auto rec = Record("once", 30, 0, &calls);
  int id = timer_.RegisterItem(&rec);
  EXPECT_EQ(timer_.IsItemRunning(id), 0);
  ASSERT_EQ(timer_.StartItem(id), 1);
  EXPECT_EQ(timer_.StartItem(id), 0);  // already running
  DWORD now = 0;
  // Three ticks make up 30 ms, so it fires at 30 and must stay quiet from 40 to 100.
  for (int i = 0; i < 10; ++i) timer_.Tick(now += 10);
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(timer_.IsItemRunning(id), 0);
  // The restart gets the full three ticks again: 110 and 120 pass quietly and 130 fires.
  ASSERT_EQ(timer_.StartItem(id), 1);
  timer_.Tick(now += 10);
  timer_.Tick(now += 10);
  EXPECT_EQ(calls.count, 1);
  timer_.Tick(now += 10);
  EXPECT_EQ(calls.count, 2);
}

TEST_F(ZulTimerTest, RepeatingItemRunsUntilItsCallbackSaysStop) {
  Calls calls;
  calls.stop_after = 3;
  auto rec = Record("rep", 20, 1, &calls);
  int id = timer_.RegisterItem(&rec);
  timer_.StartItem(id);
  DWORD now = 0;
  // At two ticks per firing it fires at 20, 40 and 60; the third call returns 0, so the ticks up
  // to 200 add nothing.
  for (int i = 0; i < 20; ++i) timer_.Tick(now += 10);
  EXPECT_EQ(calls.count, 3);
  EXPECT_EQ(timer_.IsItemRunning(id), 0);
}

TEST_F(ZulTimerTest, DelayedTickFiresOnceNotInABurst) {
  Calls calls;
  auto rec = Record("late", 30, 1, &calls);
  int id = timer_.RegisterItem(&rec);
  timer_.StartItem(id);
  timer_.Tick(55);  // 5 ticks at once; the item had 3 left
  EXPECT_EQ(calls.count, 1);
  // The two surplus ticks are not carried over: the new countdown of three starts after 55 and
  // ends at 85.
  timer_.Tick(65);
  timer_.Tick(75);
  EXPECT_EQ(calls.count, 1);
  timer_.Tick(85);
  EXPECT_EQ(calls.count, 2);
}

// A late tick and the on-time one after it are 10 ms of real time, not two
// ticks: an item never fires before its interval has passed.
TEST_F(ZulTimerTest, TickAfterALateOneCountsOnlyRealTime) {
  Calls calls;
  auto rec = Record("early", 30, 0, &calls);
  timer_.StartItem(timer_.RegisterItem(&rec));
  // Whole ticks passed by these times are 1, 2 and 2, and the third comes at 30. Counting each
  // call as a tick would fire at 28.
  for (DWORD now : {18u, 20u, 28u}) timer_.Tick(now);
  EXPECT_EQ(calls.count, 0);
  timer_.Tick(30);
  EXPECT_EQ(calls.count, 1);
}

TEST_F(ZulTimerTest, StoppedItemKeepsItsCountdown) {
  Calls calls;
  auto rec = Record("pause", 50, 1, &calls);
  int id = timer_.RegisterItem(&rec);
  timer_.StartItem(id);
  timer_.Tick(10);
  timer_.Tick(20);
  timer_.Tick(30);
  timer_.StopItem(id);
  // Three of the five ticks are used by now. Those at 40 and 50 do not count, so after the restart
  // 60 and 70 use up the last two.
  timer_.Tick(40);
  timer_.Tick(50);
  EXPECT_EQ(calls.count, 0);
  timer_.StartItem(id);
  timer_.Tick(60);
  EXPECT_EQ(calls.count, 0);
  timer_.Tick(70);
  EXPECT_EQ(calls.count, 1);
}

TEST_F(ZulTimerTest, NamesAndIds) {
  Calls calls;
  auto a = Record("a", 10, 1, &calls);
  auto b = Record("b", 10, 1, &calls);
  int ida = timer_.RegisterItem(&a);
  int idb = timer_.RegisterItem(&b);
  EXPECT_EQ(ida, 1);
  EXPECT_EQ(idb, 2);
  // A name already registered returns the existing id and logs an error line.
  EXPECT_EQ(timer_.RegisterItem(&a), ida);
  std::string log = zul_test::ReadFile(folder_.File("zullog.log"));
  // Level and text are searched for separately because the thread, line and object fields between
  // them vary.
  EXPECT_NE(log.find(",e,"), std::string::npos);
  EXPECT_NE(log.find(",zul_timer,CZulTimer::RegisterItem,timer already exist:a"), std::string::npos);
  EXPECT_NE(log.find(",i,"), std::string::npos);
  EXPECT_NE(log.find(",zul_timer,CZulTimer::RegisterItem,name=b"), std::string::npos);

  timer_.UnregisterItem(ida);
  timer_.UnregisterItem(999);  // unknown: nothing happens
  EXPECT_EQ(timer_.StartItem(ida), 0);
  // An unknown id gives -1, while a known but stopped item gives 0.
  EXPECT_EQ(timer_.IsItemRunning(ida), -1);
  EXPECT_EQ(timer_.RegisterItem(&a), 3);  // ids are never reused
  EXPECT_EQ(timer_.RegisterItem(nullptr), -1);

  // A name that fills all 32 bytes is taken as its first 31 characters.
  zul_timer_record full = Record("", 10, 1, &calls);
  // This overwrites the terminator as well, so the name has no end within its 32 bytes.
  memset(full.name, 'n', sizeof(full.name));
  int idn = timer_.RegisterItem(&full);
  auto short_name = Record(std::string(31, 'n').c_str(), 10, 1, &calls);
  EXPECT_EQ(timer_.RegisterItem(&short_name), idn);
}

TEST(ZulTimerGlobal, FunctionsNeedTheInstance) {
  zul_test::TempProgramFolder folder;
  Calls calls;
  auto rec = Record("x", 10, 1, &calls);
  // No instance exists before zul_timer_init, so each call fails; this needs any earlier test to
  // have cleaned up.
  EXPECT_EQ(zul_timer_register(&rec), -1);
  EXPECT_EQ(zul_timer_start_item(1), -1);
  EXPECT_EQ(zul_timer_stop_item(1), -1);
  EXPECT_EQ(zul_timer_unregister(1), -1);
}

TEST(ZulTimerGlobal, RealTicksFireStartedItems) {
  using namespace std::chrono;
  zul_test::TempProgramFolder folder;
  ASSERT_EQ(zul_timer_init(), 0);
  EXPECT_EQ(zul_timer_init(), 0);

  Calls once, rep;
  rep.stop_after = 3;
  auto r1 = Record("once", 100, 0, &once);
  auto r2 = Record("rep", 20, 1, &rep);
  int id1 = zul_timer_register(&r1);
  int id2 = zul_timer_register(&r2);
  ASSERT_GT(id1, 0);
  ASSERT_GT(id2, 0);
  auto started = steady_clock::now();
  // The global functions return 0 for success and -1 for failure, where the member StartItem
  // returns 1 and 0.
  EXPECT_EQ(zul_timer_start_item(id1), 0);
  EXPECT_EQ(zul_timer_start_item(id1), -1);  // running
  EXPECT_EQ(zul_timer_start_item(id2), 0);

  pelk::testing::WaitUntil([&] { return once.count > 0 && rep.count >= 3; }, 5000);
  ASSERT_EQ(once.count, 1);
  auto after = duration_cast<milliseconds>(once.first - started).count();
  EXPECT_GE(after, 80);
  EXPECT_LT(after, 2000);
  // Longer than either interval (100 and 20 ms), so an item still running would fire again and
  // change its count.
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(once.count, 1);  // one-shot: stopped after firing
  EXPECT_EQ(rep.count, 3);   // stopped by its callback

  EXPECT_EQ(zul_timer_start_item(id1), 0);  // a stopped one-shot may start again
  EXPECT_EQ(zul_timer_stop_item(id1), 0);
  EXPECT_EQ(zul_timer_unregister(id2), 0);
  zul_timer_cleanup();
  // A second cleanup is harmless, and afterwards registering fails as it did before init.
  zul_timer_cleanup();
  EXPECT_EQ(zul_timer_register(&r1), -1);
}
