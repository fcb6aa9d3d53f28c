// Exclusive lock over a binary semaphore, and its scope guard.
#pragma once

#include "runtime/zul_semaphore.h"

// Not reentrant: a thread that locks twice blocks itself. Any thread may
// unlock (a semaphore has no owner).
class CZulLock {
 public:
  CZulLock() : sem_(false) {}
  virtual ~CZulLock() = default;
  CZulLock(const CZulLock&) = delete;
  CZulLock& operator=(const CZulLock&) = delete;

  void Lock() { sem_.Wait(-1); }
  void Unlock() { sem_.Post(); }

 private:
  ZulSemaphore sem_;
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
