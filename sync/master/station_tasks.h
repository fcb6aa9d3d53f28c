// Stations between the till and the cloud: registering a station made on
// the till, sending a changed one, and the paged station list. The station
// record a task holds is, after a successful run, the row as stored.
#pragma once

#include "data/records/station.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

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
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol*) override { return 20; }
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};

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
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol*) override { return 20; }
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};

class CListStationTask : public TSyncTaskKind<CListStationTask, CStationTask> {
  DECLARE_SYNC_TASK(CListStationTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SyncListStation", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CListStationTask() = default;
  CListStationTask(UINT bid, UINT uid, UINT sid = 0);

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
