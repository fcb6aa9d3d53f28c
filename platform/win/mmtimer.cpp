// The multimedia timer thread.
#include "platform/win/mmtimer.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace win {
namespace {

constexpr UINT kPeriodMin = 1;
constexpr UINT kPeriodMax = 1000000;

using Clock = std::chrono::steady_clock;

// A queue entry. When setsEvent is true, callback holds an event handle cast to the function type
// and must not be called.
struct Timer {
  Clock::time_point due;
  Clock::duration period;  // zero for a one-shot timer
  LPTIMECALLBACK callback;
  DWORD_PTR user;
  bool setsEvent;
};

// Keeps the pending timers and the one thread that fires them. m_ guards the timers, ids and
// flags; the first successful Add starts the thread, and Stop ends it.
class TimerService {
 public:
  UINT Add(UINT delay, LPTIMECALLBACK cb, DWORD_PTR user, bool periodic, bool setsEvent) {
    std::lock_guard<std::mutex> lock(m_);
    if (stopped_ || !StartLocked()) return 0;
    // Ids continue upward from the last one given out and may wrap. The scan skips 0, which
    // reports failure, ids still pending, and runningId_: a one-shot has already left timers_
    // while its callback runs, so its id would otherwise look free.
    UINT id = nextId_;
    while (id == 0 || timers_.count(id) != 0 || id == runningId_) ++id;
    nextId_ = id + 1;
    auto period = std::chrono::milliseconds(delay);
    timers_[id] = Timer{Clock::now() + period, periodic ? Clock::duration(period) : Clock::duration::zero(),
                        cb, user, setsEvent};
    // The new timer may be due before the one the thread is sleeping for, so the thread has to
    // scan again.
    cv_.notify_one();
    return id;
  }

  MMRESULT Kill(UINT id) {
    if (id == 0) return MMSYSERR_INVALPARAM;  // 0 means "none running" below
    std::unique_lock<std::mutex> lock(m_);
    // A one-shot in mid-callback is no longer in the map, so a failed erase alone does not make
    // the id unknown; runningId_ settles it.
    bool known = timers_.erase(id) != 0;
    if (runningId_ == id) {
      known = true;
      // Wait for a callback in flight, unless this is that callback.
      if (!pthread_equal(pthread_self(), thread_)) idle_.wait(lock, [&] { return runningId_ != id; });
    }
    if (known) cv_.notify_one();
    return known ? TIMERR_NOERROR : MMSYSERR_INVALPARAM;
  }

  // Ends the thread at process exit; timeSetEvent fails from then on.
  void Stop() {
    bool join;
    {
      std::lock_guard<std::mutex> lock(m_);
      stopped_ = true;
      join = started_;
      cv_.notify_one();
    }
    // The join happens after m_ is released, because the thread needs that lock to see stopped_
    // and leave Run.
    if (!join) return;
    if (pthread_equal(pthread_self(), thread_)) {
      pthread_detach(thread_);  // exit called from a callback
    } else {
      pthread_join(thread_, nullptr);
    }
  }

 private:
  struct Stopper {
    TimerService* service;
    ~Stopper() { service->Stop(); }
  };

  // The caller holds m_, so the new thread blocks at the top of Run until Add has stored its
  // timer. If creation fails, started_ stays false and a later Add tries again.
  bool StartLocked() {
    if (started_) return true;
    if (pthread_create(&thread_, nullptr, &TimerService::ThreadMain, this) != 0) return false;
    started_ = true;
    static Stopper stopper{this};  // registered now, so it runs before statics made earlier are gone
    return true;
  }

  static void* ThreadMain(void* self) {
    static_cast<TimerService*>(self)->Run();
    return nullptr;
  }

