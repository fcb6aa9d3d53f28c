// The sync library's service: a CManager singleton that keeps the cloud base
// address, builds the address of every cloud call with the caller's access
// token, gets and refreshes tokens (through the address and token helpers of
// sync/calls), registers the sync task classes with the transfer manager and
// answers for the table of server codes. With its event thread,
// event table and three timers it runs the sync steps on request or on
// schedule, retries failed runs and tells its listeners.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/framework/manager.h"
#include "foundation/framework/timer_manager.h"
#include "platform/win/cstring.h"
#include "sync/calls/cloud_endpoint.h"
#include "sync/calls/cloud_urls.h"
#include "sync/calls/server_errors.h"
#include "sync/manager/sync_matrix.h"
#include "sync/manager/sync_schedule.h"
#include "sync/manager/sync_steps.h"

class CSyncEventListener;
class CTransferTask;

// The host's stand-in for the first-sync dialogs.
typedef DWORD (*PELK_FIRST_SYNC_HANDLER)(DWORD flags);

// Rows of the timer table.
enum E_SYNC_TIMER {
  SYNC_TIMER_CHECK_TOKEN = 0,
  SYNC_TIMER_CHECK_SYNC = 1,
  SYNC_TIMER_RETRY = 2,
  SYNC_TIMER_COUNT
};

class CSyncManager : public CManager, public ICloudEndpoint {
  DECLARE_DYNCREATE(CSyncManager)
  friend class CMatrixSync;
  friend class CSyncEventListener;

 public:
  CSyncManager();
  ~CSyncManager() override;

  // The manager made last and not yet destroyed, or null. It is also the
  // registered cloud endpoint of the tasks while it lives.
  static CSyncManager* GetInstance();

  // Life cycle (sync_manager.cpp).
  DWORD Initialize() override;  // the event table, then the base class
  // Settings, timer table, task classes, event thread; no timer is started.
  DWORD Startup() override;
  void Shutdown() override;  // stops the three timers, then the base class
  void Cleanup() override;   // the base class, then the event table

  // --- Settings and timers (sync_settings.cpp) ---
  // Rows 41 to 47 of the current business; out-of-range values take the defaults. 0.
  DWORD LoadSyncSettings();
  DWORD StartSyncTimer();
  DWORD StopSyncTimer();
  int IsSyncTimerStart();
  // The timer manager's number of a timer row (0 before it is registered).
  DWORD GetTimerInfoId(int row) const { return m_timers[row].idTimerInfo; }
  // The retry timer's period in ms, as given to the timer manager.
  DWORD GetRetryTimerPeriod() const { return m_timers[SYNC_TIMER_RETRY].dwElapse; }
  int CanStartSync();
  int CanStopSync();

  UINT GetBusinessId();
  UINT GetStationId();
  UINT GetCashierId();
  UINT GetBusinessUserId();
  __int64 GetLastSyncTime();
  int GetSyncType() const { return m_nSyncType; }
  int GetSyncInternal() const { return m_nSyncInternal; }
  int GetSyncInternalSeconds() const { return m_nSyncInternalSeconds; }
  DWORD GetSyncStartTimeEveryDay() const { return static_cast<DWORD>(m_tSyncStartTimeEveryDay); }
  int GetSyncStartTimeEveryDayHour() const { return m_schedule.Hour(); }
  int GetSyncStartTimeEveryDayMinute() const { return m_schedule.Minute(); }
  int GetSyncStartTimeEveryDaySecond() const { return m_schedule.Second(); }
  int GetSyncRetryCount() const { return m_nMaxRetries; }
  int GetSyncRetryInternal() const { return m_nRetryInternal; }

  DWORD SetFirstSyncHandler(PELK_FIRST_SYNC_HANDLER handler);
  PELK_FIRST_SYNC_HANDLER GetFirstSyncHandler() const { return m_pfnFirstSync; }

  // --- Sync in front of the user (dialogs/sync_prompts.cpp); modal, on the caller's
  // user-interface thread ---
  // The business-account dialog: 0 when confirmed or a business exists
  // afterwards, 32 when cancelled without one.
  DWORD CheckBusiness();
  // The progress dialog over a run of flags: the run's result, 34 when the
  // user closed the dialog before the run ended.
  DWORD InternalUISync(DWORD flags);
  // The account first when there is no business or askAccount is set.
  DWORD PromptSync(DWORD flags, int askAccount);
  // At start-up: the account and a first full sync unless one has succeeded.
  DWORD CheckFirstSync(DWORD flags);

