// The sync manager's life cycle.
#include "sync/sync_manager.h"

#include <atomic>

#include "foundation/framework/result_codes.h"
#include "sync/sync_log.h"
#include "sync/task_registry.h"

IMPLEMENT_DYNCREATE(CSyncManager, CManager)

namespace {

std::atomic<CSyncManager*> g_instance{nullptr};

}  // namespace

// The release store pairs with the acquire load in GetInstance(), so a thread that gets the
// pointer also sees what was written before it.
CSyncManager::CSyncManager() { g_instance.store(this, std::memory_order_release); }

CSyncManager::~CSyncManager() {
  CSyncManager* self = this;
  // Clears the pointer only if it still names this object: if B was built after A, destroying A
  // leaves B in place.
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CSyncManager* CSyncManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD CSyncManager::Startup() {
  LoadApiBaseUrl();
  DWORD ret = PelkRegisterSyncTasks();
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::Startup", L"register sync tasks failed:ret=%d", ret);
  return CManager::Startup();
}
