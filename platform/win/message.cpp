// Per-thread message queues.
//
// Each queue has its own lock and condition variable, so posting costs one
// uncontended lock (plus a shared lock of the queue registry, which keeps the
// queue alive while a poster uses it) and no allocation beyond the deque's
// blocks. A thread blocked in MsgWaitForMultipleObjects sleeps under the wait
// lock of handle.cpp instead; the queue then also wakes it there.
#include "platform/win/message.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "platform/win/thread.h"

namespace win {
namespace {

// As on Windows, a queue refuses posts beyond this many waiting messages.
constexpr size_t kMaxPostedMessages = 10000;

const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

bool Matches(const MSG& m, HWND hwnd, UINT minMsg, UINT maxMsg) {
  if (hwnd == kThreadMessagesOnly) {
    if (m.hwnd != nullptr) return false;
  } else if (hwnd != nullptr && m.hwnd != hwnd) {
    return false;
  }
  if (m.message == WM_QUIT || (minMsg == 0 && maxMsg == 0)) return true;
  return m.message >= minMsg && m.message <= maxMsg;
}

}  // namespace

class MessageQueue {
 public:
  // Returns false (full) without posting.
  bool Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD now = GetTickCount();
    WakeTargets wake;
    {
      std::lock_guard<std::mutex> lock(m_);
      if (posted_.size() >= kMaxPostedMessages) return false;
      posted_.push_back(MSG{hwnd, msg, wParam, lParam, now, POINT{0, 0}});
      ++postSeq_;
      wake = WakeLocked();
    }
    Wake(wake);
    return true;
  }

  void Quit(int code) {
    WakeTargets wake;
    {
      std::lock_guard<std::mutex> lock(m_);
      quit_ = true;
      quitCode_ = code;
      ++postSeq_;
      wake = WakeLocked();
    }
    Wake(wake);
  }

  // Makes a sleeping owner look at its extension again.
  void Poke() {
    WakeTargets wake;
    {
      std::lock_guard<std::mutex> lock(m_);
      poked_ = true;
      wake = WakeLocked();
    }
    Wake(wake);
  }

  bool HasPosted() {
    std::lock_guard<std::mutex> lock(m_);
    return !posted_.empty() || quit_;
  }

  // The owning thread only.
  void SetExtension(QueueExtension* ext) {
    std::lock_guard<std::mutex> lock(m_);
    ext_ = ext;
  }
  QueueExtension* Extension() const { return ext_; }  // written by the owner only

  bool Peek(MSG* out, HWND hwnd, UINT minMsg, UINT maxMsg, bool remove) {
    QueueExtension* ext = ext_;
    if (ext != nullptr) {
      ext->RunSent();
      ext->BeforeLook();
    }
    uint64_t seen;
    if (TakePosted(out, hwnd, minMsg, maxMsg, remove, &seen)) {
      if (ext != nullptr) ext->OnRetrieved(out, remove);
      return true;
    }
    if (ext != nullptr && ext->TakeGenerated(out, hwnd, minMsg, maxMsg, remove)) {
      ext->OnRetrieved(out, remove);
      return true;
    }
    return false;
  }

  // Waits for a matching message; false for WM_QUIT.
  bool Get(MSG* out, HWND hwnd, UINT minMsg, UINT maxMsg) {
    for (;;) {
      QueueExtension* ext = ext_;
      if (ext != nullptr) {
        ext->RunSent();
        ext->BeforeLook();
      }
      uint64_t seen;
      if (TakePosted(out, hwnd, minMsg, maxMsg, true, &seen)) {
        if (ext != nullptr) ext->OnRetrieved(out, true);
        return out->message != WM_QUIT;
      }
      if (ext != nullptr && ext->TakeGenerated(out, hwnd, minMsg, maxMsg, true)) {
        ext->OnRetrieved(out, true);
        return true;
      }
      SleepOnce(ext, seen);
    }
  }

