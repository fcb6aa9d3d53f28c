// The sync settings of the current business, the timers and the getters.
#include "data/data_manager.h"
#include "data/runtime_manager.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/manager/sync_manager.h"

namespace {

// The longest retry wait whose period in ms still fits the timer's 32 bits.
constexpr LONG kMaxRetryInternal = static_cast<LONG>(0xFFFFFFFFu / 1000u);

}  // namespace

// Out-of-range values are replaced instead of failing the load: the type falls back to 0, the
// interval to 120 and the retry count to 5.
DWORD CSyncManager::LoadSyncSettings() {
  // Done before the early return below, so the base address is loaded even when there is no data
  // manager to read settings from.
  LoadApiBaseUrl();
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::LoadSyncSettings", L"sync base url=%s", GetApiBaseUrl());
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_OK;  // defaults stay
  const UINT bid = GetBusinessId();

  const __int64 last = data->GetSettingLong(&bid, SETTING_SYNC_LAST_SYNC_TIME);
  LONG type = data->GetSettingLong(&bid, SETTING_SYNC_TYPE);
  if (type < 0 || type > 1) type = 0;
  LONG interval = data->GetSettingLong(&bid, SETTING_SYNC_INTERVAL);
  if (interval < 10 || interval > 360) interval = 120;
  const LONG daily = data->GetSettingLong(&bid, SETTING_SYNC_START_TIME_EVERY_DAY);
  LONG retries = data->GetSettingLong(&bid, SETTING_SYNC_RETRY_COUNT);
  if (retries < 1 || retries > 99) retries = 5;
  LONG retryInternal = data->GetSettingLong(&bid, SETTING_SYNC_RETRY_INTERVAL);
  if (retryInternal < 5) retryInternal = 120;
  // The timer period is a DWORD in milliseconds. 4294967 seconds give 4294967000, which fits; one
  // second more would wrap round to 704 ms.
  if (retryInternal > kMaxRetryInternal) retryInternal = kMaxRetryInternal;

  {
    // Both values change under one hold of m_runMutex, so code that takes the lock sees either the
    // old pair or the new one.
    std::lock_guard<std::mutex> guard(m_runMutex);
    m_tLastSyncTime = last;
    m_nMaxRetries = retries;
  }
  m_nSyncType = type;
  m_nSyncInternal = interval;
  // The setting counts minutes: 120 becomes 7200, as the schedule's interval arithmetic works in
  // seconds.
  m_nSyncInternalSeconds = interval * 60;
  m_tSyncStartTimeEveryDay = daily;
  // Has to come before the log lines below, which print the hour, minute and second that
  // m_schedule derived from this value.
  m_schedule.SetDailyTime(daily);
  m_nRetryInternal = retryInternal;
  m_timers[SYNC_TIMER_RETRY].dwElapse = static_cast<DWORD>(retryInternal) * 1000u;

  SYNC_LOG('i', L"CSyncManager", "CSyncManager::LoadSyncSettings",
           L"last sync time=%I64d,sync type=%d,sync internal=%d", last, type, interval);
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::LoadSyncSettings", L"sync start at %02d:%02d:%02d every day",
           m_schedule.Hour(), m_schedule.Minute(), m_schedule.Second());
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::LoadSyncSettings", L"sync retry count=%d,retry internal=%d",
           retries, retryInternal);
  return RESULT_OK;
}

DWORD CSyncManager::StartSyncTimer() {
  StartInfoTimer(m_timers[SYNC_TIMER_CHECK_SYNC].idTimerInfo, 0);
  return RESULT_OK;
}

DWORD CSyncManager::StopSyncTimer() {
  StopInfoTimer(m_timers[SYNC_TIMER_CHECK_SYNC].idTimerInfo);
  return RESULT_OK;
}

int CSyncManager::IsSyncTimerStart() { return IsInfoTimerStart(m_timers[SYNC_TIMER_CHECK_SYNC].idTimerInfo); }

void CSyncManager::StartRetryTimer() {
  // A timer id of 0 counts as no timer and is not passed to StartInfoTimer. Both failures end in a
  // log line, so the caller does not learn that the retry will not come.
  if (m_timers[SYNC_TIMER_RETRY].idTimerInfo == 0 ||
      !StartInfoTimer(m_timers[SYNC_TIMER_RETRY].idTimerInfo, 0))
    SYNC_LOG('w', L"CSyncManager", "CSyncManager::StartRetryTimer", L"retry timer not started");
}

void CSyncManager::StopRetryTimer() {
  if (m_timers[SYNC_TIMER_RETRY].idTimerInfo != 0) StopInfoTimer(m_timers[SYNC_TIMER_RETRY].idTimerInfo);
}

// Gives 0 without a runtime manager, and StepIdentity refuses to start a step for business 0.
UINT CSyncManager::GetBusinessId() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  return runtime ? runtime->GetBusinessId() : 0;
}

UINT CSyncManager::GetStationId() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  return runtime ? runtime->GetStationId() : 0;
}

UINT CSyncManager::GetCashierId() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  return runtime ? runtime->GetCashierId(1) : 0;
}

// The uid of the current business's own account, not of the cashier. It is 0 when the runtime
// manager or the business is missing; a step that needs a user then fails, while the others pass
// the 0 on to their task.
UINT CSyncManager::GetBusinessUserId() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const CBusiness* business = runtime ? runtime->GetBusiness() : nullptr;
  return business ? business->bUid : 0;
}

DWORD CSyncManager::SetFirstSyncHandler(PELK_FIRST_SYNC_HANDLER handler) {
  m_pfnFirstSync = handler;
  return RESULT_OK;
}
