// Reader/writer lock: many readers or one writer; a waiting writer keeps new
// readers out, and a releasing writer hands over to the next writer first.
// Not re-entrant and not owned by a thread: a release may come from any thread.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/win/types.h"

class CQVLock {
 public:
  CQVLock();
  virtual ~CQVLock();
  CQVLock(const CQVLock&) = delete;
  CQVLock& operator=(const CQVLock&) = delete;

  void LockRead();
  // 1 holding the read side, 0 when the time-out ran out (nothing counted).
  int TryLockRead(DWORD dwTimeout);
  void LockWrite();
  // 1 holding the write side, 0 when the time-out ran out (no waiting writer left behind).
  int TryLockWrite(DWORD dwTimeout);
  // Releases one read or the write side; on a free lock it changes nothing.
  void Unlock();

 private:
  std::mutex m_mutex;
  std::condition_variable m_readers;
  std::condition_variable m_writers;
  int m_writer = 0;          // 1 while a writer holds the lock
  int m_readerCount = 0;     // readers holding the lock
  int m_waitingWriters = 0;  // writers waiting for the lock
};

// Scope guard: created after taking either side of the lock, releases it on every path.
class CQVSmartLock {
 public:
  explicit CQVSmartLock(CQVLock* pLock) : m_pLock(pLock) {}
  virtual ~CQVSmartLock() {
    if (m_pLock) m_pLock->Unlock();
  }
  CQVSmartLock(const CQVSmartLock&) = delete;
  CQVSmartLock& operator=(const CQVSmartLock&) = delete;

 private:
  CQVLock* m_pLock;
};

// Read side for the log paths: a log call made on a thread that already
// holds the read side of the same lock (a callback or filter that logs) does
// not take it again, which could wait forever behind a waiting writer.
class CQVNestedRead {
 public:
  explicit CQVNestedRead(CQVLock* pLock);
  ~CQVNestedRead();
  CQVNestedRead(const CQVNestedRead&) = delete;
  CQVNestedRead& operator=(const CQVNestedRead&) = delete;

  // Whether this thread holds the read side of the lock through a CQVNestedRead:
  // taking its write side now would wait for itself.
  static bool IsHeld(const CQVLock* pLock);

 private:
  CQVLock* m_pLock;
  bool m_bTaken = false;
  bool m_bRecorded = false;
};
