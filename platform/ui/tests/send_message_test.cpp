// SendMessageW across threads, MsgWaitForMultipleObjects wake bits, thread end.
#include <algorithm>
#include <atomic>
#include <functional>

#include "platform/ui/tests/ui_test_env.h"

namespace ui_test {
namespace {

class SendMessageTest : public UiTest {};

constexpr UINT kPing = WM_APP + 1;  // answers wParam + 1, after sending kPing to lParam's window if any

LRESULT CALLBACK PingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kPing) {
    LRESULT inner = 0;
    if (l != 0) inner = SendMessageW(reinterpret_cast<HWND>(l), kPing, w * 10, 0);
    return static_cast<LRESULT>(w + 1) + inner;
  }
  return DefWindowProcW(h, m, w, l);
}

struct Worker {
  const wchar_t* cls = nullptr;
  HWND hwnd = nullptr;
  HANDLE ready = nullptr;
  HANDLE stop = nullptr;
  HWND target = nullptr;  // sends kPing there once running
  std::atomic<LRESULT> answer{0};
  std::atomic<bool> quitLoop{false};
};

DWORD WINAPI WorkerMain(LPVOID p) {
  auto* w = static_cast<Worker*>(p);
  w->hwnd = CreateWindowExW(0, w->cls, L"worker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetEvent(w->ready);
  if (w->target != nullptr) w->answer = SendMessageW(w->target, kPing, 7, reinterpret_cast<LPARAM>(w->hwnd));
  // Serve sent messages until asked to stop.
  for (;;) {
    const DWORD r = MsgWaitForMultipleObjects(1, &w->stop, FALSE, INFINITE, QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) break;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
  return 0;
}

struct WorkerThread {
  Worker w;
  HANDLE thread = nullptr;
  WorkerThread(const wchar_t* cls, HWND target) {
    w.cls = cls;
    w.target = target;
    w.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    w.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread = CreateThread(nullptr, 0, WorkerMain, &w, 0, nullptr);
    WaitForSingleObject(w.ready, 5000);
  }
  void Join() {
    if (thread == nullptr) return;
    SetEvent(w.stop);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    thread = nullptr;
  }
  ~WorkerThread() {
    Join();
    CloseHandle(w.ready);
    CloseHandle(w.stop);
  }
};

TEST_F(SendMessageTest, AcrossThreadsBothWaysAtOnce) {
  const wchar_t* cls = Class(PingProc);
  HWND mine = TopLevel(cls);
  // The worker sends to us while we send to it: each runs the other's message
  // while it waits for its own answer.
  WorkerThread t(cls, mine);
  ASSERT_NE(t.w.hwnd, nullptr);
  EXPECT_EQ(GetWindowThreadProcessId(t.w.hwnd, nullptr), GetThreadId(t.thread));
  // Our send to the worker, whose window sends back to ours inside.
  EXPECT_EQ(SendMessageW(t.w.hwnd, kPing, 1, reinterpret_cast<LPARAM>(mine)), 2 + 11);
  // The worker's own send to us was answered while we waited: 7+1 + (70+1).
  for (int i = 0; i < 500 && t.w.answer == 0; ++i) {
    pelk::testing::Pump();
    Sleep(1);
  }
  EXPECT_EQ(t.w.answer, 8 + 71);
  DWORD_PTR r = 0;
  EXPECT_TRUE(SendMessageTimeoutW(t.w.hwnd, kPing, 4, 0, SMTO_NORMAL, 5000, &r));
  EXPECT_EQ(r, 5u);
}

HANDLE g_gate = nullptr;
constexpr UINT kHold = WM_APP + 2;  // posted: blocks the worker until g_gate is set

LRESULT CALLBACK DestroyOnPing(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kHold) WaitForSingleObject(g_gate, 10000);
  if (m == kPing) {
    DestroyWindow(h);
    return 99;
  }
  return DefWindowProcW(h, m, w, l);
}

DWORD WINAPI SendPing(LPVOID p) {
  auto* slot = static_cast<std::pair<HWND, LRESULT>*>(p);
  slot->second = SendMessageW(slot->first, kPing, 0, 0);
  return 0;
}

TEST_F(SendMessageTest, TargetGoneAnswersZero) {
  const wchar_t* cls = Class(PingProc);
  // A thread that ended: its windows went with it.
  {
    WorkerThread t(cls, nullptr);
    HWND gone = t.w.hwnd;
    t.Join();
    EXPECT_FALSE(IsWindow(gone));
    SetLastError(0);
    EXPECT_EQ(SendMessageW(gone, kPing, 1, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  }
  // Two sends queue up behind a busy receiver; the first destroys the
  // window, so the other answers 0.
  g_gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const wchar_t* doomed = Class(DestroyOnPing);
  WorkerThread t(doomed, nullptr);
  PostMessageW(t.w.hwnd, kHold, 0, 0);
  std::pair<HWND, LRESULT> a{t.w.hwnd, -1};
  std::pair<HWND, LRESULT> b{t.w.hwnd, -1};
  HANDLE sa = CreateThread(nullptr, 0, SendPing, &a, 0, nullptr);
  HANDLE sb = CreateThread(nullptr, 0, SendPing, &b, 0, nullptr);
  Sleep(50);
  SetEvent(g_gate);
  WaitForSingleObject(sa, 10000);
  WaitForSingleObject(sb, 10000);
  CloseHandle(sa);
  CloseHandle(sb);
  EXPECT_EQ(std::min(a.second, b.second), 0);
  EXPECT_EQ(std::max(a.second, b.second), 99);
  CloseHandle(g_gate);
}

TEST_F(SendMessageTest, MsgWaitHonoursLayerBits) {
  const wchar_t* cls = Class();
  HWND h = TopLevel(cls, WS_POPUP | WS_VISIBLE);
  pelk::testing::Pump();
  HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 0, QS_PAINT), static_cast<DWORD>(WAIT_TIMEOUT));
  InvalidateRect(h, nullptr, FALSE);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 0, QS_PAINT), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 0, QS_TIMER), static_cast<DWORD>(WAIT_TIMEOUT));
  ValidateRect(h, nullptr);
  SetTimer(h, 1, 50, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 0, QS_TIMER), static_cast<DWORD>(WAIT_TIMEOUT));
  ui::AdvanceClock(50);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 0, QS_TIMER), WAIT_OBJECT_0 + 1);
  KillTimer(h, 1);
  CloseHandle(never);
}

