// The order manager's instance and life cycle: it registers itself as the
// order book when it is made and keeps no state of its own.
#include "operations/order_manager.h"

#include <atomic>

#include "operations/order_log.h"

IMPLEMENT_DYNCREATE(COrderManager, CManager)

namespace {

std::atomic<COrderManager*> g_instance{nullptr};

}  // namespace

COrderManager::COrderManager() {
  ORDER_SCOPE_LOG(log, "COrderManager::COrderManager", L"");
  g_instance.store(this, std::memory_order_release);
  IOrderBook::Set(this);
}

COrderManager::~COrderManager() {
  ORDER_SCOPE_LOG(log, "COrderManager::~COrderManager", L"");
  COrderManager* self = this;
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
  if (IOrderBook::Get() == this) IOrderBook::Set(nullptr);
}

COrderManager* COrderManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD COrderManager::Initialize() {
  ORDER_SCOPE_LOG(log, "COrderManager::Initialize", L"");
  return CManager::Initialize();
}

DWORD COrderManager::Startup() { return CManager::Startup(); }

void COrderManager::Shutdown() { CManager::Shutdown(); }

void COrderManager::Cleanup() {
  ORDER_SCOPE_LOG(log, "COrderManager::Cleanup", L"");
  CManager::Cleanup();
}