  // --- Listeners (sync_listeners.cpp) ---
  // Enters the listener under a new id; one already entered keeps its id.
  void RegisterSyncEventListener(CSyncEventListener* listener);
  void RemoveSyncEventListener(CSyncEventListener* listener);
  // Each calls a copy of the registered listeners taken under the lock.
  void FireOnStartSyncEvent(int retries, int maxRetries);
  void FireOnWaitRetryEvent(DWORD result, int retries, int maxRetries);
  void FireOnEndSyncEvent(DWORD result);

  // --- Sync runs (sync_run.cpp) and steps (sync_step_tasks.cpp) ---
  // A run over the steps whose flags are set: 32 while a run is active, 6
  // without a business, else what the first move returns.
  DWORD StartSync(DWORD flags);
  DWORD RetrySync();
  DWORD StopSync();  // a run cannot be stopped: 20
  DWORD OnNextSyncStep();
  void OnEndSync(DWORD result);
  void OnMatrixTransferBegin(UINT sequence);
  // error: the task's error text, kept for the listeners when the task failed;
  // notice: what else the task has to tell the cashier (GetSyncNotice).
  void OnMatrixTransferEnd(UINT sequence, const wchar_t* kind, DWORD result, const wchar_t* error = nullptr,
                           const wchar_t* notice = nullptr);
  // Handlers of the schedule's events (also called by tests in place of the timers).
  DWORD MatrixCheckSync();
  DWORD MatrixSyncRetry();
  DWORD MatrixUpdateAccessToken(UINT uid);
  DWORD MatrixCheckAccessTokenExpire();
  // The step chain's task notification (event 4).
  DWORD MatrixFileTaskNotify(LONG event, LPCWSTR guid, LONG data1, LONG data2);
  __int64 GetNextSyncTime();
  DWORD ResetLastSyncTime();
  void SetSyncListOrderParameters(int mode, __int64 start, __int64 end);
  void ResetSyncParameters();
  LONG GetRunSequence();
  int GetRetriesMade();
  // The error text of the step task that failed in the latest run, for the
  // listeners to show with a failed end; empty when the run ended well or
  // failed before a task could tell why.
  CString GetLastSyncError();
  // What the latest run, its retries included, has to tell the cashier beyond
  // its result, whether it went well or not: the orders the cloud refused for
  // the first time since their last change, and why. Empty when nothing.
  CString GetSyncNotice();

  DWORD SyncGetBusiness();
  DWORD SyncGetStation();
  DWORD SyncGetCashier();
  DWORD SyncListEmployee();
  DWORD SyncListStation();
  DWORD SyncListCashier();
  DWORD SyncListRoom();
  DWORD SyncListProduct();
  DWORD SyncListCategory();
  DWORD SyncListPrinter();
  DWORD SyncListCustomer();
  DWORD SyncUploadOrders();
  DWORD SyncListOrder();
  DWORD SyncListStock();
  DWORD SyncListStockAllocation();
  DWORD SyncAutoConfirmStockAllocation();
  DWORD SyncBatchConfirmReceiveStock();
  DWORD SyncUploadStocks();
  DWORD SyncListDeliveryCompany();

  static const tagSYNC_STEP s_syncSteps[SYNC_STEP_COUNT];

  // --- Base address and URL builders (sync_urls.cpp) ---
  // Reads the base address again (configuration row 26, else settings row 41).
  DWORD LoadApiBaseUrl();
  const wchar_t* GetApiBaseUrl() const override { return m_strApiBaseUrl; }
  const wchar_t* GetApiBaseUrl2() const { return m_strApiBaseUrl2; }
  DWORD GetUpdateAccessTokenUrl(CString& url) override;
  // Each fills url with the base address and the token of uid (refreshed when
  // needed); on failure url stays untouched and the token's code is returned.
#define PELK_DECLARE_URL_BUILDER(Name, Format) DWORD Name(UINT bid, UINT uid, CString& url) override;
  PELK_SYNC_URLS(PELK_DECLARE_URL_BUILDER)
#undef PELK_DECLARE_URL_BUILDER
  // With the page and the business's employee high-water mark (settings row 53).
  DWORD GetListEmployeeUrl(UINT bid, UINT uid, UINT page, CString& url) override;

