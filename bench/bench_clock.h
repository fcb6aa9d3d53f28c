// Wall-clock timing of the benches.
#pragma once

#include <chrono>

namespace bench_clock {

// Seconds from `since` to now.
inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace bench_clock
