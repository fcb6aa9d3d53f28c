/*
 * Holds the process's one timer service pointer, set by Install, read by GetService and cleared by
 * Remove.
 */
#include "foundation/framework/timer_service.h"

#include <atomic>

namespace {
std::atomic<ITimerService*> g_pService{nullptr};
}  // namespace

ITimerService* ITimerService::GetService() { return g_pService.load(std::memory_order_acquire); }

void ITimerService::Install(ITimerService* pService) {
  // Pairs with the acquire in GetService, so writes made before installing are visible there.
  g_pService.store(pService, std::memory_order_release);
}

void ITimerService::Remove(ITimerService* pService) {
  ITimerService* expected = pService;
  g_pService.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}
