/*
 * Starts the customer card calls of the current business. Each public call builds its task on the
 * stack and goes through one shared helper, which refuses a missing business and then runs the
 * task in the caller's wait mode. As in the station service, the published instance pointer plays
 * no part in the calls.
 */
#include "sync/members/card_sync_manager.h"

#include <atomic>

#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/calls/sync_log.h"
#include "sync/members/card_tasks.h"

IMPLEMENT_DYNCREATE(CCustomerCardSyncManager, CManager)

namespace {

constexpr wchar_t kClass[] = L"CCustomerCardSyncManager";
std::atomic<CCustomerCardSyncManager*> g_instance{nullptr};

DWORD Run(CSyncTask& task, int wait, CString& error, const CTransferNotify* notify, LPCWSTR operation,
          LPCSTR function) {
  // Checked on the finished task, so one test serves both calls. The user id is passed on as
  // given, with 0 not replaced here.
  if (task.ftBusinessId == 0) {
    SYNC_STATIC_LOG('e', kClass, function, L"invalid bid");
    return RESULT_INVALID_PARAM;
  }
  const DWORD ret = PelkRunSyncCall(task, wait, error, notify, operation);
  // Without waiting, a failure here means the task did not start, so it is logged. A waiting
  // caller gets the call's own result back and no line is written here.
  if (ret != RESULT_OK && !wait)
    SYNC_STATIC_LOG('e', kClass, function, L"start %s task fail:ret=%d,bid=%u", operation, ret,
                    task.ftBusinessId);
  return ret;
}

}  // namespace

CCustomerCardSyncManager::CCustomerCardSyncManager() { g_instance.store(this, std::memory_order_release); }

CCustomerCardSyncManager::~CCustomerCardSyncManager() {
  CCustomerCardSyncManager* self = this;
  // Leaves the pointer alone if a newer instance has replaced this one.
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CCustomerCardSyncManager* CCustomerCardSyncManager::GetInstance() {
  return g_instance.load(std::memory_order_acquire);
}

DWORD CCustomerCardSyncManager::ListCustomerCard(UINT uid, UINT cid, int wait, CString& error,
                                                 const CTransferNotify* notify) {
  CListCustomerCardTask task(PelkCurrentBusinessId(), uid, cid);
  return Run(task, wait, error, notify, L"list customer card", "CCustomerCardSyncManager::ListCustomerCard");
}

DWORD CCustomerCardSyncManager::ConsumeCard(UINT uid, UINT ccid, UINT oid, LPCWSTR serverNumber, int wait,
                                            CString& error, const CTransferNotify* notify) {
  CConsumeCardTask task(PelkCurrentBusinessId(), uid, ccid, oid, serverNumber);
  return Run(task, wait, error, notify, L"consume card", "CCustomerCardSyncManager::ConsumeCard");
}