  void WaitForAny() {
    for (;;) {
      QueueExtension* ext = ext_;
      if (ext != nullptr) {
        ext->RunSent();
        ext->BeforeLook();
      }
      uint64_t seen;
      {
        std::lock_guard<std::mutex> lock(m_);
        if (!posted_.empty() || quit_) return;
        seen = postSeq_;
      }
      if (ext != nullptr && (ext->PendingBits() & (QS_INPUT | QS_PAINT | QS_TIMER)) != 0) return;
      if (SleepOnce(ext, seen)) return;
    }
  }

  // With the wait lock held (MsgWaitForMultipleObjects). Lock order: wait lock, then m_.
  bool ArmLocked(void* cookie, DWORD mask) {
    waiterCookie_ = cookie;
    QueueExtension* ext;
    {
      std::lock_guard<std::mutex> lock(m_);
      msgWaitArmed_ = true;
      if ((mask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) != 0 && (!posted_.empty() || quit_)) return true;
      if (poked_) return true;
      ext = ext_;
    }
    return ext != nullptr && (ext->PendingBits() & mask) != 0;
  }
  void DisarmLocked() {
    waiterCookie_ = nullptr;
    std::lock_guard<std::mutex> lock(m_);
    msgWaitArmed_ = false;
  }

  // MsgWaitForMultipleObjects: whether the queue holds what the mask asks
  // for; clears a poke.
  bool ReadyFor(DWORD mask) {
    QueueExtension* ext;
    {
      std::lock_guard<std::mutex> lock(m_);
      poked_ = false;
      if ((mask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) != 0 && (!posted_.empty() || quit_)) return true;
      ext = ext_;
    }
    return ext != nullptr && (ext->PendingBits() & mask) != 0;
  }

 private:
  struct WakeTargets {
    bool sleeper = false;
    bool waiter = false;
  };

  bool TakePosted(MSG* out, HWND hwnd, UINT minMsg, UINT maxMsg, bool remove, uint64_t* seen) {
    std::lock_guard<std::mutex> lock(m_);
    *seen = postSeq_;
    return TakeLocked(out, hwnd, minMsg, maxMsg, remove);
  }

