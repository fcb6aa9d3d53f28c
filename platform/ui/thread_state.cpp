// The layer's per-thread state: the queue extension that gives Get and Peek
// sent, input, paint and timer messages in Windows' order, and thread end.
#include <algorithm>
#include <atomic>
#include <map>

#include "platform/ui/input_internal.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

std::map<DWORD, ThreadPtr>& Threads() {
  static auto* m = new std::map<DWORD, ThreadPtr>;
  return *m;
}

struct Holder {
  ThreadPtr state;
  ~Holder() {
    if (state != nullptr) state->OnThreadEnd();
  }
};
thread_local Holder t_holder;

std::atomic<TranslateHandler> g_translate{nullptr};
std::atomic<InputHandler> g_input{nullptr};
std::atomic<RetrievedHandler> g_retrieved{nullptr};
std::atomic<RouteQueuedHandler> g_routeQueued{nullptr};

std::mutex g_cursorLock;
POINT g_cursor{0, 0};

// The screen's events join the input stream; what waits there is routed.
bool TakeScreenInput() {
  PollScreenEvents();
  RouteQueuedHandler route = g_routeQueued.load();
  return route != nullptr && route();
}

bool Accepts(HWND filter, HWND hwnd) {
  if (filter == nullptr) return true;
  if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return hwnd == nullptr;
  return filter == hwnd;
}

bool InRange(UINT msg, UINT minMsg, UINT maxMsg) {
  return (minMsg == 0 && maxMsg == 0) || (msg >= minMsg && msg <= maxMsg);
}

LRESULT DispatchHook(const MSG* msg) {
  if (msg->hwnd == nullptr && msg->message != WM_TIMER) return 0;
  ThreadState& t = CurrentThread();
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    bool live;
    {
      Lock lock(StateLock());
      live = IsTimerProcLocked(t, msg->hwnd, msg->wParam, proc);
    }
    if (live) proc(msg->hwnd, WM_TIMER, msg->wParam, Now());
    return 0;
  }
  WindowPtr w;
  {
    Lock lock(StateLock());
    w = GetLocked(msg->hwnd);
    if (w == nullptr) return 0;
    if (w->tid != t.tid) {
      SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
      return 0;
    }
  }
  Lock lock(StateLock());
  WNDPROC proc = w->proc;
  lock.unlock();
  return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateHook(const MSG* msg) {
  TranslateHandler h = g_translate.load();
  return h != nullptr ? h(msg) : FALSE;
}

}  // namespace

ThreadState& CurrentThread() {
  if (t_holder.state == nullptr) {
    static std::once_flag hooks;
    std::call_once(hooks, [] { win::SetMessageHooks(DispatchHook, TranslateHook); });
    win::EnsureThreadQueue();  // constructed first, so the queue outlives this state
    auto state = std::make_shared<ThreadState>(GetCurrentThreadId());
    {
      Lock lock(StateLock());
      Threads()[state->tid] = state;
    }
    t_holder.state = state;
    win::SetQueueExtension(state.get());
  }
  return *t_holder.state;
}

ThreadPtr FindThreadLocked(DWORD tid) {
  auto it = Threads().find(tid);
  return it == Threads().end() ? nullptr : it->second;
}

void WakeAllThreads() {
  std::vector<DWORD> tids;
  {
    Lock lock(StateLock());
    for (auto& [tid, t] : Threads()) tids.push_back(tid);
  }
  for (DWORD tid : tids) win::WakeThreadQueue(tid);
}

void WakeThread(DWORD tid) {
  if (tid != 0 && tid != GetCurrentThreadId()) win::WakeThreadQueue(tid);
}

void ThreadState::RunSent() {
  for (;;) {
    std::shared_ptr<SentMessage> rec;
    {
      Lock lock(StateLock());
      if (sent.empty()) return;
      rec = sent.front();
      sent.pop_front();
    }
    LRESULT r = 0;
    receiving.push_back(rec);
    if (rec->call) {
      r = rec->call();
    } else {
      WindowPtr w;
      {
        Lock lock(StateLock());
        w = FindLocked(rec->hwnd);
      }
      if (w != nullptr && w->tid == tid) r = CallProcedure(w, rec->msg, rec->wParam, rec->lParam, true);
    }
    receiving.pop_back();
    Lock lock(StateLock());
    if (!rec->replied) rec->result = r;
    rec->done = true;
    if (ThreadPtr sender = FindThreadLocked(rec->senderTid)) sender->cv.notify_all();
  }
}

// The screen thread routes its input before looking, so that what routing
// posts (a minimised window's restore) is there to be taken too.
void ThreadState::BeforeLook() {
  if (IsScreenThread()) TakeScreenInput();
}

bool ThreadState::TakeGenerated(MSG* msg, HWND hwnd, UINT minMsg, UINT maxMsg, bool remove) {
  if (IsScreenThread()) Present(false);
  {
    Lock lock(StateLock());
    // Keys go to the window that has the focus when they are read, as typed
    // text right after a click must reach the window the click focused.
    WindowPtr focus = FindLocked(FocusWindowLocked());
    if (focus != nullptr && focus->tid != tid) focus = nullptr;
    for (auto it = input.begin(); it != input.end(); ++it) {
      if (focus != nullptr && it->message >= WM_KEYFIRST && it->message <= WM_KEYLAST) it->hwnd = focus->hwnd;
      if (!Accepts(hwnd, it->hwnd) || !InRange(it->message, minMsg, maxMsg)) continue;
      *msg = *it;
      if (remove) input.erase(it);
      return true;
    }
  }
  if (InRange(WM_PAINT, minMsg, maxMsg) && TakePaintMessage(*this, msg, hwnd, remove)) return true;
  if (InRange(WM_TIMER, minMsg, maxMsg) && TakeTimerMessage(*this, msg, hwnd, remove)) return true;
  return false;
}

