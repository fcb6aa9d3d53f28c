#include "cashier/managers/order_manager.h"

#include <atomic>

#include "foundation/log/log_sink.h"

namespace {
std::atomic<CMyOrderManager*> g_instance{nullptr};
}  // namespace

IMPLEMENT_DYNCREATE(CMyOrderManager, CManager)

CMyOrderManager::CMyOrderManager() { g_instance.store(this); }

CMyOrderManager::~CMyOrderManager() {
  CMyOrderManager* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

CMyOrderManager* CMyOrderManager::GetInstance() { return g_instance.load(); }

DWORD CMyOrderManager::NotifyRecvOnlineOrder(LPCWSTR lpszOrderNumber) {
  __LogOutputA('i', L"CMyOrderManager", this, "CMyOrderManager::NotifyRecvOnlineOrder", __LINE__,
               L"online orders are not downloaded yet:number=%s", lpszOrderNumber ? lpszOrderNumber : L"");
  return 0;
}
