// The tasks that carry local orders to the cloud: one order on demand, every
// changed offline order as a sync step, and a member-card recharge order.
#pragma once

#include "sync/orders/order_task.h"

// Shared frame of the three: the work runs in the start-of-upload step.
class COrderUploadTask : public COrderTask {
  DECLARE_DYNCREATE(COrderUploadTask)

 public:
  COrderUploadTask() = default;
  COrderUploadTask(UINT bid, UINT uid, UINT oid) : COrderTask(bid, uid, oid) {}
  COrderUploadTask(const COrderUploadTask& src) = default;
  explicit COrderUploadTask(const CTransfer& src) : COrderTask(src) {}

 protected:
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};

// Uploads one order ("order/add"). Its order id is kept as a parameter, so a
// queued upload still has its order after a restart.
class CAddOrderTask : public COrderUploadTask {
  DECLARE_SYNC_TASK(CAddOrderTask)

 public:
  CAddOrderTask();
  CAddOrderTask(UINT bid, UINT uid, UINT oid);
  CAddOrderTask(const CAddOrderTask& src);
  explicit CAddOrderTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
};

// The sync step that uploads every changed offline order, in id order.
class CUploadOrdersTask : public COrderUploadTask {
  DECLARE_SYNC_TASK(CUploadOrdersTask)

 public:
  CUploadOrdersTask();
  CUploadOrdersTask(UINT bid, UINT uid);
  CUploadOrdersTask(const CUploadOrdersTask& src);
  explicit CUploadOrdersTask(const CTransfer& src);

  void Init() override;
  // Add, or update when the order has a cloud id or the cloud already holds it.
  DWORD UploadOrder(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
};

// Asks the cloud for a recharge order of a member number and an amount in fen.
class CAddRechargeOrderTask : public COrderUploadTask {
  DECLARE_SYNC_TASK(CAddRechargeOrderTask)

 public:
  CAddRechargeOrderTask();
  CAddRechargeOrderTask(UINT bid, UINT uid, LPCWSTR customerNumber, UINT amount);
  CAddRechargeOrderTask(const CAddRechargeOrderTask& src);
  explicit CAddRechargeOrderTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

  // The body's JSON text, its keys in the order the cloud documents them; 0.
  DWORD MakeUnifyRechargeContent(std::string& body);
  DWORD AddRechargeOrder(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override { return AddRechargeOrder(p); }
};
