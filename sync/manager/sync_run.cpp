// Starting, moving, ending and retrying a sync run, and the schedule's check.
// The run state is claimed under the run lock in one step, so a start from
// the user-interface thread and a scheduled or retried start on the event
// thread never both run; listeners are told outside the lock.
#include <ctime>
#include <vector>

#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/runtime_manager.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_clock.h"
#include "sync/calls/sync_log.h"
#include "sync/manager/sync_manager.h"
#include "sync/orders/order_tasks.h"
#include "transfer/transfer_manager.h"

namespace {

// The order upload works order by order and fails only for the orders that
// the connection did not carry: the master data, stock and companies after it
// still come down, and the run then ends failed with the upload's result.
constexpr DWORD kStepsGoingOnAfterFailure = SYNC_STEP_UPLOAD_ORDERS;

// The text is 19 characters for a four-digit year, which with its terminator fits the 32 bytes.
CString LocalTimeText(__int64 t) {
  time_t value = static_cast<time_t>(t);
  struct tm local {};
  localtime_r(&value, &local);
  char text[32] = "";
  strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
  return CString(text);
}

}  // namespace

// A failure is logged and not returned, so a run goes on or ends the same way when its time cannot
// be stored.
void CSyncManager::WriteSyncTime(int row, __int64 now) {
  CDataManager* data = CDataManager::GetInstance();
  const UINT bid = GetBusinessId();
  DWORD ret = data ? data->SetSettingLong(&bid, row, static_cast<LONG>(now)) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::WriteSyncTime", L"write sync time failed:row=%d,ret=%d",
             row, ret);
}

// Claims the run, tells the listeners and makes the first move. RESULT_OK therefore means that a
// step was started, not that the run succeeded: the later steps follow from OnMatrixTransferEnd,
// and the outcome reaches the listeners through OnEndSync.
DWORD CSyncManager::StartSync(DWORD flags) {
  // Read before the claim: the claim itself takes no database call.
  const UINT bid = GetBusinessId();
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const CCashier* cashier = nullptr;
  // No cashier id and a record with id 0 both leave cashier null, which below forbids both stock
  // steps.
  if (runtime && runtime->GetCashierId(1) != 0) cashier = runtime->GetCashier();
  if (cashier && cashier->id == 0) cashier = nullptr;
  const __int64 now = PelkSyncNow();

  std::vector<const wchar_t*> notes;
  LONG sequence;
  int maxRetries;
  {
    std::unique_lock<std::mutex> guard(m_runMutex);
    if (m_nRunState == 2) {
      // Copied under the lock, because m_lSequence may change once the lock is released for the
      // log.
      sequence = m_lSequence;
      guard.unlock();
      SYNC_LOG('w', L"CSyncManager", "CSyncManager::StartSync", L"Already starting,seq=%ld", sequence);
      SYNC_DISPLAY('e', "CSyncManager::StartSync", L"同步已经运行中...");
      return RESULT_ALREADY_RUNNING;
    }
    if (bid == 0) {
      guard.unlock();
      SYNC_DISPLAY('e', "CSyncManager::StartSync", L"商家账号未配置");
      return RESULT_INVALID_PARAM;
    }
    // The two stock steps exclude each other. With both flags set, a cashier with cMainStock 1
    // keeps the upload and loses the download, one with 0 the reverse, and without a cashier both
    // go. The rest of the run is not affected.
    if (flags & SYNC_STEP_UPLOAD_STOCKS) {
      if (!cashier) {
        flags &= ~SYNC_STEP_UPLOAD_STOCKS;
        notes.push_back(L"当前已禁止上传本地库存！");
      } else if (cashier->cMainStock == 0) {
        flags &= ~SYNC_STEP_UPLOAD_STOCKS;
        notes.push_back(L"非主库存机禁止上传本地库存！");
      }
    }
    if (flags & SYNC_STEP_LIST_STOCK) {
      if (!cashier) {
        flags &= ~SYNC_STEP_LIST_STOCK;
        notes.push_back(L"当前已禁止下载云端库存！");
      } else if (cashier->cMainStock != 0) {
        flags &= ~SYNC_STEP_LIST_STOCK;
        notes.push_back(L"主库存机禁止下载云端库存！");
      }
    }
    m_tLastSyncTime = now;
    // The new number cuts off earlier runs: a task end that carries an older one is ignored by
    // OnMatrixTransferEnd.
    sequence = ++m_lSequence;
    m_dwSyncSteps = flags;
    m_nRetriesMade = 0;
    // OnNextSyncStep increments before it reads, so -1 makes step 0 the first.
    m_nStepIndex = -1;
    m_nRunState = 2;
    m_dwStepFailure = RESULT_OK;
    m_strSyncError.Empty();
    m_strSyncNotice.Empty();
    maxRetries = m_nMaxRetries;
  }
  // Collected under the lock and shown only now, so no display call runs while m_runMutex is held.
  for (const wchar_t* note : notes) SYNC_DISPLAY('i', "CSyncManager::StartSync", L"%s", note);
  WriteSyncTime(SETTING_SYNC_LAST_SYNC_TIME, now);
  SYNC_DISPLAY('i', "CSyncManager::StartSync", L"同步开始于 %s", LocalTimeText(now).GetString());
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::StartSync", L"start sync:seq=%ld,flags=0x%x", sequence,
           flags);
  FireOnStartSyncEvent(0, maxRetries);
  return OnNextSyncStep();
}

