// The requests the fake cloud received, in arrival order, and how many it
// was serving at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "testing/fake_cloud/recorded_request.h"

namespace pelk::testing {

class RequestLog {
 public:
  void Add(RecordedRequest request);
  std::vector<RecordedRequest> All() const;
  std::size_t Count() const;
  // True once at least n requests are recorded, false after ms milliseconds.
  bool WaitFor(std::size_t n, int ms) const;
  // Forgets the requests and resets the most-at-once count to those in flight now.
  void Clear();

  // A request being served: from the moment it arrives until its reply is out.
  void Enter();
  void Leave();
  int InFlight() const;
  int MaxInFlight() const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable added_;
  std::vector<RecordedRequest> requests_;
  int inFlight_ = 0;
  int maxInFlight_ = 0;
};

}  // namespace pelk::testing
