#include "cashier/managers/order_manager.h"

#include "cashier/managers/instance_slot.h"
#include "foundation/log/log_sink.h"

namespace {
CInstanceSlot<CMyOrderManager> g_instance;
}  // namespace

IMPLEMENT_DYNCREATE(CMyOrderManager, COrderManager)

CMyOrderManager::CMyOrderManager() { g_instance.Enter(this); }

CMyOrderManager::~CMyOrderManager() { g_instance.Leave(this); }

CMyOrderManager* CMyOrderManager::GetInstance() { return g_instance.Get(); }

DWORD CMyOrderManager::NotifyRecvOnlineOrder(LPCWSTR lpszOrderNumber) {
  __LogOutputA('i', L"CMyOrderManager", this, "CMyOrderManager::NotifyRecvOnlineOrder", __LINE__,
               L"online orders are not downloaded yet:number=%s", lpszOrderNumber ? lpszOrderNumber : L"");
  return 0;
}
