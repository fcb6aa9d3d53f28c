// Handle table and the wait functions over all kernel objects.
#include "platform/win/handle.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_set>

#include "platform/win/thread.h"

namespace win {

// One link per (waiter, object) pair, kept on the waiting thread's stack.
struct Waiter {
  std::condition_variable cv;
};

struct WaitLink {
  Waiter* waiter = nullptr;
  WaitLink* prev = nullptr;
  WaitLink* next = nullptr;
};

namespace {

// Both live for the whole process (never destroyed), so threads still running
// at exit cannot touch a destroyed lock or table.
std::mutex& WaitMutex() {
  static auto* m = new std::mutex;
  return *m;
}

// Open handles. A handle is the object's address; the set lets a stale or
// closed handle fail with ERROR_INVALID_HANDLE instead of touching freed memory.
std::unordered_set<KernelObject*>& LiveHandles() {
  static auto* live = new std::unordered_set<KernelObject*>;
  return *live;
}

// What GetCurrentThread's pseudo handle stands for in a wait: a thread cannot
// see itself end.
class CurrentThreadPseudo final : public KernelObject {
 public:
  CurrentThreadPseudo() { AddRef(); }  // never freed
  bool IsSignalled(DWORD) const override { return false; }
};

CurrentThreadPseudo& PseudoThread() {
  static CurrentThreadPseudo obj;
  return obj;
}

}  // namespace

struct WaitRegistration {
  static void Link(KernelObject* obj, WaitLink* link) {
    link->prev = nullptr;
    link->next = obj->waiters_;
    if (obj->waiters_ != nullptr) obj->waiters_->prev = link;
    obj->waiters_ = link;
  }
  static void Unlink(KernelObject* obj, WaitLink* link) {
    if (link->prev != nullptr) {
      link->prev->next = link->next;
    } else {
      obj->waiters_ = link->next;
    }
    if (link->next != nullptr) link->next->prev = link->prev;
    link->prev = link->next = nullptr;
  }
};

KernelObject::~KernelObject() = default;

void KernelObject::Release() {
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void LockWaits() { WaitMutex().lock(); }
void UnlockWaits() { WaitMutex().unlock(); }

void WakeWaiters(KernelObject* obj) {
  for (WaitLink* l = obj->waiters_; l != nullptr; l = l->next) l->waiter->cv.notify_one();
}

void NotifyWaiterLocked(void* cookie) { static_cast<Waiter*>(cookie)->cv.notify_one(); }

HANDLE OpenHandle(std::unique_ptr<KernelObject> obj) {
  WaitLockGuard lock;
  KernelObject* handle = obj.release();  // freed by its last Release()
  LiveHandles().insert(handle);
  return handle;
}

KernelObject* FindHandleLocked(HANDLE h) {
  if (h == GetCurrentThread()) return &PseudoThread();
  auto* obj = static_cast<KernelObject*>(h);
  auto& live = LiveHandles();
  return live.find(obj) != live.end() ? obj : nullptr;
}

namespace {

using Clock = std::chrono::steady_clock;

// Tries to satisfy the wait with the lock held. Returns WAIT_TIMEOUT when it
// cannot yet.
DWORD TryTake(DWORD n, KernelObject* const* objs, bool waitAll, DWORD tid) {
  if (waitAll) {
    for (DWORD i = 0; i < n; ++i) {
      if (!objs[i]->IsSignalled(tid)) return WAIT_TIMEOUT;
    }
    DWORD abandoned = n;
    for (DWORD i = 0; i < n; ++i) {
      if (objs[i]->Acquire(tid) && abandoned == n) abandoned = i;
    }
    return abandoned == n ? WAIT_OBJECT_0 : WAIT_ABANDONED_0 + abandoned;
  }
  for (DWORD i = 0; i < n; ++i) {
    if (objs[i]->IsSignalled(tid)) {
      return objs[i]->Acquire(tid) ? WAIT_ABANDONED_0 + i : WAIT_OBJECT_0 + i;
    }
  }
  return WAIT_TIMEOUT;
}

}  // namespace

DWORD WaitForObjects(DWORD n, const HANDLE* handles, bool waitAll, DWORD ms, WaitSource* extra) {
  if (n > MAXIMUM_WAIT_OBJECTS || (n > 0 && handles == nullptr) || (n == 0 && extra == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  const DWORD tid = GetCurrentThreadId();
  const bool timed = ms != INFINITE;
  const Clock::time_point deadline =
      timed ? Clock::now() + std::chrono::milliseconds(ms) : Clock::time_point{};

  std::array<KernelObject*, MAXIMUM_WAIT_OBJECTS> objs{};
  std::array<WaitLink, MAXIMUM_WAIT_OBJECTS> links{};
  Waiter waiter;
  DWORD result = WAIT_FAILED;
  DWORD error = ERROR_SUCCESS;
  DWORD held = 0;  // objects referenced so far
  {
    std::unique_lock<std::mutex> lock(WaitMutex());
    for (; held < n; ++held) {
      KernelObject* obj = FindHandleLocked(handles[held]);
      if (obj == nullptr) {
        error = ERROR_INVALID_HANDLE;
        break;
      }
      // Windows refuses the same object twice in a wait-all.
      for (DWORD j = 0; waitAll && j < held; ++j) {
        if (objs[j] == obj) error = ERROR_INVALID_PARAMETER;
      }
      if (error != ERROR_SUCCESS) break;
      obj->AddRef();
      objs[held] = obj;
    }
    if (error == ERROR_SUCCESS) {
      bool linked = false;
      bool armed = false;
      bool timedOut = false;
      for (;;) {
        result = TryTake(n, objs.data(), waitAll, tid);
        if (result != WAIT_TIMEOUT) break;
        if (extra != nullptr) {
          armed = true;
          if (extra->ArmLocked(&waiter)) {
            result = WAIT_OBJECT_0 + n;
            break;
          }
        }
        if (timedOut || (timed && ms == 0)) break;
        if (!linked) {
          for (DWORD i = 0; i < n; ++i) {
            links[i].waiter = &waiter;
            WaitRegistration::Link(objs[i], &links[i]);
          }
          linked = true;
        }
        if (!timed) {
          waiter.cv.wait(lock);
        } else if (waiter.cv.wait_until(lock, deadline) == std::cv_status::timeout) {
          timedOut = true;  // one last look, then give up
        }
      }
      if (linked) {
        for (DWORD i = 0; i < n; ++i) WaitRegistration::Unlink(objs[i], &links[i]);
      }
      if (armed) extra->DisarmLocked();
    }
  }
  for (DWORD i = 0; i < held; ++i) objs[i]->Release();
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return WAIT_FAILED;
  }
  return result;
}

}  // namespace win

BOOL CloseHandle(HANDLE hObject) {
  if (hObject == nullptr || hObject == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (hObject == GetCurrentThread()) return TRUE;  // pseudo handles need no closing
  auto* obj = static_cast<win::KernelObject*>(hObject);
  {
    win::WaitLockGuard lock;
    if (win::LiveHandles().erase(obj) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  obj->Release();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  return win::WaitForObjects(1, &hHandle, false, dwMilliseconds, nullptr);
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
  if (nCount == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  return win::WaitForObjects(nCount, lpHandles, bWaitAll != FALSE, dwMilliseconds, nullptr);
}
