// Window and thread timers on the layer clock. A due timer yields one WM_TIMER
// when the queue has nothing else; the next falls due a period after that.
#include <algorithm>

#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

// Handed out by post-increment, so the first windowless timer gets 0x7FFF0000. One counter serves
// all threads, which keeps two threads from being given the same id.
uintptr_t g_nextThreadTimer = 0x7FFF0000;  // guarded by StateLock

// A null filter accepts every timer, and a filter of -1 accepts only those without a window.
bool Accepts(HWND filter, HWND hwnd) {
  if (filter == nullptr) return true;
  if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return hwnd == nullptr;
  return filter == hwnd;
}

}  // namespace

// Picks the matching timer that has been due longest; on a tie the earlier entry wins. Differences
// are read as signed so that clock wrap does no harm: due 0xFFFFFFF0 and now 0x10 give 32, which
// counts as due.
bool TakeTimerMessage(ThreadState& t, MSG* msg, HWND hwnd, bool remove) {
  Lock lock(StateLock());
  const DWORD now = Now();
  Timer* best = nullptr;
  for (Timer& tm : t.timers) {
    if (!Accepts(hwnd, tm.hwnd) || static_cast<int32_t>(now - tm.due) < 0) continue;
    if (best == nullptr || static_cast<int32_t>(tm.due - best->due) < 0) best = &tm;
  }
  if (best == nullptr) return false;
  *msg = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), now, POINT{0, 0}};
  // The next due time counts from now, not from the old due time, so periods missed while the
  // thread was busy collapse into one message. Without remove the timer stays due and is found
  // again.
  if (remove) best->due = now + best->period;
  return true;
}

// When there are no timers, *due is left unwritten, so check the result first.
bool NextTimerDueLocked(const ThreadState& t, DWORD* due) {
  bool any = false;
  for (const Timer& tm : t.timers) {
    if (!any || static_cast<int32_t>(tm.due - *due) < 0) *due = tm.due;
    any = true;
  }
  return any;
}

void KillWindowTimersLocked(DWORD tid, HWND hwnd) {
  if (ThreadPtr t = FindThreadLocked(tid)) {
    std::erase_if(t->timers, [hwnd](const Timer& tm) { return tm.hwnd == hwnd; });
  }
}

bool IsTimerProcLocked(const ThreadState& t, HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  return std::any_of(t.timers.begin(), t.timers.end(),
                     [&](const Timer& tm) { return tm.hwnd == hwnd && tm.id == id && tm.proc == proc; });
}

}  // namespace ui::internal

using namespace ui::internal;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  ThreadState& t = CurrentThread();
  // The upper clamp keeps a fresh due time within the signed range that the due comparisons rely
  // on.
  const UINT period = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  Lock lock(StateLock());
  if (hWnd != nullptr) {
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return 0;
    if (w->tid != t.tid) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  const DWORD due = Now() + period;
  for (Timer& tm : t.timers) {
    // A windowless request with id 0 never matches, so each such call adds a timer.
    if (tm.hwnd == hWnd && tm.id == nIDEvent && (hWnd != nullptr || nIDEvent != 0)) {
      tm.period = period;
      tm.proc = lpTimerFunc;
      tm.due = due;
      return hWnd != nullptr && nIDEvent == 0 ? 1 : nIDEvent;
    }
  }
  UINT_PTR id = nIDEvent;
  if (hWnd == nullptr) id = g_nextThreadTimer++;
  t.timers.push_back(Timer{hWnd, id, period, lpTimerFunc, due});
  // Zero means failure, so a window timer with id 0 reports 1 but is stored, and must be killed,
  // as 0.
  return hWnd != nullptr && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  ThreadState& t = CurrentThread();
  Lock lock(StateLock());
  const auto before = t.timers.size();
  std::erase_if(t.timers, [&](const Timer& tm) { return tm.hwnd == hWnd && tm.id == uIDEvent; });
  if (t.timers.size() == before) {
    SetLastError(hWnd != nullptr && FindLocked(hWnd) == nullptr ? ERROR_INVALID_WINDOW_HANDLE
                                                                : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
