// Sending and posting window messages, within and across threads.
//
// A message sent to another thread's window becomes a record in that
// thread's list; the sender blocks on its own condition variable, running
// messages sent to it meanwhile, so two threads sending to each other do not
// deadlock. A receiver that ends, or a window destroyed first, answers 0.
#include <chrono>

#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

// Queues rec for thread tid and waits for its answer (timeoutMs < 0: no limit).
LRESULT SendToThread(DWORD tid, const std::shared_ptr<SentMessage>& rec, int timeoutMs, bool* timedOut) {
  ThreadState& me = CurrentThread();
  rec->senderTid = me.tid;
  {
    Lock lock(StateLock());
    ThreadPtr t = FindThreadLocked(tid);
    // A thread that is unknown or has ended gets no record, since nobody would be there to answer
    // it. The check and the push share one lock, so the receiver cannot be marked ended under that
    // lock in between.
    if (t == nullptr || t->ended) return 0;
    // The list holds its own shared reference, so the record outlives a sender that returns early,
    // as a notifying one does.
    t->sent.push_back(rec);
    t->cv.notify_all();
  }
  // The notify above reaches a receiver blocked in the wait loop below; this call wakes its
  // message queue, after the lock is released.
  win::WakeThreadQueue(tid);
  if (rec->notify) return TRUE;
  // The deadline is fixed once, so running incoming messages does not extend it: with a 500 ms
  // limit and 200 ms spent in RunSent, 300 ms remain. For a negative timeout it is computed but
  // not used.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  Lock lock(StateLock());
  while (!rec->done) {
    if (!me.sent.empty()) {
      // Window procedures run inside RunSent and may take the state lock or send in turn, so it is
      // released first. The loop then tests done again before waiting, as the answer may have come
      // meanwhile.
      lock.unlock();
      me.RunSent();
      lock.lock();
      continue;
    }
    if (timeoutMs < 0) {
      // A wakeup can mean an answer, a newly sent message or nothing at all, so the loop checks
      // both conditions again.
      me.cv.wait(lock);
    } else if (me.cv.wait_until(lock, deadline) == std::cv_status::timeout && !rec->done) {
      // Time is up and no answer came, so the record is withdrawn and the receiver does not run it
      // later. The thread is looked up again because it may be gone by now. A record no longer in
      // the list is left alone and its result ignored.
      if (ThreadPtr t = FindThreadLocked(tid)) {
        for (auto it = t->sent.begin(); it != t->sent.end(); ++it) {
          if (*it == rec) {
            t->sent.erase(it);
            break;
          }
        }
      }
      if (timedOut != nullptr) *timedOut = true;
      return 0;
    }
  }
  return rec->result;
}

}  // namespace

// Runs the window's procedure on the calling thread, between the two message hooks when this
// thread has any. The procedure and the hook state are read under the lock but used after it is
// released, because the procedure may lock or send itself. The hook state is sampled once, so a
// hook installed by the procedure does not see this message's return.
LRESULT CallProcedure(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam, bool fromOtherThread) {
  ThreadState& me = CurrentThread();
  WNDPROC proc;
  bool hooked;
  {
    Lock lock(StateLock());
    proc = w->proc;
    hooked = !me.hooks.empty();
  }
  if (proc == nullptr) return 0;
  if (!hooked) return proc(w->hwnd, msg, wParam, lParam);
  // Hooks get a copy of the arguments; what they change in it does not reach the procedure, which
  // is called with the originals.
  CWPSTRUCT cwp{lParam, wParam, msg, w->hwnd};
  CallMessageHooks(WH_CALLWNDPROC, fromOtherThread ? 1 : 0, reinterpret_cast<LPARAM>(&cwp));
  const LRESULT r = proc(w->hwnd, msg, wParam, lParam);
  CWPRETSTRUCT ret{r, lParam, wParam, msg, w->hwnd};
  CallMessageHooks(WH_CALLWNDPROCRET, fromOtherThread ? 1 : 0, reinterpret_cast<LPARAM>(&ret));
  return r;
}

// Returns once fn is queued, without its result or word of whether the thread existed. What fn
// captures must therefore live until it runs. The calling thread's own id gets no shortcut here,
// unlike in RunOnThread.
void PostCallToThread(DWORD tid, const std::function<LRESULT()>& fn) {
  auto rec = std::make_shared<SentMessage>();
  rec->call = fn;
  rec->notify = true;
  SendToThread(tid, rec, -1, nullptr);
}

LRESULT RunOnThread(DWORD tid, const std::function<LRESULT()>& fn) {
  if (tid == GetCurrentThreadId()) return fn();
  auto rec = std::make_shared<SentMessage>();
  rec->call = fn;
  // A result of 0 may come from fn or mean that the thread was not there to run it.
  return SendToThread(tid, rec, -1, nullptr);
}

