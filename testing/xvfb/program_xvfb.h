// One private X server for a whole test program: started before the first
// test, with DISPLAY pointing at it and SDL asked for its x11 driver, and
// stopped after the last.
#pragma once

#include "testing/xvfb/xvfb_server.h"

namespace pelk::testing {

// The program's server (1024x768); null when Xvfb is not installed.
XvfbServer* ProgramXvfb();

}  // namespace pelk::testing
