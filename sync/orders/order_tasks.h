// The tasks that carry local orders to the cloud: one order on demand, every
// changed offline order as a sync step, and a member-card recharge order.
#pragma once

#include "sync/orders/order_task.h"

// Shared frame of the three: the work runs in the start-of-upload step.
class COrderUploadTask : public COrderTask {
  DECLARE_DYNCREATE(COrderUploadTask)

 public:
  using COrderTask::COrderTask;
  COrderUploadTask() = default;

 protected:
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};

// Uploads one order ("order/add"). Its order id is kept as a parameter, so a
// queued upload still has its order after a restart.
// A failed upload leaves the order's oModify set, so the next sync sends it
// again.
class CAddOrderTask : public TSyncTaskKind<CAddOrderTask, COrderUploadTask> {
  DECLARE_SYNC_TASK(CAddOrderTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"AddOrder"};

  using TSyncTaskKind::TSyncTaskKind;
  CAddOrderTask() = default;

  DECLARE_TASK_PARAMS()

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
};

// The sync step that uploads every changed offline order, in id order.
// Keeps nothing in its row. An order that fails stays to be uploaded and goes
// again with the next run. One that the connection failed fails the step,
// which ends with their count and the last failure, so the run is retried;
// one that the cloud refused does not: it is marked ORDER_REFUSED, and the
// first refusal since its last change is told once (GetRefusals).
class CUploadOrdersTask : public TSyncTaskKind<CUploadOrdersTask, COrderUploadTask> {
  DECLARE_SYNC_TASK(CUploadOrdersTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"UploadOrders"};

  using TSyncTaskKind::TSyncTaskKind;
  CUploadOrdersTask() = default;
  CUploadOrdersTask(UINT bid, UINT uid) : TSyncTaskKind(bid, uid, 0u) {}
  // Add, or update when the order has a cloud id or the cloud already holds it.
  DWORD UploadOrder(CTransferProtocol* p);
  // A retry of a run leaves the orders the cloud refused to the next run.
  void SetSkipRefused(bool skip) { m_bSkipRefused = skip; }
  // The orders refused for the first time since their last change, with the
  // cloud's reasons, for the cashier; empty when none.
  const CString& GetRefusals() const { return m_strRefusals; }

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;

 private:
  bool m_bSkipRefused = false;
  CString m_strRefusals;
};

// Asks the cloud for a recharge order of a member number and an amount in fen.
// Keeps customerNumber and payAmount; merges the reply's order into the local
// rows. A failure leaves the rows as they were.
class CAddRechargeOrderTask : public TSyncTaskKind<CAddRechargeOrderTask, COrderUploadTask> {
  DECLARE_SYNC_TASK(CAddRechargeOrderTask)

 public:
  // Spelled so in the rows.
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"AddRechrageOrder"};

  using TSyncTaskKind::TSyncTaskKind;
  CAddRechargeOrderTask() = default;
  CAddRechargeOrderTask(UINT bid, UINT uid, LPCWSTR customerNumber, UINT amount);

  DECLARE_TASK_PARAMS()

  // The body's JSON text, its keys in the order the cloud documents them; 0.
  DWORD MakeUnifyRechargeContent(std::string& body);
  DWORD AddRechargeOrder(CTransferProtocol* p);

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override { return AddRechargeOrder(p); }
  DWORD OnParamsLoaded(DWORD result) override;
};