LRESULT RunOnWindowThread(HWND hwnd, const std::function<LRESULT()>& fn) {
  DWORD tid;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hwnd);
    if (w == nullptr) return 0;
    tid = w->tid;
  }
  if (tid == 0 || tid == GetCurrentThreadId()) return fn();
  // The caller sees the last error the call left on the window's thread.
  auto error = std::make_shared<DWORD>(ERROR_SUCCESS);
  auto rec = std::make_shared<SentMessage>();
  rec->hwnd = hwnd;
  // Captures by value keep fn and the error slot alive with the record. The last error is cleared
  // first, so an old one on the window's thread is not taken for one of this call.
  rec->call = [fn, error] {
    SetLastError(ERROR_SUCCESS);
    const LRESULT r = fn();
    *error = GetLastError();
    return r;
  };
  const LRESULT r = SendToThread(tid, rec, -1, nullptr);
  // Only a real error is carried over; after a success, or when the call never ran, the caller's
  // last error stays as it was.
  if (*error != ERROR_SUCCESS) SetLastError(*error);
  return r;
}

}  // namespace ui::internal

using namespace ui::internal;

namespace {

// Calls the procedure directly for a window of this thread or of none, even when notify is set,
// and otherwise queues a record. A direct call ignores the timeout and leaves timedOut untouched.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int timeoutMs, bool notify, bool* timedOut) {
  WindowPtr w = Get(hwnd);
  if (w == nullptr) return 0;
  if (w->tid == 0 || w->tid == GetCurrentThreadId()) {
    CurrentThread();
    return CallProcedure(w, msg, wParam, lParam, false);
  }
  auto rec = std::make_shared<SentMessage>();
  rec->hwnd = hwnd;
  rec->msg = msg;
  rec->wParam = wParam;
  rec->lParam = lParam;
  rec->notify = notify;
  return SendToThread(w->tid, rec, timeoutMs, timedOut);
}

}  // namespace

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return Send(hWnd, Msg, wParam, lParam, -1, false, nullptr);
}

LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT, UINT uTimeout,
                            PDWORD_PTR lpdwResult) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  bool timedOut = false;
  // The clamp keeps large timeouts from turning negative: 0xFFFFFFFF would become -1, which means
  // no limit to SendToThread.
  const LRESULT r = Send(hWnd, Msg, wParam, lParam, static_cast<int>(std::min<UINT>(uTimeout, 0x7FFFFFFF)),
                         false, &timedOut);
  // The flag is needed because a result of 0 is also an ordinary answer.
  if (timedOut) {
    SetLastError(ERROR_TIMEOUT);
    return 0;
  }
  if (lpdwResult != nullptr) *lpdwResult = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL SendNotifyMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Send(hWnd, Msg, wParam, lParam, -1, true, nullptr);
  return TRUE;
}

// The callback runs on the calling thread once the answer is there (here:
// before the call returns, also for another thread's window).
BOOL SendMessageCallbackW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, SENDASYNCPROC cb,
                          ULONG_PTR data) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const LRESULT r = SendMessageW(hWnd, Msg, wParam, lParam);
  if (cb != nullptr) cb(hWnd, Msg, data, r);
  return TRUE;
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == nullptr) {
    CurrentThread();
    return PostThreadMessageW(GetCurrentThreadId(), Msg, wParam, lParam);
  }
  if (hWnd == HWND_BROADCAST) {
    // Targets are gathered under the lock and posted to after it is released, so the queues are
    // not entered with the state lock held.
    std::vector<std::pair<HWND, DWORD>> targets;
    {
      Lock lock(StateLock());
      for (const WindowPtr& w : AllWindowsLocked()) {
        if (w->IsTopLevel() && !w->messageOnly && w->tid != 0) targets.emplace_back(w->hwnd, w->tid);
      }
    }
    for (auto& [h, tid] : targets) win::PostToThreadQueue(tid, h, Msg, wParam, lParam);
    return TRUE;
  }
  DWORD tid;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return FALSE;
    tid = w->tid;
  }
  if (tid == 0) return TRUE;  // the desktop window takes nothing
  return win::PostToThreadQueue(tid, hWnd, Msg, wParam, lParam);
}

BOOL InSendMessage() { return CurrentThread().receiving.empty() ? FALSE : TRUE; }

DWORD InSendMessageEx(LPVOID) {
  ThreadState& t = CurrentThread();
  if (t.receiving.empty()) return ISMEX_NOSEND;
  // Receives can nest, and the last entry is the innermost message, the one being handled now.
  const auto& rec = t.receiving.back();
  Lock lock(StateLock());
  return (rec->notify ? ISMEX_NOTIFY : ISMEX_SEND) | (rec->replied ? ISMEX_REPLIED : 0);
}

BOOL ReplyMessage(LRESULT lResult) {
  ThreadState& t = CurrentThread();
  if (t.receiving.empty()) return FALSE;
  const auto& rec = t.receiving.back();
  Lock lock(StateLock());
  // One answer per message: a second reply is refused, and so is a reply to a notification, whose
  // sender does not wait.
  if (rec->replied || rec->notify) return FALSE;
  rec->result = lResult;
  rec->replied = true;
  // Setting done under the lock that the sender's wait loop holds while testing it means the
  // wakeup cannot be missed. The sender goes on from here while the procedure is still running.
  rec->done = true;
  if (ThreadPtr sender = FindThreadLocked(rec->senderTid)) sender->cv.notify_all();
  return TRUE;
}

LRESULT CallWindowProcW(WNDPROC prev, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return prev == nullptr ? 0 : prev(hWnd, Msg, wParam, lParam);
}
