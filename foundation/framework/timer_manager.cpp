// The maps are guarded by one mutex that is never held while the engine's
// lock is taken: the tick thread holds the engine's lock when it calls
// DispatchTimer, which takes the mutex.
#include "foundation/framework/timer_manager.h"

#include <atomic>
#include <vector>

#include "foundation/framework/qv_timer.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"

namespace {
// What GetInstance returns; a newly built manager replaces the one before it.
std::atomic<CTimerManager*> g_pTimerManager{nullptr};
// Process-wide counters; both hand out 1 first.
std::atomic<DWORD> g_nextTimerInfoId{1};
// These ids also serve as the engine's item ids, and starting at 1 keeps 0 for StartTimer's
// failure result.
std::atomic<DWORD> g_nextTimerId{1};
}  // namespace

IMPLEMENT_DYNCREATE(CTimerManager, CManager)

CTimerManager::CTimerManager() {
  g_pTimerManager.store(this);
  Install(this);
}

CTimerManager::~CTimerManager() {
  // The service is withdrawn before the timers stop, so that GetService no longer hands out an
  // object that is going away.
  Remove(this);
  // Engine items carry this object as their data pointer, so they have to leave the engine before
  // it is destroyed.
  StopAllTimers();
  CTimerManager* self = this;
  // Clears the pointer only if no later manager has taken its place.
  g_pTimerManager.compare_exchange_strong(self, nullptr);
}

CTimerManager* CTimerManager::GetInstance() { return g_pTimerManager.load(); }

DWORD CTimerManager::Startup() {
  // A failed start is only logged: timers can still be registered and started, but they do not
  // fire.
  if (!CQVTimer::GetEngine().Start()) {
    __LogOutputA('e', L"CTimerManager", this, "CTimerManager::Startup", __LINE__,
                 L"start timer engine failed");
  }
  return CManager::Startup();
}

void CTimerManager::Shutdown() {
  CQVTimer::GetEngine().Stop();
  CManager::Shutdown();
}

DWORD CTimerManager::RegisterTimer(const CPelkTimerInfo& info) {
  std::lock_guard<std::mutex> guard(m_mutex);
  DWORD id = g_nextTimerInfoId.fetch_add(1);
  m_infos[id] = info;
  return id;
}

DWORD CTimerManager::RegisterTimers(DWORD dwOwner, PELK_TIMER_INFO* pInfos, int nCount) {
  // No rows counts as success, as does a count of zero or less, which registers nothing.
  if (!pInfos) return RESULT_OK;
  std::lock_guard<std::mutex> guard(m_mutex);
  for (int i = 0; i < nCount; ++i) {
    DWORD id = g_nextTimerInfoId.fetch_add(1);
    m_infos[id] = CPelkTimerInfo(dwOwner, pInfos[i].dwElapse, pInfos[i].bRepeat);
    pInfos[i].idTimerInfo = id;
  }
  return RESULT_OK;
}

DWORD CTimerManager::GetTimerInfo(DWORD idTimerInfo, CPelkTimerInfo* pInfo) {
  std::lock_guard<std::mutex> guard(m_mutex);
  auto it = m_infos.find(idTimerInfo);
  if (it == m_infos.end()) return RESULT_NOT_EXIST;
  // A null pInfo turns the call into a plain test of whether the id is registered.
  if (pInfo) *pInfo = it->second;
  return RESULT_OK;
}

BOOL CTimerManager::IsTimerStart(DWORD idTimerInfo) {
  std::unique_lock<std::mutex> guard(m_mutex);
  auto it = m_infos.find(idTimerInfo);
  if (it == m_infos.end()) {
    guard.unlock();
    __LogOutputA('e', L"CTimerManager", this, "CTimerManager::IsTimerStart", __LINE__,
                 L"timer not register:idTimerInfo=%d", idTimerInfo);
    return FALSE;
  }
  // Reads the count that StartTimer raises and that stops and one-shot expiries lower, so
  // m_running need not be searched.
  return it->second.m_nRunCount != 0 ? TRUE : FALSE;
}

DWORD CTimerManager::StartTimer(DWORD idTimerInfo, PELK_TIMER_CALLBACK pfnCallback, void* pData,
                                LONG lParam) {
  std::unique_lock<std::mutex> guard(m_mutex);
  auto it = m_infos.find(idTimerInfo);
  if (it == m_infos.end()) {
    guard.unlock();
    __LogOutputA('e', L"CTimerManager", this, "CTimerManager::StartTimer", __LINE__,
                 L"timer code not register:idTimerInfo=%d", idTimerInfo);
    return 0;
  }
  CRunTimer run;
  run.m_idTimerInfo = idTimerInfo;
  run.m_idTimer = g_nextTimerId.fetch_add(1);
  run.m_pfnCallback = pfnCallback;
  run.m_pData = pData;
  run.m_lParam = lParam;
  run.m_bRepeat = it->second.m_bRepeat;
  // The entry must exist before the engine gets the item: DispatchTimer ignores ids that are not
  // in m_running, so an early tick of a one-shot would be lost.
  m_running[run.m_idTimer] = run;
  ++it->second.m_nRunCount;
  const DWORD dwElapse = it->second.m_dwElapse;
  // Holding m_mutex across AddItem could deadlock with a tick that has the engine's lock and waits
  // for m_mutex.
  guard.unlock();
  CQVTimer::GetEngine().AddItem(static_cast<LONG>(run.m_idTimer), dwElapse, run.m_bRepeat,
                                QVTIMER_TARGET_FUNCTION,
                                reinterpret_cast<void*>(&CTimerManager::DispatchTimer), 0, 0, this);
  // A stop on another thread may have come between the two locks and found no
  // engine item yet: take the item out again so it does not tick on unowned.
  guard.lock();
  // A one-shot that has already fired is gone from the map as well and takes the same path; its id
  // is still returned.
  const bool stopped = m_running.count(run.m_idTimer) == 0;
  guard.unlock();
  if (stopped) CQVTimer::GetEngine().RemoveItem(static_cast<LONG>(run.m_idTimer));
  return run.m_idTimer;
}

