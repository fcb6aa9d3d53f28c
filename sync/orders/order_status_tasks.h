// An order's state asked of the cloud: cancelling it ("order/cancel", the
// cancel flags stored back) and its paid state ("order/paidstat"), which the
// pay dialogs poll until the order is paid.
#pragma once

#include <vector>

#include "data/records/order.h"
#include "data/records/payment.h"
#include "sync/orders/order_task.h"

// Its order id is kept as a parameter, so a queued cancel still reaches the
// cloud after a restart.
// Sends the order's GUID to "order/cancel" and stores the cancel flags of the
// reply; keeps oid. A failure leaves the order as it was.
class CCancelOrderTask : public TSyncTaskKind<CCancelOrderTask, COrderTask> {
  DECLARE_SYNC_TASK(CCancelOrderTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"CancelOrder", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CCancelOrderTask() = default;

  DECLARE_TASK_PARAMS()

  DWORD CancelOrder(CTransferProtocol* p);
  DWORD ParserCancelOrderResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
};

// Sends the order's GUID to "order/paidstat" and stores the paid state the reply
// gives; keeps oid. A failure leaves the order row as it was.
class CCheckOrderPaidTask : public TSyncTaskKind<CCheckOrderPaidTask, CSyncTask> {
  DECLARE_SYNC_TASK(CCheckOrderPaidTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"PaidStatus", .isSend = 1};

  // The paid-state reply must fit this much of the response buffer.
  static constexpr LONG kReplyCapacity = 10240;

  using TSyncTaskKind::TSyncTaskKind;
  CCheckOrderPaidTask() = default;
  CCheckOrderPaidTask(UINT bid, UINT uid, UINT oid);

  DECLARE_TASK_PARAMS()

  // The order with its paid state as the last reply gave it.
  COrder& GetOrder() { return m_order; }
  // The order's payments the last reply listed ("payments", when it gave
  // them): the cloud's number, id, method, amount and time of each.
  const std::vector<CPayment>& GetCloudPayments() const { return m_cloudPayments; }

  DWORD QueryPaid(CTransferProtocol* p);
  DWORD ParserQueryPaidResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol* p) override;
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnParamsLoaded(DWORD result) override;
  // Stores the paid state of a reply: the columns marked in order's mask, by
  // its id. A task that books what the reply tells instead replaces it.
  virtual DWORD StorePaidState(COrder& order);

 private:
  tagORDER_TASK_PARAMS m_params;
  COrder m_order;
  std::vector<CPayment> m_cloudPayments;
};
