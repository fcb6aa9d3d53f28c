// State-by-event matrix: a table of handlers indexed by the manager's current
// state (rows) and the event id (columns). A state change swaps the whole row
// of reactions at once. The matrix also receives its manager's timer ticks.
#pragma once

#include <atomic>
#include <vector>

#include "platform/win/types.h"

class CEventData;
class CMatrix;

// A handler: a member function of the derived matrix class, stored as
// static_cast<MATRIX_FUNC>(&CMatrixDerived::OnSomething).
typedef DWORD (CMatrix::*MATRIX_FUNC)(CEventData* pEvent);

class CMatrix {
 public:
  CMatrix(int nStates, int nEventIds);
  virtual ~CMatrix();
  CMatrix(const CMatrix&) = delete;
  CMatrix& operator=(const CMatrix&) = delete;

  // The handler's result; MATRIX_RESULT_OUT_OF_RANGE for an event id out of
  // range, MATRIX_RESULT_NO_HANDLER for an empty cell.
  DWORD Execute(CEventData* pEvent);
  int GetStatus() const { return m_nStatus.load(std::memory_order_acquire); }
  // 0 and the state is current; -1 when out of range (state unchanged).
  virtual int ChangeStatus(int nStatus);
  // Runs on the timer thread; derived matrices post an event to their manager.
  virtual void OnTimer(DWORD idTimer, DWORD idTimerInfo, LONG lParam);

  DWORD StartInfoTimer(DWORD idTimerInfo, LONG lParam);  // the timer id, 0 on failure
  DWORD StopInfoTimer(DWORD idTimerInfo);                // RESULT_OK
  BOOL IsInfoTimerStart(DWORD idTimerInfo);
  DWORD StopTimer(DWORD idTimer);  // RESULT_OK, or RESULT_NOT_EXIST when no such timer runs

  int GetStateCount() const { return m_nStates; }
  int GetEventIdCount() const { return m_nEventIds; }

 protected:
  // 0; -1 when either index is out of range.
  int SetMatrixFunc(int nState, int nEventId, MATRIX_FUNC pfn);
  // Fills the block between the two corners (inclusive, either order); -1 when any is out of range.
  int FillMatrixFunc(int nState1, int nEventId1, int nState2, int nEventId2, MATRIX_FUNC pfn);

 private:
  static void TimerCallback(DWORD idTimer, DWORD idTimerInfo, void* pData, LONG lParam);

  int m_nStates;
  int m_nEventIds;
  std::vector<MATRIX_FUNC> m_cells;  // row-major
  std::atomic<int> m_nStatus{0};
};
