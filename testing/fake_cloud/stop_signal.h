// A flag that ends waits early, so a server can stop while replies are
// still being delayed or trickled out.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pelk::testing {

class StopSignal {
 public:
  void Raise() {
    {
      std::lock_guard lock(mutex_);
      raised_ = true;
    }
    changed_.notify_all();
  }
  bool Raised() const {
    std::lock_guard lock(mutex_);
    return raised_;
  }
  // Sleeps ms milliseconds; false (at once) when raised meanwhile.
  bool SleepFor(int ms) const {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return raised_; });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool raised_ = false;
};

}  // namespace pelk::testing
