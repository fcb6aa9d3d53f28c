// Threads over pthreads, with Windows-style ids, handles and exit codes.
#include "platform/win/thread.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/win/message.h"
#include "platform/win/sync.h"

namespace win {
namespace {

std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

// Small process-unique ids; 0 is never handed out, as on Windows.
DWORD NewThreadId() {
  DWORD id;
  do {
    id = g_nextThreadId.fetch_add(1, std::memory_order_relaxed);
  } while (id == 0);
  return id;
}

class Thread final : public KernelObject {
 public:
  Thread(DWORD id, DWORD suspendCount) : tid(id), suspend_(suspendCount) {}

  // A thread that ends while its handle is still open is joined when the
  // handle closes; one whose handle closed first detaches itself.
  ~Thread() override {
    if (!started) return;
    if (pthread_equal(pthread_self(), thread)) {
      pthread_detach(thread);
    } else {
      pthread_join(thread, nullptr);
    }
  }

  bool IsSignalled(DWORD) const override { return finished; }

  void WaitUntilResumed() {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [this] { return suspend_ == 0; });
  }

  DWORD Resume() {
    std::lock_guard<std::mutex> lock(m_);
    DWORD prev = suspend_;
    if (suspend_ > 0 && --suspend_ == 0) cv_.notify_one();
    return prev;
  }

  DWORD Run() {
    if (start != nullptr) return start(arg);
    if (startEx != nullptr) return startEx(arg);
    startPlain(arg);
    return 0;
  }

  // Set before the thread starts, read-only afterwards.
  const DWORD tid;
  LPTHREAD_START_ROUTINE start = nullptr;
  unsigned (*startEx)(void*) = nullptr;
  void (*startPlain)(void*) = nullptr;
  void* arg = nullptr;
  bool autoClose = false;  // _beginthread: the handle closes itself at the end
  pthread_t thread{};
  bool started = false;

  // Guarded by the wait lock.
  bool finished = false;
  DWORD exitCode = STILL_ACTIVE;

 private:
  std::mutex m_;
  std::condition_variable cv_;
  DWORD suspend_;
};

// Marks the thread ended and wakes its waiters. Made as the thread's first
// thread-local object, so it is destroyed last: as on Windows, the handle is
// signalled only after the thread's own clean-up (thread-local objects such
// as a database connection closed at thread end) has run, and a waiter may
// free what that clean-up uses.
struct ThreadEnd {
  Thread* thread = nullptr;
  DWORD code = 0;
  ~ThreadEnd() {
    Thread* t = thread;
    if (t == nullptr) return;
    {
      WaitLockGuard lock;
      t->exitCode = code;
      t->finished = true;
      WakeWaiters(t);
    }
    if (t->autoClose) CloseHandle(t);
    t->Release();
  }
};

void* ThreadMain(void* param) {
  auto* t = static_cast<Thread*>(param);
  t_threadId = t->tid;
  thread_local ThreadEnd end;
  end.thread = t;
  t->WaitUntilResumed();
  end.code = t->Run();
  EndThreadState();
  return nullptr;
}

// Starts the new thread object and returns its handle, or null with the last
// error.
HANDLE StartThread(std::unique_ptr<Thread> thread, SIZE_T stackSize, LPDWORD threadId) {
  Thread* t = thread.get();
  t->AddRef();  // the running thread's reference
  t->AddRef();  // ours, until the thread fields are set
  HANDLE h = OpenHandle(std::move(thread));
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if (stackSize != 0) {
    SIZE_T page = static_cast<SIZE_T>(sysconf(_SC_PAGESIZE));
    const SIZE_T minimum = static_cast<SIZE_T>(PTHREAD_STACK_MIN);
    SIZE_T size = stackSize < minimum ? minimum : stackSize;
    pthread_attr_setstacksize(&attr, (size + page - 1) / page * page);
  }
  int err = pthread_create(&t->thread, &attr, ThreadMain, t);
  pthread_attr_destroy(&attr);
  if (err != 0) {
    CloseHandle(h);
    t->Release();  // the thread's, never used
    t->Release();  // ours: frees the object
    SetLastErrorFromErrno(err);
    return nullptr;
  }
  t->started = true;
  if (threadId != nullptr) *threadId = t->tid;
  t->Release();
  return h;
}

Thread* FindThreadLocked(HANDLE h) { return FindHandleAsLocked<Thread>(h); }

}  // namespace

void EndThreadState() {
  EndThreadQueue();
  AbandonThreadMutexes();
}

}  // namespace win

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
  if (lpStartAddress == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto t =
      std::make_unique<win::Thread>(win::NewThreadId(), (dwCreationFlags & CREATE_SUSPENDED) != 0 ? 1 : 0);
  t->start = lpStartAddress;
  t->arg = lpParameter;
  return win::StartThread(std::move(t), dwStackSize, lpThreadId);
}

uintptr_t _beginthreadex(void*, unsigned stack_size, unsigned(__stdcall* start_address)(void*), void* arglist,
                         unsigned initflag, unsigned* thrdaddr) {
  if (start_address == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto t = std::make_unique<win::Thread>(win::NewThreadId(), (initflag & CREATE_SUSPENDED) != 0 ? 1 : 0);
  t->startEx = start_address;
  t->arg = arglist;
  DWORD tid = 0;
  HANDLE h = win::StartThread(std::move(t), stack_size, &tid);
  if (h != nullptr && thrdaddr != nullptr) *thrdaddr = tid;
  return reinterpret_cast<uintptr_t>(h);
}

uintptr_t _beginthread(void(__cdecl* start_address)(void*), unsigned stack_size, void* arglist) {
  if (start_address == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<uintptr_t>(-1);
  }
  auto t = std::make_unique<win::Thread>(win::NewThreadId(), 0);
  t->startPlain = start_address;
  t->arg = arglist;
  t->autoClose = true;
  HANDLE h = win::StartThread(std::move(t), stack_size, nullptr);
  return h != nullptr ? reinterpret_cast<uintptr_t>(h) : static_cast<uintptr_t>(-1);
}

DWORD ResumeThread(HANDLE hThread) {
  win::Thread* t;
  {
    win::WaitLockGuard lock;
    t = win::FindThreadLocked(hThread);
    if (t == nullptr) return static_cast<DWORD>(-1);
    t->AddRef();
  }
  DWORD prev = t->Resume();
  t->Release();
  return prev;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  if (lpExitCode == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (hThread == GetCurrentThread()) {
    *lpExitCode = STILL_ACTIVE;
    return TRUE;
  }
  win::WaitLockGuard lock;
  win::Thread* t = win::FindThreadLocked(hThread);
  if (t == nullptr) return FALSE;
  *lpExitCode = t->exitCode;
  return TRUE;
}

DWORD GetThreadId(HANDLE hThread) {
  if (hThread == GetCurrentThread()) return GetCurrentThreadId();
  win::WaitLockGuard lock;
  win::Thread* t = win::FindThreadLocked(hThread);
  return t != nullptr ? t->tid : 0;
}

DWORD GetCurrentThreadId() {
  if (win::t_threadId == 0) win::t_threadId = win::NewThreadId();
  return win::t_threadId;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }

void Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0) {
    sched_yield();
    return;
  }
  if (dwMilliseconds == INFINITE) {
    for (;;) pause();
  }
  timespec ts{static_cast<time_t>(dwMilliseconds / 1000),
              static_cast<long>(dwMilliseconds % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    // interrupted by a signal: sleep the rest
  }
}

ULONGLONG GetTickCount64() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000u;
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }
