// Binary semaphore (count 0 or 1) behind zul_sem_* and CZulLock. A semaphore
// has no owner: any thread may release what another took.
#pragma once

#include <condition_variable>
#include <mutex>
#include <new>

struct ZulSemaphore {
  explicit ZulSemaphore(bool taken) : free_(!taken) {}

  // 0 when taken, ZUL_WAIT_TIMEOUT when ms ran out; ms < 0 waits forever.
  int Wait(int ms);
  // 0, or -1 when it was already free (the count cannot pass 1).
  int Post();

 private:
  std::mutex mutex_;
  std::condition_variable cond_;
  bool free_;
};
