/*
 * Exercises waits, events, semaphores, mutexes, critical sections and interlocked arithmetic,
 * mostly by checking what a second thread can or cannot take. Most tests put their kernel objects
 * in a Handles list, which closes them when the test ends, and probe state with IsSet, a
 * zero-length wait that consumes what it finds. Tests that need blocked threads start them, sleep
 * briefly so that they reach the wait, and then signal. The long time-outs inside those threads
 * turn a lost wake-up into a failed check instead of a hang.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a test cannot distort the result.
// Fractions of a millisecond are cut off.
long ElapsedMs(Clock::time_point since) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Closes the handles it is given at the end of a test.
struct Handles {
  std::vector<HANDLE> list;
  HANDLE Add(HANDLE h) {
    list.push_back(h);
    return h;
  }
  // Runs on an early return from a failed ASSERT too. Tests declare their Handles first, so it is
  // destroyed after their other locals. A handle added here must not also be closed by hand.
  ~Handles() {
    for (HANDLE h : list) CloseHandle(h);
  }
};

HANDLE AutoEvent(Handles& hs) {
  return hs.Add(CreateEvent(nullptr, EVENT_AUTO_RESET, EVENT_INITIALLY_CLEAR, nullptr));
}

// Not a pure query: a successful wait resets an auto-reset event and takes one count from a
// semaphore. Calling it twice on such an object can therefore give true, then false.
bool IsSet(HANDLE h) { return WaitForSingleObject(h, 0) == WAIT_OBJECT_0; }

TEST(WaitTest, TimesOutWithinTolerantBounds) {
  Handles hs;
  HANDLE e = AutoEvent(hs);
  auto start = Clock::now();
  EXPECT_EQ(WaitForSingleObject(e, 50), static_cast<DWORD>(WAIT_TIMEOUT));
  long ms = ElapsedMs(start);
  // The lower bound leaves 5 ms for timer rounding, while the wide upper bound tolerates a busy
  // machine.
  EXPECT_GE(ms, 45);
  EXPECT_LT(ms, 1000);

  start = Clock::now();
  EXPECT_EQ(WaitForMultipleObjects(1, &e, TRUE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_LT(ElapsedMs(start), 100);
}

TEST(WaitTest, WaitAnyGivesFirstSignalledIndexAndConsumesOnlyIt) {
  Handles hs;
  HANDLE ev[3] = {AutoEvent(hs), AutoEvent(hs), AutoEvent(hs)};
  // Signalled in reverse, so getting index 1 first shows that the position in the array decides,
  // not the order of the SetEvent calls.
  SetEvent(ev[2]);
  SetEvent(ev[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, ev, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_FALSE(IsSet(ev[1]));  // auto-reset: consumed by the wait
  EXPECT_EQ(WaitForMultipleObjects(3, ev, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, ev, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));

  HANDLE manual = hs.Add(CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_SET, nullptr));
  EXPECT_TRUE(IsSet(manual));
  EXPECT_TRUE(IsSet(manual));  // stays set
  ResetEvent(manual);
  EXPECT_FALSE(IsSet(manual));
}

// A wait-all must take its objects in one step. If it took ev[0] while waiting for ev[1], the
// time-out would lose that signal and the IsSet check after it would fail.
TEST(WaitTest, WaitAllTakesNothingUntilAllAreSignalled) {
  Handles hs;
  HANDLE ev[2] = {AutoEvent(hs), AutoEvent(hs)};
  SetEvent(ev[0]);
  EXPECT_EQ(WaitForMultipleObjects(2, ev, TRUE, 20), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(IsSet(ev[0]));  // still set after the failed wait-all (taken here)
  SetEvent(ev[0]);
  SetEvent(ev[1]);
  EXPECT_EQ(WaitForMultipleObjects(2, ev, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_FALSE(IsSet(ev[0]));
  EXPECT_FALSE(IsSet(ev[1]));
}

TEST(WaitTest, WaitAllLetsAnotherWaiterTakeAPartialSet) {
  Handles hs;
  HANDLE ev[2] = {AutoEvent(hs), AutoEvent(hs)};
  // 0xDEAD marks a result not yet stored, so reading it back later means that the thread is still
  // inside its wait.
  std::atomic<DWORD> allResult{0xDEAD};
  std::atomic<DWORD> singleResult{0xDEAD};
  std::thread all([&] { allResult = WaitForMultipleObjects(2, ev, TRUE, 5000); });
  std::thread single([&] { singleResult = WaitForSingleObject(ev[0], 5000); });
  Sleep(30);
  SetEvent(ev[0]);  // only the single waiter can use it
  single.join();
  EXPECT_EQ(singleResult.load(), WAIT_OBJECT_0);
  EXPECT_EQ(allResult.load(), 0xDEADu);
  // The single waiter has used up ev[0], so ev[1] alone must not complete the wait-all. Only when
  // ev[0] is set again are both signalled together, and then the wait takes both.
  SetEvent(ev[1]);
  Sleep(20);
  EXPECT_EQ(allResult.load(), 0xDEADu);
  SetEvent(ev[0]);
  all.join();
  EXPECT_EQ(allResult.load(), WAIT_OBJECT_0);
  EXPECT_FALSE(IsSet(ev[0]));
  EXPECT_FALSE(IsSet(ev[1]));
}

TEST(WaitTest, RefusesBadHandlesAndCounts) {
  Handles hs;
  HANDLE e = AutoEvent(hs);
  // Created set on purpose: a wait that still honoured the closed handle would return
  // WAIT_OBJECT_0 instead of failing.
  HANDLE closed = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_SET, nullptr);
  CloseHandle(closed);
  // Bad handles and bad counts must give different error codes. The same handle twice is refused
  // for a wait-all, and a count one above MAXIMUM_WAIT_OBJECTS is refused even though every handle
  // in it is valid.
  struct Case {
    DWORD n;
    std::vector<HANDLE> handles;
    BOOL all;
    DWORD error;
  } cases[] = {
      {1, {nullptr}, FALSE, ERROR_INVALID_HANDLE},
      {1, {closed}, FALSE, ERROR_INVALID_HANDLE},
      {2, {e, closed}, FALSE, ERROR_INVALID_HANDLE},
      {0, {e}, FALSE, ERROR_INVALID_PARAMETER},
      {MAXIMUM_WAIT_OBJECTS + 1, std::vector<HANDLE>(MAXIMUM_WAIT_OBJECTS + 1, e), FALSE,
       ERROR_INVALID_PARAMETER},
      {2, {e, e}, TRUE, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    // Cleared before each case, so an error code left by the previous row cannot satisfy the
    // check.
    SetLastError(0);
    EXPECT_EQ(WaitForMultipleObjects(c.n, c.handles.data(), c.all, 0), WAIT_FAILED) << c.n;
    EXPECT_EQ(GetLastError(), c.error) << c.n;
  }
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

TEST(SyncTest, SemaphoreRefusesReleaseBeyondMaximum) {
  Handles hs;
  HANDLE s = hs.Add(CreateSemaphore(nullptr, 0, 2, nullptr));
  ASSERT_NE(s, nullptr);
  LONG prev = -1;
  EXPECT_TRUE(ReleaseSemaphore(s, 1, &prev));
  EXPECT_EQ(prev, 0);
  // The count is 1 and the maximum 2, so adding 2 would give 3. The release is refused as a whole
  // rather than cut down to the one that fits.
  EXPECT_FALSE(ReleaseSemaphore(s, 2, &prev));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
  EXPECT_TRUE(ReleaseSemaphore(s, 1, &prev));  // the refused release changed nothing
  EXPECT_EQ(prev, 1);
  EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
  EXPECT_TRUE(IsSet(s));
  EXPECT_TRUE(IsSet(s));
  EXPECT_FALSE(IsSet(s));
  EXPECT_FALSE(ReleaseSemaphore(s, 0, nullptr));

  // Binary semaphore as the runtime's lock uses it: a release when free fails.
  HANDLE bin = hs.Add(CreateSemaphoreA(nullptr, 1, 1, nullptr));
  EXPECT_FALSE(ReleaseSemaphore(bin, 1, nullptr));
  EXPECT_TRUE(IsSet(bin));

  // Pairs of initial count and maximum: a negative start, a start above the maximum, and a maximum
  // of zero. Creation returns null for each.
  const LONG bad[][2] = {{-1, 1}, {2, 1}, {0, 0}};
  for (const auto& b : bad) EXPECT_EQ(CreateSemaphore(nullptr, b[0], b[1], nullptr), nullptr) << b[0] << b[1];
}

TEST(SyncTest, SemaphoreCountReleasesThatManyWaiters) {
  Handles hs;
  HANDLE s = hs.Add(CreateSemaphore(nullptr, 0, 10, nullptr));
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      if (WaitForSingleObject(s, 5000) == WAIT_OBJECT_0) ++woken;
    });
  }
  Sleep(30);
  ReleaseSemaphore(s, 2, nullptr);
  // Gives a wrongly woken third waiter time to show up before the count is checked. The exact
  // value 2 also fails if a release wakes too few.
  Sleep(60);
  EXPECT_EQ(woken.load(), 2);
  ReleaseSemaphore(s, 1, nullptr);
  for (auto& t : waiters) t.join();
  EXPECT_EQ(woken.load(), 3);
  EXPECT_FALSE(IsSet(s));
}

// Two threads hand a token back and forth through auto-reset events; a lost
// wake-up shows as a time-out.
TEST(SyncTest, EventPingPongLosesNoWakeUp) {
  Handles hs;
  HANDLE ping = AutoEvent(hs);
  HANDLE pong = AutoEvent(hs);
  constexpr int kRounds = 5000;
  std::atomic<int> failures{0};
  std::thread other([&] {
    for (int i = 0; i < kRounds; ++i) {
      if (WaitForSingleObject(ping, 5000) != WAIT_OBJECT_0) ++failures;
      SetEvent(pong);
    }
  });
  for (int i = 0; i < kRounds && failures == 0; ++i) {
    SetEvent(ping);
    if (WaitForSingleObject(pong, 5000) != WAIT_OBJECT_0) ++failures;
  }
  other.join();
  EXPECT_EQ(failures.load(), 0);
}

// The event stays set after SetEvent, so one call releases all four threads, including one that
// reaches its wait late.
TEST(SyncTest, ManualEventReleasesEveryWaiter) {
  Handles hs;
  HANDLE e = hs.Add(CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr));
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&] {
      if (WaitForSingleObject(e, 5000) == WAIT_OBJECT_0) ++woken;
    });
  }
  Sleep(20);
  SetEvent(e);
  for (auto& t : waiters) t.join();
  EXPECT_EQ(woken.load(), 4);
}

TEST(SyncTest, MutexIsRecursiveAndOwned) {
  Handles hs;
  // TRUE makes the creating thread the owner at once, which is the first level. The wait below
  // adds the second, so two releases free the mutex and the third fails.
  HANDLE m = hs.Add(CreateMutex(nullptr, TRUE, nullptr));
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // second level
  DWORD other = 0;
  std::thread([&] {
    other = WaitForSingleObject(m, 0);
    SetLastError(0);
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  }).join();
  EXPECT_EQ(other, static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(ReleaseMutex(m));
  // Needs another thread, because a wait by the owner would succeed and only add a level.
  std::thread([&] { other = WaitForSingleObject(m, 0); }).join();
  EXPECT_EQ(other, static_cast<DWORD>(WAIT_TIMEOUT));  // one level still held
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_FALSE(ReleaseMutex(m));
}

// Ends without releasing the mutex, which is what leaves it abandoned. The wait result becomes the
// exit code in the CreateThread case.
DWORD WINAPI TakeAndEnd(LPVOID m) { return WaitForSingleObject(m, 0); }

TEST(SyncTest, MutexOfAnEndedOwnerIsAbandoned) {
  Handles hs;
  HANDLE m = hs.Add(CreateMutex(nullptr, FALSE, nullptr));
  // Owners that end holding it: a thread of CreateThread and a plain std::thread.
  for (int kind = 0; kind < 2; ++kind) {
    if (kind == 0) {
      HANDLE t = CreateThread(nullptr, 0, TakeAndEnd, m, 0, nullptr);
      ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
      CloseHandle(t);
    } else {
      std::thread([&] { TakeAndEnd(m); }).join();
    }
    HANDLE set[2] = {AutoEvent(hs), m};
    // The event in slot 0 is never set, so the mutex in slot 1 answers, and the result must be
    // WAIT_ABANDONED_0 plus that index. The wait still gives ownership, which is why the
    // ReleaseMutex after it succeeds.
    EXPECT_EQ(WaitForMultipleObjects(2, set, FALSE, 1000), WAIT_ABANDONED_0 + 1) << kind;
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0) << kind;  // abandonment is reported once
    EXPECT_TRUE(ReleaseMutex(m));
  }
}

TEST(SyncTest, CriticalSectionIsRecursive) {
  CCriticalSection cs;
  CSingleLock outer(&cs, TRUE);
  EXPECT_TRUE(outer.IsLocked());
  EnterCriticalSection(cs);
  BOOL taken = TRUE;
  // The attempt is made on another thread since the owner could enter again. It fails while the
  // section is held at two levels, one from CSingleLock and one from EnterCriticalSection.
  std::thread([&] { taken = TryEnterCriticalSection(cs); }).join();
  EXPECT_FALSE(taken);
  LeaveCriticalSection(cs);
  outer.Unlock();
  EXPECT_FALSE(outer.IsLocked());
  std::thread([&] {
    taken = TryEnterCriticalSection(cs);
    // The thread that entered has to leave, so the unlock happens here and not after the join.
    if (taken) cs.Unlock();
  }).join();
  EXPECT_TRUE(taken);
}

TEST(SyncTest, InterlockedOperations) {
  // Increment and decrement return the new value, while the exchange calls return the old one. The
  // value runs 5, 6, 5, 9, 12, stays 12 when the comparand is 0, and becomes 1 when it is 12.
  volatile LONG v = 5;
  EXPECT_EQ(InterlockedIncrement(&v), 6);
  EXPECT_EQ(InterlockedDecrement(&v), 5);
  EXPECT_EQ(InterlockedExchange(&v, 9), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 3), 9);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 0), 12);  // no match: unchanged
  EXPECT_EQ(v, 12);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 12), 12);
  EXPECT_EQ(v, 1);

  // Four threads add 10000 each, so any update lost to a race leaves the total below 40000.
  volatile LONG counter = 0;
  std::vector<std::thread> ts;
  for (int i = 0; i < 4; ++i) {
    ts.emplace_back([&] {
      for (int j = 0; j < 10000; ++j) InterlockedIncrement(&counter);
    });
  }
  for (auto& t : ts) t.join();
  EXPECT_EQ(counter, 40000);
}

// A valid handle of the wrong kind is refused like an invalid one, so each operation has to check
// the type of object behind it.
TEST(SyncTest, OperationsCheckTheObjectKind) {
  Handles hs;
  HANDLE s = hs.Add(CreateSemaphore(nullptr, 0, 1, nullptr));
  HANDLE e = AutoEvent(hs);
  EXPECT_FALSE(SetEvent(s));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(ReleaseSemaphore(e, 1, nullptr));
  EXPECT_FALSE(ReleaseMutex(e));
  EXPECT_FALSE(SetEvent(nullptr));
}

}  // namespace
