// Events, semaphores and mutexes as kernel objects; critical sections over
// recursive pthread mutexes.
#include "platform/win/sync.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/win/named_object.h"
#include "platform/win/path_encoding.h"
#include "platform/win/thread.h"

namespace win {
namespace {

// Events, semaphores and mutexes share one scheme: IsSignalled tells whether a given thread could
// take the object now, and Acquire applies the taking. Acquire returns true just for a mutex whose
// last owner ended while holding it. The exported calls turn a handle into an object and change it
// under the wait lock, and a change that may let a waiter through ends in WakeWaiters. Owned
// mutexes are also listed per thread, so that a thread's end can pass them on. Critical sections
// stand apart and go straight to pthread.
class Event final : public KernelObject {
 public:
  Event(bool manual, bool signalled) : manual_(manual), signalled_(signalled) {}
  bool IsSignalled(DWORD) const override { return signalled_; }
  bool Acquire(DWORD) override {
    if (!manual_) signalled_ = false;  // an auto-reset event releases one waiter
    return false;
  }
  void Set() {
    signalled_ = true;
    WakeWaiters(this);
  }
  void Reset() { signalled_ = false; }

 private:
  const bool manual_;
  bool signalled_;
};

// The count stays within 0 and max_: NewSemaphore checks the start value and Post checks
// increases. Acquire tests nothing, so it may be called only while IsSignalled holds.
class Semaphore final : public KernelObject {
 public:
  Semaphore(LONG count, LONG maximum, std::unique_ptr<NameClaim> name = nullptr)
      : count_(count), max_(maximum), name_(std::move(name)) {}
  bool IsSignalled(DWORD) const override { return count_ > 0; }
  bool Acquire(DWORD) override {
    --count_;
    return false;
  }
  // n > 0: ReleaseSemaphore refuses the rest.
  bool Post(LONG n, LONG* prev) {
    // Subtracting cannot overflow, whereas count_ + n could. With a maximum of 5 and a count of 3,
    // n = 2 passes and n = 3 is refused with *prev left unwritten.
    if (n > max_ - count_) return false;
    if (prev != nullptr) *prev = count_;
    count_ += n;
    WakeWaiters(this);
    return true;
  }

 private:
  LONG count_;
  const LONG max_;
  std::unique_ptr<NameClaim> name_;  // held while the object lives
};

class Mutex;

// Mutexes the calling thread owns, so they can be abandoned when it ends.
// Touched only by the owning thread, with the wait lock held.
struct OwnedMutexes {
  std::vector<Mutex*> list;
  ~OwnedMutexes() { AbandonThreadMutexes(); }
};
// Its destructor runs at thread exit, while the list is still alive, and abandons what is left. If
// AbandonThreadMutexes ran earlier, the list is empty and nothing happens twice.
thread_local OwnedMutexes t_owned;

// An owner_ of 0 means free. While owned, the mutex is once in its owner's t_owned list and holds
// one reference to itself, however deep the recursion.
class Mutex final : public KernelObject {
 public:
  bool IsSignalled(DWORD tid) const override { return owner_ == 0 || owner_ == tid; }
  bool Acquire(DWORD tid) override {
    // A repeated acquire adds neither a reference nor a list entry; three acquires need three
    // releases before the mutex is free.
    if (owner_ == tid) {
      ++depth_;
      return false;
    }
    owner_ = tid;
    depth_ = 1;
    AddRef();  // an owned mutex outlives its handle until released
    t_owned.list.push_back(this);
    // The flag is read and cleared together, so one new owner learns of the abandonment and later
    // ones do not.
    bool abandoned = abandoned_;
    abandoned_ = false;
    return abandoned;
  }
  // Returns false when tid does not own the mutex. Sets *freed when the
  // caller must drop the ownership reference (outside the wait lock).
  bool Unown(DWORD tid, bool* freed) {
    *freed = false;
    // The second test matters for a tid of 0, which would otherwise match a free mutex and wrap
    // depth_ below zero.
    if (owner_ != tid || owner_ == 0) return false;
    if (--depth_ == 0) {
      Disown();
      *freed = true;
    }
    return true;
  }
  // Leaves the list entry and the ownership reference to AbandonThreadMutexes, which has already
  // emptied the list.
  void Abandon() {
    abandoned_ = true;
    owner_ = 0;
    depth_ = 0;
    WakeWaiters(this);
  }

 private:
  // Must run on the owning thread, because t_owned is the calling thread's list.
  void Disown() {
    owner_ = 0;
    auto& list = t_owned.list;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == this) {
        list.erase(it);
        break;
      }
    }
    WakeWaiters(this);
  }

