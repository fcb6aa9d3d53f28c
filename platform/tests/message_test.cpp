/*
 * Checks per-thread message queues: posting, peeking with filters, blocking reads, the quit
 * message and waits that watch messages and objects together. A queue belongs to a thread and
 * exists once that thread has called a message function, so helper threads make theirs and signal
 * before anyone posts to them. In many tests the test thread posts to itself; elsewhere a second
 * thread posts while it waits. Results gathered by a helper thread are read after that thread has
 * ended.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/win/message.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace {

// The test thread keeps one queue across tests; each test starts and ends with it empty.
class MessageTest : public ::testing::Test {
 protected:
  // Besides emptying the queue, the first peek creates it. Without that, a post to this thread
  // would fail.
  void SetUp() override { Drain(); }
  void TearDown() override { Drain(); }
  static void Drain() {
    MSG m;
    // With no filter and PM_REMOVE this also takes a pending WM_QUIT, which would otherwise end a
    // read in the next test.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  static DWORD Self() { return GetCurrentThreadId(); }
};

TEST_F(MessageTest, PostingNeedsTheTargetsQueue) {
  // Keeps the thread alive during the post, so the failure comes from the lack of a queue and not
  // from a thread that has ended.
  HANDLE go = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  DWORD tid = 0;
  HANDLE t = CreateThread(
      nullptr, 0,
      [](LPVOID go) -> DWORD {
        WaitForSingleObject(go, INFINITE);  // never touches a message function
        return 0;
      },
      go, 0, &tid);
  SetLastError(0);
  EXPECT_FALSE(PostThreadMessage(tid, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
  SetEvent(go);
  WaitForSingleObject(t, INFINITE);
  CloseHandle(t);
  CloseHandle(go);
  EXPECT_FALSE(PostThreadMessage(0, WM_USER, 0, 0));
}

TEST_F(MessageTest, QueueGoesAwayWithItsThread) {
  DWORD tid = 0;
  HANDLE t = CreateThread(
      nullptr, 0,
      [](LPVOID) -> DWORD {
        MSG m;
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
        return 0;
      },
      nullptr, 0, &tid);
  // The post below has to come after the thread's end, or it could still find the queue.
  ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  CloseHandle(t);
  EXPECT_FALSE(PostThreadMessage(tid, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

// Shared between the test and the consumer thread without a lock: the thread fills it, and the
// test reads got and quitCode after waiting for the thread. A quitCode of -1 means that WM_QUIT
// was not reached.
struct Consumer {
  HANDLE ready = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  std::vector<MSG> got;
  int quitCode = -1;
};

DWORD WINAPI ConsumeUntilQuit(LPVOID p) {
  auto* c = static_cast<Consumer*>(p);
  MSG m;
  // Makes the queue before ready is signalled; in the other order an early post could fail.
  PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
  SetEvent(c->ready);
  BOOL r;
  // GetMessage has three outcomes: nonzero for a message, 0 for WM_QUIT and -1 for an error. Since
  // -1 is also nonzero, it needs its own check or the loop would store garbage.
  while ((r = GetMessage(&m, nullptr, 0, 0)) != 0) {
    if (r == -1) return 1;
    c->got.push_back(m);
  }
  // WM_QUIT is copied into m as well, and its wParam carries the exit code.
  c->quitCode = static_cast<int>(m.wParam);
  return 0;
}

TEST_F(MessageTest, TwoProducersEachArriveInOrder) {
  Consumer c;
  DWORD tid = 0;
  HANDLE t = CreateThread(nullptr, 0, ConsumeUntilQuit, &c, 0, &tid);
  ASSERT_EQ(WaitForSingleObject(c.ready, 5000), WAIT_OBJECT_0);
  constexpr int kPerProducer = 2000;
  auto produce = [&](WPARAM producer) {
    for (int i = 0; i < kPerProducer; ++i) {
      while (!PostThreadMessage(tid, WM_USER + 1, producer, i)) Sleep(1);  // queue full: retry
    }
  };
  std::thread p1(produce, 1), p2(produce, 2);
  p1.join();
  p2.join();
  // Posted after both producers have been joined, so it cannot overtake a message of theirs.
  ASSERT_TRUE(PostThreadMessage(tid, WM_QUIT, 17, 0));
  ASSERT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0);
  CloseHandle(t);
  CloseHandle(c.ready);
  ASSERT_EQ(c.got.size(), 2u * kPerProducer);
  EXPECT_EQ(c.quitCode, 17);
  // Indexed by producer number, so slot 0 stays unused. The two streams may interleave freely, but
  // within each one lParam must run 0, 1, 2 and so on.
  LPARAM next[3] = {0, 0, 0};
  for (const MSG& m : c.got) {
    // Has to stop the test on failure, because wParam is the index into next.
    ASSERT_TRUE(m.wParam == 1 || m.wParam == 2);
    EXPECT_EQ(m.lParam, next[m.wParam]++) << "producer " << m.wParam;
    EXPECT_EQ(m.hwnd, nullptr);
  }
}

TEST_F(MessageTest, PeekLeavesOrTakesAndFiltersByRange) {
  const UINT posted[] = {WM_USER + 1, WM_USER + 5, WM_APP};
  for (UINT msg : posted) ASSERT_TRUE(PostThreadMessage(Self(), msg, msg, 0));

  MSG m{};
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);  // still there

  // Each case peeks without removing, so all of them see the same three messages. Both ends of a
  // range count: WM_USER + 2 to + 9 skips + 1 and finds + 5, while WM_USER + 6 to WM_APP - 1 finds
  // nothing.
  struct Case {
    UINT min, max;
    UINT expected;  // 0: none
  } cases[] = {
      {WM_USER + 2, WM_USER + 9, WM_USER + 5},
      {WM_USER + 5, WM_USER + 5, WM_USER + 5},
      {WM_USER + 6, WM_APP - 1, 0},
      {WM_APP, WM_APP, WM_APP},
      {WM_USER + 1, WM_USER + 1, WM_USER + 1},
  };
  for (const Case& c : cases) {
    BOOL found = PeekMessage(&m, nullptr, c.min, c.max, PM_NOREMOVE);
    EXPECT_EQ(found != FALSE, c.expected != 0) << c.min << ".." << c.max;
    if (found) {
      EXPECT_EQ(m.message, c.expected);
    }
  }
  // Taking from the middle keeps the order of the rest.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 2, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 5);
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, WM_USER + 1);
  EXPECT_EQ(GetMessage(&m, reinterpret_cast<HWND>(-1), 0, 0), TRUE);  // thread messages only
  EXPECT_EQ(m.message, WM_APP);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  // Called before the post on purpose: the quit request still has to wait until the posted message
  // has been taken.
  PostQuitMessage(3);
  ASSERT_TRUE(PostThreadMessage(Self(), WM_USER + 7, 0, 0));
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 7);
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, WM_USER + 7);
  // WM_QUIT passes any filter, and PM_NOREMOVE leaves it.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(GetMessage(&m, nullptr, WM_USER, WM_USER), FALSE);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
}

TEST_F(MessageTest, GetMessageWaitsForAPost) {
  // Taken here because Self() inside the lambda would name the poster's thread.
  const DWORD self = Self();
  std::thread poster([self] {
    // The pause makes it likely that GetMessage is already blocked when the post arrives; the
    // checks hold either way.
    Sleep(30);
    PostThreadMessage(self, WM_USER + 2, 5, 6);
  });
  MSG m;
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
  poster.join();
  EXPECT_EQ(m.message, WM_USER + 2);
  EXPECT_EQ(m.wParam, 5u);
  EXPECT_EQ(m.lParam, 6);
}

TEST_F(MessageTest, MsgWaitEndsOnObjectMessageOrTimeOut) {
  HANDLE e = CreateEvent(nullptr, EVENT_AUTO_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &e, FALSE, 20, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(e);
  // This wait takes the auto-reset event's signal, so the later waits can end just by a message or
  // by time.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &e, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);

  // A message that is already waiting ends the wait at once.
  PostThreadMessage(Self(), WM_USER, 0, 0);
  // One past the last handle index stands for a message: with 1 handle that is WAIT_OBJECT_0 + 1.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &e, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
  // The same message is still waiting, but a posted message does not count under the timer mask.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &e, FALSE, 0, QS_TIMER), static_cast<DWORD>(WAIT_TIMEOUT));
  Drain();

  // One posted by another thread during the wait wakes it.
  const DWORD self = Self();
  std::thread poster([self] {
    Sleep(30);
    PostThreadMessage(self, WM_USER + 3, 0, 0);
  });
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &e, FALSE, 5000, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
  poster.join();
  // With no handles the message result is WAIT_OBJECT_0 + 0. The wait above did not remove the
  // message, so a zero time-out is enough.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
  Drain();
  EXPECT_TRUE(WaitForSingleObject(e, 0) == static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(e);
}

// The event thread pattern: wait for a message or a stop event, then drain.
// A lost wake-up shows as a wait that times out with messages pending.
TEST_F(MessageTest, MsgWaitLoopMissesNoPost) {
  HANDLE stop = CreateEvent(nullptr, EVENT_AUTO_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  constexpr int kCount = 3000;
  const DWORD self = Self();
  std::thread poster([self] {
    for (int i = 0; i < kCount; ++i) {
      while (!PostThreadMessage(self, WM_USER, i, 0)) Sleep(1);
      if (i % 64 == 0) Sleep(0);
    }
  });
  int received = 0;
  int timeouts = 0;
  // Stops at the first time-out, so a lost wake-up fails the test instead of hanging it.
  while (received < kCount && timeouts == 0) {
    // The stop event is not set in this test, so a result other than a time-out means messages.
    DWORD r = MsgWaitForMultipleObjects(1, &stop, FALSE, 5000, QS_ALLPOSTMESSAGE);
    if (r == static_cast<DWORD>(WAIT_TIMEOUT)) ++timeouts;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) EXPECT_EQ(m.wParam, static_cast<WPARAM>(received++));
  }
  poster.join();
  EXPECT_EQ(received, kCount);
  EXPECT_EQ(timeouts, 0);
  CloseHandle(stop);
}

TEST_F(MessageTest, FullQueueRefusesPosts) {
  // The limit in the loop ends it even if the queue refuses nothing; the count would then be 10001
  // and fail the check.
  int posted = 0;
  while (PostThreadMessage(Self(), WM_USER, 0, 0) && posted <= 10000) ++posted;
  EXPECT_EQ(posted, 10000);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA));
  MSG m;
  // Taking one message must free exactly the place that the next post needs. TearDown removes the
  // rest.
  EXPECT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(PostThreadMessage(Self(), WM_USER, 0, 0));
}

TEST_F(MessageTest, DispatchWithoutWindowLayerDoesNothing) {
  MSG m{nullptr, WM_USER, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(TranslateMessage(&m));
  EXPECT_EQ(DispatchMessage(&m), 0);
}

}  // namespace
