// Per-thread message hooks, newest first, chained through CallNextHookEx.
#include <map>

#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

// Lets a bare handle be traced to the thread whose chain holds it and to its hook type.
struct HookOwner {
  DWORD tid = 0;
  int type = 0;
};
std::map<HHOOK, HookOwner>& HookOwners() {
  // Allocated once and not freed, so it stays usable during static destruction. Callers hold
  // StateLock.
  static auto* m = new std::map<HHOOK, HookOwner>;
  return *m;
}
uintptr_t g_nextHook = 0x10000;  // guarded by StateLock

// The first hook of the type after `after` (null: the first of all) in the
// calling thread's chain.
HOOKPROC NextHookLocked(ThreadState& t, int type, HHOOK after, HHOOK* which) {
  // Skips entries up to and including `after`. In a chain [C, B, A] of one type, B leads to A; a
  // handle not in this chain leads to null.
  bool passed = after == nullptr;
  for (const HookEntry& h : t.hooks) {
    if (!passed) {
      passed = h.handle == after;
      continue;
    }
    if (h.type == type) {
      *which = h.handle;
      return h.proc;
    }
  }
  return nullptr;
}

}  // namespace

void CallMessageHooks(int type, WPARAM wParam, LPARAM lParam) {
  ThreadState& t = CurrentThread();
  HHOOK which = nullptr;
  HOOKPROC proc;
  {
    Lock lock(StateLock());
    // Only the newest hook is called from here; older ones run if it passes the call on through
    // CallNextHookEx. The lock is released before the call.
    proc = NextHookLocked(t, type, nullptr, &which);
  }
  if (proc != nullptr) proc(HC_ACTION, wParam, lParam);
}

}  // namespace ui::internal

using namespace ui::internal;

HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId) {
  if (idHook != WH_CALLWNDPROC && idHook != WH_CALLWNDPROCRET && idHook != WH_GETMESSAGE) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (lpfn == nullptr) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  if (dwThreadId == 0) {
    SetLastError(ERROR_HOOK_NEEDS_HMOD);
    return nullptr;
  }
  // Called for its effect, so that the lookup below can find the calling thread.
  if (dwThreadId == GetCurrentThreadId()) CurrentThread();
  Lock lock(StateLock());
  ThreadPtr t = FindThreadLocked(dwThreadId);
  if (t == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto h = reinterpret_cast<HHOOK>(g_nextHook++);
  t->hooks.insert(t->hooks.begin(), HookEntry{h, idHook, lpfn});
  HookOwners()[h] = HookOwner{dwThreadId, idHook};
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
  Lock lock(StateLock());
  auto it = HookOwners().find(hhk);
  if (it == HookOwners().end()) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  // The thread may be gone already; the handle's record is removed either way.
  if (ThreadPtr t = FindThreadLocked(it->second.tid)) {
    std::erase_if(t->hooks, [hhk](const HookEntry& e) { return e.handle == hhk; });
  }
  HookOwners().erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
  ThreadState& t = CurrentThread();
  HHOOK which = nullptr;
  HOOKPROC proc = nullptr;
  {
    Lock lock(StateLock());
    auto it = HookOwners().find(hhk);
    // An unknown or already removed handle ends the chain with 0.
    if (it != HookOwners().end()) proc = NextHookLocked(t, it->second.type, hhk, &which);
  }
  return proc != nullptr ? proc(nCode, wParam, lParam) : 0;
}
