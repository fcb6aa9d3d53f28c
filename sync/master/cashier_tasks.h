// Cashiers (the tills of a station) between the till and the cloud: adding
// one made on the till, reading one by its GUID, sending chosen fields, and
// the paged cashier list. The base holds the cashier record, the field mask
// of the set call, the task parameters and the cashier JSON writer and readers.
#pragma once

#include "data/records/cashier.h"
#include "data/records/print_template.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"

// What a cashier task keeps in its row: the local cashier and the columns of
// it to send (kCa* bits).
struct tagCASHIER_TASK_PARAMS {
  UINT cid = 0;
  ULONGLONG fset = 0;
};
#define PELK_CASHIER_TASK_PARAMS(PARAM) PARAM(cid, PARAM_KEPT) PARAM(fset, PARAM_KEPT)

// Base of the cashier calls; keeps cid and fset in its row. Its readers write a
// cashier (by row id, else by business and GUID) and its print templates.
class CCashierTask : public TSyncTaskKind<CCashierTask, CSyncTask> {
  DECLARE_SYNC_TASK(CCashierTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncGetCashier", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CCashierTask() = default;
  CCashierTask(UINT bid, UINT uid, UINT cid, ULONGLONG fset);

  DECLARE_TASK_PARAMS()

  CCashier& GetCashier() { return m_cashier; }
  ULONGLONG GetFieldSet() const { return m_params.fset; }

  // The set body by the field mask into body (a Json::Value).
  DWORD MakeCashierContent(void* body);
  // One template row as a template object.
  DWORD MakeCashierPrintTemplate(void* object, UINT templateId);
  // Stores one full cashier object; a null record means the task's own.
  DWORD ParserUdpateCashier(const void* object, CCashier* record);
  // Stores one list element (its id, GUIDs, name, number and description).
  DWORD ParserUdpateCashierSimply(const void* object, CCashier* record);
  // Stores the template object under key of the cashier object.
  DWORD ParserUdpateCashierPrintTemplate(CCashier& cashier, CPrintTemplate& record, const void* object,
                                         const char* key);

 protected:
  DWORD GetCashierByGuid(CTransferProtocol* p);
  DWORD ParserGetCashierResponse(CTransferProtocol* p);
  DWORD SetCashierByGuid(CTransferProtocol* p);
  DWORD ParserSetCashierResponse(CTransferProtocol* p);
  // Loads the task's cashier of the business for the get and set calls.
  DWORD LoadCashierForCall();

  DWORD OnStartUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  DWORD OnStartDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

  tagCASHIER_TASK_PARAMS m_params;
  CCashier m_cashier;

 private:
  // The station of the GUID into cStationId; the look-up's code.
  DWORD FindStation(CCashier& cashier, const CString& stationGuid);
  // Writes the marked columns: by row id, else found or added by business and GUID.
  DWORD WriteCashier(CCashier& cashier);
};

// Sends the till's cashier to "cashier/add" and stores the cloud id and GUID the
// reply gives; a failure leaves the cashier row unsent (no cloud id).
class CAddCashierTask : public TSyncTaskKind<CAddCashierTask, CCashierTask> {
  DECLARE_SYNC_TASK(CAddCashierTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SyncAddCashier", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CAddCashierTask() = default;
  CAddCashierTask(UINT bid, UINT uid, UINT cid);

  DWORD MakeAddCashierContent(void* body);

 protected:
  DWORD AddCashier(CTransferProtocol* p);
  DWORD ParserAddCashierResponse(CTransferProtocol* p);

  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
};

// Sends the cashier's GUID to "cashier/get" and overwrites the local cashier
// with the reply; a failure leaves the row as it was.
class CGetCashierTask : public TSyncTaskKind<CGetCashierTask, CCashierTask> {
  DECLARE_SYNC_TASK(CGetCashierTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SyncGetCashier", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CGetCashierTask() = default;
  CGetCashierTask(UINT bid, UINT uid, UINT cid);

 protected:
  DWORD OnUpload(CTransferProtocol*) override { return 20; }
  DWORD OnDownload(CTransferProtocol* p) override;
};

// Sends the cashier's fields that fset marks to "cashier/set"; stores nothing
// locally, so a failure changes no row.
class CSetCashierTask : public TSyncTaskKind<CSetCashierTask, CCashierTask> {
  DECLARE_SYNC_TASK(CSetCashierTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SyncSetCashier", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CSetCashierTask() = default;

 protected:
  DWORD OnUpload(CTransferProtocol* p) override;
};

// Asks the cloud's cashier list page by page and adds or updates each cashier;
// keeps nothing in its row. A failed page leaves the cashiers stored before it
// and the cashier mark where it was.
class CListCashierTask : public TSyncListTask<CListCashierTask, CCashierTask> {
  DECLARE_SYNC_TASK(CListCashierTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SyncListCashier", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListCashierTask() = default;
  CListCashierTask(UINT bid, UINT uid);

 protected:
  DWORD OnUpload(CTransferProtocol* p) override { return CSyncTask::OnUpload(p); }
  DWORD OnDownload(CTransferProtocol* p) override;
};