  bool TakeLocked(MSG* out, HWND hwnd, UINT minMsg, UINT maxMsg, bool remove) {
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
      if (!Matches(*it, hwnd, minMsg, maxMsg)) continue;
      *out = *it;
      if (remove) {
        if (it == posted_.begin()) {
          posted_.pop_front();
        } else {
          posted_.erase(it);
        }
      }
      return true;
    }
    if (!quit_) return false;
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, GetTickCount(), POINT{0, 0}};
    if (remove) quit_ = false;
    return true;
  }

  // Sleeps until something was posted since `seen`, a poke, or the
  // extension's next due time. True when the extension did work instead.
  bool SleepOnce(QueueExtension* ext, uint64_t seen) {
    int timeoutMs = -1;
    if (ext != nullptr) {
      if (ext->BeforeSleep()) return true;
      timeoutMs = ext->NextDueMs();
      if (timeoutMs == 0) return false;
    }
    std::unique_lock<std::mutex> lock(m_);
    if (postSeq_ != seen || poked_) {
      poked_ = false;
      return false;
    }
    if (ext != nullptr && ext->ReplacesSleep()) {
      extSleeping_ = true;
      lock.unlock();
      ext->Sleep(timeoutMs);
      lock.lock();
      extSleeping_ = false;
    } else {
      ++sleepers_;
      if (timeoutMs < 0) {
        cv_.wait(lock);
      } else {
        cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs));
      }
      --sleepers_;
    }
    poked_ = false;
    return false;
  }

  // With m_ held: wakes an extension's sleep at once, and says whom Wake must reach.
  WakeTargets WakeLocked() {
    if (extSleeping_ && ext_ != nullptr) ext_->Wake();
    return WakeTargets{sleepers_ > 0, msgWaitArmed_};
  }

  // Called after m_ is released.
  void Wake(WakeTargets targets) {
    if (targets.sleeper) cv_.notify_all();
    if (targets.waiter) {
      // The waiter checked the queue under m_ after arming and sleeps under the
      // wait lock, so taking that lock here cannot miss it.
      WaitLockGuard lock;
      if (waiterCookie_ != nullptr) NotifyWaiterLocked(waiterCookie_);
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<MSG> posted_;         // guarded by m_
  uint64_t postSeq_ = 0;           // guarded by m_: counts posts and quits
  bool quit_ = false;              // guarded by m_
  int quitCode_ = 0;               // guarded by m_
  bool poked_ = false;             // guarded by m_
  int sleepers_ = 0;               // guarded by m_
  bool extSleeping_ = false;       // guarded by m_
  bool msgWaitArmed_ = false;      // guarded by m_
  QueueExtension* ext_ = nullptr;  // written by the owner under m_
  void* waiterCookie_ = nullptr;   // guarded by the wait lock
};

namespace {

// Queues by thread id. Posters hold the shared side while they use a queue;
// a thread takes the exclusive side to remove its queue before freeing it.
// Never destroyed, so threads still posting at exit are safe.
struct Registry {
  std::shared_mutex lock;
  std::unordered_map<DWORD, MessageQueue*> queues;  // borrowed from each thread's QueueHolder
};

Registry& Queues() {
  static auto* r = new Registry;
  return *r;
}

struct QueueHolder {
  std::unique_ptr<MessageQueue> queue;
  ~QueueHolder() { EndThreadQueue(); }
};
thread_local QueueHolder t_queue;

MessageQueue* CurrentQueue() {
  if (t_queue.queue == nullptr) {
    auto q = std::make_unique<MessageQueue>();
    Registry& r = Queues();
    std::unique_lock<std::shared_mutex> lock(r.lock);
    r.queues[GetCurrentThreadId()] = q.get();
    t_queue.queue = std::move(q);
  }
  return t_queue.queue.get();
}

class QueueWait final : public WaitSource {
 public:
  QueueWait(MessageQueue* q, DWORD mask) : q_(q), mask_(mask) {}
  bool ArmLocked(void* cookie) override { return q_->ArmLocked(cookie, mask_); }
  void DisarmLocked() override { q_->DisarmLocked(); }

 private:
  MessageQueue* q_;
  DWORD mask_;
};

std::atomic<DispatchHook> g_dispatchHook{nullptr};
std::atomic<TranslateHook> g_translateHook{nullptr};

}  // namespace

BOOL PostToThreadQueue(DWORD tid, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Registry& r = Queues();
  std::shared_lock<std::shared_mutex> lock(r.lock);
  auto it = r.queues.find(tid);
  if (it == r.queues.end()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  if (!it->second->Post(hwnd, msg, wParam, lParam)) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
  }
  return TRUE;
}

void EnsureThreadQueue() { CurrentQueue(); }

void SetQueueExtension(QueueExtension* ext) { CurrentQueue()->SetExtension(ext); }

QueueExtension* GetQueueExtension() {
  return t_queue.queue == nullptr ? nullptr : t_queue.queue->Extension();
}

bool HasPostedMessages() { return t_queue.queue != nullptr && t_queue.queue->HasPosted(); }

BOOL WakeThreadQueue(DWORD tid) {
  Registry& r = Queues();
  std::shared_lock<std::shared_mutex> lock(r.lock);
  auto it = r.queues.find(tid);
  if (it == r.queues.end()) return FALSE;
  it->second->Poke();
  return TRUE;
}

void SetMessageHooks(DispatchHook dispatch, TranslateHook translate) {
  g_dispatchHook.store(dispatch);
  g_translateHook.store(translate);
}

void EndThreadQueue() {
  if (t_queue.queue == nullptr) return;
  // The window layer destroys the thread's windows while the queue still works.
  if (QueueExtension* ext = t_queue.queue->Extension()) ext->OnThreadEnd();
  {
    Registry& r = Queues();
    std::unique_lock<std::shared_mutex> lock(r.lock);
    r.queues.erase(GetCurrentThreadId());
  }
  t_queue.queue.reset();
}

}  // namespace win

BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return win::PostToThreadQueue(idThread, nullptr, Msg, wParam, lParam);
}

