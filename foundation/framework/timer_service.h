// What the matrices need of the timer manager, below the managers: start and
// stop running timers of a registered timer info. The timer manager installs
// itself as the process's timer service when it is made.
#pragma once

#include "platform/win/types.h"

// Called on the timer thread: must return quickly and must not start or stop timers.
typedef void (*PELK_TIMER_CALLBACK)(DWORD idTimer, DWORD idTimerInfo, void* pData, LONG lParam);

class ITimerService {
 public:
  // The installed service, or null.
  static ITimerService* GetService();

  // The new timer id (from 1); 0 when the timer info is not registered.
  virtual DWORD StartTimer(DWORD idTimerInfo, PELK_TIMER_CALLBACK pfnCallback, void* pData, LONG lParam) = 0;
  // RESULT_OK, or RESULT_NOT_EXIST when no such timer runs.
  virtual DWORD StopTimer(DWORD idTimer) = 0;
  // Stops every running timer of the info; RESULT_OK.
  virtual DWORD StopAllInfoTimers(DWORD idTimerInfo) = 0;
  // Whether a timer of the info runs.
  virtual BOOL IsTimerStart(DWORD idTimerInfo) = 0;

 protected:
  ~ITimerService() = default;
  // The service is borrowed: it must stay alive until it is removed again.
  static void Install(ITimerService* pService);
  // Removes the service when it is still the installed one.
  static void Remove(ITimerService* pService);
};
