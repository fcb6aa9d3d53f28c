// Timers on the virtual clock, hooks, and the modal loop.
#include "platform/ui/tests/ui_test_env.h"

namespace ui_test {
namespace {

class TimerTest : public UiTest {};

std::vector<std::pair<UINT_PTR, DWORD>> g_fired;  // id, clock

LRESULT CALLBACK TimerLog(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_TIMER) g_fired.emplace_back(w, ui::ClockNow());
  return DefWindowProcW(h, m, w, l);
}

void CALLBACK TimerProcLog(HWND, UINT msg, UINT_PTR id, DWORD) {
  if (msg == WM_TIMER) g_fired.emplace_back(id + 1000, ui::ClockNow());
}

TEST_F(TimerTest, VirtualClockTimers) {
  ASSERT_TRUE(ui::IsClockVirtual());
  HWND h = TopLevel(Class(TimerLog));
  g_fired.clear();
  const DWORD t0 = ui::ClockNow();
  // Any id; the period has a 10 ms floor.
  EXPECT_EQ(SetTimer(h, 0xABCDEF01u, 1, nullptr), 0xABCDEF01u);
  pelk::testing::Advance(9);
  EXPECT_TRUE(g_fired.empty());
  pelk::testing::Advance(1);
  ASSERT_EQ(g_fired.size(), 1u);
  EXPECT_EQ(g_fired[0], (std::pair<UINT_PTR, DWORD>{0xABCDEF01u, t0 + 10}));
  KillTimer(h, 0xABCDEF01u);

  // Only one WM_TIMER waits per timer however long the queue was not read.
  g_fired.clear();
  SetTimer(h, 1, 100, nullptr);
  ui::AdvanceClock(1000);
  pelk::testing::Pump();
  EXPECT_EQ(g_fired.size(), 1u);
  // KillTimer takes the waiting WM_TIMER away too.
  ui::AdvanceClock(100);
  EXPECT_TRUE(KillTimer(h, 1));
  MSG m;
  EXPECT_FALSE(PeekMessageW(&m, h, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_FALSE(KillTimer(h, 1));

  // Timers fire in time order as the clock moves; a TIMERPROC takes the call.
  g_fired.clear();
  const DWORD t1 = ui::ClockNow();
  SetTimer(h, 2, 30, nullptr);
  SetTimer(h, 3, 20, TimerProcLog);
  pelk::testing::Advance(60);
  EXPECT_EQ(g_fired, (std::vector<std::pair<UINT_PTR, DWORD>>{
                         {1003, t1 + 20}, {2, t1 + 30}, {1003, t1 + 40}, {2, t1 + 60}, {1003, t1 + 60}}));
  // A thread timer (no window) gets an id of its own and comes through the queue.
  const UINT_PTR tid = SetTimer(nullptr, 0, 10, nullptr);
  EXPECT_NE(tid, 0u);
  ui::AdvanceClock(10);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_EQ(m.wParam, tid);
  KillTimer(nullptr, tid);
  // Destroying the window removes its timers.
  DestroyWindow(h);
  g_fired.clear();
  pelk::testing::Advance(100);
  EXPECT_TRUE(g_fired.empty());
}

std::vector<std::string> g_hookTrail;
HHOOK g_first = nullptr;
HHOOK g_second = nullptr;

LRESULT CALLBACK CallHook1(int code, WPARAM w, LPARAM l) {
  auto* c = reinterpret_cast<CWPSTRUCT*>(l);
  if (c->message == WM_USER) g_hookTrail.push_back("call1:" + std::to_string(w));
  return CallNextHookEx(g_first, code, w, l);
}
LRESULT CALLBACK CallHook2(int code, WPARAM w, LPARAM l) {
  auto* c = reinterpret_cast<CWPSTRUCT*>(l);
  if (c->message == WM_USER) g_hookTrail.push_back("call2");
  return CallNextHookEx(g_second, code, w, l);
}
LRESULT CALLBACK RetHook(int code, WPARAM w, LPARAM l) {
  auto* c = reinterpret_cast<CWPRETSTRUCT*>(l);
  if (c->message == WM_USER) g_hookTrail.push_back("ret:" + std::to_string(c->lResult));
  return CallNextHookEx(nullptr, code, w, l);
}
LRESULT CALLBACK GetMsgHook(int code, WPARAM w, LPARAM l) {
  auto* m = reinterpret_cast<MSG*>(l);
  if (m->message == WM_USER + 5 && w == PM_REMOVE) m->message = WM_USER + 6;  // hooks may change it
  return CallNextHookEx(nullptr, code, w, l);
}
LRESULT CALLBACK Answer7(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) {
    g_hookTrail.push_back("proc");
    return 7;
  }
  return DefWindowProcW(h, m, w, l);
}

TEST_F(TimerTest, MessageHooks) {
  HWND h = TopLevel(Class(Answer7));
  const DWORD me = GetCurrentThreadId();
  g_first = SetWindowsHookExW(WH_CALLWNDPROC, CallHook1, nullptr, me);
  g_second = SetWindowsHookExW(WH_CALLWNDPROC, CallHook2, nullptr, me);
  HHOOK ret = SetWindowsHookExW(WH_CALLWNDPROCRET, RetHook, nullptr, me);
  HHOOK get = SetWindowsHookExW(WH_GETMESSAGE, GetMsgHook, nullptr, me);
  g_hookTrail.clear();
  EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 7);
  // Newest first, chained; wParam 0: sent by this thread.
  EXPECT_EQ(g_hookTrail, (std::vector<std::string>{"call2", "call1:0", "proc", "ret:7"}));

  // Posted messages pass WH_GETMESSAGE, not the call hooks.
  PostMessageW(h, WM_USER + 5, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, h, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 6));