// Runs the same steps again from the first one, not from the one that failed. m_dwSyncSteps,
// m_nRetriesMade, m_strSyncNotice and the order list parameters are deliberately left as they are:
// they belong to the whole series of attempts, while the sequence, the step failure and the error
// text belong to one attempt.
DWORD CSyncManager::RetrySync() {
  const UINT bid = GetBusinessId();
  const __int64 now = PelkSyncNow();
  LONG sequence;
  int retries, maxRetries;
  {
    std::unique_lock<std::mutex> guard(m_runMutex);
    if (m_nRunState == 2) {
      sequence = m_lSequence;
      guard.unlock();
      SYNC_LOG('w', L"CSyncManager", "CSyncManager::RetrySync", L"Already starting,seq=%ld", sequence);
      return RESULT_ALREADY_RUNNING;
    }
    if (bid == 0) return RESULT_INVALID_PARAM;
    m_tLastSyncTime = now;
    sequence = ++m_lSequence;
    m_nStepIndex = -1;
    m_nRunState = 2;
    m_dwStepFailure = RESULT_OK;
    m_strSyncError.Empty();
    retries = m_nRetriesMade;
    maxRetries = m_nMaxRetries;
  }
  WriteSyncTime(SETTING_SYNC_LAST_SYNC_TIME, now);
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::RetrySync", L"retry sync:seq=%ld,retries=%d", sequence,
           retries);
  FireOnStartSyncEvent(retries, maxRetries);
  return OnNextSyncStep();
}

DWORD CSyncManager::StopSync() { return RESULT_UNSUPPORTED; }

// Moves to the next step whose flag is set and returns as soon as one has started; the end of its
// task calls this again. Steps that answer RESULT_STEP_SKIPPED are passed over in the same call.
// Any other failure ends the run here, whatever step it is: going on after a failure applies only
// to results that arrive through OnMatrixTransferEnd.
DWORD CSyncManager::OnNextSyncStep() {
  // Returned when no step is left to start: still RESULT_NOT_EXIST if none was tried in this call,
  // RESULT_STEP_SKIPPED if the last one tried was skipped. Neither makes the run fail, since
  // OnEndSync gets m_dwStepFailure instead.
  DWORD result = RESULT_NOT_EXIST;
  for (;;) {
    int index;
    DWORD mask;
    {
      std::lock_guard<std::mutex> guard(m_runMutex);
      index = ++m_nStepIndex;
      mask = m_dwSyncSteps;
    }
    if (index >= SYNC_STEP_COUNT) break;
    const tagSYNC_STEP& step = s_syncSteps[index];
    if (!(mask & step.dwFlag)) continue;
    // Called with the lock free: m_runMutex is not recursive, and getters such as GetRunSequence
    // take it.
    result = (this->*step.pfnStep)();
    if (result == RESULT_STEP_SKIPPED) continue;
    if (result == RESULT_OK) return RESULT_OK;
    {
      // No task ran to say why: the step's own lines do.
      std::lock_guard<std::mutex> guard(m_runMutex);
      m_strSyncError.Empty();
    }
    OnEndSync(result);
    return result;
  }
  DWORD failure;
  {
    std::lock_guard<std::mutex> guard(m_runMutex);
    failure = m_dwStepFailure;
  }
  // RESULT_OK unless a step that lets the run go on has failed, so such a run still ends failed
  // and is retried.
  OnEndSync(failure);
  return result;
}

