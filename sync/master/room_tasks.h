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

class CListRoomTask : public TSyncTaskKind<CListRoomTask, CRoomTask> {
  DECLARE_SYNC_TASK(CListRoomTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncListRoom", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CListRoomTask() = default;

  void Init() override;

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  CPageList m_list;
};