  EXPECT_TRUE(UnhookWindowsHookEx(g_second));
  EXPECT_FALSE(UnhookWindowsHookEx(g_second));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
  g_hookTrail.clear();
  SendMessageW(h, WM_USER, 0, 0);
  EXPECT_EQ(g_hookTrail, (std::vector<std::string>{"call1:0", "proc", "ret:7"}));
  for (HHOOK k : {g_first, ret, get}) EXPECT_TRUE(UnhookWindowsHookEx(k));

  struct Bad {
    int type;
    HOOKPROC proc;
    DWORD tid;
    DWORD error;
  };
  for (const Bad& b : {Bad{WH_KEYBOARD_LL, CallHook1, me, ERROR_INVALID_HOOK_FILTER},
                       Bad{WH_GETMESSAGE, nullptr, me, ERROR_INVALID_FILTER_PROC},
                       Bad{WH_GETMESSAGE, CallHook1, 0, ERROR_HOOK_NEEDS_HMOD}}) {
    SetLastError(0);
    EXPECT_EQ(SetWindowsHookExW(b.type, b.proc, nullptr, b.tid), nullptr);
    EXPECT_EQ(GetLastError(), b.error);
  }
}

class ModalLoopTest : public UiTest {};

TEST_F(ModalLoopTest, QuitInsideNestedLoopEndsOuterToo) {
  HWND owner = TopLevel(Class(), WS_POPUP | WS_VISIBLE);
  int depth = 0;
  bool innerQuit = false;
  bool ownerDisabledInside = false;
  // The idle step drives the loops from this thread, as a test drives a
  // message box: the outer loop's first idle opens an inner loop, whose idle
  // posts WM_QUIT.
  pelk::testing::SetIdleStep([&] {
    if (depth == 1) {
      depth = 2;
      innerQuit = ui::RunModalLoop(nullptr, [] { return false; });
      depth = 1;
      return true;
    }
    if (depth == 2) {
      ownerDisabledInside = !IsWindowEnabled(owner);
      PostQuitMessage(3);
      return true;
    }
    return false;
  });
  depth = 1;
  const bool outerQuit = ui::RunModalLoop(owner, [] { return false; });
  depth = 0;
  EXPECT_TRUE(innerQuit);
  EXPECT_TRUE(outerQuit);
  EXPECT_TRUE(ownerDisabledInside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // The quit is posted again for the program's own loop.
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(ModalLoopTest, IdleStepEndsLoopWithoutMessages) {
  bool done = false;
  pelk::testing::SetIdleStep([&] {
    done = true;
    return true;
  });
  EXPECT_FALSE(ui::RunModalLoop(nullptr, [&] { return done; }));
}

}  // namespace
}  // namespace ui_test