// Releases the run, then either waits for a retry or closes the series. The state is already idle
// when listeners are told, so a new start can claim the run before the retry timer fires;
// MatrixSyncRetry then finds it active and does nothing.
void CSyncManager::OnEndSync(DWORD result) {
  const __int64 now = PelkSyncNow();
  int retries, maxRetries;
  bool retry;
  {
    std::lock_guard<std::mutex> guard(m_runMutex);
    m_nRunState = 0;
    retries = m_nRetriesMade;
    maxRetries = m_nMaxRetries;
    // With m_nMaxRetries 5, failures that find 0 to 4 retries made lead to another attempt; the
    // one that finds 5 is final. That makes six attempts at most: the start and five retries.
    retry = result != RESULT_OK && retries < maxRetries;
    if (retry) ++m_nRetriesMade;
    if (!retry) {
      // The order list parameters last through the retries and are dropped with the final end, so
      // the next run does not inherit them.
      m_nOrderListMode = 0;
      m_tOrderListStart = 0;
      m_tOrderListEnd = 0;
    }
    // After a success the time counts from the end of the run; after a failure it stays at the
    // start of the attempt.
    if (result == RESULT_OK) m_tLastSyncTime = now;
  }
  if (retry) {
    SYNC_DISPLAY('e', "CSyncManager::OnEndSync", L"同步失败，稍后第%d/%d次重试...", retries, maxRetries);
    FireOnWaitRetryEvent(result, retries, maxRetries);
    StartRetryTimer();
    return;
  }
  if (result != RESULT_OK) {
    SYNC_DISPLAY('e', "CSyncManager::OnEndSync", L"已达到最大重试次数");
    FireOnEndSyncEvent(result);
    return;
  }
  // A retry may still be pending from an earlier failure when a separate start succeeds; its tick
  // would repeat the finished run.
  StopRetryTimer();
  WriteSyncTime(SETTING_SYNC_LAST_SYNC_SUCCESS_TIME, now);
  SYNC_DISPLAY('i', "CSyncManager::OnEndSync", L"同步结束于 %s", LocalTimeText(now).GetString());
  FireOnEndSyncEvent(RESULT_OK);
}

DWORD CSyncManager::MatrixFileTaskNotify(LONG event, LPCWSTR guid, LONG data1, LONG data2) {
  CTransferManager* transfers = CTransferManager::GetInstance();
  CTransferTask* task = transfers ? transfers->GetTransferTask(guid) : nullptr;
  if (!task) {
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::MatrixFileTaskNotify",
             L"get file task info failed: guid=%s", guid ? guid : L"");
    return RESULT_NOT_EXIST;
  }
  if (event == TRANSFER_TASK_EVENT_BEGIN) {
    // Only tasks with data1 equal to 1 touch the run, with data2 as their run sequence. Other
    // tasks are still deleted at their end.
    if (data1 == 1) OnMatrixTransferBegin(static_cast<UINT>(data2));
    return RESULT_OK;
  }
  if (event != TRANSFER_TASK_EVENT_END) return RESULT_OK;
  // Read before the deletion: the task is gone once the transfer manager handles it.
  const CString kind = task->ftKind;
  const DWORD result = task->GetResult();
  const CString error = task->ftError;
  // Null for other kinds of task, which then leave the notice empty.
  const CUploadOrdersTask* upload = dynamic_cast<const CUploadOrdersTask*>(task);
  const CString notice = upload ? upload->GetRefusals() : CString();
  const CString held = guid;
  if (data1 == 1) OnMatrixTransferEnd(static_cast<UINT>(data2), kind, result, error, notice);
  transfers->DeleteTransferTask(held);
  return RESULT_OK;
}

void CSyncManager::OnMatrixTransferBegin(UINT sequence) {
  std::lock_guard<std::mutex> guard(m_runMutex);
  // A late begin from an older run must not mark the current one active.
  if (static_cast<LONG>(sequence) == m_lSequence) m_nRunState = 2;
}

