/*
 * Runs the cashier's order calls against the cloud. Each call builds its task on the stack for the
 * current business and passes it to Run, which either uses the common call form or, for a waited
 * call with the event thread started, registers a copy, starts it and waits. The copy's end
 * notification reaches the matrix on the event thread, which deletes the copy by its GUID.
 * Initialize creates the matrix and Startup starts the thread that dispatches to it, so they have
 * to run in that order.
 */
#include "sync/orders/order_access_manager.h"

#include "foundation/framework/event_data.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/calls/sync_log.h"
#include "sync/orders/fulfilment_tasks.h"
#include "sync/orders/order_list_tasks.h"
#include "sync/orders/order_status_tasks.h"
#include "sync/orders/order_tasks.h"
#include "transfer/transfer_manager.h"

IMPLEMENT_DYNCREATE(COrderAccessManager, CManager)

namespace {

constexpr wchar_t kClass[] = L"COrderAccessManager";
// Used both to register the handler and to address the notification in Run; the two must agree or
// finished copies are not deleted. It is also the only column of the 1 by 1 matrix.
constexpr int kTaskNotifyEvent = 0;
std::atomic<COrderAccessManager*> g_instance{nullptr};

}  // namespace

// --- CMatrixOrderAccess ---

CMatrixOrderAccess::CMatrixOrderAccess(COrderAccessManager* pManager)
    : CMatrix(1, 1), m_pManager(pManager), m_pEventManager(CEventManager::GetInstance()) {
  SetMatrixFunc(0, kTaskNotifyEvent, static_cast<MATRIX_FUNC>(&CMatrixOrderAccess::MTX_ALL_FILE_TASK_NOTIFY));
}

// Runs on the manager's event thread. It finds the task by GUID and returns RESULT_OK even for an
// unknown one, which is only logged.
DWORD CMatrixOrderAccess::MTX_ALL_FILE_TASK_NOTIFY(CEventData* pEvent) {
  const char* const fn = "CMatrixOrderAccess::MTX_ALL_FILE_TASK_NOTIFY";
  const LONG event = pEvent->GetParamLONG(0);
  const CString guid = pEvent->GetParamBSTRAsCString(1);
  const LONG data1 = pEvent->GetParamLONG(2);
  const LONG data2 = pEvent->GetParamLONG(3);
  __LogOutputA('d', L"CMatrixOrderAccess", this, fn, __LINE__,
               L"lFileEvent=%u, csGUID=%s, data1=%ld, data2=%ld", static_cast<UINT>(event), guid.GetString(),
               data1, data2);
  CTransferManager* transfers = CTransferManager::GetInstance();
  CTransferTask* task = transfers ? transfers->GetTransferTask(guid) : nullptr;
  if (!task) {
    __LogOutputA('e', L"CMatrixOrderAccess", this, fn, __LINE__, L"get file task info failed: guid=%s",
                 guid.GetString());
    return RESULT_OK;
  }
  // Only an ended task's outcome is settled: a running one still writes it.
  if (event != TRANSFER_TASK_EVENT_END) return RESULT_OK;
  __LogOutputA('d', L"CMatrixOrderAccess", this, fn, __LINE__,
               L"file task end:guid=%s,send=%d,result=%d,local=%s,file=%s", guid.GetString(), task->ftIsSend,
               task->GetResult(), task->ftLocalFileName.GetString(), task->ftFileName.GetString());
  // The log above still reads the task, so the delete comes last; the task pointer must not be
  // used after it.
  transfers->DeleteTransferTask(guid);
  return RESULT_OK;
}

// --- COrderAccessManager ---

COrderAccessManager::COrderAccessManager() { g_instance.store(this, std::memory_order_release); }

