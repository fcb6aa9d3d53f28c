/*
 * Runs station and cashier calls to the cloud on behalf of the current business. Each public call
 * first settles which business and user it acts for, then builds the matching task on the stack
 * and passes it to PelkRunSyncCall with the caller's wait mode, error text and notify object. The
 * instance pointer is separate from this: the constructor publishes it and the destructor
 * withdraws it, but no call here reads it.
 */
#include "sync/master/station_sync_manager.h"

#include <atomic>

#include "data/data_manager.h"
#include "data/records/business.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/calls/sync_log.h"
#include "sync/master/cashier_tasks.h"
#include "sync/master/master_columns.h"
#include "sync/master/station_tasks.h"

using namespace pelkmaster;

IMPLEMENT_DYNCREATE(CStationSyncManager, CManager)

namespace {

constexpr wchar_t kClass[] = L"CStationSyncManager";
std::atomic<CStationSyncManager*> g_instance{nullptr};

// The current business and the user whose token the call uses: uid 0 stands
// for the business's account user (bUid), never for a user row that merely
// shares the business's id. False (and a log line) when either is missing.
bool ResolveCaller(UINT& bid, UINT& uid, LPCSTR function) {
  // The incoming value of bid is overwritten, while uid is both input and output. With business 7
  // whose bUid is 12, uid 0 comes back as 12 and uid 5 stays 5.
  bid = PelkCurrentBusinessId();
  if (bid == 0) {
    SYNC_STATIC_LOG('e', kClass, function, L"invalid bid");
    return false;
  }
  // A given user is taken as it is, without reading the business row.
  if (uid != 0) return true;
  CBusiness business;
  business.id = bid;
  business.m_ullMask = BusinessCol::bUid;
  business.m_ullWhere = BusinessCol::id;
  CDataManager* data = CDataManager::GetInstance();
  // The order of the tests matters: bUid is meaningful only after the row has been read. A bUid of
  // 0 is refused because 0 is the mark for "not given".
  if (!data || data->GetBusiness(business) != RESULT_OK || business.bUid == 0) {
    SYNC_STATIC_LOG('e', kClass, function, L"invalid business user:bid=%u", bid);
    return false;
  }
  uid = business.bUid;
  return true;
}

}  // namespace

CStationSyncManager::CStationSyncManager() { g_instance.store(this, std::memory_order_release); }

CStationSyncManager::~CStationSyncManager() {
  CStationSyncManager* self = this;
  // Clears the pointer only if it still names this object. If A is made, then B, destroying A
  // leaves B published.
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CStationSyncManager* CStationSyncManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD CStationSyncManager::AddStation(UINT uid, UINT sid, int wait, CString& error,
                                      const CTransferNotify* notify) {
  UINT bid = 0;
  // On a refusal no task is built and error is left untouched, so callers must go by the return
  // code. The other calls here follow the same pattern.
  if (!ResolveCaller(bid, uid, "CStationSyncManager::AddStation")) return RESULT_INVALID_PARAM;
  CAddStationTask task(bid, uid, sid);
  return PelkRunSyncCall(task, wait, error, notify, L"add station");
}

DWORD CStationSyncManager::SetStation(UINT uid, UINT sid, int wait, CString& error,
                                      const CTransferNotify* notify) {
  UINT bid = 0;
  if (!ResolveCaller(bid, uid, "CStationSyncManager::SetStation")) return RESULT_INVALID_PARAM;
  CSetStationTask task(bid, uid, sid);
  return PelkRunSyncCall(task, wait, error, notify, L"set station");
}

DWORD CStationSyncManager::GetCashier(UINT uid, UINT cid, int wait, CString& error,
                                      const CTransferNotify* notify) {
  UINT bid = 0;
  if (!ResolveCaller(bid, uid, "CStationSyncManager::GetCashier")) return RESULT_INVALID_PARAM;
  CGetCashierTask task(bid, uid, cid);
  return PelkRunSyncCall(task, wait, error, notify, L"get cashier");
}

DWORD CStationSyncManager::AddCashier(UINT uid, UINT cid, int wait, CString& error,
                                      const CTransferNotify* notify) {
  UINT bid = 0;
  if (!ResolveCaller(bid, uid, "CStationSyncManager::AddCashier")) return RESULT_INVALID_PARAM;
  CAddCashierTask task(bid, uid, cid);
  return PelkRunSyncCall(task, wait, error, notify, L"add cashier");
}

DWORD CStationSyncManager::SetCashier(UINT uid, UINT cid, ULONGLONG fset, int wait, CString& error,
                                      const CTransferNotify* notify) {
  UINT bid = 0;
  if (!ResolveCaller(bid, uid, "CStationSyncManager::SetCashier")) return RESULT_INVALID_PARAM;
  // fset goes to the task unchanged and is not checked here.
  CSetCashierTask task(bid, uid, cid, fset);
  return PelkRunSyncCall(task, wait, error, notify, L"set cashier");
}
