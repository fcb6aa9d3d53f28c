// Stations between the till and the cloud: registering a station made on
// the till, sending a changed one, and the paged station list. The station
// record a task holds is, after a successful run, the row as stored.
#pragma once

#include "data/records/station.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

// Base of the station calls; keeps nothing in its row. After a successful run the
// task's station is the row as stored.
class CStationTask : public TSyncTaskKind<CStationTask, CSyncTask> {
  DECLARE_SYNC_TASK(CStationTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"StationTask", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CStationTask() = default;
  CStationTask(UINT bid, UINT uid, UINT sid);

  CStation& GetStation() { return m_station; }
  // The station JSON of the loaded record into body (a Json::Value): 0, or 6
  // without a GUID or a display name.
  DWORD MakeStationContent(void* body);
  // Stores one station object (a Json::Value); a null record means the task's own.
  DWORD ParserUdpateStation(const void* item, CStation* record);

 protected:
  DWORD UpdateStation(CTransferProtocol* p);
  DWORD ParserUpdateStationResponse(CTransferProtocol* p);
  // Loads the station row and sends it to "station/add" or "station/set".
  DWORD LoadAndSend(CTransferProtocol* p, bool add);
  // The sending both upload tasks share.
  DWORD SendStation(CTransferProtocol* p, bool add);
  DWORD ParserSendResponse(CTransferProtocol* p);

  CStation m_station;
};

// Sends the station row to "station/add" and stores the cloud id and GUID of the
// reply; a failure leaves the station unsent.
class CAddStationTask : public TSyncTaskKind<CAddStationTask, CStationTask> {
  DECLARE_SYNC_TASK(CAddStationTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"AddStation", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CAddStationTask() = default;

 protected:
  DWORD AddStation(CTransferProtocol* p);
  DWORD ParserAddStationResponse(CTransferProtocol* p);

  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};

// Sends the station row to "station/set" and stores what the reply gives back; a
// failure leaves the row as it was.
class CSetStationTask : public TSyncTaskKind<CSetStationTask, CStationTask> {
  DECLARE_SYNC_TASK(CSetStationTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SetStation", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CSetStationTask() = default;

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};

// Asks the cloud's stations page by page and adds or updates each; keeps nothing
// in its row. A failed page leaves the stations stored before it and the station
// mark where it was.
class CListStationTask : public TSyncListTask<CListStationTask, CStationTask> {
  DECLARE_SYNC_TASK(CListStationTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SyncListStation", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListStationTask() = default;
  CListStationTask(UINT bid, UINT uid, UINT sid = 0);

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};
