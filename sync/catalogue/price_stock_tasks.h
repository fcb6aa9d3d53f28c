// The cloud's answer, for one product, to what a member pays for it and how
// much of it is in stock in a region. Nothing is written to the database: the
// caller reads the answers from the finished task.
#pragma once

#include "data/records/customer.h"
#include "sync/calls/sync_task.h"

// Asks the member price (cid) and the regional stock (region) of one product;
// writes nothing locally and keeps nothing in its row: the caller reads the
// answers from the finished task, which a failure leaves at 0.
class CGetPriceAndStockTask : public TSyncTaskKind<CGetPriceAndStockTask, CSyncTask> {
  DECLARE_SYNC_TASK(CGetPriceAndStockTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"GetPriceAndStock", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CGetPriceAndStockTask() = default;
  // cid 0: no price question; an empty (or null) region: no stock question.
  CGetPriceAndStockTask(UINT bid, UINT uid, UINT pid, UINT cid, LPCWSTR region);

  void Init() override;
  DWORD ParserResponse(CTransferProtocol* p);

  UINT m_pid = 0;
  CCustomer m_customer;  // id asked about; the answer fills bcDisplay, bcClass, bcPoint
  CString m_strRegion;
  CString m_strAddress;
  UINT m_nVipPrice = 0;
  UINT m_nStock = 0;

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};