void ThreadState::OnRetrieved(MSG* msg, bool removed) {
  msg->pt = CursorPosition();
  lastPos = static_cast<DWORD>(MAKELONG(msg->pt.x, msg->pt.y));
  lastTime = static_cast<LONG>(msg->time);
  if (removed) {
    if (RetrievedHandler h = g_retrieved.load()) h(*msg);
  }
  CallMessageHooks(WH_GETMESSAGE, removed ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(msg));
}

DWORD ThreadState::PendingBits() {
  Lock lock(StateLock());
  DWORD bits = 0;
  if (!sent.empty()) bits |= QS_SENDMESSAGE;
  for (const MSG& m : input) {
    bits |= (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ? QS_KEY
            : m.message == WM_MOUSEMOVE                           ? QS_MOUSEMOVE
                                                                  : QS_MOUSEBUTTON;
  }
  if (NeedsPaintLocked(tid)) bits |= QS_PAINT;
  DWORD due;
  if (NextTimerDueLocked(*this, &due) && static_cast<int32_t>(Now() - due) >= 0) bits |= QS_TIMER;
  return bits;
}

int ThreadState::NextDueMs() {
  // Held input is routed when its wait ends, also with no timer due.
  const int held = tid == GetCurrentThreadId() ? InputHoldLeftMs() : -1;
  Lock lock(StateLock());
  DWORD due;
  if (!NextTimerDueLocked(*this, &due)) return held;
  const int32_t left = static_cast<int32_t>(due - Now());
  if (left <= 0) return 0;
  const int timer = IsClockVirtual() ? -1 : left;
  return held < 0 ? timer : timer < 0 ? held : std::min(held, timer);
}

bool ThreadState::BeforeSleep() {
  if (!IsScreenThread()) return false;
  Present(true);
  // Input the screen holds must be taken before sleeping: its wait ends at
  // once while an event waits there, and WaitMessage looks at routed input only.
  if (TakeScreenInput()) return true;
  // Input the idle step gave is routed before the thread sleeps.
  const bool stepped = RunIdleStep();
  return TakeScreenInput() || stepped;
}

bool ThreadState::ReplacesSleep() const {
  return tid == GetScreenThreadId() && sleepBackend.load() != nullptr;
}

void ThreadState::Sleep(int timeoutMs) {
  if (screen::Backend* b = sleepBackend.load()) b->Wait(timeoutMs);
}

void ThreadState::Wake() {
  if (screen::Backend* b = sleepBackend.load()) b->Wake();
}

void ThreadState::OnThreadEnd() {
  if (ended) return;
  // Destroy this thread's windows, top-level ones (with what they own) first.
  for (;;) {
    HWND victim = nullptr;
    {
      Lock lock(StateLock());
      for (const WindowPtr& w : AllWindowsLocked()) {
        if (w->tid != tid || w->destroying) continue;
        if (victim == nullptr || w->IsTopLevel()) victim = w->hwnd;
        if (w->IsTopLevel()) break;
      }
    }
    if (victim == nullptr) break;
    if (!DestroyWindow(victim)) {
      Lock lock(StateLock());
      if (WindowPtr w = FindLocked(victim)) w->destroying = true;  // never try it again
    }
  }
  if (tid == GetScreenThreadId()) CloseScreen();
  Lock lock(StateLock());
  ended = true;
  // Whoever waits for an answer from this thread gets 0.
  for (auto& rec : sent) {
    rec->done = true;
    if (ThreadPtr sender = FindThreadLocked(rec->senderTid)) sender->cv.notify_all();
  }
  sent.clear();
  timers.clear();
  hooks.clear();
  input.clear();
  Threads().erase(tid);
  lock.unlock();
  if (win::GetQueueExtension() == this) win::SetQueueExtension(nullptr);
}

bool PostInputMessage(DWORD tid, const MSG& msg) {
  {
    Lock lock(StateLock());
    ThreadPtr t = FindThreadLocked(tid);
    if (t == nullptr) return false;
    t->input.push_back(msg);
  }
  if (tid == GetCurrentThreadId()) {
    win::WakeThreadQueue(tid);  // an extension sleeping in the back end
  } else {
    WakeThread(tid);
  }
  return true;
}

void SetInputHandler(InputHandler handler) { g_input.store(handler); }
void SetRetrievedHandler(RetrievedHandler handler) { g_retrieved.store(handler); }
void SetRouteQueuedHandler(RouteQueuedHandler handler) { g_routeQueued.store(handler); }
InputHandler GetInputHandler() { return g_input.load(); }
void SetTranslateHandler(TranslateHandler handler) { g_translate.store(handler); }

void SetCursorPosition(POINT pt) {
  std::lock_guard<std::mutex> lock(g_cursorLock);
  g_cursor = pt;
}

POINT CursorPosition() {
  std::lock_guard<std::mutex> lock(g_cursorLock);
  return g_cursor;
}

}  // namespace ui::internal

using namespace ui::internal;

DWORD GetMessagePos() { return CurrentThread().lastPos; }
LONG GetMessageTime() { return CurrentThread().lastTime; }
LPARAM GetMessageExtraInfo() { return 0; }

DWORD GetQueueStatus(UINT flags) {
  ThreadState& t = CurrentThread();
  DWORD bits = t.PendingBits();
  if (win::HasPostedMessages()) bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  bits &= flags;
  return (bits << 16) | bits;
}

BOOL GetInputState() { return (CurrentThread().PendingBits() & (QS_INPUT)) != 0; }