LRESULT CALLBACK RecordThread(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DESTROY || m == WM_NCDESTROY) Log().Add(h, m, GetCurrentThreadId());
  return DefWindowProcW(h, m, w, l);
}

TEST_F(SendMessageTest, ThreadEndDestroysItsWindowsOnIt) {
  const wchar_t* cls = Class(RecordThread);
  WorkerThread t(cls, nullptr);
  HWND h = t.w.hwnd;
  const DWORD tid = GetThreadId(t.thread);
  // Another thread's window cannot be shown on this screen.
  SetLastError(0);
  EXPECT_FALSE(ShowWindow(h, SW_SHOW));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(IsWindowVisible(h));
  Log().Take();
  t.Join();
  const auto seen = Log().Take();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (Logged{h, WM_DESTROY, tid}));
  EXPECT_EQ(seen[1], (Logged{h, WM_NCDESTROY, tid}));
  EXPECT_FALSE(IsWindow(h));
}

DWORD WINAPI RunFunction(LPVOID p) {
  (*static_cast<std::function<void()>*>(p))();
  return 0;
}

LRESULT CALLBACK ReplyEarly(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kPing) {
    Log().Add(h, m, InSendMessage());
    ReplyMessage(5);
    Log().Add(h, m, InSendMessageEx(nullptr));
    return 6;  // too late: the sender has its answer
  }
  return DefWindowProcW(h, m, w, l);
}

TEST_F(SendMessageTest, ScreenThreadCallsAndReplies) {
  // A worker asks the screen thread to run something while it pumps.
  std::atomic<DWORD> ranOn{0};
  std::atomic<bool> done{false};
  std::function<void()> ask = [&] {
    ranOn =
        static_cast<DWORD>(ui::RunOnScreenThread([] { return static_cast<LRESULT>(GetCurrentThreadId()); }));
    done = true;
  };
  HANDLE t = CreateThread(nullptr, 0, RunFunction, &ask, 0, nullptr);
  for (int i = 0; i < 5000 && !done; ++i) {
    MsgWaitForMultipleObjects(1, &t, FALSE, 10, QS_ALLINPUT);
    pelk::testing::Pump();
  }
  WaitForSingleObject(t, 5000);
  CloseHandle(t);
  EXPECT_EQ(ranOn.load(), GetCurrentThreadId());

  // ReplyMessage answers the sender at once; InSendMessage tells a sent message.
  HWND mine = TopLevel(Class(ReplyEarly));
  std::atomic<LRESULT> got{0};
  std::function<void()> send = [&] { got = SendMessageW(mine, kPing, 0, 0); };
  t = CreateThread(nullptr, 0, RunFunction, &send, 0, nullptr);
  while (WaitForSingleObject(t, 0) == WAIT_TIMEOUT) {
    MsgWaitForMultipleObjects(1, &t, FALSE, 10, QS_SENDMESSAGE);
    pelk::testing::Pump();
  }
  CloseHandle(t);
  EXPECT_EQ(got.load(), 5);
  const auto seen = Log().Take();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(ISMEX_SEND | ISMEX_REPLIED));
  EXPECT_FALSE(InSendMessage());
}

}  // namespace
}  // namespace ui_test
