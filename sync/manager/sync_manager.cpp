// The sync manager's life cycle.
#include "sync/manager/sync_manager.h"

#include <atomic>

#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/manager/task_registry.h"

IMPLEMENT_DYNCREATE(CSyncManager, CManager)

namespace {

std::atomic<CSyncManager*> g_instance{nullptr};

}  // namespace

CSyncManager::CSyncManager() {
  // The member initializers have run by now. The release store pairs with the acquire load in
  // GetInstance, so a thread that reads this pointer also sees those values.
  g_instance.store(this, std::memory_order_release);
  PelkRegisterCloudEndpoint(this);
}

CSyncManager::~CSyncManager() {
  // The event thread calls into this object: end it before the members go.
  StopEventThread();
  m_pMatrix.reset();
  PelkWithdrawCloudEndpoint(this);
  CSyncManager* self = this;
  // Clears the pointer only while it still names this object. If A is made, then B, destroying A
  // leaves g_instance at B.
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CSyncManager* CSyncManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD CSyncManager::Initialize() {
  // A repeated call keeps the existing table; after Cleanup a new one is built.
  if (!m_pMatrix) m_pMatrix = std::make_unique<CMatrixSync>(this);
  return CManager::Initialize();
}

DWORD CSyncManager::Startup() {
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::Startup", L"current business id=%u", GetBusinessId());
  LoadSyncSettings();
  if (CTimerManager* timers = CTimerManager::GetInstance())
    timers->RegisterTimers(GetEventKind(), m_timers, SYNC_TIMER_COUNT);
  else
    SYNC_LOG('w', L"CSyncManager", "CSyncManager::Startup", L"no timer manager:timers not registered");
  DWORD ret = PelkRegisterSyncTasks();
  // Startup goes on after either failure below: ret is only logged, and the caller gets the base
  // class's result.
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::Startup", L"register sync tasks failed:ret=%d", ret);
  ret = StartEventThread();
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::Startup", L"start event thread failed:ret=%d", ret);
  return CManager::Startup();
}

void CSyncManager::Shutdown() {
  for (const PELK_TIMER_INFO& timer : m_timers)
    if (timer.idTimerInfo != 0) StopInfoTimer(timer.idTimerInfo);
  CManager::Shutdown();
}

void CSyncManager::Cleanup() {
  // GetMatrix hands out a bare pointer into m_pMatrix, so the table goes only after the base class
  // is done.
  CManager::Cleanup();
  m_pMatrix.reset();
}
