// Members in the cloud: registering a member created at the till
// ("customer/add"), fetching one by its GUID or a search key ("customer/get"),
// and the member list of the sync run ("customer/list"). The add and get
// replies go through one reader that adds or updates the local member by GUID.
#pragma once

#include "data/records/customer.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"

// found := the id of the business's local member of that GUID: 0, 5 when
// there is none, or the look-up's code.
DWORD PelkFindMemberByGuid(UINT bid, const CString& guid, CCustomer& found);

// What a member task keeps in its row: the local member and a search key
// (member number, phone, ...).
struct tagCUSTOMER_TASK_PARAMS {
  UINT cid = 0;
  CString key;
};
#define PELK_CUSTOMER_ADD_PARAMS(PARAM) PARAM(cid, PARAM_KEPT)
#define PELK_CUSTOMER_GET_PARAMS(PARAM) PARAM(cid, PARAM_KEPT) PARAM(key, PARAM_KEPT)

// Base of the member calls; keeps cid (and a search key) in its row. Its reader
// adds or updates the local member of the reply's GUID.
class CCustomerTask : public TSyncTaskKind<CCustomerTask, CSyncTask> {
  DECLARE_SYNC_TASK(CCustomerTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"CustomerTask", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CCustomerTask() = default;
  CCustomerTask(UINT bid, UINT uid, UINT cid);

  CCustomer& GetCustomer() { return m_customer; }

  // Fills json (a Json::Value) with the member object of the task's member:
  // 0, or 6 without GUID or display text.
  DWORD MakeCustomerContent(void* json);
  // Reads a reply's member object (a Json::Value) into the task's member and
  // adds or updates the local row of its GUID.
  DWORD ParserUdpateCustomer(const void* json);

  DWORD AddCustomer(CTransferProtocol* p);
  DWORD GetCustomerByGuid(CTransferProtocol* p);
  DWORD GetCustomerByKey(CTransferProtocol* p, LPCWSTR key);
  DWORD ParserAddCustomerResponse(CTransferProtocol* p);
  DWORD ParserGetCustomerResponse(CTransferProtocol* p);

 protected:
  // The member a run works on starts as the parameters name it.
  DWORD OnParamsLoaded(DWORD result) override;

  tagCUSTOMER_TASK_PARAMS m_params;
  CCustomer m_customer;

 private:
  DWORD PostKeyForm(CTransferProtocol* p, LPCWSTR field, LPCWSTR value);
  DWORD ParserCustomerReply(CTransferProtocol* p, LPCSTR function);
};

// Sends the local member cid to "customer/add" and stores the reply's member;
// keeps cid. A failure leaves the member unsent.
class CAddCustomerTask : public TSyncTaskKind<CAddCustomerTask, CCustomerTask> {
  DECLARE_SYNC_TASK(CAddCustomerTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"AddCustomer", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CAddCustomerTask() = default;

  DECLARE_TASK_PARAMS()

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
};

// Sends the member's GUID, or the search key, to "customer/get" and adds or
// updates the member of the reply; keeps cid and key. A failure changes no row.
class CGetCustomerTask : public TSyncTaskKind<CGetCustomerTask, CCustomerTask> {
  DECLARE_SYNC_TASK(CGetCustomerTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SyncGetCustomer", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CGetCustomerTask() = default;
  // By the GUID of the local member cid.
  CGetCustomerTask(UINT bid, UINT uid, UINT cid) : TSyncTaskKind(bid, uid, cid) {}
  // By a search key (member number, phone, ...); the member id stays 0.
  CGetCustomerTask(UINT bid, UINT uid, LPCWSTR key);

  DECLARE_TASK_PARAMS()
  // The search key (empty for a fetch by GUID): whoever waits tells its answer by it.
  const CString& GetKey() const { return m_params.key; }

 protected:
  DWORD OnStartDownload(CTransferProtocol*) override { return 0; }
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
};

// Every member changed since the business's member mark (settings row 54).
// Keeps nothing in its row; a failed page leaves the members stored before it
// and the member mark where it was.
class CListCustomerTask : public TSyncListTask<CListCustomerTask, CSyncTask> {
  DECLARE_SYNC_TASK(CListCustomerTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncListCustomer", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListCustomerTask() = default;

 protected:
  DWORD OnStartDownload(CTransferProtocol*) override { return 0; }
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  // Adds or updates one member of a page.
  DWORD StoreListedCustomer(const Json::Value& item);
};
