// The till's managers through their life: made, initialised and started in
// registry order; shut down and cleaned up in reverse, deleted in order, and
// the log manager stopped on its own at the very end.
#pragma once

#include "platform/win/types.h"

// Makes every row's manager (its constructor makes it the process's instance).
// FALSE, logged, when a class cannot be made.
BOOL CreateManagers();
// Initialize, then Startup, on every row in order; the first failure is
// logged with the row's name and ends the walk. FALSE on a failure.
BOOL InitializeManagers();
BOOL StartupManagers();
// Shutdown, then Cleanup, from the last row to the first, then deletes them
// in registry order: every row with flag 1 that has a manager, started or not.
void StopManagers();
// Shutdown, Cleanup and delete of the log manager, when it exists.
void StopLogManager();
