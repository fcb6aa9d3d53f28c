// The order service of the cashier and the order operations: single orders
// fetched, uploaded and cancelled in the cloud, recharge orders created, and
// an order's stock-out, store pick-up and delivery reported. Each call runs
// one task in the caller's mode. A waited call's finished task is deleted on
// the manager's own event thread, which its end notification reaches.
#pragma once

#include <atomic>
#include <memory>

#include "foundation/framework/manager.h"
#include "foundation/framework/matrix.h"
#include "platform/win/cstring.h"

class CEventManager;
class COrderAccessManager;
class CSyncTask;
class CTransferNotify;

class CMatrixOrderAccess : public CMatrix {
 public:
  explicit CMatrixOrderAccess(COrderAccessManager* pManager);

  // A task of a waited call began or ended (parameters: the transfer event,
  // the task's GUID, data1, data2); an ended one is deleted. Returns 0.
  DWORD MTX_ALL_FILE_TASK_NOTIFY(CEventData* pEvent);

 private:
  COrderAccessManager* m_pManager;
  CEventManager* m_pEventManager;
};

class COrderAccessManager : public CManager {
  DECLARE_DYNCREATE(COrderAccessManager)

 public:
  COrderAccessManager();
  ~COrderAccessManager() override;

  static COrderAccessManager* GetInstance();

  DWORD Initialize() override;
  void Cleanup() override;
  DWORD Startup() override;

  // wait: the task's result and error text; else with notify: the start's
  // result; else only queued: NewTask's result. 6 without a current business.
  DWORD GetOrder(UINT uid, UINT oid, int wait, CString& error, const CTransferNotify* notify);
  DWORD GetOnlineOrder(UINT uid, UINT oid, int wait, CString& error, const CTransferNotify* notify);
  DWORD AddOrder(UINT uid, UINT oid, int wait, CString& error);
  DWORD CancelOrder(UINT uid, UINT oid, int wait, CString& error);
  DWORD AddRechargeOrder(UINT uid, LPCWSTR number, UINT amount, int wait, CString& error);
  // These two always wait.
  DWORD Stockout(UINT uid, UINT oid, CString& error);
  DWORD StorePickup(UINT uid, UINT oid, CString& error);
  DWORD Delivery(UINT uid, UINT oid, UINT did, int wait, CString& error, const CTransferNotify* notify);

  void OnMatrixTransferBegin(DWORD, DWORD, LPCWSTR, DWORD) {}
  void OnMatrixTransferEnd(DWORD, DWORD, LPCWSTR, DWORD) {}

 protected:
  CMatrix* GetMatrix() override { return m_pMatrix.get(); }

 private:
  DWORD Run(CSyncTask& task, int wait, CString& error, const CTransferNotify* notify, LPCWSTR operation);

  std::unique_ptr<CMatrixOrderAccess> m_pMatrix;
  // Tags the notifications of waited calls; calls come from any thread.
  std::atomic<DWORD> m_dwSequence{1};
};
