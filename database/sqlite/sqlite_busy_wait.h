// How long a connection waits, call by call, for a lock another connection
// of the same file holds: short steps first, since such locks are mostly
// held for a few milliseconds, growing to 50 ms, for 30 seconds in all.
#pragma once

#include "platform/win/types.h"

constexpr DWORD kSqliteBusyBoundMs = 30000;

// The sleep before the next try of busy call `count` (0 for the first call);
// 0 once the bound has been waited out, when the statement gives up.
DWORD SqliteBusyStepMs(int count);