void CSyncManager::OnMatrixTransferEnd(UINT sequence, const wchar_t* kind, DWORD result, const wchar_t* error,
                                       const wchar_t* notice) {
  bool goOn = true;
  {
    std::lock_guard<std::mutex> guard(m_runMutex);
    // Drops ends that do not belong to the active run: if run 4 has started, a task of run 3 can
    // neither move its steps nor change its error text. An end that comes after the run is over is
    // dropped as well.
    if (static_cast<LONG>(sequence) != m_lSequence || m_nRunState != 2) return;
    if (notice && *notice) {
      // Notices add up over tasks and retries, with a separator only between two of them.
      if (!m_strSyncNotice.IsEmpty()) m_strSyncNotice += L"；";
      m_strSyncNotice += notice;
    }
    if (result != RESULT_OK) {
      m_strSyncError = error ? error : L"";
      // The index is checked first because it is -1 before the first step and reaches
      // SYNC_STEP_COUNT after the last, both outside the table.
      goOn = m_nStepIndex >= 0 && m_nStepIndex < SYNC_STEP_COUNT &&
             (s_syncSteps[m_nStepIndex].dwFlag & kStepsGoingOnAfterFailure) != 0;
      // Kept for the end of the run: OnNextSyncStep passes it to OnEndSync once the remaining
      // steps are through.
      if (goOn) m_dwStepFailure = result;
    }
  }
  if (result != RESULT_OK)
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::OnMatrixTransferEnd", L"sync fail=%d,kind=%s,goon=%d",
             result, kind ? kind : L"", goOn ? 1 : 0);
  if (!goOn) {
    OnEndSync(result);
    return;
  }
  OnNextSyncStep();
}

DWORD CSyncManager::MatrixSyncRetry() {
  // An active run makes this tick a no-op, not an error. RetrySync checks again under its own
  // lock, because a start can come in between.
  if (!CanStartSync()) return RESULT_OK;
  return RetrySync();
}

DWORD CSyncManager::MatrixCheckSync() {
  if (!CanStartSync()) return RESULT_OK;
  const __int64 now = PelkSyncNow();
  const __int64 last = GetLastSyncTime();
  if (!m_schedule.IsDue(m_nSyncType, now, last, m_nSyncInternalSeconds)) return RESULT_OK;
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::MatrixCheckSync", L"scheduled sync:type=%d", m_nSyncType);
  return StartSync(SYNC_STEPS_AUTO);
}

__int64 CSyncManager::GetNextSyncTime() {
  return m_schedule.NextSyncTime(m_nSyncType, PelkSyncNow(), GetLastSyncTime(), m_nSyncInternalSeconds);
}

// Sets the six last-updated rows to 0 and leaves m_tLastSyncTime alone. A failed row does not stop
// the others; the first failure is returned.
DWORD CSyncManager::ResetLastSyncTime() {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  const UINT bid = GetBusinessId();
  DWORD first = RESULT_OK;
  for (int row : {SETTING_SYNC_STATION_LAST_UPDATED, SETTING_SYNC_CASHIER_LAST_UPDATED,
                  SETTING_SYNC_EMPLOYEE_LAST_UPDATED, SETTING_SYNC_CUSTOMER_LAST_UPDATED,
                  SETTING_SYNC_PRODUCT_LAST_UPDATED, SETTING_SYNC_CATEGORY_LAST_UPDATED}) {
    DWORD ret = data->SetSettingLong(&bid, row, 0);
    if (ret != RESULT_OK && first == RESULT_OK) first = ret;
  }
  return first;
}

// Set these before StartSync, which leaves them untouched. All three change under one lock, so a
// reader holding it never sees a mix of old and new values.
void CSyncManager::SetSyncListOrderParameters(int mode, __int64 start, __int64 end) {
  std::lock_guard<std::mutex> guard(m_runMutex);
  m_nOrderListMode = mode;
  m_tOrderListStart = start;
  m_tOrderListEnd = end;
}

void CSyncManager::ResetSyncParameters() { SetSyncListOrderParameters(0, 0, 0); }

LONG CSyncManager::GetRunSequence() {
  std::lock_guard<std::mutex> guard(m_runMutex);
  return m_lSequence;
}

CString CSyncManager::GetLastSyncError() {
  std::lock_guard<std::mutex> guard(m_runMutex);
  return m_strSyncError;
}

CString CSyncManager::GetSyncNotice() {
  std::lock_guard<std::mutex> guard(m_runMutex);
  return m_strSyncNotice;
}

int CSyncManager::GetRetriesMade() {
  std::lock_guard<std::mutex> guard(m_runMutex);
  return m_nRetriesMade;
}

__int64 CSyncManager::GetLastSyncTime() {
  std::lock_guard<std::mutex> guard(m_runMutex);
  return m_tLastSyncTime;
}

// Only a snapshot: the state can change right after the return, so StartSync and RetrySync make
// their own check when they claim the run.
int CSyncManager::CanStartSync() {
  std::lock_guard<std::mutex> guard(m_runMutex);
  return m_nRunState == 2 ? 0 : 1;
}

int CSyncManager::CanStopSync() {
  std::lock_guard<std::mutex> guard(m_runMutex);
  return m_nRunState == 2 ? 1 : 0;
}
