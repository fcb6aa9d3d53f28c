// The member service: finds a member at the till for the cashier and runs the
// member cloud calls in the caller's mode (sync/calls/service_call.h). A manager
// without state: its calls work without an instance.
#pragma once

#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"

class CCustomer;
class CTransferNotify;

class CCustomerSyncManager : public CManager {
  DECLARE_DYNCREATE(CCustomerSyncManager)

 public:
  CCustomerSyncManager();
  ~CCustomerSyncManager() override;

  static CCustomerSyncManager* GetInstance();

  // A confirmed local member whose number, mobile phone (a key that can be
  // one), member card number, display text or user name is key, searched in
  // that order: 0 found, 5 not, else the failed read's code. A member record
  // with a column mask reads only those columns.
  static DWORD FindCustomer(LPCWSTR key, CCustomer& member);
  // Registers the local member cid in the cloud.
  static DWORD AddCustomer(UINT uid, UINT cid, int wait, CString& error, const CTransferNotify* notify);
  // Fetches the member cid by its GUID, or a member by a search key.
  static DWORD RemoteGetCustomer(UINT uid, UINT cid, int wait, CString& error, const CTransferNotify* notify);
  static DWORD RemoteGetCustomerByKey(UINT uid, LPCWSTR key, int wait, CString& error,
                                      const CTransferNotify* notify);
  // Credits points to, or takes them off, the member with that number, at
  // the station sid and cashier csid; points must be above 0 either way.
  static DWORD AddPoint(UINT sid, UINT csid, UINT uid, LPCWSTR number, LONG points, int wait, CString& error,
                        const CTransferNotify* notify);
  static DWORD ReducePoint(UINT sid, UINT csid, UINT uid, LPCWSTR number, LONG points, int wait,
                           CString& error, const CTransferNotify* notify);
};
