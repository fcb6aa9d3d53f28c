// Orders brought from the cloud: one order fetched by its number (from the
// order view, or announced as a new online order), and the sync step that
// lists orders page by page and merges each of them.
#pragma once

#include "sync/calls/page_list_task.h"
#include "sync/orders/order_task.h"

// Fetches one order ("order/get") and merges it by its number.
class CGetOrderTask : public COrderTask {
  DECLARE_SYNC_TASK(CGetOrderTask)

 public:
  CGetOrderTask();
  CGetOrderTask(UINT bid, UINT uid, UINT oid);
  // The transfer part, the order id, number and station id.
  CGetOrderTask(const CGetOrderTask& src);
  explicit CGetOrderTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override { return QueryOrder(p); }
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
  // A fetched order's notices are downloaded.
  void OnEndTransfer(CTransferProtocol* p, DWORD result) override;
  void SetGetKind(LPCWSTR kind);

  UINT m_sid = 0;  // kept with the parameters; the call does not use it
};

// The same fetch for a newly announced online order.
class CGetOnlineOrderTask : public CGetOrderTask {
  DECLARE_SYNC_TASK(CGetOnlineOrderTask)

 public:
  CGetOnlineOrderTask();
  CGetOnlineOrderTask(UINT bid, UINT uid, UINT oid);
  CGetOnlineOrderTask(const CGetOnlineOrderTask& src);
  explicit CGetOnlineOrderTask(const CTransfer& src);

  void Init() override;
};

// The order list sync step. With a station, the online flag or a time range
// it lists only those orders and keeps the high-water mark where it was.
class CListOrderTask : public COrderTask {
  DECLARE_SYNC_TASK(CListOrderTask)

 public:
  CListOrderTask();
  CListOrderTask(UINT bid, UINT uid, UINT sid, int online, ULONGLONG startAt, ULONGLONG endAt);
  CListOrderTask(const CListOrderTask& src);
  explicit CListOrderTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;
  const CPageList& GetPageList() const { return m_list; }

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  // Judges one page's reply and shows which orders it holds.
  DWORD ParserResponse(CTransferProtocol* p, Json::Value& root);
  void SetListKind();

  UINT m_sid = 0;
  int m_bOnline = 0;
  ULONGLONG m_ullStartAt = 0;
  ULONGLONG m_ullEndAt = 0;
  CPageList m_list;
};