// Gives RESULT_NOT_EXIST for a one-shot that has fired, since DispatchTimer has already erased it.
DWORD CTimerManager::StopTimer(DWORD idTimer) {
  std::unique_lock<std::mutex> guard(m_mutex);
  auto it = m_running.find(idTimer);
  if (it == m_running.end()) {
    guard.unlock();
    __LogOutputA('e', L"CTimerManager", this, "CTimerManager::StopTimer", __LINE__,
                 L"timer not find:idTimer=%d", idTimer);
    return RESULT_NOT_EXIST;
  }
  const DWORD idTimerInfo = it->second.m_idTimerInfo;
  // Once this is erased, a tick that comes before RemoveItem finds no entry and makes no callback.
  m_running.erase(it);
  bool infoMissing = false;
  if (idTimerInfo != 0) {
    auto info = m_infos.find(idTimerInfo);
    if (info == m_infos.end()) {
      infoMissing = true;
    } else if (info->second.m_nRunCount > 0) {
      --info->second.m_nRunCount;
    }
  }
  guard.unlock();
  if (infoMissing) {
    __LogOutputA('e', L"CTimerManager", this, "CTimerManager::StopTimer", __LINE__,
                 L"timer code not register:idTimerInfo=%d", idTimerInfo);
  }
  CQVTimer::GetEngine().RemoveItem(static_cast<LONG>(idTimer));
  return RESULT_OK;
}

DWORD CTimerManager::StopAllInfoTimers(DWORD idTimerInfo) {
  std::vector<DWORD> stopped;
  std::unique_lock<std::mutex> guard(m_mutex);
  // The ids are gathered under the mutex and taken out of the engine after it is released, which
  // keeps the two locks apart.
  for (auto it = m_running.begin(); it != m_running.end();) {
    if (it->second.m_idTimerInfo == idTimerInfo) {
      stopped.push_back(it->first);
      it = m_running.erase(it);
    } else {
      ++it;
    }
  }
  auto info = m_infos.find(idTimerInfo);
  const bool infoMissing = info == m_infos.end();
  if (!infoMissing) info->second.m_nRunCount = 0;
  guard.unlock();
  if (infoMissing) {
    __LogOutputA('e', L"CTimerManager", this, "CTimerManager::StopAllInfoTimers", __LINE__,
                 L"timer code not register:idTimerInfo=%d", idTimerInfo);
  }
  for (DWORD id : stopped) CQVTimer::GetEngine().RemoveItem(static_cast<LONG>(id));
  return RESULT_OK;
}

// Registrations stay, with their counts back at 0, so the infos can be started again.
DWORD CTimerManager::StopAllTimers() {
  std::vector<DWORD> stopped;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (auto& entry : m_running) stopped.push_back(entry.first);
    m_running.clear();
    for (auto& entry : m_infos) entry.second.m_nRunCount = 0;
  }
  for (DWORD id : stopped) CQVTimer::GetEngine().RemoveItem(static_cast<LONG>(id));
  return RESULT_OK;
}

void CTimerManager::DispatchTimer(LONG nId, void* pData, DWORD_PTR, DWORD_PTR) {
  auto* self = static_cast<CTimerManager*>(pData);
  CRunTimer run;
  {
    std::lock_guard<std::mutex> guard(self->m_mutex);
    auto it = self->m_running.find(static_cast<DWORD>(nId));
    if (it == self->m_running.end()) return;
    // The copy lets the callback run without m_mutex, so it may call IsTimerStart, which locks
    // that mutex itself.
    run = it->second;
    if (!run.m_bRepeat) {
      // A fired one-shot timer is no longer running.
      self->m_running.erase(it);
      auto info = self->m_infos.find(run.m_idTimerInfo);
      if (info != self->m_infos.end() && info->second.m_nRunCount > 0) --info->second.m_nRunCount;
    }
  }
  // The engine's lock is still held by the caller here, so a callback that started or stopped a
  // timer would re-enter the engine from inside its own tick.
  if (run.m_pfnCallback) run.m_pfnCallback(run.m_idTimer, run.m_idTimerInfo, run.m_pData, run.m_lParam);
}
