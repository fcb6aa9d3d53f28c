// An online order's fulfilment told to the cloud: shipped ("order/delivery",
// by an employee or a delivery company, the server's delivery state written
// back), goods ready ("op/stockout") and sent to the pick-up point
// ("op/storepickup"); the last two store the order the server returns.
#pragma once

#include "data/records/delivery.h"
#include "sync/orders/order_task.h"

class COrderDeliveryTask : public COrderTask {
  DECLARE_SYNC_TASK(COrderDeliveryTask)

 public:
  COrderDeliveryTask();
  // did 0: no delivery record, the current salesperson delivers.
  COrderDeliveryTask(UINT bid, UINT uid, UINT oid, UINT did);
  COrderDeliveryTask(const COrderDeliveryTask& src);
  explicit COrderDeliveryTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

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
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol*) override { return 20; }

 private:
  DWORD LoadRecords();

  CDelivery m_delivery;
};

// Goods ready and sent to the pick-up point: the same call on two addresses.
// They keep no parameters, so a copy rebuilt from its row has no order.
class COrderStockoutTask : public COrderTask {
  DECLARE_SYNC_TASK(COrderStockoutTask)

 public:
  COrderStockoutTask();
  COrderStockoutTask(UINT bid, UINT uid, UINT oid);
  COrderStockoutTask(const COrderStockoutTask& src);
  explicit COrderStockoutTask(const CTransfer& src);

  void Init() override;

  DWORD ParserResponse(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol*) override { return 20; }

  // What differs between the twins.
  struct tagFULFIL_CALL {
    LPCWSTR kind;
    LPCWSTR queryFailedText;  // error text of an order that cannot be read
    LPCWSTR urlFailedFormat;  // "(%u)generate ... url failed"
    bool needsOrderId;        // order id 0 fails before the query
  };
  virtual const tagFULFIL_CALL& Call() const;
  virtual DWORD BuildUrl(CString& url);
};

class COrderStorePickupTask : public COrderStockoutTask {
  DECLARE_SYNC_TASK(COrderStorePickupTask)

 public:
  COrderStorePickupTask();
  COrderStorePickupTask(UINT bid, UINT uid, UINT oid);
  COrderStorePickupTask(const COrderStorePickupTask& src);
  explicit COrderStorePickupTask(const CTransfer& src);

  void Init() override;

 protected:
  const tagFULFIL_CALL& Call() const override;
  DWORD BuildUrl(CString& url) override;
};
