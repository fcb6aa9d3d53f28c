/*
 * Checks multimedia timers: limits, argument checks, one-shot and periodic firing, event
 * signalling and cancelling. Callbacks run while the test thread sleeps or waits, so they report
 * through atomics and events in a struct whose address travels as the user value. These structs
 * live on the test's stack, so a timer must be over or killed before the test returns. Time bounds
 * are loose upwards to allow for a busy machine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/win/mmtimer.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Ticks {
  std::atomic<int> count{0};
  // A plain int that the callback reads, so it must be set before the timer starts. At 0 it
  // signals nothing, because the first count compared is 1.
  int stopAt = 0;  // sets done when count reaches it
  HANDLE done = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  ~Ticks() { CloseHandle(done); }
};

void CALLBACK Count(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* t = reinterpret_cast<Ticks*>(user);
  // The incremented value is compared directly, so exactly one call sees the match.
  if (++t->count == t->stopAt) SetEvent(t->done);
}

TEST(MmTimerTest, CapsAndPeriods) {
  TIMECAPS caps{};
  ASSERT_EQ(timeGetDevCaps(&caps, sizeof(caps)), TIMERR_NOERROR);
  EXPECT_EQ(caps.wPeriodMin, 1u);
  EXPECT_EQ(caps.wPeriodMax, 1000000u);
  EXPECT_NE(timeGetDevCaps(nullptr, sizeof(caps)), TIMERR_NOERROR);

  EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
  // One step past each end of the range 1 to 1000000 is refused, the low end above and the high
  // end here.
  EXPECT_EQ(timeBeginPeriod(1000001), TIMERR_NOCANDO);
  EXPECT_EQ(timeBeginPeriod(5), TIMERR_NOERROR);
  EXPECT_EQ(timeBeginPeriod(5), TIMERR_NOERROR);
  EXPECT_EQ(timeEndPeriod(5), TIMERR_NOERROR);
  EXPECT_EQ(timeEndPeriod(5), TIMERR_NOERROR);
  // Begins are counted per period: two begins allow two ends, and the third finds nothing to undo.
  EXPECT_EQ(timeEndPeriod(5), TIMERR_NOCANDO);  // more ends than begins

  const DWORD t0 = timeGetTime();
  Sleep(20);
  // Unsigned subtraction stays right when the millisecond counter wraps. One millisecond is
  // allowed for rounding.
  EXPECT_GE(static_cast<DWORD>(timeGetTime() - t0), 19u);
}

TEST(MmTimerTest, RefusesBadArguments) {
  Ticks t;
  // Each row breaks one rule: no delay, too long a delay, no callback, or the pulse flag.
  struct Case {
    UINT delay;
    LPTIMECALLBACK cb;
    UINT flags;
  } cases[] = {{0, Count, TIME_PERIODIC},
               {1000001, Count, TIME_ONESHOT},
               {10, nullptr, TIME_ONESHOT},
               {10, Count, TIME_PERIODIC | TIME_CALLBACK_EVENT_PULSE}};
  for (const Case& c : cases) {
    EXPECT_EQ(timeSetEvent(c.delay, 1, c.cb, reinterpret_cast<DWORD_PTR>(&t), c.flags), 0u) << c.delay;
  }
  EXPECT_EQ(timeKillEvent(0), MMSYSERR_INVALPARAM);
  EXPECT_EQ(timeKillEvent(0x7FFFFFFF), MMSYSERR_INVALPARAM);
}

TEST(MmTimerTest, PeriodicKeepsItsPeriodUntilKilled) {
  Ticks t;
  t.stopAt = 10;
  const auto start = Clock::now();
  UINT id =
      timeSetEvent(20, 1, Count, reinterpret_cast<DWORD_PTR>(&t), TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
  ASSERT_NE(id, 0u);
  ASSERT_EQ(WaitForSingleObject(t.done, 2000), WAIT_OBJECT_0);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  // Ten periods make 200 ms, less 5 ms for timer granularity. A first tick fired at once would
  // give about 180 and fail.
  EXPECT_GE(ms, 195);  // ten periods of 20 ms
  EXPECT_LT(ms, 900);
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  // The count can be taken as final here because killing waits for a callback in progress; three
  // more periods must not change it.
  const int after = t.count.load();
  Sleep(60);
  EXPECT_EQ(t.count.load(), after);
  EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
}

TEST(MmTimerTest, OneShotFiresOnce) {
  Ticks t;
  t.stopAt = 1;
  UINT id = timeSetEvent(15, 1, Count, reinterpret_cast<DWORD_PTR>(&t), TIME_ONESHOT);
  ASSERT_NE(id, 0u);
  ASSERT_EQ(WaitForSingleObject(t.done, 2000), WAIT_OBJECT_0);
  // Four times the delay, enough for a wrongly repeated tick to show.
  Sleep(60);
  EXPECT_EQ(t.count.load(), 1);
  EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);  // already over
}

TEST(MmTimerTest, EventSetFlagSignalsTheEvent) {
  HANDLE e = CreateEvent(nullptr, EVENT_AUTO_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  UINT id =
      timeSetEvent(10, 1, reinterpret_cast<LPTIMECALLBACK>(e), 0, TIME_ONESHOT | TIME_CALLBACK_EVENT_SET);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(WaitForSingleObject(e, 2000), WAIT_OBJECT_0);
  CloseHandle(e);
}

struct SlowState {
  std::atomic<bool> inCallback{false};
  std::atomic<int> runs{0};
  HANDLE entered = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  ~SlowState() { CloseHandle(entered); }
};

void CALLBACK Slow(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* s = reinterpret_cast<SlowState*>(user);
  s->inCallback = true;
  ++s->runs;
  SetEvent(s->entered);
  // Ten times the 5 ms period, so the callback is still running when the test kills the timer.
  Sleep(50);
  s->inCallback = false;
}

TEST(MmTimerTest, KillWaitsForARunningCallback) {
  SlowState s;
  UINT id = timeSetEvent(5, 1, Slow, reinterpret_cast<DWORD_PTR>(&s), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  ASSERT_EQ(WaitForSingleObject(s.entered, 2000), WAIT_OBJECT_0);
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  // The callback clears this flag as its last step, so false here shows that the kill waited for
  // it to finish.
  EXPECT_FALSE(s.inCallback.load());
  const int runs = s.runs.load();
  Sleep(30);
  EXPECT_EQ(s.runs.load(), runs);
}

struct SelfKill {
  std::atomic<UINT> id{0};
  std::atomic<int> runs{0};
  std::atomic<MMRESULT> result{0xFFFF};
};

void CALLBACK KillSelf(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* s = reinterpret_cast<SelfKill*>(user);
  ++s->runs;
  // Uses the id passed to the callback, which is right even if the timer fires before timeSetEvent
  // has returned. The kill must not wait for the running callback here, since it would wait for
  // itself.
  s->result = timeKillEvent(id);
}

TEST(MmTimerTest, CallbackMayKillItsOwnTimer) {
  SelfKill s;
  UINT id = timeSetEvent(5, 1, KillSelf, reinterpret_cast<DWORD_PTR>(&s), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  // Polls for at most 200 * 5 ms, about one second.
  for (int i = 0; i < 200 && s.runs.load() == 0; ++i) Sleep(5);
  // Eight periods in which a second run would show. The pause also lets the callback store its
  // result, which happens after runs is raised.
  Sleep(40);
  EXPECT_EQ(s.runs.load(), 1);
  EXPECT_EQ(s.result.load(), TIMERR_NOERROR);
}

}  // namespace
