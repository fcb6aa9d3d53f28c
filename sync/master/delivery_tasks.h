// Delivery companies: the base task with the company reader, and the paged
// list that keeps them in step with the cloud (matched by name).
#pragma once

#include "data/records/delivery_company.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

// Base of the delivery-company list: adds or updates one company by its name.
class CDeliveryTask : public TSyncTaskKind<CDeliveryTask, CSyncTask> {
  DECLARE_SYNC_TASK(CDeliveryTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"DeliveryTask", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CDeliveryTask() = default;

  // Stores one company object (a Json::Value) by its name.
  DWORD ParserUdpateCompany(const void* item, CDeliveryCompany* company);
};

// Asks the cloud's delivery companies page by page and adds or updates each by
// name; keeps nothing in its row. A failed page leaves the companies stored
// before it and the mark where it was.
class CListDeliveryCompanyTask : public TSyncListTask<CListDeliveryCompanyTask, CDeliveryTask> {
  DECLARE_SYNC_TASK(CListDeliveryCompanyTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{
      .protocol = L"HTTP", .kind = L"SyncListDeliveryCompany", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListDeliveryCompanyTask() = default;

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};
