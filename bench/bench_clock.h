// Wall-clock timing of the benches.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace bench_clock {

// Seconds from `since` to now.
inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Prints a measured road beside its raw baseline, each in total and per
// step (labels aligned), then their ratio against the aim.
inline void PrintAgainstRaw(const char* what, double seconds, const char* rawWhat, double raw, int steps,
                            const char* step, double aim) {
  const int width = static_cast<int>(std::max(std::strlen(what), std::strlen(rawWhat)));
  std::printf("%-*s: %.3f ms (%.3f ms a %s)\n", width, what, seconds * 1e3, seconds * 1e3 / steps, step);
  std::printf("%-*s: %.3f ms (%.3f ms a %s)\n", width, rawWhat, raw * 1e3, raw * 1e3 / steps, step);
  std::printf("ratio: %.2fx (aim: within %gx)\n", seconds / raw, aim);
}

}  // namespace bench_clock
