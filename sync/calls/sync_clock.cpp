/*
 * Reads the system time in seconds unless a nonzero override is set; one atomic shares it between
 * threads.
 */
#include "sync/calls/sync_clock.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<__int64> g_fixedNow{0};

}  // namespace

__int64 PelkSyncNow() {
  const __int64 fixed = g_fixedNow.load(std::memory_order_acquire);
  return fixed ? fixed : static_cast<__int64>(time(nullptr));
}

void PelkSetSyncNow(__int64 now) { g_fixedNow.store(now, std::memory_order_release); }
