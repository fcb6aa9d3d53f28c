// The business and its employees kept in step with the cloud: the business
// row, its account user and its logo file; the employee users, with their
// password hashes so that they can log in at the till without the cloud.
#pragma once

#include "data/records/business.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

class CGetBusinessTask : public TSyncTaskKind<CGetBusinessTask, CSyncTask> {
  DECLARE_SYNC_TASK(CGetBusinessTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncGetBusiness"};

  using TSyncTaskKind::TSyncTaskKind;
  CGetBusinessTask() = default;
  CGetBusinessTask(UINT bid, UINT uid);

  const CBusiness& GetBusiness() const { return m_business; }

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

  DWORD ParserResponse(CTransferProtocol* p);
  DWORD GetLogo(CTransferProtocol* p);
  DWORD ParserGetLogoResponse(CTransferProtocol* p);

 private:
  void StoreBusinessUser();

  CBusiness m_business;
};

class CListEmployeeTask : public TSyncTaskKind<CListEmployeeTask, CSyncTask> {
  DECLARE_SYNC_TASK(CListEmployeeTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncListEmployee"};

  using TSyncTaskKind::TSyncTaskKind;
  CListEmployeeTask() = default;

  void Init() override;

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  DWORD StoreEmployee(const Json::Value& item);

  CPageList m_list;
};
