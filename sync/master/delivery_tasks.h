// Delivery companies: the base task with the company reader, and the paged
// list that keeps them in step with the cloud (matched by name).
#pragma once

#include "data/records/delivery_company.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

class CDeliveryTask : public TSyncTaskKind<CDeliveryTask, CSyncTask> {
  DECLARE_SYNC_TASK(CDeliveryTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"DeliveryTask", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CDeliveryTask() = default;

  // Stores one company object (a Json::Value) by its name.
  DWORD ParserUdpateCompany(const void* item, CDeliveryCompany* company);
};

class CListDeliveryCompanyTask : public TSyncTaskKind<CListDeliveryCompanyTask, CDeliveryTask> {
  DECLARE_SYNC_TASK(CListDeliveryCompanyTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{
      .protocol = L"HTTP", .kind = L"SyncListDeliveryCompany", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CListDeliveryCompanyTask() = default;

  void Init() override;
  const CPageList& GetPageList() const { return m_list; }

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  CPageList m_list;
};
