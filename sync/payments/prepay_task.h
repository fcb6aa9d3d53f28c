// Asks the cloud to open a WeChat native-mode prepayment for an order and keeps
// the address it returns. Writes nothing locally.
#pragma once

#include "data/records/order.h"
#include "sync/calls/sync_task.h"
#include "sync/orders/order_task.h"

// Keeps oid in its row. A failure leaves the prepay address empty.
class CWxNativePrepayTask : public TSyncTaskKind<CWxNativePrepayTask, CSyncTask> {
  DECLARE_SYNC_TASK(CWxNativePrepayTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"WxNativePrepay", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CWxNativePrepayTask() = default;
  CWxNativePrepayTask(UINT bid, UINT uid, UINT oid);

  DECLARE_TASK_PARAMS()

  // "" until a run succeeds.
  const CString& GetPrepayURL() const { return m_strPrepayUrl; }
  DWORD QueryPrepayUrl(CTransferProtocol* p);
  DWORD ParserQueryPrepayResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 0; }
  DWORD OnUpload(CTransferProtocol* p) override;
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

  DWORD OnParamsLoaded(DWORD result) override;

 private:
  tagORDER_TASK_PARAMS m_params;
  COrder m_order;
  CString m_strPrepayUrl;
};
