#include "runtime/zul_semaphore.h"

#include <chrono>

#include "runtime/zul_sys.h"

int ZulSemaphore::Wait(int ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (ms < 0) {
    cond_.wait(lock, [this] { return free_; });
  } else if (!cond_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return free_; })) {
    return ZUL_WAIT_TIMEOUT;
  }
  free_ = false;
  return 0;
}

int ZulSemaphore::Post() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (free_) return -1;
  free_ = true;
  // Signalled under the mutex: the woken thread may close the semaphore as
  // soon as it has it.
  cond_.notify_one();
  return 0;
}

int zul_sem_create(zul_sem_t* sem, int taken) {
  if (sem == nullptr) return -1;
  *sem = new (std::nothrow) ZulSemaphore(taken != 0);
  return *sem != nullptr ? 0 : -1;
}

int zul_sem_close(zul_sem_t sem) {
  if (sem == nullptr) return -1;
  delete sem;
  return 0;
}

int zul_sem_post(zul_sem_t sem) { return sem != nullptr ? sem->Post() : -1; }

int zul_sem_wait(zul_sem_t sem, int ms) { return sem != nullptr ? sem->Wait(ms) : -1; }
