/*
 * Swaps DISPLAY and restores it; an old value that was set but empty comes back empty, not unset.
 */
#include "testing/xvfb/scoped_display.h"

#include <cstdlib>

namespace pelk::testing {

ScopedDisplay::ScopedDisplay(const std::string& display_name) {
  if (const char* old = std::getenv("DISPLAY")) previous_ = old;
  setenv("DISPLAY", display_name.c_str(), 1);
}

ScopedDisplay::~ScopedDisplay() {
  if (previous_)
    setenv("DISPLAY", previous_->c_str(), 1);
  else
    unsetenv("DISPLAY");
}

}  // namespace pelk::testing
