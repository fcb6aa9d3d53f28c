// Threads and sleeping.
#include <limits.h>
#include <pthread.h>

#include <chrono>
#include <new>
#include <thread>

#include "runtime/zul_sys.h"

namespace {

struct ThreadStart {
  zul_thread_proc proc;
  void* arg;
};

void* RunThread(void* p) {
  ThreadStart start = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  start.proc(start.arg);
  return nullptr;
}

}  // namespace

int zul_thread_create(zul_thread_t* thread, zul_thread_proc proc, void* arg, int /*unused1*/, int /*unused2*/,
                      unsigned stack_size) {
  if (thread != nullptr) *thread = static_cast<zul_thread_t>(-1);
  if (proc == nullptr) return -1;
  auto* start = new (std::nothrow) ThreadStart{proc, arg};
  if (start == nullptr) return -1;

  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) {
    delete start;
    return -1;
  }
  // Nobody joins these threads: they release themselves when they end.
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  if (stack_size != 0) {
    size_t size = stack_size < PTHREAD_STACK_MIN ? PTHREAD_STACK_MIN : stack_size;
    pthread_attr_setstacksize(&attr, size);
  }
  pthread_t id;
  int rc = pthread_create(&id, &attr, RunThread, start);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete start;
    return -1;
  }
  if (thread != nullptr) *thread = static_cast<zul_thread_t>(id);
  return 0;
}

int zul_sleep(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return 0;
}
