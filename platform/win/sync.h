// Events, semaphores, mutexes, critical sections and interlocked operations.
//
// Names of events and mutexes are accepted and ignored: those objects are
// private to their creator. A semaphore's name is shared across the user's
// processes while any of them holds a handle of that name (a process that
// dies lets go of its handles): creating it again then sets
// ERROR_ALREADY_EXISTS, so a program can tell that another copy runs. The
// count is not shared: each creation gets a count of its own.
#pragma once

#include <pthread.h>

#include "platform/win/handle.h"

// Named values of CreateEvent's two flags, so a call reads as what it asks for.
constexpr BOOL EVENT_MANUAL_RESET = TRUE;
constexpr BOOL EVENT_AUTO_RESET = FALSE;
constexpr BOOL EVENT_INITIALLY_SET = TRUE;
constexpr BOOL EVENT_INITIALLY_CLEAR = FALSE;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                    LPCWSTR lpName);
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                    LPCSTR lpName);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                          LPCTSTR lpName) {
  return CreateEventW(lpEventAttributes, bManualReset, bInitialState, lpName);
}
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);

// Fails (null, ERROR_INVALID_PARAMETER) unless 0 <= initial <= maximum and maximum > 0.
// With a name, the last error is ERROR_ALREADY_EXISTS or ERROR_SUCCESS.
HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                        LPCWSTR lpName);
HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                        LPCSTR lpName);
inline HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount,
                              LONG lMaximumCount, LPCTSTR lpName) {
  return CreateSemaphoreW(lpSemaphoreAttributes, lInitialCount, lMaximumCount, lpName);
}
// Refuses (FALSE, ERROR_TOO_MANY_POSTS) a release that would pass the maximum,
// leaving the count unchanged.
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);

// Recursive and owned by a thread; a mutex whose owner ends without releasing
// it is handed to the next waiter with WAIT_ABANDONED.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName);
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
inline HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCTSTR lpName) {
  return CreateMutexW(lpMutexAttributes, bInitialOwner, lpName);
}
// Fails (FALSE, ERROR_NOT_OWNER) when the caller does not own the mutex.
BOOL ReleaseMutex(HANDLE hMutex);

#ifndef ERROR_NOT_OWNER
#define ERROR_NOT_OWNER 288L
#endif

// A recursive lock owned by a thread.
struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
typedef CRITICAL_SECTION* PCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// MFC's lock classes, for the critical section only.
class CSyncObject {
 public:
  virtual ~CSyncObject() = default;
  virtual BOOL Lock(DWORD dwTimeout = INFINITE) = 0;
  virtual BOOL Unlock() = 0;
};

class CCriticalSection : public CSyncObject {
 public:
  CCriticalSection() { InitializeCriticalSection(&m_sect); }
  ~CCriticalSection() override { DeleteCriticalSection(&m_sect); }
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  operator CRITICAL_SECTION*() { return &m_sect; }
  // A critical section has no time-out: any value waits until it is free.
  BOOL Lock(DWORD = INFINITE) final {
    EnterCriticalSection(&m_sect);
    return TRUE;
  }
  BOOL Unlock() final {
    LeaveCriticalSection(&m_sect);
    return TRUE;
  }

  CRITICAL_SECTION m_sect;
};

// Scoped lock: unlocks in its destructor when it holds the object.
class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE) : object_(pObject) {
    if (bInitialLock) Lock();
  }
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock(DWORD dwTimeout = INFINITE) {
    if (!locked_ && object_ != nullptr) locked_ = object_->Lock(dwTimeout) != FALSE;
    return locked_ ? TRUE : FALSE;
  }
  BOOL Unlock() {
    if (locked_) locked_ = object_->Unlock() == FALSE;
    return TRUE;
  }
  BOOL IsLocked() const { return locked_ ? TRUE : FALSE; }

 private:
  CSyncObject* object_;
  bool locked_ = false;
};

// Interlocked operations: full barriers, as on Windows.
inline LONG InterlockedIncrement(volatile LONG* Addend) {
  return __atomic_add_fetch(Addend, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(volatile LONG* Addend) {
  return __atomic_sub_fetch(Addend, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchange(volatile LONG* Target, LONG Value) {
  return __atomic_exchange_n(Target, Value, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchangeAdd(volatile LONG* Addend, LONG Value) {
  return __atomic_fetch_add(Addend, Value, __ATOMIC_SEQ_CST);
}
// Stores Exchange when *Destination equals Comperand; returns the old value.
inline LONG InterlockedCompareExchange(volatile LONG* Destination, LONG Exchange, LONG Comperand) {
  __atomic_compare_exchange_n(Destination, &Comperand, Exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return Comperand;
}
inline PVOID InterlockedExchangePointer(PVOID volatile* Target, PVOID Value) {
  return __atomic_exchange_n(Target, Value, __ATOMIC_SEQ_CST);
}
inline PVOID InterlockedCompareExchangePointer(PVOID volatile* Destination, PVOID Exchange, PVOID Comperand) {
  __atomic_compare_exchange_n(Destination, &Comperand, Exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return Comperand;
}

namespace win {

// Hands every mutex the calling thread still owns to the next waiter as
// abandoned (part of EndThreadState).
void AbandonThreadMutexes();

}  // namespace win