  DWORD owner_ = 0;
  DWORD depth_ = 0;
  bool abandoned_ = false;
};

HANDLE NewEvent(BOOL manual, BOOL initial) {
  return OpenHandle(std::make_unique<Event>(manual != FALSE, initial != FALSE));
}

HANDLE NewSemaphore(LONG initial, LONG maximum, const std::wstring& name) {
  if (maximum <= 0 || initial < 0 || initial > maximum) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (name.empty()) return OpenHandle(std::make_unique<Semaphore>(initial, maximum));
  bool existed = false;
  std::unique_ptr<NameClaim> claim = NameClaim::Take(name, &existed);
  if (!claim) return nullptr;
  HANDLE h = OpenHandle(std::make_unique<Semaphore>(initial, maximum, std::move(claim)));
  // Set last, so that nothing OpenHandle does to the last error hides the answer. Success is
  // written too, or a stale ERROR_ALREADY_EXISTS could mislead the caller.
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

HANDLE NewMutex(BOOL initialOwner) {
  HANDLE h = OpenHandle(std::make_unique<Mutex>());
  if (initialOwner) {
    // A new mutex has no owner, so Acquire can be called without waiting; it still needs the lock.
    WaitLockGuard lock;
    FindHandleLocked(h)->Acquire(GetCurrentThreadId());
  }
  return h;
}

}  // namespace

void AbandonThreadMutexes() {
  std::vector<Mutex*> owned;
  {
    WaitLockGuard lock;
    // Swapping empties the thread's list before the objects change and keeps the pointers for the
    // releases below, which happen after the lock is dropped.
    owned.swap(t_owned.list);
    for (Mutex* m : owned) m->Abandon();
  }
  for (Mutex* m : owned) m->Release();
}

}  // namespace win

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCWSTR) {
  return win::NewEvent(bManualReset, bInitialState);
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCSTR) {
  return win::NewEvent(bManualReset, bInitialState);
}

BOOL SetEvent(HANDLE hEvent) {
  win::WaitLockGuard lock;
  auto* e = win::FindHandleAsLocked<win::Event>(hEvent);
  if (e == nullptr) return FALSE;
  e->Set();
  return TRUE;
}

BOOL ResetEvent(HANDLE hEvent) {
  win::WaitLockGuard lock;
  auto* e = win::FindHandleAsLocked<win::Event>(hEvent);
  if (e == nullptr) return FALSE;
  e->Reset();
  return TRUE;
}

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCWSTR lpName) {
  return win::NewSemaphore(lInitialCount, lMaximumCount, lpName ? lpName : L"");
}

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCSTR lpName) {
  return win::NewSemaphore(lInitialCount, lMaximumCount, lpName ? win::WidePath(lpName) : L"");
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount) {
  win::WaitLockGuard lock;
  auto* s = win::FindHandleAsLocked<win::Semaphore>(hSemaphore);
  if (s == nullptr) return FALSE;
  if (lReleaseCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!s->Post(lReleaseCount, lpPreviousCount)) {
    SetLastError(ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  return TRUE;
}

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCWSTR) {
  return win::NewMutex(bInitialOwner);
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR) {
  return win::NewMutex(bInitialOwner);
}

BOOL ReleaseMutex(HANDLE hMutex) {
  // Declared outside the locked block so that Release runs after the guard is gone. The ownership
  // reference keeps the object alive in between, even if its handle is closed.
  win::Mutex* freed = nullptr;
  {
    win::WaitLockGuard lock;
    auto* m = win::FindHandleAsLocked<win::Mutex>(hMutex);
    if (m == nullptr) return FALSE;
    bool drop = false;
    if (!m->Unown(GetCurrentThreadId(), &drop)) {
      SetLastError(ERROR_NOT_OWNER);
      return FALSE;
    }
    if (drop) freed = m;
  }
  if (freed != nullptr) freed->Release();
  return TRUE;
}

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // Without the recursive type, a thread entering twice could block on itself. The attributes can
  // be destroyed right after use, since the mutex does not depend on them.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&lpCriticalSection->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD) {
  InitializeCriticalSection(lpCriticalSection);
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  pthread_mutex_lock(&lpCriticalSection->mutex);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // Also succeeds when the caller already holds the lock, which then needs one more leave.
  return pthread_mutex_trylock(&lpCriticalSection->mutex) == 0 ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  pthread_mutex_unlock(&lpCriticalSection->mutex);
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  pthread_mutex_destroy(&lpCriticalSection->mutex);
}
