// Points credited to a member ("pt/add") or taken off ("pt/reduce") at the
// counter; the member's new points and amount come back into the local row.
#pragma once

#include "data/records/cashier.h"
#include "data/records/customer.h"
#include "data/records/station.h"
#include "sync/calls/sync_task.h"

class CPointTask : public CSyncTask {
  DECLARE_SYNC_TASK(CPointTask)

 public:
  CPointTask();
  CPointTask(UINT bid, UINT sid, UINT csid, UINT uid, LPCWSTR number, LONG points);
  // The transfer part, station, cashier, member and points.
  CPointTask(const CPointTask& src);
  explicit CPointTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

  CCustomer& GetCustomer() { return m_customer; }
  LONG GetPoints() const { return m_lPoints; }

  // Loads the station's and the cashier's GUIDs.
  DWORD InitTask();
  DWORD DoAddPoint(CTransferProtocol* p);
  DWORD DoReducePoint(CTransferProtocol* p);
  DWORD ParserPointResponse(CTransferProtocol* p);

 protected:
  void SetPointKind(LPCWSTR kind);
  // InitTask, then the call.
  DWORD RunPointCall(CTransferProtocol* p, bool reduce);

  DWORD OnStartUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol*) override { return 20; }
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

  CStation m_station;
  CCashier m_cashier;
  CCustomer m_customer;
  LONG m_lPoints = 0;

 private:
  DWORD SendPoints(CTransferProtocol* p, bool reduce);
};

class CAddPointTask : public CPointTask {
  DECLARE_SYNC_TASK(CAddPointTask)

 public:
  CAddPointTask();
  CAddPointTask(UINT bid, UINT sid, UINT csid, UINT uid, LPCWSTR number, LONG points);
  CAddPointTask(const CAddPointTask& src);
  explicit CAddPointTask(const CTransfer& src);

  void Init() override;

 protected:
  DWORD OnUpload(CTransferProtocol* p) override { return RunPointCall(p, false); }
};

class CReducePointTask : public CPointTask {
  DECLARE_SYNC_TASK(CReducePointTask)

 public:
  CReducePointTask();
  CReducePointTask(UINT bid, UINT sid, UINT csid, UINT uid, LPCWSTR number, LONG points);
  CReducePointTask(const CReducePointTask& src);
  explicit CReducePointTask(const CTransfer& src);

  void Init() override;

 protected:
  DWORD OnUpload(CTransferProtocol* p) override { return RunPointCall(p, true); }
};
