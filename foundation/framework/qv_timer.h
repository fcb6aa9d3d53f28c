// The timer engine: one process-wide multimedia timer that ticks every 10 ms
// and counts down a list of timer items, delivering each expiry as a thread
// message or a function call.
#pragma once

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/log/qv_lock.h"
#include "platform/win/types.h"

enum : int {
  QVTIMER_TARGET_WINDOW = 0,  // not delivered: there are no windows in this layer
  QVTIMER_TARGET_THREAD = 1,  // PostThreadMessage(thread, message, id, 0)
  QVTIMER_TARGET_FUNCTION = 2,
};

constexpr DWORD QVTIMER_TICK_MS = 10;

// Called on the tick thread with (item id, data, 0, 0) while the engine's lock
// is held: it must return quickly and must not add or remove items.
typedef void (*QVTIMER_FUNC)(LONG nId, void* pData, DWORD_PTR dwExtra1, DWORD_PTR dwExtra2);

struct CQVTimerItem {
  LONG nId = -1;  // -1 while free
  DWORD dwElapse = 0;
  BOOL bRepeat = FALSE;
  int nTargetKind = QVTIMER_TARGET_FUNCTION;
  void* pTarget = nullptr;  // the window or the function
  DWORD dwThreadId = 0;
  UINT nMessage = 0;
  void* pData = nullptr;
  DWORD_PTR dwExtra1 = 0, dwExtra2 = 0;
  DWORD dwReloadTicks = 1;
  DWORD dwRemainTicks = 1;
  std::list<CQVTimerItem*>::iterator position;
  bool bActive = false;
};

class CQVTimer {
 public:
  static CQVTimer& GetEngine();

  CQVTimer();
  ~CQVTimer();
  CQVTimer(const CQVTimer&) = delete;
  CQVTimer& operator=(const CQVTimer&) = delete;

  // Starts the 10 ms multimedia timer; FALSE when it cannot be started (timers stay silent).
  BOOL Start();
  void Stop();
  BOOL IsRunning() const { return m_uTimerId != 0; }

  void AddItem(LONG nId, DWORD dwElapse, BOOL bRepeat, int nTargetKind, void* pTarget, DWORD dwThreadId,
               UINT nMessage, void* pData);
  void RemoveItem(LONG nId);
  BOOL HasItem(LONG nId);

  // One tick at the given multimedia time (the multimedia timer calls this; tests may too).
  void Tick(DWORD dwNow);

 private:
  static void CALLBACK TickProc(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);
  void FreeLocked(CQVTimerItem* pItem);

  UINT m_uResolution = 5;
  // Every item ever made, owned here; freed items are reused, not deleted.
  // The lists and the map below borrow from it.
  std::vector<std::unique_ptr<CQVTimerItem>> m_pool;
  std::list<CQVTimerItem*> m_active;
  std::vector<CQVTimerItem*> m_free;
  std::unordered_map<LONG, CQVTimerItem*> m_items;
  CQVLock m_lock;
  UINT m_uTimerId = 0;
  DWORD m_dwLastTick = 0;
  bool m_bFirstTick = true;
};