  // --- Access tokens (sync_tokens.cpp) ---
  // The usable token of uid: 26 when it is expired or empty and bUpdateNow is
  // 0, else refreshed first; the data layer's code when the user row cannot be read.
  DWORD GetAccessToken(UINT uid, CString& token, int bUpdateNow) override;
  // A new token by the password grant, on the calling thread, stored in the user row.
  DWORD UpdateAccessTokenNow(UINT uid, CString& token);
  // Asks the event thread to refresh the token of uid; 0.
  DWORD UpdateAccessToken(UINT uid);
  // Clears the token of uid and flags it expired; with bUpdate set, then asks for a refresh.
  DWORD SetAccessTokenExpired(UINT uid, int bUpdate) override;
  DWORD SetCheckAccessToken(int on);
  int IsStartCheckAccessToken() const { return m_bCheckAccessToken; }

  // --- Server codes (sync_server_codes.cpp); usable without an instance ---
  // The result of a server code; 8 and 26 also mark the token of uid expired.
  static DWORD ConvertResponse(UINT uid, LONG errCode);
  static const wchar_t* GetErrorCodeMessage(LONG errCode, CString& text);
  static const wchar_t* GetResultMessage(DWORD result, CString& text);
  // 35 rows, then an end row with server code -1.
  static const tagSERVER_ERROR (&s_serverErrors)[kServerErrorRows + 1];

 protected:
  CMatrix* GetMatrix() override { return m_pMatrix.get(); }

 private:
  // Queues and starts a step's task with the run's notify target: 0 or the
  // transfer manager's code.
  DWORD StartStepTask(CTransferTask& task, LPCSTR step);
  // The step's business and uid; 6 (logged) when either is needed and missing.
  DWORD StepIdentity(LPCSTR step, UINT& bid, UINT& uid, int needUid);
  // The station a list step uses: 0 for all stations, else the current one.
  UINT StepStation(LPCSTR step, int allForOrderMode);
  DWORD StepRequiredStation(LPCSTR step, UINT& sid);
  void WriteSyncTime(int row, __int64 now);
  template <class F>
  void NotifyListeners(F tell);
  void StartRetryTimer();
  void StopRetryTimer();

  std::unique_ptr<CMatrixSync> m_pMatrix;
  int m_bCheckAccessToken = 0;
  CString m_strApiBaseUrl;
  CString m_strApiBaseUrl2;

  // Guards the run state below and the listener map: a start from the
  // user-interface thread and a scheduled or retried start on the event
  // thread claim the run in one step, so they never both run.
  std::mutex m_runMutex;
  DWORD m_dwSyncSteps = 0;
  __int64 m_tLastSyncTime = 0;
  int m_nStepIndex = -1;
  int m_nRunState = 0;  // 0 idle, 2 active
  LONG m_lSequence = 0;
  int m_nRetriesMade = 0;
  // A step whose failure lets the run go on leaves its result here, and the
  // run ends with it once the other steps have run.
  DWORD m_dwStepFailure = 0;
  CString m_strSyncError;
  CString m_strSyncNotice;  // kept from StartSync to StartSync
  int m_nOrderListMode = 0;
  __int64 m_tOrderListStart = 0;
  __int64 m_tOrderListEnd = 0;
  DWORD m_dwNextListenerId = 1;
  std::map<DWORD, CSyncEventListener*> m_listeners;
  // The notifications running into a listener, by its id, with the telling
  // thread: removing a listener waits until the other threads' ones are done.
  std::multimap<DWORD, std::thread::id> m_listenerCalls;
  std::condition_variable m_listenerCallsDone;

  // Settings, loaded at start-up.
  int m_nSyncType = 0;
  int m_nSyncInternal = 120;
  int m_nSyncInternalSeconds = 7200;
  __int64 m_tSyncStartTimeEveryDay = 1442509200;
  int m_nMaxRetries = 5;
  int m_nRetryInternal = 120;
  CSyncSchedule m_schedule;  // daily time and the day it last fired for (event thread)

  PELK_TIMER_INFO m_timers[SYNC_TIMER_COUNT] = {
      {0, 0, 60000, TRUE}, {0, 0, 60000, TRUE}, {0, 0, 120000, FALSE}};
  PELK_FIRST_SYNC_HANDLER m_pfnFirstSync = nullptr;
};
