/*
 * Keeps the recorded requests and the in-flight counters under one mutex, so threads serving
 * requests can write while a test reads or waits.
 */
#include "testing/fake_cloud/request_log.h"

#include <algorithm>
#include <chrono>

namespace pelk::testing {

void RequestLog::Add(RecordedRequest request) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  // Notified after the lock is released, so a woken waiter need not block on it.
  added_.notify_all();
}

std::vector<RecordedRequest> RequestLog::All() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so later requests do not alter it.
  return requests_;
}

std::size_t RequestLog::Count() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

bool RequestLog::WaitFor(std::size_t n, int ms) const {
  std::unique_lock lock(mutex_);
  // The predicate is checked before waiting and after each wake-up, so requests already recorded
  // count.
  return added_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return requests_.size() >= n; });
}

void RequestLog::Clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
  maxInFlight_ = inFlight_;
}

void RequestLog::Enter() {
  std::lock_guard lock(mutex_);
  // The increment comes first, so the peak includes the request now entering.
  maxInFlight_ = std::max(maxInFlight_, ++inFlight_);
}

void RequestLog::Leave() {
  std::lock_guard lock(mutex_);
  --inFlight_;
}

int RequestLog::InFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

int RequestLog::MaxInFlight() const {
  std::lock_guard lock(mutex_);
  return maxInFlight_;
}

}  // namespace pelk::testing
