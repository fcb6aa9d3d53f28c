// Stock of the station's products and the stock allocations (deliveries of a
// product to a station): the stock list and the allocation list downloaded
// from the cloud, allocations confirmed singly or in batches (the received
// count raised locally in one transaction), and the main-stock till's upload
// of its own stock.
#pragma once

#include "data/records/product_stock_allocation.h"
#include "data/records/station.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

// Base of the stock tasks: the station and the allocation and stock readers.
class CStockTask : public CSyncTask {
  DECLARE_SYNC_TASK(CStockTask)

 public:
  CStockTask();
  CStockTask(UINT bid, UINT uid, UINT sid);
  // The transfer part and the station id.
  CStockTask(const CStockTask& src);
  explicit CStockTask(const CTransfer& src);

  void Init() override;

  // Stores one allocation object (a Json::Value) by its cloud id into target
  // (null: m_allocation): 0, or the failing look-up's or write's code. An
  // allocation whose product is not held locally is not stored.
  DWORD ParserUpdateAllocation(const void* json, CProductStockAllocation* target);
  // Overwrites pStock and pSalableStock of the product of one stock object.
  DWORD ParserUpdateStock(const void* json);

  UINT GetStationId() const { return m_sid; }

 protected:
  // Reads the station's row (columns given) into station; on failure logs it
  // and sets "查询门店失败".
  DWORD LoadStation(CStation& station, ULONGLONG columns, LPCSTR function);
  void SetStockKind(LPCWSTR kind, int send);

  UINT m_sid = 0;
  CProductStockAllocation m_allocation;
};

// Overwrites the stock of the station's products with the cloud's figures.
class CListStockTask : public CStockTask {
  DECLARE_SYNC_TASK(CListStockTask)

 public:
  CListStockTask();
  CListStockTask(UINT bid, UINT uid, UINT sid);
  CListStockTask(const CListStockTask& src);
  explicit CListStockTask(const CTransfer& src);

  void Init() override;

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;

 private:
  CPageList m_list;
};

// Downloads the station's allocations.
class CListStockAllocationTask : public CStockTask {
  DECLARE_SYNC_TASK(CListStockAllocationTask)

 public:
  CListStockAllocationTask();
  CListStockAllocationTask(UINT bid, UINT uid, UINT sid);
  CListStockAllocationTask(const CListStockAllocationTask& src);
  explicit CListStockAllocationTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;

 private:
  CPageList m_list;
};

// Confirms the receipt of one allocation (its local id).
class CConfirmReceiveStockTask : public CStockTask {
  DECLARE_SYNC_TASK(CConfirmReceiveStockTask)

 public:
  CConfirmReceiveStockTask();
  CConfirmReceiveStockTask(UINT bid, UINT uid, UINT sid, UINT psaid);
  CConfirmReceiveStockTask(const CConfirmReceiveStockTask& src);
  explicit CConfirmReceiveStockTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

  const CProductStockAllocation& GetReceiveAllocation() const { return m_receiveAllocation; }

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol* p) override;
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol*) override { return 20; }

 private:
  DWORD ParserResponse(CTransferProtocol* p);

  CProductStockAllocation m_receiveAllocation;
};

// Confirms up to 20 unreceived allocations of the station in one request;
// mode 1 only returns and dispatches (types 1 and 2).
class CBatchConfirmReceiveStockTask : public CStockTask {
  DECLARE_SYNC_TASK(CBatchConfirmReceiveStockTask)

 public:
  static constexpr int kBatchSize = 20;

  CBatchConfirmReceiveStockTask();
  CBatchConfirmReceiveStockTask(UINT bid, UINT uid, UINT sid, int mode);
  CBatchConfirmReceiveStockTask(const CBatchConfirmReceiveStockTask& src);
  explicit CBatchConfirmReceiveStockTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol* p) override;
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol*) override { return 20; }

 private:
  DWORD ParserResponse(CTransferProtocol* p);
  // One element of the reply's "psas", in its own transaction.
  void ConfirmElement(const void* element);

  int m_nMode = 0;
};

// Uploads pStock of every product of the business, 20 products a request;
// only the main-stock till runs it.
class CUploadStationStockTask : public TSyncTaskKind<CUploadStationStockTask, CSyncTask> {
  DECLARE_SYNC_TASK(CUploadStationStockTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"UploadStationStock", .isSend = 1};

  static constexpr int kPageSize = 20;

  CUploadStationStockTask();
  CUploadStationStockTask(UINT bid, UINT uid, UINT sid);
  CUploadStationStockTask(const CUploadStationStockTask& src);
  explicit CUploadStationStockTask(const CTransfer& src);

  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol* p) override;
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol*) override { return 20; }

 private:
  // Posts one page's body; a reply lost on the way is asked once more.
  DWORD PostPage(CTransferProtocol* p, const Json::Value& body, int offset);
  DWORD ParserUdpateStockResponse(CTransferProtocol* p);

  UINT m_sid = 0;
};
