// Threads and sleeping.
#include "platform/win/thread.h"
#include "runtime/zul_sys.h"

int zul_thread_create(zul_thread_t* thread, zul_thread_proc proc, void* arg, int /*unused1*/, int /*unused2*/,
                      unsigned stack_size) {
  // The handle closes itself when the thread ends: nobody joins these threads.
  const uintptr_t handle = _beginthread(proc, stack_size, arg);
  if (thread != nullptr) *thread = static_cast<zul_thread_t>(handle);
  return handle != static_cast<uintptr_t>(-1) ? 0 : -1;
}

int zul_sleep(int ms) {
  if (ms > 0) Sleep(static_cast<DWORD>(ms));
  return 0;
}
