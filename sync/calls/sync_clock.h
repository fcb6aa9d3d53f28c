// The sync library's clock: the time the schedule and the token ages are read
// by, one clock that tests can set.
#pragma once

#include "platform/win/types.h"

// The current time in seconds, or the time a test set.
__int64 PelkSyncNow();
// A fixed time for the sync clock; 0 goes back to the real time.
void PelkSetSyncNow(__int64 now);
