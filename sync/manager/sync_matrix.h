// The sync manager's event table: one state, five events, each handled on the
// sync manager's event thread; and the timer ticks, which only post events.
#pragma once

#include "foundation/framework/event_data.h"
#include "foundation/framework/matrix.h"

class CSyncManager;

// Events of the sync manager's kind.
enum E_MTX_SYNC_EVENT {
  MTX_ONLINE_UPDATE_ACCESS_TOKEN = 0,  // parameter 0: user id
  MTX_ONLINE_CHECK_ACCESS_TOKEN = 1,
  MTX_ONLINE_CHECK_SYNC = 2,
  MTX_ONLINE_SYNC_RETRY = 3,
  MTX_ALL_FILE_TASK_NOTIFY = 4,  // transfer event, task GUID, data1, data2
  MTX_SYNC_EVENT_COUNT = 5,
};

// Every event the sync library posts to itself: of the sync manager's kind.
class CEventDataSync : public CEventData {
 public:
  CEventDataSync();
  // A copy the caller owns (the event thread, once it accepts it), null when out of memory.
  std::unique_ptr<CEventData> Clone() const override;
};

class CMatrixSync : public CMatrix {
 public:
  explicit CMatrixSync(CSyncManager* pManager);
  // Posts the event of the timer row that holds idTimerInfo; nothing for another number.
  void OnTimer(DWORD idTimer, DWORD idTimerInfo, LONG lParam) override;

 private:
  DWORD OnUpdateAccessToken(CEventData* pEvent);
  DWORD OnCheckAccessToken(CEventData* pEvent);
  DWORD OnCheckSync(CEventData* pEvent);
  DWORD OnSyncRetry(CEventData* pEvent);
  DWORD OnFileTaskNotify(CEventData* pEvent);

  CSyncManager* m_pManager;
};

// Posts an event without parameters of the sync manager's kind: the event manager's code.
DWORD PelkPostSyncEvent(int eventId);
