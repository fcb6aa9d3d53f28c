// Orders brought from the cloud: one order fetched by its number (from the
// order view, or announced as a new online order), and the sync step that
// lists orders page by page and merges each of them.
#pragma once

#include "sync/calls/page_list_task.h"
#include "sync/orders/order_task.h"

// Fetches one order ("order/get") and merges it by its number.
// Keeps sid, oid and onum in its row. A failure leaves the local order as it was.
class CGetOrderTask : public TSyncTaskKind<CGetOrderTask, COrderTask> {
  DECLARE_SYNC_TASK(CGetOrderTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"GetOrder", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CGetOrderTask() = default;

  DECLARE_TASK_PARAMS()

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
  // A fetched order's notices are downloaded: marked in the merge's
  // transaction, or here when the call succeeded without a merge.
  void OnEndTransfer(CTransferProtocol* p, DWORD result) override;
};

// The same fetch for a newly announced online order.
class CGetOnlineOrderTask : public TSyncTaskKind<CGetOnlineOrderTask, CGetOrderTask> {
  DECLARE_SYNC_TASK(CGetOnlineOrderTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"GetOnlineOrder"};

  using TSyncTaskKind::TSyncTaskKind;
  CGetOnlineOrderTask() = default;
};

// The order list sync step. With a station, the online flag or a time range
// it lists only those orders and keeps the high-water mark where it was.
// Keeps sid, online, startAt and endAt in its row. An order that cannot be
// merged is skipped; a failed page leaves the orders merged before it.
class CListOrderTask : public TSyncListTask<CListOrderTask, COrderTask> {
  DECLARE_SYNC_TASK(CListOrderTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SyncListOrder", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListOrderTask() = default;
  CListOrderTask(UINT bid, UINT uid, UINT sid, int online, ULONGLONG startAt, ULONGLONG endAt);

  DECLARE_TASK_PARAMS()

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  // Judges one page's reply and shows which orders it holds.
  DWORD ParserResponse(CTransferProtocol* p, Json::Value& root);
};
