/*
 * Checks the life of a thread through its handle: suspended start, exit code, id, the moment the
 * handle becomes signalled, and closing. Most thread functions here receive a pointer to data on
 * the test's stack, so a test waits for the thread, or for its last use of that data, before
 * returning. RunRecord carries results back from Record, and events stand in where the handle
 * itself is closed early or closes itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace {

// Shared by a test and its thread. The test sets code before it creates the thread and does not
// change it afterwards, so that field needs no atomic. The record must outlive the thread.
struct RunRecord {
  std::atomic<int> runs{0};
  std::atomic<DWORD> tid{0};
  DWORD code = 0;
};

DWORD WINAPI Record(LPVOID p) {
  auto* r = static_cast<RunRecord*>(p);
  r->tid = GetCurrentThreadId();
  ++r->runs;
  return r->code;
}

TEST(ThreadTest, CreatedSuspendedRunsOnlyAfterResume) {
  RunRecord rec;
  rec.code = 42;
  DWORD tid = 0;
  HANDLE h = CreateThread(nullptr, 0, Record, &rec, CREATE_SUSPENDED, &tid);
  ASSERT_NE(h, nullptr);
  // The 30 ms give a thread that wrongly started at once time to run and raise the count checked
  // next.
  EXPECT_EQ(WaitForSingleObject(h, 30), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(rec.runs.load(), 0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(h, &code));
  EXPECT_EQ(code, STILL_ACTIVE);

  // Returns the suspend count from before the call, so 1 means that this call set the thread
  // running. A later call returns 0.
  EXPECT_EQ(ResumeThread(h), 1u);
  EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(rec.runs.load(), 1);
  EXPECT_EQ(rec.tid.load(), tid);
  EXPECT_EQ(GetThreadId(h), tid);
  ASSERT_TRUE(GetExitCodeThread(h, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(ResumeThread(h), 0u);  // not suspended any more
  EXPECT_TRUE(CloseHandle(h));
}

// A thread's own clean-up (its thread-local objects, such as a database
// connection closed at thread end) is finished before a waiter on its handle
// wakes: the waiter may free what that clean-up still uses.
std::atomic<bool> g_cleanupDone{false};

struct SlowCleanup {
  bool armed = false;
  // The flag is set only after the delay, so a handle signalled before the thread-local
  // destructors have run would let the waiter read false.
  ~SlowCleanup() {
    if (!armed) return;
    Sleep(50);
    g_cleanupDone = true;
  }
};

DWORD WINAPI UseSlowCleanup(LPVOID) {
  // Constructed when the thread first passes here and destroyed as the thread ends, after the exit
  // code has been returned.
  thread_local SlowCleanup cleanup;
  cleanup.armed = true;
  return 3;
}

TEST(ThreadTest, HandleIsSignalledAfterTheThreadsCleanUp) {
  HANDLE h = CreateThread(nullptr, 0, UseSlowCleanup, nullptr, 0, nullptr);
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(g_cleanupDone.load());
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(h, &code));
  EXPECT_EQ(code, 3u);
  EXPECT_TRUE(CloseHandle(h));
}

TEST(ThreadTest, ExitCodesAndDistinctIds) {
  const DWORD codes[] = {0u, 7u, 0xFFFFFFFFu};
  // Starts with the test's own id, so a new thread that reports the same one fails the insert. Ids
  // must also stay distinct after earlier threads have ended and their handles are closed.
  std::set<DWORD> ids{GetCurrentThreadId()};
  for (DWORD expected : codes) {
    RunRecord rec;
    rec.code = expected;
    DWORD tid = 0;
    HANDLE h = CreateThread(nullptr, 64 * 1024, Record, &rec, 0, &tid);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
    // Starts at 1, a value none of the cases expects, so a call that stored nothing would be
    // noticed.
    DWORD code = 1;
    ASSERT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, expected);
    EXPECT_NE(tid, 0u);
    EXPECT_TRUE(ids.insert(tid).second) << "thread id reused: " << tid;
    EXPECT_TRUE(CloseHandle(h));
  }
  EXPECT_EQ(ids.count(0u), 0u);
}

// _beginthreadex expects a function returning unsigned, so this wraps Record to fit that
// signature.
unsigned __stdcall RecordEx(void* p) { return Record(p); }

TEST(ThreadTest, BeginThreadExReturnsJoinableHandle) {
  RunRecord rec;
  rec.code = 9;
  unsigned tid = 0;
  HANDLE h = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RecordEx, &rec, 0, &tid));
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(h, &code));
  EXPECT_EQ(code, 9u);
  EXPECT_EQ(rec.tid.load(), tid);
  EXPECT_TRUE(CloseHandle(h));
}

void __cdecl SignalDone(void* p) { SetEvent(static_cast<HANDLE>(p)); }

TEST(ThreadTest, BeginThreadHandleClosesItselfAtTheEnd) {
  HANDLE done = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  uintptr_t raw = _beginthread(SignalDone, 0, done);
  // _beginthread reports failure as -1, unlike _beginthreadex, where failure is 0.
  ASSERT_NE(raw, static_cast<uintptr_t>(-1));
  ASSERT_EQ(WaitForSingleObject(done, 5000), WAIT_OBJECT_0);
  // The handle goes away once the thread has ended; using it then fails cleanly.
  HANDLE h = reinterpret_cast<HANDLE>(raw);
  DWORD code = 0;
  // The event is set while the thread is still running, so its handle may stay valid a little
  // longer. Polls up to 1000 times, 1 ms apart, until the handle is gone.
  for (int i = 0; i < 1000 && GetExitCodeThread(h, &code); ++i) Sleep(1);
  EXPECT_FALSE(GetExitCodeThread(h, &code));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_TRUE(CloseHandle(done));
}

TEST(ThreadTest, HandleClosedBeforeTheThreadEndsDoesNotDisturbIt) {
  HANDLE go = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  HANDLE done = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  struct Args {
    HANDLE go, done;
  } args{go, done};
  HANDLE h = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        auto* a = static_cast<Args*>(p);
        WaitForSingleObject(a->go, INFINITE);
        // The last use of args. The test returns only after this event is set, so the struct on
        // its stack is still there for both reads.
        SetEvent(a->done);
        return 0;
      },
      &args, 0, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(CloseHandle(h));
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(done, 5000), WAIT_OBJECT_0);
  CloseHandle(go);
  CloseHandle(done);
}

TEST(ThreadTest, BadArgumentsAndHandles) {
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  const HANDLE bad[] = {nullptr, INVALID_HANDLE_VALUE};
  for (HANDLE h : bad) {
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  HANDLE e = CreateEvent(nullptr, EVENT_AUTO_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  // The event handle is valid, so this failure comes from the kind of object and not from a bad
  // handle.
  EXPECT_EQ(ResumeThread(e), static_cast<DWORD>(-1));  // not a thread
  DWORD code;
  EXPECT_FALSE(GetExitCodeThread(e, &code));
  EXPECT_TRUE(CloseHandle(e));
  EXPECT_FALSE(CloseHandle(e));  // closed twice
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  // The handle from GetCurrentThread names the caller, which is still running: its exit code is
  // STILL_ACTIVE and a wait on it times out. Closing it is accepted.
  ASSERT_TRUE(GetExitCodeThread(GetCurrentThread(), &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(GetCurrentThread(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(CloseHandle(GetCurrentThread()));
}

TEST(ThreadTest, SleepAndTickCount) {
  const ULONGLONG start = GetTickCount64();
  const DWORD start32 = GetTickCount();
  Sleep(50);
  const ULONGLONG elapsed = GetTickCount64() - start;
  // One millisecond under the sleep, since both readings are cut to whole ticks.
  EXPECT_GE(elapsed, 49u);
  EXPECT_LT(elapsed, 1000u);
  // Unsigned subtraction in 32 bits stays right even if GetTickCount wraps to 0 between the
  // readings.
  EXPECT_GE(static_cast<DWORD>(GetTickCount() - start32), 49u);
  EXPECT_NE(GetCurrentProcessId(), 0u);
}

}  // namespace
