/*
 * Runs many software timers on one periodic multimedia timer, counting each item down in ticks.
 * AddItem registers an item under its id, and Tick, called back by the system, lowers the counters
 * and then posts a message or calls a function for those that reach zero. m_pool owns the items,
 * while the id map, the active list and the free list only point to them, all under m_lock.
 * Nothing counts down until Start has succeeded.
 */
#include "foundation/framework/qv_timer.h"

#include <algorithm>
#include <new>

#include "foundation/log/log_sink.h"
#include "platform/win/message.h"
#include "platform/win/mmtimer.h"

CQVTimer& CQVTimer::GetEngine() {
  static CQVTimer engine;
  return engine;
}

CQVTimer::CQVTimer() = default;

CQVTimer::~CQVTimer() {
  Stop();
  m_lock.LockWrite();
  m_active.clear();
  m_free.clear();
  m_items.clear();
  m_pool.clear();
  m_lock.Unlock();
}

BOOL CQVTimer::Start() {
  if (m_uTimerId) return TRUE;
  TIMECAPS caps;
  if (timeGetDevCaps(&caps, sizeof(caps)) == TIMERR_NOERROR) {
    // The resolution is clamped to what the device supports and kept, because timeEndPeriod must
    // be given the same value as timeBeginPeriod.
    m_uResolution = std::min(std::max(m_uResolution, caps.wPeriodMin), caps.wPeriodMax);
  }
  timeBeginPeriod(m_uResolution);
  m_dwLastTick = timeGetTime();
  m_bFirstTick = false;
  m_uTimerId = timeSetEvent(QVTIMER_TICK_MS, m_uResolution, &CQVTimer::TickProc,
                            reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
  if (!m_uTimerId) {
    timeEndPeriod(m_uResolution);
    return FALSE;
  }
  return TRUE;
}

void CQVTimer::Stop() {
  if (!m_uTimerId) return;
  // After timeKillEvent returns no tick runs or will run.
  timeKillEvent(m_uTimerId);
  m_uTimerId = 0;
  timeEndPeriod(m_uResolution);
}

void CQVTimer::AddItem(LONG nId, DWORD dwElapse, BOOL bRepeat, int nTargetKind, void* pTarget,
                       DWORD dwThreadId, UINT nMessage, void* pData) {
  m_lock.LockWrite();
  CQVSmartLock guard(&m_lock);
  // A duplicate id is refused and the running timer keeps its settings.
  if (m_items.count(nId)) {
    __LogOutputA('e', L"qvtimer", this, "CQVTimer::AddItem", __LINE__, L"timer already started:nID=%u\n",
                 nId);
    return;
  }
  CQVTimerItem* pItem;
  if (!m_free.empty()) {
    pItem = m_free.back();
    m_free.pop_back();
  } else {
    std::unique_ptr<CQVTimerItem> pNew(new (std::nothrow) CQVTimerItem);
    if (!pNew) return;
    pItem = pNew.get();
    m_pool.push_back(std::move(pNew));
  }
  pItem->nId = nId;
  pItem->dwElapse = dwElapse;
  pItem->bRepeat = bRepeat;
  pItem->nTargetKind = nTargetKind;
  pItem->pTarget = pTarget;
  pItem->dwThreadId = dwThreadId;
  pItem->nMessage = nMessage;
  pItem->pData = pData;
  pItem->dwExtra1 = pItem->dwExtra2 = 0;
  // Whole ticks, rounded down but at least one: if a tick were 10 ms, 25 ms would give 2 and 4 ms
  // would give 1.
  pItem->dwReloadTicks = std::max<DWORD>(dwElapse / QVTIMER_TICK_MS, 1);
  pItem->dwRemainTicks = pItem->dwReloadTicks;
  pItem->position = m_active.insert(m_active.end(), pItem);
  pItem->bActive = true;
  m_items[nId] = pItem;
}

void CQVTimer::FreeLocked(CQVTimerItem* pItem) {
  // Unlinking comes first, since the reset below wipes the stored position. The caller holds the
  // write lock and takes the id out of m_items itself.
  if (pItem->bActive) m_active.erase(pItem->position);
  *pItem = CQVTimerItem();
  m_free.push_back(pItem);
}

void CQVTimer::RemoveItem(LONG nId) {
  m_lock.LockWrite();
  CQVSmartLock guard(&m_lock);
  auto it = m_items.find(nId);
  if (it == m_items.end()) return;
  CQVTimerItem* pItem = it->second;
  m_items.erase(it);
  FreeLocked(pItem);
}

BOOL CQVTimer::HasItem(LONG nId) {
  m_lock.LockRead();
  CQVSmartLock guard(&m_lock);
  return m_items.count(nId) ? TRUE : FALSE;
}

void CALLBACK CQVTimer::TickProc(UINT, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR) {
  reinterpret_cast<CQVTimer*>(dwUser)->Tick(timeGetTime());
}

void CQVTimer::Tick(DWORD dwNow) {
  DWORD elapsed = 1;
  // Late ticks count for the time they missed. The unsigned subtraction stays right when
  // timeGetTime wraps around to 0.
  if (!m_bFirstTick) elapsed = std::max<DWORD>((dwNow - m_dwLastTick) / QVTIMER_TICK_MS, 1);
  m_bFirstTick = false;

  m_lock.LockWrite();
  std::vector<CQVTimerItem*> due;
  for (CQVTimerItem* pItem : m_active) {
    if (pItem->nId == -1) continue;
    // Stops at 0, as 2 remaining minus 5 elapsed would wrap to a huge unsigned count.
    pItem->dwRemainTicks = pItem->dwRemainTicks > elapsed ? pItem->dwRemainTicks - elapsed : 0;
    if (pItem->dwRemainTicks == 0) due.push_back(pItem);
  }
  // Firing is a separate pass because freeing an item erases it from m_active, which the loop
  // above iterates over.
  for (CQVTimerItem* pItem : due) {
    const LONG nId = pItem->nId;
    // A one-shot gives up its id before its target is notified.
    if (!pItem->bRepeat) m_items.erase(nId);
    switch (pItem->nTargetKind) {
      case QVTIMER_TARGET_THREAD:
        PostThreadMessage(pItem->dwThreadId, pItem->nMessage, static_cast<WPARAM>(nId), 0);
        break;
      case QVTIMER_TARGET_FUNCTION:
        if (pItem->pTarget) {
          // Called with the write lock held, so a slow function delays the other timers and
          // threads waiting for the lock.
          reinterpret_cast<QVTIMER_FUNC>(pItem->pTarget)(nId, pItem->pData, pItem->dwExtra1, pItem->dwExtra2);
        }
        break;
      default: break;
    }
    if (pItem->bActive) {
      if (pItem->bRepeat) {
        // Restarts from the full count without carrying over lateness: with a reload of 3, an item
        // 1 tick from due that sees 4 elapsed fires once, then again after 3 more.
        pItem->dwRemainTicks = pItem->dwReloadTicks;
      } else {
        FreeLocked(pItem);
      }
    }
  }
  m_lock.Unlock();
  m_dwLastTick = dwNow;
}
