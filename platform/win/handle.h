// Kernel objects and the wait functions.
//
// Every waitable object (thread, event, semaphore, mutex, and later process)
// derives from win::KernelObject; a HANDLE points at one. A handle that a
// function here or in thread.h and sync.h returns belongs to the caller, who
// closes it with CloseHandle (GetCurrentThread's pseudo handle excepted). One process-wide
// lock guards the signal state of all objects, which makes "wait for all"
// atomic and keeps the wake-up logic simple: a waiter links itself to each
// object it waits on and sleeps on its own condition variable, and whoever
// signals an object wakes exactly the waiters linked to it.
#pragma once

#include <atomic>
#include <memory>

#include "platform/win/types.h"

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64

// Accepted and ignored by every creating function: there is one user.
typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

BOOL CloseHandle(HANDLE hObject);
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);

namespace win {

struct WaitLink;

// Base of all kernel objects. Reference counted: the open handle holds one
// reference, and anyone who uses the object outside the wait lock (a running
// thread, a wait in progress) holds another.
class KernelObject {
 public:
  KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;
  virtual ~KernelObject();

  void AddRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
  // Deletes the object on the last reference. Never call with the wait lock held:
  // a thread object's destructor joins its thread.
  void Release();

  // The following run with the wait lock held.
  // True when the calling thread (tid) could take the object now.
  virtual bool IsSignalled(DWORD tid) const = 0;
  // Takes the object for tid (consumes an auto-reset event or a semaphore count,
  // gains mutex ownership). Returns true when it was an abandoned mutex.
  virtual bool Acquire(DWORD tid) {
    (void)tid;
    return false;
  }

 private:
  friend void WakeWaiters(KernelObject* obj);
  friend struct WaitRegistration;
  std::atomic<LONG> refs_{1};
  WaitLink* waiters_ = nullptr;  // guarded by the wait lock
};

// The process-wide wait lock (a std::mutex underneath).
void LockWaits();
void UnlockWaits();

// RAII holder of the wait lock.
class WaitLockGuard {
 public:
  WaitLockGuard() { LockWaits(); }
  ~WaitLockGuard() { UnlockWaits(); }
  WaitLockGuard(const WaitLockGuard&) = delete;
  WaitLockGuard& operator=(const WaitLockGuard&) = delete;
};

// Wakes every waiter linked to obj; call with the wait lock held after the
// object may have become signalled.
void WakeWaiters(KernelObject* obj);

// Registers a new object as an open handle; the handle takes over the
// object's initial reference, and the reference count its lifetime.
HANDLE OpenHandle(std::unique_ptr<KernelObject> obj);

// With the wait lock held: the live object behind h, or null (no error set).
// The pseudo handle of the current thread resolves to an object that never
// becomes signalled.
KernelObject* FindHandleLocked(HANDLE h);

// With the wait lock held: the object behind h as type T, or null after
// SetLastError(ERROR_INVALID_HANDLE).
template <class T>
T* FindHandleAsLocked(HANDLE h) {
  T* obj = dynamic_cast<T*>(FindHandleLocked(h));
  if (obj == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return obj;
}

// Something besides kernel objects that a wait can end on (the calling
// thread's message queue for MsgWaitForMultipleObjects).
class WaitSource {
 public:
  // With the wait lock held: true when the wait should end now; otherwise
  // arranges that a later change calls NotifyWaiter(cookie) and returns false.
  virtual bool ArmLocked(void* cookie) = 0;
  // With the wait lock held: undoes ArmLocked.
  virtual void DisarmLocked() = 0;

 protected:
  ~WaitSource() = default;
};

// With the wait lock held: wakes the wait identified by the cookie handed to
// WaitSource::ArmLocked.
void NotifyWaiterLocked(void* cookie);

// The common wait: n handles (any or all), an optional extra source whose
// readiness yields WAIT_OBJECT_0 + n.
DWORD WaitForObjects(DWORD n, const HANDLE* handles, bool waitAll, DWORD ms, WaitSource* extra);

}  // namespace win
