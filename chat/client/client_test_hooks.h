// Hooks for the library's own tests.
#pragma once

#include <stdint.h>

// Divides the intervals of the timers of clients opened from now on (1: the
// real intervals), so tests need not wait 30 s for a keep-alive.
void ECTestSetTimerDivisor(uint32_t divisor);
