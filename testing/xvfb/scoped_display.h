// Points DISPLAY at a test X server for the code under test (SDL reads it).
#pragma once

#include <optional>
#include <string>

namespace pelk::testing {

// Sets DISPLAY for its lifetime and then puts back the old value, or unsets it
// when there was none. Not thread-safe: the environment is process-wide.
class ScopedDisplay {
 public:
  explicit ScopedDisplay(const std::string& display_name);
  ~ScopedDisplay();
  ScopedDisplay(const ScopedDisplay&) = delete;
  ScopedDisplay& operator=(const ScopedDisplay&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace pelk::testing
