/*
 * Polls a condition against a steady-clock deadline, testing it once more at the deadline so that
 * success during the last sleep still counts.
 */
#include "testing/wait.h"

#include <chrono>
#include <thread>

namespace pelk::testing {

bool WaitUntil(const std::function<bool()>& pred, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= deadline) return pred();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace pelk::testing
