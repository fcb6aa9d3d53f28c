#include "cashier/managers/order_manager.h"

#include <atomic>

#include "cashier/managers/instance_slot.h"
#include "cashier/managers/matrix_order.h"
#include "foundation/log/log_sink.h"

namespace {
CInstanceSlot<CMyOrderManager> g_instance;
std::atomic<UINT> g_loginUserId{0};
}  // namespace

IMPLEMENT_DYNCREATE(CMyOrderManager, COrderManager)

const DWORD CMyOrderManager::kRetryDelays[3] = {30000, 120000, 600000};

CMyOrderManager::CMyOrderManager() { g_instance.Enter(this); }

CMyOrderManager::~CMyOrderManager() { g_instance.Leave(this); }

CMyOrderManager* CMyOrderManager::GetInstance() { return g_instance.Get(); }

void CMyOrderManager::SetLoginUserId(UINT uid) { g_loginUserId.store(uid); }
UINT CMyOrderManager::GetLoginUserId() { return g_loginUserId.load(); }

// PLACEHOLDER: life cycle, notices and retries.
DWORD CMyOrderManager::Initialize() { return COrderManager::Initialize(); }
DWORD CMyOrderManager::Startup() { return COrderManager::Startup(); }
void CMyOrderManager::Shutdown() { COrderManager::Shutdown(); }
void CMyOrderManager::Cleanup() { COrderManager::Cleanup(); }
CMatrix* CMyOrderManager::GetMatrix() { return nullptr; }

DWORD CMyOrderManager::NotifyRecvOnlineOrder(UINT nid, UINT oid) {
  __LogOutputA('i', L"CMyOrderManager", this, "CMyOrderManager::NotifyRecvOnlineOrder", __LINE__,
               L"nid=%u,oid=%u", nid, oid);
  return 0;
}

BOOL CMyOrderManager::IsDownloading(UINT oid) const {
  std::lock_guard<std::mutex> lock(m_downloadingMutex);
  UINT value = 0;
  return m_downloading.Lookup(oid, value);
}

void CMyOrderManager::PlanRetry(UINT) {}
