// Window and thread timers. WM_TIMER is produced when the thread's queue is
// otherwise empty, at most one pending per timer; the period is at least
// USER_TIMER_MINIMUM. Timers read the layer clock (virtual on the headless
// screen unless the program asks for the real one).
#pragma once

#include "platform/ui/window_messages.h"

#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// With a window: nIDEvent names the timer (setting it again replaces it) and
// is returned. Without one: a new id is returned (or nIDEvent when it names
// an existing thread timer). 0 on failure.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// Removes the timer and its pending WM_TIMER.
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
