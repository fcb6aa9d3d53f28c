// Multimedia timers: one timer thread serves every timer of the process.
//
// Callbacks run on that thread, one at a time; a slow callback delays the
// others. Periodic timers keep their phase (each due time is the previous one
// plus the period); ticks missed by more than a whole period are skipped, not
// fired in a burst.
#pragma once

#include "platform/win/types.h"

typedef UINT MMRESULT;

#define MMSYSERR_NOERROR 0u
#define MMSYSERR_ERROR 1u
#define MMSYSERR_INVALPARAM 11u
#define TIMERR_NOERROR 0u
#define TIMERR_BASE 96u
#define TIMERR_NOCANDO (TIMERR_BASE + 1u)
#define TIMERR_STRUCT (TIMERR_BASE + 33u)

#define TIME_ONESHOT 0x0000u
#define TIME_PERIODIC 0x0001u
#define TIME_CALLBACK_FUNCTION 0x0000u
#define TIME_CALLBACK_EVENT_SET 0x0010u
#define TIME_CALLBACK_EVENT_PULSE 0x0020u
#define TIME_KILL_SYNCHRONOUS 0x0100u

typedef struct timecaps_tag {
  UINT wPeriodMin;
  UINT wPeriodMax;
} TIMECAPS, *PTIMECAPS, *LPTIMECAPS;

typedef void(CALLBACK TIMECALLBACK)(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);
typedef TIMECALLBACK* LPTIMECALLBACK;

// Periods from 1 ms to 1,000,000 ms.
MMRESULT timeGetDevCaps(LPTIMECAPS ptc, UINT cbtc);
// Counted per period; timeEndPeriod of a period not begun gives TIMERR_NOCANDO.
MMRESULT timeBeginPeriod(UINT uPeriod);
MMRESULT timeEndPeriod(UINT uPeriod);
// Milliseconds since an arbitrary start, wrapping at 32 bits.
DWORD timeGetTime();

// Starts a timer that calls lpTimeProc (uMsg, dw1, dw2 are 0) after uDelay ms,
// once (TIME_ONESHOT) or every uDelay ms (TIME_PERIODIC); with
// TIME_CALLBACK_EVENT_SET lpTimeProc is an event handle to set instead.
// Returns the timer id, or 0 when the timer cannot be made.
MMRESULT timeSetEvent(UINT uDelay, UINT uResolution, LPTIMECALLBACK lpTimeProc, DWORD_PTR dwUser,
                      UINT fuEvent);
// After it returns, the timer's callback is not running and will not run
// again (unless called from that very callback, which then finishes its run).
// MMSYSERR_INVALPARAM for an id that is not running.
MMRESULT timeKillEvent(UINT uTimerID);