BOOL PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return win::PostToThreadQueue(idThread, nullptr, Msg, wParam, lParam);
}

BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (lpMsg == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  return win::CurrentQueue()->Get(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  return GetMessageW(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax);
}

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (lpMsg == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return win::CurrentQueue()->Peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0)
             ? TRUE
             : FALSE;
}

BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  return PeekMessageW(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}

void PostQuitMessage(int nExitCode) { win::CurrentQueue()->Quit(nExitCode); }

BOOL WaitMessage() {
  win::CurrentQueue()->WaitForAny();
  return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                DWORD dwWakeMask) {
  if (fWaitAll && nCount > 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return WAIT_FAILED;
  }
  win::MessageQueue* queue = win::CurrentQueue();
  win::QueueExtension* ext = queue->Extension();
  DWORD mask = dwWakeMask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
  if (ext != nullptr) mask |= dwWakeMask & (QS_INPUT | QS_PAINT | QS_TIMER | QS_SENDMESSAGE);
  if (ext == nullptr) {
    win::QueueWait source(queue, mask);
    if (mask == 0) {
      if (nCount == 0) {
        Sleep(dwMilliseconds);  // nothing but the time-out can end the wait
        return WAIT_TIMEOUT;
      }
      return win::WaitForObjects(nCount, pHandles, false, dwMilliseconds, nullptr);
    }
    return win::WaitForObjects(nCount, pHandles, false, dwMilliseconds, &source);
  }
  // With a window layer the wait also ends for the layer's own messages, and
  // messages sent to this thread run meanwhile unless the caller asks for them.
  const bool runSent = (mask & QS_SENDMESSAGE) == 0;
  win::QueueWait source(queue, mask | QS_SENDMESSAGE);
  const bool timed = dwMilliseconds != INFINITE;
  const ULONGLONG deadline = GetTickCount64() + (timed ? dwMilliseconds : 0);
  for (;;) {
    if (runSent) ext->RunSent();
    DWORD round = INFINITE;
    if (timed) {
      const ULONGLONG now = GetTickCount64();
      round = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    }
    const int due = (mask & QS_TIMER) != 0 ? ext->NextDueMs() : -1;
    const bool timerCap = due >= 0 && (round == INFINITE || static_cast<DWORD>(due) < round);
    if (timerCap) round = static_cast<DWORD>(due);
    const DWORD r = nCount == 0 && round == 0 ? WAIT_OBJECT_0 + nCount
                                              : win::WaitForObjects(nCount, pHandles, false, round, &source);
    if (r != WAIT_OBJECT_0 + nCount && r != WAIT_TIMEOUT) return r;
    if (queue->ReadyFor(mask)) return WAIT_OBJECT_0 + nCount;
    if (r == WAIT_TIMEOUT && !timerCap) return WAIT_TIMEOUT;
    if (timed && GetTickCount64() >= deadline && !timerCap) return WAIT_TIMEOUT;
  }
}

BOOL TranslateMessage(const MSG* lpMsg) {
  win::TranslateHook hook = win::g_translateHook.load();
  return hook != nullptr && lpMsg != nullptr ? hook(lpMsg) : FALSE;
}

LRESULT DispatchMessageW(const MSG* lpMsg) {
  win::DispatchHook hook = win::g_dispatchHook.load();
  return hook != nullptr && lpMsg != nullptr ? hook(lpMsg) : 0;
}

LRESULT DispatchMessageA(const MSG* lpMsg) { return DispatchMessageW(lpMsg); }

namespace win {

void WaitHandlingMessages(HANDLE wake, const std::function<bool()>& done) {
  bool quit = false;
  WPARAM quitCode = 0;
  while (!done()) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = msg.wParam;
      } else {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      continue;
    }
    const DWORD waited =
        MsgWaitForMultipleObjects(wake ? 1 : 0, &wake, FALSE, wake ? INFINITE : 50, QS_ALLINPUT);
    if (waited == WAIT_FAILED) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
}

}  // namespace win
