// Rooms (tables and private rooms) of the business, downloaded page by page
// and merged with the till's live room state: a room the till has changed
// (rModify) keeps its status and order.
#pragma once

#include "data/records/room.h"
#include "data/records/station.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

class CRoomTask : public CSyncTask {
  DECLARE_SYNC_TASK(CRoomTask)

 public:
  CRoomTask();
  // sid 0: the rooms of every station.
  CRoomTask(UINT bid, UINT uid, UINT sid);
  CRoomTask(const CRoomTask& src);
  explicit CRoomTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

  // Stores one room object (a Json::Value); a null record means the task's own.
  DWORD ParserUdpateRoom(const void* object, CRoom* record);

 protected:
  CStation m_station;
  CRoom m_room;
};

class CListRoomTask : public TSyncTaskKind<CListRoomTask, CRoomTask> {
  DECLARE_SYNC_TASK(CListRoomTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncListRoom", .isSend = 0};

  CListRoomTask();
  CListRoomTask(UINT bid, UINT uid, UINT sid);
  CListRoomTask(const CListRoomTask& src);
  explicit CListRoomTask(const CTransfer& src);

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
