// Before a window shows a popup menu, other windows of the thread give up
// what they hold: a drag that has the mouse captured, a list dropped down
// from the focus window.
#pragma once

#include "platform/win/types.h"

// Sends WM_CANCELMODE to the thread's capture window and to its focus window
// when they are not hWndRcvr, and ends a capture the capture window keeps.
void AfxCancelModes(HWND hWndRcvr);
