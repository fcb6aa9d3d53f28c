// Wakes a request that waits for network data, so that a stop takes effect at
// once instead of at libcurl's next periodic check.
#pragma once

#include <atomic>
#include <mutex>

typedef void CURLM;

class CCurlWake {
 public:
  // Asks the running request, if any, to look at its stop flag now.
  void Wake();
  // The request's multi handle while it runs (null when it ends).
  void Attach(CURLM* multi);

 private:
  std::mutex m_mutex;
  CURLM* m_pMulti = nullptr;
};
