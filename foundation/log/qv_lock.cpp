// Reader/writer lock on one mutex and two condition variables: the counters
// are only touched under the mutex, and nobody spins.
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

void CQVLock::LockRead() {
  std::unique_lock<std::mutex> guard(m_mutex);
  m_readers.wait(guard, [this] { return !m_writer && m_waitingWriters == 0; });
  ++m_readerCount;
}

int CQVLock::TryLockRead(DWORD dwTimeout) {
  std::unique_lock<std::mutex> guard(m_mutex);
  auto open = [this] { return !m_writer && m_waitingWriters == 0; };
  // The clock is read only when the lock has to be waited for: every log line takes this path.
  if (!open()) {
    if (dwTimeout == INFINITE) {
      m_readers.wait(guard, open);
    } else if (!m_readers.wait_until(guard, DeadlineAfter(dwTimeout), open)) {
      return 0;
    }
  }
  ++m_readerCount;
  return 1;
}

void CQVLock::LockWrite() {
  std::unique_lock<std::mutex> guard(m_mutex);
  ++m_waitingWriters;
  m_writers.wait(guard, [this] { return !m_writer && m_readerCount == 0; });
  --m_waitingWriters;
  m_writer = 1;
}

int CQVLock::TryLockWrite(DWORD dwTimeout) {
  std::unique_lock<std::mutex> guard(m_mutex);
  auto free = [this] { return !m_writer && m_readerCount == 0; };
  if (free()) {
    m_writer = 1;
    return 1;
  }
  ++m_waitingWriters;
  bool got;
  if (dwTimeout == INFINITE) {
    m_writers.wait(guard, free);
    got = true;
  } else {
    got = m_writers.wait_until(guard, DeadlineAfter(dwTimeout), free);
  }
  --m_waitingWriters;
  if (got) {
    m_writer = 1;
    return 1;
  }
  // Readers held back only by this attempt may go in now.
  if (m_waitingWriters == 0 && !m_writer) m_readers.notify_all();
  return 0;
}

void CQVLock::Unlock() {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_readerCount > 0) {
    --m_readerCount;
    if (m_readerCount == 0 && m_waitingWriters > 0) m_writers.notify_all();
  } else if (m_writer) {
    m_writer = 0;
    if (m_waitingWriters > 0) {
      m_writers.notify_all();
    } else {
      m_readers.notify_all();
    }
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
