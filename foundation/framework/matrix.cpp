/*
 * Finds and runs the handler for an event in a flat table with one row per state. Derived classes
 * fill the cells through the two setters, and Execute picks a cell from the current state and the
 * event id. Timer calls go on to the timer service, whose ticks come back through a static
 * callback into the virtual OnTimer. Without a service, starting yields 0 and no timer is reported
 * as running.
 */
#include "foundation/framework/matrix.h"

#include <algorithm>

#include "foundation/framework/event_data.h"
#include "foundation/framework/result_codes.h"
#include "foundation/framework/timer_service.h"

CMatrix::CMatrix(int nStates, int nEventIds)
    : m_nStates(std::max(nStates, 0)),
      m_nEventIds(std::max(nEventIds, 0)),
      m_cells(static_cast<size_t>(m_nStates) * static_cast<size_t>(m_nEventIds), nullptr) {}

CMatrix::~CMatrix() = default;

int CMatrix::SetMatrixFunc(int nState, int nEventId, MATRIX_FUNC pfn) {
  if (nState < 0 || nState >= m_nStates || nEventId < 0 || nEventId >= m_nEventIds) return -1;
  // Row-major index: with 3 states and 5 event ids, state 2 and event 1 give cell 2 * 5 + 1 = 11.
  m_cells[static_cast<size_t>(nState) * m_nEventIds + nEventId] = pfn;
  return 0;
}

int CMatrix::FillMatrixFunc(int nState1, int nEventId1, int nState2, int nEventId2, MATRIX_FUNC pfn) {
  // All four corners are checked before the first write, so a refused call leaves the table
  // unchanged.
  for (int s : {nState1, nState2}) {
    if (s < 0 || s >= m_nStates) return -1;
  }
  for (int e : {nEventId1, nEventId2}) {
    if (e < 0 || e >= m_nEventIds) return -1;
  }
  // Corners (2, 1) and (0, 3) fill states 0 to 2 and events 1 to 3, nine cells.
  for (int s = std::min(nState1, nState2); s <= std::max(nState1, nState2); ++s) {
    for (int e = std::min(nEventId1, nEventId2); e <= std::max(nEventId1, nEventId2); ++e) {
      m_cells[static_cast<size_t>(s) * m_nEventIds + e] = pfn;
    }
  }
  return 0;
}

DWORD CMatrix::Execute(CEventData* pEvent) {
  if (!pEvent) return RESULT_INVALID_PARAM;
  DWORD id = pEvent->GetEventId();
  // A matrix built without states has no row to look in.
  if (id >= static_cast<DWORD>(m_nEventIds) || m_nStates == 0) return MATRIX_RESULT_OUT_OF_RANGE;
  // The state starts at 0 and ChangeStatus refuses values outside the table, so it needs no range
  // check here.
  int state = GetStatus();
  MATRIX_FUNC pfn = m_cells[static_cast<size_t>(state) * m_nEventIds + id];
  if (!pfn) return MATRIX_RESULT_NO_HANDLER;
  return (this->*pfn)(pEvent);
}

int CMatrix::ChangeStatus(int nStatus) {
  if (nStatus < 0 || nStatus >= m_nStates) return -1;
  m_nStatus.store(nStatus, std::memory_order_release);
  return 0;
}

void CMatrix::OnTimer(DWORD, DWORD, LONG) {}

void CMatrix::TimerCallback(DWORD idTimer, DWORD idTimerInfo, void* pData, LONG lParam) {
  static_cast<CMatrix*>(pData)->OnTimer(idTimer, idTimerInfo, lParam);
}

DWORD CMatrix::StartInfoTimer(DWORD idTimerInfo, LONG lParam) {
  ITimerService* pTimers = ITimerService::GetService();
  // The service gets this matrix as a plain pointer, so the matrix must outlive its timers.
  return pTimers ? pTimers->StartTimer(idTimerInfo, &CMatrix::TimerCallback, this, lParam) : 0;
}

DWORD CMatrix::StopInfoTimer(DWORD idTimerInfo) {
  if (ITimerService* pTimers = ITimerService::GetService()) pTimers->StopAllInfoTimers(idTimerInfo);
  return 0;
}

BOOL CMatrix::IsInfoTimerStart(DWORD idTimerInfo) {
  ITimerService* pTimers = ITimerService::GetService();
  return pTimers ? pTimers->IsTimerStart(idTimerInfo) : FALSE;
}

DWORD CMatrix::StopTimer(DWORD idTimer) {
  ITimerService* pTimers = ITimerService::GetService();
  return pTimers ? pTimers->StopTimer(idTimer) : RESULT_NOT_EXIST;
}
