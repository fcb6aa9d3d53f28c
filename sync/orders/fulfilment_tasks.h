// An online order's fulfilment told to the cloud: shipped ("order/delivery",
// by an employee or a delivery company, the server's delivery state written
// back), goods ready ("op/stockout") and sent to the pick-up point
// ("op/storepickup"); the last two store the order the server returns.
#pragma once

#include "data/records/delivery.h"
#include "sync/orders/order_task.h"

// Sends the order's shipping to "order/delivery" (by its delivery record did, or
// by the salesperson) and writes the server's delivery state back; keeps oid and
// did. A failure leaves the order and the delivery record as they were.
class COrderDeliveryTask : public TSyncTaskKind<COrderDeliveryTask, COrderTask> {
  DECLARE_SYNC_TASK(COrderDeliveryTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"OrderDelivery", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  COrderDeliveryTask() = default;
  // did 0: no delivery record, the current salesperson delivers.
  COrderDeliveryTask(UINT bid, UINT uid, UINT oid, UINT did);

  DECLARE_TASK_PARAMS()

  CDelivery& GetDelivery() { return m_delivery; }

  // Fills json (a Json::Value) with the delivery body of the loaded order and
  // delivery record: 0, 6 without order number or salesperson, or the code of
  // a delivering employee that cannot be read.
  DWORD MakeDeliveryContent(void* json);
  DWORD ParserResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  DWORD OnParamsLoaded(DWORD result) override;

 private:
  DWORD LoadRecords();

  CDelivery m_delivery;
};

// Goods ready and sent to the pick-up point: the same call on two addresses.
// They keep no parameters, so a copy rebuilt from its row has no order.
// Sends the order's GUID and stores the order the server returns; a failure
// leaves the order as it was.
class COrderStockoutTask : public TSyncTaskKind<COrderStockoutTask, COrderTask> {
  DECLARE_SYNC_TASK(COrderStockoutTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"OrderStockout", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  COrderStockoutTask() = default;

  DWORD ParserResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;

  // What differs between the twins.
  struct tagFULFIL_CALL {
    LPCWSTR queryFailedText;  // error text of an order that cannot be read
    LPCWSTR urlFailedFormat;  // "(%u)generate ... url failed"
    bool needsOrderId;        // order id 0 fails before the query
  };
  virtual const tagFULFIL_CALL& Call() const;
  virtual DWORD BuildUrl(CString& url);
};

class COrderStorePickupTask : public TSyncTaskKind<COrderStorePickupTask, COrderStockoutTask> {
  DECLARE_SYNC_TASK(COrderStorePickupTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"OrderStorePickup"};

  using TSyncTaskKind::TSyncTaskKind;
  COrderStorePickupTask() = default;

 protected:
  const tagFULFIL_CALL& Call() const override;
  DWORD BuildUrl(CString& url) override;
};
