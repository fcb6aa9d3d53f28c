// Waiting for a condition in threaded tests.
#pragma once

#include <functional>

namespace pelk::testing {

// Polls pred every millisecond or so until it holds or ms milliseconds have
// passed; returns its last result.
bool WaitUntil(const std::function<bool()>& pred, int ms);

}  // namespace pelk::testing