COrderAccessManager::~COrderAccessManager() {
  StopEventThread();  // before the matrix its thread dispatches to goes
  m_pMatrix.reset();
  COrderAccessManager* self = this;
  // Clears the global only if it still points to this object, so a manager created later keeps its
  // registration.
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

COrderAccessManager* COrderAccessManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD COrderAccessManager::Initialize() {
  // The test keeps an existing matrix when Initialize is called again without a Cleanup between.
  if (!m_pMatrix) m_pMatrix = std::make_unique<CMatrixOrderAccess>(this);
  m_dwSequence.store(1);
  return CManager::Initialize();
}

void COrderAccessManager::Cleanup() {
  // The base cleans up while the matrix still exists, since GetMatrix hands out the raw pointer
  // that the next line invalidates.
  CManager::Cleanup();
  m_pMatrix.reset();
}

DWORD COrderAccessManager::Startup() {
  // If the thread cannot start, the base Startup is not run and the caller gets the thread's
  // error.
  const DWORD ret = StartEventThread();
  if (ret != RESULT_OK) return ret;
  return CManager::Startup();
}

DWORD COrderAccessManager::Run(CSyncTask& task, int wait, CString& error, const CTransferNotify* notify,
                               LPCWSTR operation) {
  const char* const fn = "COrderAccessManager::Run";
  // A business id of 0 means that no business is current, so nothing is queued.
  if (task.ftBusinessId == 0) {
    __LogOutputA('e', kClass, this, fn, __LINE__, L"invalid bid");
    return RESULT_INVALID_PARAM;
  }
  // Without an event thread no end notification would delete the finished
  // copy: the common call form deletes it after the wait instead.
  if (!wait || !IsStarted()) return PelkRunSyncCall(task, wait, error, notify, operation);

  CTransferManager* transfers = CTransferManager::GetInstance();
  if (!transfers) return RESULT_INTERNAL_ERROR;
  const DWORD sequence = m_dwSequence.fetch_add(1);
  // Manual start separates registering from running, so the GUID is known and a failed start can
  // be cleaned up. All these settings come before NewTask because the manager runs its own copy,
  // which later changes to task would not reach.
  task.SetManualStart(1);
  task.SetPriority(FILE_PRIORITY_HIGH);
  task.CreateEndEvent();
  task.SetNotifyEvent(GetEventKind(), kTaskNotifyEvent, 0, static_cast<LONG>(sequence));
  DWORD ret = transfers->NewTask(&task);
  if (ret != RESULT_OK) {
    __LogOutputA('e', kClass, this, fn, __LINE__, L"start %s task fail:ret=%d,bid=%u", operation, ret,
                 task.ftBusinessId);
    return ret;
  }
  // Read after NewTask has succeeded; from here on the GUID is the handle for starting or deleting
  // the copy.
  const CString guid = task.ftGuid;
  ret = transfers->StartTransferTask(guid);
  if (ret != RESULT_OK) {
    // A copy that never runs sends no end notification.
    __LogOutputA('e', kClass, this, fn, __LINE__, L"start %s task fail:ret=%d,bid=%u", operation, ret,
                 task.ftBusinessId);
    transfers->DeleteTransferTask(guid);
    return ret;
  }
  // The outcome travels with the end, so the copy may be deleted meanwhile.
  ret = task.WaitEnd(PelkSyncCallWaitTimeout());
  error = task.GetError();
  __LogOutputA('i', kClass, this, fn, __LINE__, L"starting %s done:ret=%d,bid=%u,error=%s", operation, ret,
               task.ftBusinessId, error.GetString());
  return ret;
}

DWORD COrderAccessManager::GetOrder(UINT uid, UINT oid, int wait, CString& error,
                                    const CTransferNotify* notify) {
  CGetOrderTask task(PelkCurrentBusinessId(), uid, oid);
  // A fetch is asked again, never resumed from its row: one write, at its end.
  task.SetRowAtEnd(1);
  return Run(task, wait, error, notify, L"get order");
}

DWORD COrderAccessManager::GetOnlineOrder(UINT uid, UINT oid, int wait, CString& error,
                                          const CTransferNotify* notify) {
  CGetOnlineOrderTask task(PelkCurrentBusinessId(), uid, oid);
  // A crash before its end leaves the order hidden with its notice, and the
  // notice repeated fetches it again.
  task.SetRowAtEnd(1);
  return Run(task, wait, error, notify, L"get online order");
}

DWORD COrderAccessManager::AddOrder(UINT uid, UINT oid, int wait, CString& error) {
  // Unlike the two fetches above, an upload does not ask for its row to be written only at the
  // end.
  CAddOrderTask task(PelkCurrentBusinessId(), uid, oid);
  return Run(task, wait, error, nullptr, L"add order");
}

DWORD COrderAccessManager::CancelOrder(UINT uid, UINT oid, int wait, CString& error) {
  CCancelOrderTask task(PelkCurrentBusinessId(), uid, oid);
  return Run(task, wait, error, nullptr, L"cancel order");
}

DWORD COrderAccessManager::AddRechargeOrder(UINT uid, LPCWSTR number, UINT amount, int wait, CString& error) {
  CAddRechargeOrderTask task(PelkCurrentBusinessId(), uid, number, amount);
  return Run(task, wait, error, nullptr, L"add recharge order");
}

DWORD COrderAccessManager::Stockout(UINT uid, UINT oid, CString& error) {
  // The task may live on this stack because Run is told to wait and returns only after the outcome
  // is known.
  COrderStockoutTask task(PelkCurrentBusinessId(), uid, oid);
  return Run(task, 1, error, nullptr, L"order stockout");
}

DWORD COrderAccessManager::StorePickup(UINT uid, UINT oid, CString& error) {
  COrderStorePickupTask task(PelkCurrentBusinessId(), uid, oid);
  return Run(task, 1, error, nullptr, L"order store pickup");
}

DWORD COrderAccessManager::Delivery(UINT uid, UINT oid, UINT did, int wait, CString& error,
                                    const CTransferNotify* notify) {
  // A did of 0 is allowed and makes the current salesperson the deliverer.
  COrderDeliveryTask task(PelkCurrentBusinessId(), uid, oid, did);
  return Run(task, wait, error, notify, L"order delivery");
}
