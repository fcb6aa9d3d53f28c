// Reader/writer lock on one atomic word, one mutex and two condition
// variables. Readers go in and out with one atomic operation while no writer
// holds or waits for the lock; everything else happens under the mutex. A
// reader leaving last while writers wait takes the mutex before it wakes them,
// so a writer that has just found a reader inside cannot miss the wake-up.
#include "foundation/log/qv_lock.h"

#include <chrono>

namespace {

// Read sides held by this thread through CQVNestedRead, innermost last.
struct HeldLocks {
  CQVLock* locks[8];
  int count = 0;
};
thread_local HeldLocks t_held;

std::chrono::steady_clock::time_point DeadlineAfter(DWORD dwTimeout) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeout);
}
}  // namespace

CQVLock::CQVLock() = default;

CQVLock::~CQVLock() = default;

bool CQVLock::TryReadFast() {
  unsigned state = m_state.load(std::memory_order_relaxed);
  while (!(state & (kWriter | kWriterWaiting))) {
    if (m_state.compare_exchange_weak(state, state + 1, std::memory_order_acquire, std::memory_order_relaxed))
      return true;
  }
  return false;
}

bool CQVLock::TakeWriteLocked() {
  unsigned state = m_state.load(std::memory_order_relaxed);
  while (!(state & (kWriter | kReaders))) {
    if (m_state.compare_exchange_weak(state, state | kWriter, std::memory_order_acquire,
                                      std::memory_order_relaxed))
      return true;
  }
  return false;
}

void CQVLock::LockRead() { TryLockRead(INFINITE); }

int CQVLock::TryLockRead(DWORD dwTimeout) {
  if (TryReadFast()) return 1;
  std::unique_lock<std::mutex> guard(m_mutex);
  // Under the mutex the flags cannot change: the count is safe to raise.
  auto open = [this] { return !(m_state.load(std::memory_order_relaxed) & (kWriter | kWriterWaiting)); };
  if (dwTimeout == INFINITE) {
    m_readers.wait(guard, open);
  } else if (!m_readers.wait_until(guard, DeadlineAfter(dwTimeout), open)) {
    return 0;
  }
  m_state.fetch_add(1, std::memory_order_acquire);
  return 1;
}

void CQVLock::LockWrite() { TryLockWrite(INFINITE); }

int CQVLock::TryLockWrite(DWORD dwTimeout) {
  std::unique_lock<std::mutex> guard(m_mutex);
  if (TakeWriteLocked()) return 1;
  if (++m_waitingWriters == 1) m_state.fetch_or(kWriterWaiting, std::memory_order_relaxed);
  auto take = [this] { return TakeWriteLocked(); };
  bool got;
  if (dwTimeout == INFINITE) {
    m_writers.wait(guard, take);
    got = true;
  } else {
    got = m_writers.wait_until(guard, DeadlineAfter(dwTimeout), take);
  }
  // The waiting flag goes only after the writer flag is set: no reader slips in between.
  if (--m_waitingWriters == 0) {
    m_state.fetch_and(~kWriterWaiting, std::memory_order_relaxed);
    // Readers held back only by this attempt may go in now.
    if (!got) m_readers.notify_all();
  }
  return got ? 1 : 0;
}

void CQVLock::ReleaseWrite() {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (!(m_state.load(std::memory_order_relaxed) & kWriter)) return;
  m_state.fetch_and(~kWriter, std::memory_order_release);
  if (m_waitingWriters > 0) {
    m_writers.notify_all();
  } else {
    m_readers.notify_all();
  }
}

void CQVLock::Unlock() {
  unsigned state = m_state.load(std::memory_order_relaxed);
  for (;;) {
    if (state & kReaders) {
      if (!m_state.compare_exchange_weak(state, state - 1, std::memory_order_release,
                                         std::memory_order_relaxed))
        continue;
      if ((state & kReaders) == 1 && (state & kWriterWaiting)) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_writers.notify_all();
      }
      return;
    }
    if (state & kWriter) ReleaseWrite();
    return;
  }
}

CQVNestedRead::CQVNestedRead(CQVLock* pLock) : m_pLock(pLock) {
  HeldLocks& held = t_held;
  for (int i = 0; i < held.count; ++i) {
    if (held.locks[i] == pLock) return;
  }
  pLock->LockRead();
  m_bTaken = true;
  if (held.count < static_cast<int>(_countof(held.locks))) {
    held.locks[held.count++] = pLock;
    m_bRecorded = true;
  }
}

bool CQVNestedRead::IsHeld(const CQVLock* pLock) {
  for (int i = 0; i < t_held.count; ++i) {
    if (t_held.locks[i] == pLock) return true;
  }
  return false;
}

CQVNestedRead::~CQVNestedRead() {
  if (!m_bTaken) return;
  if (m_bRecorded) --t_held.count;
  m_pLock->Unlock();
}
