// Points credited to a member ("pt/add") or taken off ("pt/reduce") at the
// counter; the member's new points and amount come back into the local row.
#pragma once

#include "data/records/cashier.h"
#include "data/records/customer.h"
#include "data/records/station.h"
#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"

// What a points task keeps in its row: station, cashier, the member's card
// number and the points.
struct tagPOINT_TASK_PARAMS {
  UINT sid = 0;
  UINT csid = 0;
  CString card;
  LONG point = 0;
};
#define PELK_POINT_TASK_PARAMS(PARAM) \
  PARAM(sid, PARAM_KEPT) PARAM(csid, PARAM_KEPT) PARAM(card, PARAM_KEPT) PARAM(point, PARAM_KEPT)

// Base of the points calls; keeps sid, csid, card and point in its row. The
// reply's points and amount of the member go into the local member row.
class CPointTask : public TSyncTaskKind<CPointTask, CSyncTask> {
  DECLARE_SYNC_TASK(CPointTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"CustomerTask", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CPointTask() = default;
  CPointTask(UINT bid, UINT sid, UINT csid, UINT uid, LPCWSTR number, LONG points);

  DECLARE_TASK_PARAMS()

  CCustomer& GetCustomer() { return m_customer; }
  LONG GetPoints() const { return m_params.point; }
  // Whether the reply carried the member's points (a refusal may not).
  bool HasMemberPoints() const { return m_bMemberPoints; }

  // Loads the station's and the cashier's GUIDs.
  DWORD InitTask();
  DWORD DoAddPoint(CTransferProtocol* p);
  DWORD DoReducePoint(CTransferProtocol* p);
  DWORD ParserPointResponse(CTransferProtocol* p);

 protected:
  // The records a run loads start as the parameters name them.
  DWORD OnParamsLoaded(DWORD result) override;
  void RecordsFromParams();
  // InitTask, then the call.
  DWORD RunPointCall(CTransferProtocol* p, bool reduce);

  DWORD OnStartUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

  CStation m_station;
  CCashier m_cashier;
  CCustomer m_customer;
  tagPOINT_TASK_PARAMS m_params;
  bool m_bMemberPoints = false;

 private:
  DWORD SendPoints(CTransferProtocol* p, bool reduce);
};

// Sends the points to "pt/add"; a refusal leaves the member row as it was.
class CAddPointTask : public TSyncTaskKind<CAddPointTask, CPointTask> {
  DECLARE_SYNC_TASK(CAddPointTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"AddPoint"};

  using TSyncTaskKind::TSyncTaskKind;
  CAddPointTask() = default;

 protected:
  DWORD OnUpload(CTransferProtocol* p) override { return RunPointCall(p, false); }
};

// Sends the points to "pt/reduce"; a refusal leaves the member row as it was.
class CReducePointTask : public TSyncTaskKind<CReducePointTask, CPointTask> {
  DECLARE_SYNC_TASK(CReducePointTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"ReducePoint"};

  using TSyncTaskKind::TSyncTaskKind;
  CReducePointTask() = default;

 protected:
  DWORD OnUpload(CTransferProtocol* p) override { return RunPointCall(p, true); }
};
