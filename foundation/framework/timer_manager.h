// Timer manager: managers register timer descriptions ("timer infos": period
// and repeat flag) once, then start and stop running timers of them, each
// with a callback, a data pointer and a parameter.
#pragma once

#include <map>
#include <mutex>

#include "foundation/framework/manager.h"
#include "foundation/framework/timer_service.h"

// A registration row of a caller; RegisterTimers writes the new id into idTimerInfo.
struct PELK_TIMER_INFO {
  DWORD idTimerInfo;
  DWORD dwReserved;
  DWORD dwElapse;  // ms
  BOOL bRepeat;
};

class CPelkTimerInfo {
 public:
  CPelkTimerInfo(DWORD dwOwner = 0, DWORD dwElapse = 0, BOOL bRepeat = FALSE)
      : m_dwOwner(dwOwner), m_dwElapse(dwElapse), m_bRepeat(bRepeat) {}

  DWORD m_dwOwner;   // event kind of the registering manager
  DWORD m_dwElapse;  // ms
  BOOL m_bRepeat;
  int m_nRunCount = 0;  // timers of this info started and not yet stopped or fired (one-shot)
};

class CRunTimer {
 public:
  DWORD m_idTimerInfo = 0;
  DWORD m_idTimer = 0;
  PELK_TIMER_CALLBACK m_pfnCallback = nullptr;
  void* m_pData = nullptr;
  LONG m_lParam = 0;
  BOOL m_bRepeat = FALSE;
};

// The process's timer service from construction to destruction.
class CTimerManager : public CManager, public ITimerService {
  DECLARE_DYNCREATE(CTimerManager)

 public:
  CTimerManager();
  ~CTimerManager() override;

  static CTimerManager* GetInstance();

  DWORD Startup() override;  // starts the engine; RESULT_OK
  void Shutdown() override;  // stops the engine

  DWORD RegisterTimer(const CPelkTimerInfo& info);                           // the new timer-info id (from 1)
  DWORD RegisterTimers(DWORD dwOwner, PELK_TIMER_INFO* pInfos, int nCount);  // RESULT_OK
  // RESULT_OK, or RESULT_NOT_EXIST when not registered.
  DWORD GetTimerInfo(DWORD idTimerInfo, CPelkTimerInfo* pInfo);
  BOOL IsTimerStart(DWORD idTimerInfo) override;
  DWORD StartTimer(DWORD idTimerInfo, PELK_TIMER_CALLBACK pfnCallback, void* pData, LONG lParam) override;
  DWORD StopTimer(DWORD idTimer) override;
  DWORD StopAllInfoTimers(DWORD idTimerInfo) override;
  DWORD StopAllTimers();

 private:
  static void DispatchTimer(LONG nId, void* pData, DWORD_PTR, DWORD_PTR);

  std::mutex m_mutex;  // guards both maps; never held while taking the engine's lock
  std::map<DWORD, CPelkTimerInfo> m_infos;
  std::map<DWORD, CRunTimer> m_running;
};
