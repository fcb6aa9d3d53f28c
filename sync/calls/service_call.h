// The three ways a service manager hands one cloud call to the transfer
// manager, chosen by the caller: wait for the result and error text (wait
// nonzero), be told of begin and end on a notify target (notify given), or
// only queue the task to run later from its stored row.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CSyncTask;
class CTransferNotify;

// Runs the task in the caller's mode; the task object stays the caller's.
// Wait mode: the task's result and ftError in error (22 when the wait times
// out); the finished copy is deleted. Notify mode: the start's result. Queue
// mode: NewTask's result, or 6 for a task that needs a secret its row cannot keep.
// operation names the call in the log lines ("password auth").
DWORD PelkRunSyncCall(CSyncTask& task, int wait, CString& error, const CTransferNotify* notify,
                      LPCWSTR operation);

// The current business id of the runtime context, 0 when none (or no context):
// every call but the business log-in needs one.
UINT PelkCurrentBusinessId();

// How long the wait mode waits (300000 ms unless changed; tests shorten it).
void PelkSetSyncCallWaitTimeout(DWORD ms);
DWORD PelkSyncCallWaitTimeout();
