// Windows Sockets start-up for programs that call it through MFC. Sockets on
// Linux need no start-up, so it always succeeds.
#pragma once

#include "platform/win/types.h"

// TRUE: the program may use sockets.
BOOL AfxSocketInit();
