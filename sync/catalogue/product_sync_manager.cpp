/*
 * Runs three product calls to the cloud on request: member price, regional stock and the receipt
 * of a stock allocation. Each takes the current business id, refuses to go on without one, builds
 * its task and passes it to PelkRunSyncCall with the caller's wait mode, error text and notify
 * object. A global pointer leads to the manager created last.
 */
#include "sync/catalogue/product_sync_manager.h"

#include <atomic>

#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/calls/sync_log.h"
#include "sync/catalogue/price_stock_tasks.h"
#include "sync/catalogue/stock_tasks.h"

IMPLEMENT_DYNCREATE(CProductSyncManager, CManager)

namespace {

constexpr wchar_t kClass[] = L"CProductSyncManager";
std::atomic<CProductSyncManager*> g_instance{nullptr};

UINT CurrentBusiness(LPCSTR function) {
  const UINT bid = PelkCurrentBusinessId();
  if (bid == 0) SYNC_STATIC_LOG('e', kClass, function, L"invalid bid");
  return bid;
}

}  // namespace

CProductSyncManager::CProductSyncManager() { g_instance.store(this, std::memory_order_release); }

CProductSyncManager::~CProductSyncManager() {
  // Clears the pointer only if it still names this object: with A made before B, destroying A
  // leaves B in place. The exchange needs a local copy because it overwrites its first argument on
  // a mismatch.
  CProductSyncManager* self = this;
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CProductSyncManager* CProductSyncManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD CProductSyncManager::Initialize() { return CManager::Initialize(); }

void CProductSyncManager::Cleanup() { CManager::Cleanup(); }

DWORD CProductSyncManager::GetVipPrice(UINT uid, UINT pid, UINT cid, int wait, CString& error,
                                       const CTransferNotify* notify) {
  const UINT bid = CurrentBusiness("CProductSyncManager::GetVipPrice");
  if (bid == 0) return RESULT_INVALID_PARAM;
  // A null region leaves out the stock question; GetRegionStock leaves out the price question with
  // customer 0.
  CGetPriceAndStockTask task(bid, uid, pid, cid, nullptr);
  return PelkRunSyncCall(task, wait, error, notify, L"get vip price");
}

DWORD CProductSyncManager::GetRegionStock(UINT uid, UINT pid, LPCWSTR region, int wait, CString& error,
                                          const CTransferNotify* notify) {
  const UINT bid = CurrentBusiness("CProductSyncManager::GetRegionStock");
  if (bid == 0) return RESULT_INVALID_PARAM;
  CGetPriceAndStockTask task(bid, uid, pid, 0, region);
  return PelkRunSyncCall(task, wait, error, notify, L"get stock");
}

DWORD CProductSyncManager::ConfirmReceiveStock(UINT sid, UINT uid, UINT psaid, int wait, CString& error,
                                               const CTransferNotify* notify) {
  const UINT bid = CurrentBusiness("CProductSyncManager::ConfirmReceiveStock");
  if (bid == 0) return RESULT_INVALID_PARAM;
  // The task takes uid before sid, unlike this method; both are UINT, so a swap would compile.
  CConfirmReceiveStockTask task(bid, uid, sid, psaid);
  return PelkRunSyncCall(task, wait, error, notify, L"confirm receive stock");
}
