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
#include "sync/calls/task_params.h"

// What a stock task keeps in its row: the station, the allocation to confirm
// and the batch mode, each task storing those its list names.
struct tagSTOCK_TASK_PARAMS {
  UINT sid = 0;
  UINT psaid = 0;
  int mode = 0;
};
#define PELK_STOCK_LIST_PARAMS(PARAM) PARAM(sid, PARAM_KEPT)
#define PELK_STOCK_CONFIRM_PARAMS(PARAM) PARAM(sid, PARAM_KEPT) PARAM(psaid, PARAM_KEPT)
// Rows without a mode confirm every unreceived allocation.
#define PELK_STOCK_BATCH_PARAMS(PARAM) PARAM(sid, PARAM_KEPT) PARAM(mode, PARAM_OPTIONAL)

// Base of the stock tasks: the station and the allocation and stock readers.
// Keeps sid (and, by its list, the allocation id or the batch mode) in its row.
class CStockTask : public TSyncTaskKind<CStockTask, CSyncTask> {
  DECLARE_SYNC_TASK(CStockTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"Stock", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CStockTask() = default;
  CStockTask(UINT bid, UINT uid, UINT sid);

  // Stores one allocation object (a Json::Value) by its cloud id into target
  // (null: m_allocation): 0, or the failing look-up's or write's code. An
  // allocation whose product is not held locally is not stored.
  DWORD ParserUpdateAllocation(const void* json, CProductStockAllocation* target);
  // Overwrites pStock and pSalableStock of the product of one stock object.
  DWORD ParserUpdateStock(const void* json);

  UINT GetStationId() const { return m_params.sid; }

 protected:
  // The parameters are logged once read.
  DWORD OnParamsLoaded(DWORD result) override;
  // A stock call opens no local file.
  DWORD OnStartUpload(CTransferProtocol* p) override;
  // Reads the station's row (columns given) into station; on failure logs it
  // and sets "查询门店失败".
  DWORD LoadStation(CStation& station, ULONGLONG columns, LPCSTR function);
  // The steps both stock lists share: the address from builder, logged as
  // "success generate list <what> url", and a refused page shown as
  // "<failed>:<why>"; cls and function name the lines.
  tagPAGE_LIST_CALLS StockListCalls(CloudUrlBuilder builder, LPCWSTR cls, LPCSTR function, LPCWSTR what,
                                    LPCWSTR failed);

  tagSTOCK_TASK_PARAMS m_params;
  CProductStockAllocation m_allocation;
};

// Overwrites the stock of the station's products with the cloud's figures.
// Asks the station's stock page by page and overwrites pStock and pSalableStock
// of each product; keeps nothing in its row. A failed page leaves the products
// written before it.
class CListStockTask : public TSyncListTask<CListStockTask, CStockTask> {
  DECLARE_SYNC_TASK(CListStockTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"ListStock", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListStockTask() = default;

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
};

// Downloads the station's allocations.
// Asks the station's allocations page by page and adds or updates each whose
// product is held locally; keeps sid in its row. A failed page leaves the
// allocations stored before it.
class CListStockAllocationTask : public TSyncListTask<CListStockAllocationTask, CStockTask> {
  DECLARE_SYNC_TASK(CListStockAllocationTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"ListStockAllocation", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListStockAllocationTask() = default;

  DECLARE_TASK_PARAMS()

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
};

// Confirms the receipt of one allocation (its local id).
// Sends the receipt of one allocation (psaid) and raises its received count in
// one transaction with the product's stock; keeps sid and psaid. A failure leaves
// both as they were.
class CConfirmReceiveStockTask : public TSyncTaskKind<CConfirmReceiveStockTask, CStockTask> {
  DECLARE_SYNC_TASK(CConfirmReceiveStockTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"ConfirmReceiveStock", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CConfirmReceiveStockTask() = default;
  CConfirmReceiveStockTask(UINT bid, UINT uid, UINT sid, UINT psaid);

  DECLARE_TASK_PARAMS()

  const CProductStockAllocation& GetReceiveAllocation() const { return m_receiveAllocation; }

 protected:
  DWORD OnUpload(CTransferProtocol* p) override;

 private:
  DWORD ParserResponse(CTransferProtocol* p);

  CProductStockAllocation m_receiveAllocation;
};

// Confirms up to 20 unreceived allocations of the station in one request;
// mode 1 only returns and dispatches (types 1 and 2).
// Sends up to 20 unreceived allocations of the station and confirms each
// returned element in its own transaction; keeps sid and mode. A failed call
// leaves every allocation unreceived; a failed element leaves only itself.
class CBatchConfirmReceiveStockTask : public TSyncTaskKind<CBatchConfirmReceiveStockTask, CStockTask> {
  DECLARE_SYNC_TASK(CBatchConfirmReceiveStockTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"BatchConfirmReceiveStock", .isSend = 1};
  static constexpr int kBatchSize = 20;

  using TSyncTaskKind::TSyncTaskKind;
  CBatchConfirmReceiveStockTask() = default;
  CBatchConfirmReceiveStockTask(UINT bid, UINT uid, UINT sid, int mode);

  DECLARE_TASK_PARAMS()

 protected:
  DWORD OnUpload(CTransferProtocol* p) override;

 private:
  DWORD ParserResponse(CTransferProtocol* p);
  // One element of the reply's "psas", in its own transaction.
  void ConfirmElement(const void* element);
};

// Uploads pStock of every product of the business, 20 products a request;
// only the main-stock till runs it.
// Sends pStock of every product, 20 products a request; stores nothing locally
// and keeps sid. A failed page ends the run; the pages before it were sent.
class CUploadStationStockTask : public TSyncTaskKind<CUploadStationStockTask, CStockTask> {
  DECLARE_SYNC_TASK(CUploadStationStockTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"UploadStationStock", .isSend = 1};

  static constexpr int kPageSize = 20;

  using TSyncTaskKind::TSyncTaskKind;
  CUploadStationStockTask() = default;

  DECLARE_TASK_PARAMS()

 protected:
  DWORD OnUpload(CTransferProtocol* p) override;

 private:
  // Posts one page's body; a reply lost on the way is asked once more.
  DWORD PostPage(CTransferProtocol* p, const Json::Value& body, int offset);
  DWORD ParserUdpateStockResponse(CTransferProtocol* p);
};
