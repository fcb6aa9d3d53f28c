// The sync library's task classes as the transfer manager re-creates them from
// their stored rows: type key, display name, run-time class.
#pragma once

#include "transfer/transfer_types.h"

// Every type key of the sync library, in registry order; a row without a
// class has none in this build and is not registered.
extern const tagTRANSFER_TASK_INFO g_syncTaskInfos[];
extern const UINT g_nSyncTaskInfoCount;

// Registers the rows that have a class with the transfer manager: 0, or 1
// when there is no transfer manager.
DWORD PelkRegisterSyncTasks();
