// A task of the notification-area icon control as the control keeps it and
// as qvsTrayGetTask copies it out to a host.
#pragma once

#include "platform/win/types.h"

struct tagQVSTRAYTASK {
  DWORD dwId;        // 1 the main task, new tasks from 2 up
  int nType;         // the host's kind of task (0: never ticks by itself)
  DWORD dwParam;     // the tick interval in milliseconds (0: no tick)
  DWORD dwStep;      // 0 when the task starts, one more each tick
  DWORD dwReserved;  // 0
  LONG lParam;       // the host's own value
};
