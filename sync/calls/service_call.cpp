/*
 * Hands a cloud call to the transfer manager in one of three modes and, when the caller waits,
 * brings back its outcome. Every mode registers the task with NewTask; the notify and wait modes
 * then start it by its guid, and only the wait mode blocks on the end event and deletes the queued
 * copy. The wait limit is one atomic shared by the whole process and read as each wait begins.
 */
#include "sync/calls/service_call.h"

#include <atomic>

#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/sync_task.h"
#include "transfer/transfer_manager.h"

namespace {

std::atomic<DWORD> g_waitMs{300000};

}  // namespace

UINT PelkCurrentBusinessId() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  return runtime ? runtime->GetBusinessId() : 0;
}

void PelkSetSyncCallWaitTimeout(DWORD ms) { g_waitMs.store(ms); }

DWORD PelkSyncCallWaitTimeout() { return g_waitMs.load(); }

DWORD PelkRunSyncCall(CSyncTask& task, int wait, CString& error, const CTransferNotify* notify,
                      LPCWSTR operation) {
  CTransferManager* transfers = CTransferManager::GetInstance();
  if (!transfers) {
    SYNC_STATIC_LOG('e', L"CSyncCall", "PelkRunSyncCall", L"start %s task fail:no transfer manager",
                    operation);
    return RESULT_INTERNAL_ERROR;
  }
  const UINT bid = task.ftBusinessId;

  if (!wait && !notify) {
    if (task.HasSecretParams()) {
      // A copy re-created from its row would run without the secret.
      SYNC_STATIC_LOG('e', L"CSyncCall", "PelkRunSyncCall", L"%s task cannot be queued:bid=%u", operation,
                      bid);
      return RESULT_INVALID_PARAM;
    }
    DWORD ret = transfers->NewTask(&task);
    if (ret != RESULT_OK)
      SYNC_STATIC_LOG('e', L"CSyncCall", "PelkRunSyncCall", L"start %s task fail:ret=%d,bid=%u", operation,
                      ret, bid);
    return ret;
  }

  // The end event or notify target is set before NewTask because the manager queues a clone, which
  // takes over only what the task holds by then. If wait is nonzero, notify is ignored.
  task.SetManualStart(1);
  task.SetPriority(FILE_PRIORITY_HIGH);
  if (wait) {
    task.CreateEndEvent();
  } else {
    task.SetNotifyEvent(notify);
  }
  DWORD ret = transfers->NewTask(&task);
  if (ret != RESULT_OK) {
    SYNC_STATIC_LOG('e', L"CSyncCall", "PelkRunSyncCall", L"start %s task fail:ret=%d,bid=%u", operation, ret,
                    bid);
    return ret;
  }
  const CString guid = task.ftGuid;
  ret = transfers->StartTransferTask(guid);
  // In notify mode error stays untouched, as the call may still be running.
  if (!wait) return ret;

  ret = task.WaitEnd(g_waitMs.load());
  error = task.GetError();
  SYNC_STATIC_LOG('i', L"CSyncCall", "PelkRunSyncCall", L"starting %s done:ret=%d,bid=%u,error=%s", operation,
                  ret, bid, error.GetString());
  // The outcome came with the end: the copy would only hold a running place.
  // One still running after a timeout is stopped, as its caller has given up.
  transfers->DeleteTransferTask(guid);
  return ret;
}
