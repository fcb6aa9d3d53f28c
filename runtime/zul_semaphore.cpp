#include "runtime/zul_semaphore.h"

#include <chrono>
#include <memory>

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
  std::unique_ptr<ZulSemaphore> made(new (std::nothrow) ZulSemaphore(taken != 0));
  *sem = made.release();  // the caller's until zul_sem_close; null when memory ran out
  return *sem != nullptr ? 0 : -1;
}

int zul_sem_close(zul_sem_t sem) {
  if (sem == nullptr) return -1;
  std::unique_ptr<ZulSemaphore> owned(sem);
  return 0;
}

int zul_sem_post(zul_sem_t sem) { return sem != nullptr ? sem->Post() : -1; }

int zul_sem_wait(zul_sem_t sem, int ms) { return sem != nullptr ? sem->Wait(ms) : -1; }
