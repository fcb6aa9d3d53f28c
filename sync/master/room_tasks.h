// Rooms (tables and private rooms) of the business, downloaded page by page
// and merged with the till's live room state: a room the till has changed
// (rModify) keeps its status and order.
#pragma once

#include "data/records/room.h"
#include "data/records/station.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"

// What a room task keeps in its row: the station whose rooms are listed
// (0: every station's).
struct tagROOM_TASK_PARAMS {
  UINT sid = 0;
};
#define PELK_ROOM_TASK_PARAMS(PARAM) PARAM(sid, PARAM_KEPT)

// Base of the room list; keeps sid in its row. Its reader adds or updates a room,
// leaving the status and order of a room the till has changed.
class CRoomTask : public TSyncTaskKind<CRoomTask, CSyncTask> {
  DECLARE_SYNC_TASK(CRoomTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CRoomTask() = default;
  CRoomTask(UINT bid, UINT uid, UINT sid);

  DECLARE_TASK_PARAMS()

  // Stores one room object (a Json::Value); a null record means the task's own.
  DWORD ParserUdpateRoom(const void* object, CRoom* record);

 protected:
  tagROOM_TASK_PARAMS m_params;
  CStation m_station;
  CRoom m_room;
};

// Asks the cloud's rooms page by page (of one station when sid is set) and merges
// each; a failed page leaves the rooms stored before it and the room mark where
// it was.
class CListRoomTask : public TSyncListTask<CListRoomTask, CRoomTask> {
  DECLARE_SYNC_TASK(CListRoomTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncListRoom", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListRoomTask() = default;

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};
