/*
 * Turns timer ticks and posted events into calls on the sync manager. A tick does no work itself:
 * it is matched to a row of the manager's timer table and posted as an event, whose handler then
 * calls the manager's method for it. The handlers only unpack parameters and pass the result back.
 * Posting needs a living CSyncManager, since an event takes its kind from that instance.
 */
#include "sync/manager/sync_matrix.h"

#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/manager/sync_manager.h"

CEventDataSync::CEventDataSync() {
  if (CSyncManager* manager = CSyncManager::GetInstance()) SetKind(manager->GetEventKind());
}

std::unique_ptr<CEventData> CEventDataSync::Clone() const { return PelkCloneEvent(*this); }

CMatrixSync::CMatrixSync(CSyncManager* pManager) : CMatrix(1, MTX_SYNC_EVENT_COUNT), m_pManager(pManager) {
  // State 0 is the table's only state, so what an event does never depends on the state; the run's
  // own state is checked in the manager.
  SetMatrixFunc(0, MTX_ONLINE_UPDATE_ACCESS_TOKEN,
                static_cast<MATRIX_FUNC>(&CMatrixSync::OnUpdateAccessToken));
  SetMatrixFunc(0, MTX_ONLINE_CHECK_ACCESS_TOKEN, static_cast<MATRIX_FUNC>(&CMatrixSync::OnCheckAccessToken));
  SetMatrixFunc(0, MTX_ONLINE_CHECK_SYNC, static_cast<MATRIX_FUNC>(&CMatrixSync::OnCheckSync));
  SetMatrixFunc(0, MTX_ONLINE_SYNC_RETRY, static_cast<MATRIX_FUNC>(&CMatrixSync::OnSyncRetry));
  SetMatrixFunc(0, MTX_ALL_FILE_TASK_NOTIFY, static_cast<MATRIX_FUNC>(&CMatrixSync::OnFileTaskNotify));
}

void CMatrixSync::OnTimer(DWORD, DWORD idTimerInfo, LONG) {
  // Indexed by E_SYNC_TIMER, so the order must follow that enum: row 1, SYNC_TIMER_CHECK_SYNC,
  // posts event 2.
  static const int kEvents[SYNC_TIMER_COUNT] = {MTX_ONLINE_CHECK_ACCESS_TOKEN, MTX_ONLINE_CHECK_SYNC,
                                                MTX_ONLINE_SYNC_RETRY};
  for (int row = 0; row < SYNC_TIMER_COUNT; ++row) {
    // Rows not yet registered hold 0, so without the second test a tick numbered 0 would match one
    // of them.
    if (m_pManager->m_timers[row].idTimerInfo == idTimerInfo && idTimerInfo != 0) {
      PelkPostSyncEvent(kEvents[row]);
      return;
    }
  }
}

DWORD CMatrixSync::OnUpdateAccessToken(CEventData* pEvent) {
  return m_pManager->MatrixUpdateAccessToken(static_cast<UINT>(pEvent->GetParamLONG(0)));
}

DWORD CMatrixSync::OnCheckAccessToken(CEventData*) { return m_pManager->MatrixCheckAccessTokenExpire(); }

DWORD CMatrixSync::OnCheckSync(CEventData*) { return m_pManager->MatrixCheckSync(); }

DWORD CMatrixSync::OnSyncRetry(CEventData*) { return m_pManager->MatrixSyncRetry(); }

DWORD CMatrixSync::OnFileTaskNotify(CEventData* pEvent) {
  // This local keeps the text alive while the manager works with the pointer to it.
  const CString guid = pEvent->GetParamBSTRAsCString(1);
  return m_pManager->MatrixFileTaskNotify(pEvent->GetParamLONG(0), guid, pEvent->GetParamLONG(2),
                                          pEvent->GetParamLONG(3));
}

DWORD PelkPostSyncEvent(int eventId) {
  CEventManager* events = CEventManager::GetInstance();
  // Without an instance the event would be built without the sync manager's kind.
  if (!events || !CSyncManager::GetInstance()) return RESULT_INTERNAL_ERROR;
  CEventDataSync event;
  event.SetEventId(eventId);
  DWORD ret = events->PostEvent(&event);
  if (ret != RESULT_OK)
    SYNC_STATIC_LOG('e', L"CSyncManager", "PelkPostSyncEvent", L"post sync event failed:event=%d,ret=%d",
                    eventId, ret);
  return ret;
}
