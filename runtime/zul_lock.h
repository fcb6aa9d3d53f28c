// Exclusive lock over a binary semaphore, and its scope guard.
#pragma once

#include <mutex>
#include <string>

#include "runtime/zul_semaphore.h"

// Not reentrant: a thread that locks twice blocks itself. Any thread may
// unlock (a semaphore has no owner). The lock is plain: the read side
// excludes every other taker just as the write side does.
class CZulLock {
 public:
  CZulLock() : sem_(false) {}
  virtual ~CZulLock() = default;
  CZulLock(const CZulLock&) = delete;
  CZulLock& operator=(const CZulLock&) = delete;

  void Lock() { sem_.Wait(-1); }
  void LockRead() { sem_.Wait(-1); }
  void Unlock() { sem_.Post(); }

  // Traced entries: a trace line pair naming the caller's position and the
  // previous taker's (read without the lock, as a hint for hang reports),
  // then the lock, then the position is kept. A null position is empty.
  void LockRead2(const char* position);
  void LockWrite2(const char* position);

 private:
  void Trace(const char* function, const char* position);

  void Remember(const char* position);

  ZulSemaphore sem_;
  std::mutex position_mutex_;  // guards only the text, never held while waiting
  std::string prev_position_;  // at most 1024 characters
};

class CZulSmartLock {
 public:
  explicit CZulSmartLock(CZulLock& lock) : lock_(lock) { lock_.Lock(); }
  virtual ~CZulSmartLock() { lock_.Unlock(); }
  CZulSmartLock(const CZulSmartLock&) = delete;
  CZulSmartLock& operator=(const CZulSmartLock&) = delete;

 private:
  CZulLock& lock_;
};
