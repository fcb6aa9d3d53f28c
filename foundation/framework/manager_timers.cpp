// The information timers of a manager: started and stopped through its matrix,
// whose OnTimer receives the ticks.
#include "foundation/framework/manager.h"

#include "foundation/framework/matrix.h"
#include "foundation/log/log_sink.h"

// Without a matrix there is nothing to receive the ticks, so the call logs an error and returns 0,
// which is no timer's id.
DWORD CManager::StartInfoTimer(DWORD idTimerInfo, LONG lParam) {
  CMatrix* pMatrix = GetMatrix();
  if (!pMatrix) {
    __LogOutputA('e', L"CManager", this, "CManager::StartInfoTimer", __LINE__, L"matrix is not initialized");
    return 0;
  }
  return pMatrix->StartInfoTimer(idTimerInfo, lParam);
}

// Takes the timer info id, not the id StartInfoTimer returned, and ends all timers started for
// that info.
void CManager::StopInfoTimer(DWORD idTimerInfo) {
  CMatrix* pMatrix = GetMatrix();
  if (!pMatrix) {
    __LogOutputA('e', L"CManager", this, "CManager::StopInfoTimer", __LINE__, L"matrix is not initialized");
    return;
  }
  pMatrix->StopInfoTimer(idTimerInfo);
}

BOOL CManager::IsInfoTimerStart(DWORD idTimerInfo) {
  CMatrix* pMatrix = GetMatrix();
  if (!pMatrix) {
    __LogOutputA('e', L"CManager", this, "CManager::IsInfoTimerStart", __LINE__,
                 L"matrix is not initialized");
    return FALSE;
  }
  return pMatrix->IsInfoTimerStart(idTimerInfo);
}

// Takes the id of one timer, as returned by StartInfoTimer; the matrix's result, which tells
// whether such a timer ran, is dropped.
void CManager::StopTimer(DWORD idTimer) {
  CMatrix* pMatrix = GetMatrix();
  if (!pMatrix) {
    __LogOutputA('e', L"CManager", this, "CManager::StopTimer", __LINE__, L"matrix is not initialized");
    return;
  }
  pMatrix->StopTimer(idTimer);
}
