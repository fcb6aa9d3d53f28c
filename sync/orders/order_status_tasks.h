// An order's state asked of the cloud: cancelling it ("order/cancel", the
// cancel flags stored back) and its paid state ("order/paidstat"), which the
// pay dialogs poll until the order is paid.
#pragma once

#include "data/records/order.h"
#include "sync/orders/order_task.h"

// Its order id is kept as a parameter, so a queued cancel still reaches the
// cloud after a restart.
class CCancelOrderTask : public COrderTask {
  DECLARE_SYNC_TASK(CCancelOrderTask)

 public:
  CCancelOrderTask();
  CCancelOrderTask(UINT bid, UINT uid, UINT oid);
  CCancelOrderTask(const CCancelOrderTask& src);
  explicit CCancelOrderTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

  DWORD CancelOrder(CTransferProtocol* p);
  DWORD ParserCancelOrderResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol*) override { return 20; }
};

class CCheckOrderPaidTask : public TSyncTaskKind<CCheckOrderPaidTask, CSyncTask> {
  DECLARE_SYNC_TASK(CCheckOrderPaidTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"PaidStatus", .isSend = 1};

  // The paid-state reply must fit this much of the response buffer.
  static constexpr LONG kReplyCapacity = 10240;

  CCheckOrderPaidTask();
  CCheckOrderPaidTask(UINT bid, UINT uid, UINT oid);
  CCheckOrderPaidTask(const CCheckOrderPaidTask& src);
  explicit CCheckOrderPaidTask(const CTransfer& src);

  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

  // The order with its paid state as the last reply gave it.
  COrder& GetOrder() { return m_order; }

  DWORD QueryPaid(CTransferProtocol* p);
  DWORD ParserQueryPaidResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol* p) override;
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  // Stores the paid state of a reply: the columns marked in order's mask, by
  // its id. A task that books what the reply tells instead replaces it.
  virtual DWORD StorePaidState(COrder& order);

 private:
  COrder m_order;
};
