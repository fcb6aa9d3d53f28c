/*
 * Turns the number of a busy call into its sleep, working out the time already slept from the step
 * table, so that no state is kept between calls.
 */
#include "database/sqlite/sqlite_busy_wait.h"

namespace {

constexpr DWORD kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50};
constexpr int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));
constexpr DWORD kLastStep = kSteps[kStepCount - 1];

// The time slept by the calls before call `count`.
unsigned long long WaitedBefore(int count) {
  unsigned long long waited = 0;
  for (int i = 0; i < count && i < kStepCount; ++i) waited += kSteps[i];
  if (count > kStepCount) waited += static_cast<unsigned long long>(count - kStepCount) * kLastStep;
  return waited;
}

}  // namespace

DWORD SqliteBusyStepMs(int count) {
  if (count < 0) count = 0;
  const unsigned long long waited = WaitedBefore(count);
  if (waited >= kSqliteBusyBoundMs) return 0;
  const DWORD step = count < kStepCount ? kSteps[count] : kLastStep;
  // The last sleep is cut to fit: call 606 has 29978 ms behind it and gets 22, call 607 gets 0.
  const unsigned long long left = kSqliteBusyBoundMs - waited;
  return step < left ? step : static_cast<DWORD>(left);
}
