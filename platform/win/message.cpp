// Per-thread message queues.
//
// Each queue has its own lock and condition variable, so posting costs one
// uncontended lock (plus a shared lock of the queue registry, which keeps the
// queue alive while a poster uses it) and no allocation beyond the deque's
// blocks. A thread blocked in MsgWaitForMultipleObjects sleeps under the wait
// lock of handle.cpp instead; the queue then also wakes it there.
#include "platform/win/message.h"

#include <atomic>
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
    bool wakeSleeper;
    bool wakeWaiter;
    {
      std::lock_guard<std::mutex> lock(m_);
      if (posted_.size() >= kMaxPostedMessages) return false;
      posted_.push_back(MSG{hwnd, msg, wParam, lParam, now, POINT{0, 0}});
      wakeSleeper = sleepers_ > 0;
      wakeWaiter = msgWaitArmed_;
    }
    Wake(wakeSleeper, wakeWaiter);
    return true;
  }

  void Quit(int code) {
    bool wakeSleeper;
    bool wakeWaiter;
    {
      std::lock_guard<std::mutex> lock(m_);
      quit_ = true;
      quitCode_ = code;
      wakeSleeper = sleepers_ > 0;
      wakeWaiter = msgWaitArmed_;
    }
    Wake(wakeSleeper, wakeWaiter);
  }

  bool Peek(MSG* out, HWND hwnd, UINT minMsg, UINT maxMsg, bool remove) {
    std::lock_guard<std::mutex> lock(m_);
    return TakeLocked(out, hwnd, minMsg, maxMsg, remove);
  }

  // Waits for a matching message; false for WM_QUIT.
  bool Get(MSG* out, HWND hwnd, UINT minMsg, UINT maxMsg) {
    std::unique_lock<std::mutex> lock(m_);
    while (!TakeLocked(out, hwnd, minMsg, maxMsg, true)) Block(lock);
    return out->message != WM_QUIT;
  }

  void WaitForAny() {
    std::unique_lock<std::mutex> lock(m_);
    while (posted_.empty() && !quit_) Block(lock);
  }

  // With the wait lock held (MsgWaitForMultipleObjects). Lock order: wait lock, then m_.
  bool ArmLocked(void* cookie) {
    waiterCookie_ = cookie;
    std::lock_guard<std::mutex> lock(m_);
    msgWaitArmed_ = true;
    return !posted_.empty() || quit_;
  }
  void DisarmLocked() {
    waiterCookie_ = nullptr;
    std::lock_guard<std::mutex> lock(m_);
    msgWaitArmed_ = false;
  }

 private:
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

  void Block(std::unique_lock<std::mutex>& lock) {
    ++sleepers_;
    cv_.wait(lock);
    --sleepers_;
  }

  // Called after m_ is released.
  void Wake(bool sleeper, bool waiter) {
    if (sleeper) cv_.notify_one();
    if (waiter) {
      // The waiter checked the queue under m_ after arming and sleeps under the
      // wait lock, so taking that lock here cannot miss it.
      WaitLockGuard lock;
      if (waiterCookie_ != nullptr) NotifyWaiterLocked(waiterCookie_);
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<MSG> posted_;        // guarded by m_
  bool quit_ = false;             // guarded by m_
  int quitCode_ = 0;              // guarded by m_
  int sleepers_ = 0;              // guarded by m_
  bool msgWaitArmed_ = false;     // guarded by m_
  void* waiterCookie_ = nullptr;  // guarded by the wait lock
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
  explicit QueueWait(MessageQueue* q) : q_(q) {}
  bool ArmLocked(void* cookie) override { return q_->ArmLocked(cookie); }
  void DisarmLocked() override { q_->DisarmLocked(); }

 private:
  MessageQueue* q_;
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

void SetMessageHooks(DispatchHook dispatch, TranslateHook translate) {
  g_dispatchHook.store(dispatch);
  g_translateHook.store(translate);
}

void EndThreadQueue() {
  if (t_queue.queue == nullptr) return;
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
  win::QueueWait source(win::CurrentQueue());
  const bool wantsPosted = (dwWakeMask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) != 0;
  if (!wantsPosted) {
    if (nCount == 0) {
      Sleep(dwMilliseconds);  // nothing but the time-out can end the wait
      return WAIT_TIMEOUT;
    }
    return win::WaitForObjects(nCount, pHandles, false, dwMilliseconds, nullptr);
  }
  return win::WaitForObjects(nCount, pHandles, false, dwMilliseconds, &source);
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