  void Run() {
    std::unique_lock<std::mutex> lock(m_);
    // Every wake-up rescans from the start, so spurious wakes, additions and kills need no
    // separate handling.
    while (!stopped_) {
      if (timers_.empty()) {
        cv_.wait(lock);  // no timers, no wake-ups
        continue;
      }
      auto next = timers_.begin();
      for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due < next->second.due) next = it;
      }
      const Clock::time_point now = Clock::now();
      if (next->second.due > now) {
        const Clock::time_point due = next->second.due;  // the timer may go while we sleep
        cv_.wait_until(lock, due);
        continue;
      }
      const UINT id = next->first;
      // Copied because the lock is dropped during the callback, when Kill may erase the entry.
      const Timer fired = next->second;
      if (fired.period == Clock::duration::zero()) {
        timers_.erase(next);
      } else {
        Timer& t = next->second;
        // With a 10 ms period, a tick due at 100 but handled at 135 moves to 110, then by (25 / 10
        // + 1) * 10 = 30 to 140, so the phase holds.
        t.due += t.period;
        if (t.due <= now) t.due += ((now - t.due) / t.period + 1) * t.period;  // skip missed ticks
      }
      // Set in the same locked stretch that erases or reschedules the timer, so Kill sees it as
      // pending or running with no gap between. The unlock then lets callbacks call Add and Kill
      // themselves.
      runningId_ = id;
      lock.unlock();
      if (fired.setsEvent) {
        SetEvent(reinterpret_cast<HANDLE>(fired.callback));
      } else {
        fired.callback(id, 0, fired.user, 0, 0);
      }
      lock.lock();
      runningId_ = 0;
      idle_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable cv_;    // wakes the timer thread
  std::condition_variable idle_;  // a callback has returned
  std::map<UINT, Timer> timers_;
  UINT nextId_ = 1;
  UINT runningId_ = 0;
  bool started_ = false;
  bool stopped_ = false;
  pthread_t thread_{};
};

// Never destroyed: its thread is stopped by the Stopper instead, and late
// callers at exit find a valid object that refuses new timers.
TimerService& Timers() {
  static auto* service = new TimerService;
  return *service;
}

// Counts the unmatched timeBeginPeriod calls for each period. The timer thread does not read them.
struct PeriodCounts {
  std::mutex lock;
  std::map<UINT, unsigned> counts;
};

PeriodCounts& Periods() {
  static auto* periods = new PeriodCounts;
  return *periods;
}

}  // namespace
}  // namespace win

MMRESULT timeGetDevCaps(LPTIMECAPS ptc, UINT cbtc) {
  if (ptc == nullptr || cbtc < sizeof(TIMECAPS)) return TIMERR_STRUCT;
  ptc->wPeriodMin = win::kPeriodMin;
  ptc->wPeriodMax = win::kPeriodMax;
  return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT uPeriod) {
  if (uPeriod < win::kPeriodMin || uPeriod > win::kPeriodMax) return TIMERR_NOCANDO;
  win::PeriodCounts& p = win::Periods();
  std::lock_guard<std::mutex> lock(p.lock);
  ++p.counts[uPeriod];
  return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT uPeriod) {
  win::PeriodCounts& p = win::Periods();
  std::lock_guard<std::mutex> lock(p.lock);
  auto it = p.counts.find(uPeriod);
  if (it == p.counts.end()) return TIMERR_NOCANDO;
  // Dropping the entry at zero makes a surplus call fail: after two begins of 5, the third end
  // finds nothing.
  if (--it->second == 0) p.counts.erase(it);
  return TIMERR_NOERROR;
}

DWORD timeGetTime() { return GetTickCount(); }

// The resolution argument is ignored. TIME_KILL_SYNCHRONOUS is not read either, since Kill waits
// for a running callback regardless.
MMRESULT timeSetEvent(UINT uDelay, UINT, LPTIMECALLBACK lpTimeProc, DWORD_PTR dwUser, UINT fuEvent) {
  if (uDelay < win::kPeriodMin || uDelay > win::kPeriodMax || lpTimeProc == nullptr) return 0;
  if ((fuEvent & TIME_CALLBACK_EVENT_PULSE) != 0) return 0;  // not provided
  return win::Timers().Add(uDelay, lpTimeProc, dwUser, (fuEvent & TIME_PERIODIC) != 0,
                           (fuEvent & TIME_CALLBACK_EVENT_SET) != 0);
}

MMRESULT timeKillEvent(UINT uTimerID) { return win::Timers().Kill(uTimerID); }
