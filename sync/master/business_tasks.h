// The business and its employees kept in step with the cloud: the business
// row, its account user and its logo file; the employee users, with their
// password hashes so that they can log in at the till without the cloud.
#pragma once

#include "data/records/business.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

// Sends "business/queryinfo"; stores the business row, its account user and
// then its logo file. Keeps nothing in its row. A failed call leaves the rows as
// they were; a logo that fails to arrive leaves the business row stored.
class CGetBusinessTask : public TSyncTaskKind<CGetBusinessTask, CSyncTask> {
  DECLARE_SYNC_TASK(CGetBusinessTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncGetBusiness", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CGetBusinessTask() = default;
  CGetBusinessTask(UINT bid, UINT uid);

  const CBusiness& GetBusiness() const { return m_business; }

 protected:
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

// Asks the cloud's employee list page by page and adds or updates each employee
// user with its password hash; keeps nothing in its row. A failed page leaves the
// employees stored before it and the employee mark where it was.
class CListEmployeeTask : public TSyncListTask<CListEmployeeTask, CSyncTask> {
  DECLARE_SYNC_TASK(CListEmployeeTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncListEmployee", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListEmployeeTask() = default;

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  DWORD StoreEmployee(const Json::Value& item);
};
