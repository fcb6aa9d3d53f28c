// The station service: the cashier program registers and changes its
// station and its cashier in the cloud, each call in the caller's mode
// (sync/calls/service_call.h). A manager without state: its calls are static and
// work without an instance.
#pragma once

#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"

class CTransferNotify;

class CStationSyncManager : public CManager {
  DECLARE_DYNCREATE(CStationSyncManager)

 public:
  CStationSyncManager();
  ~CStationSyncManager() override;

  // Null unless one was made (the cashier makes none).
  static CStationSyncManager* GetInstance();

  // uid 0 means the current business's own account user (its bUid).
  static DWORD AddStation(UINT uid, UINT sid, int wait, CString& error, const CTransferNotify* notify);
  static DWORD SetStation(UINT uid, UINT sid, int wait, CString& error, const CTransferNotify* notify);
  static DWORD GetCashier(UINT uid, UINT cid, int wait, CString& error, const CTransferNotify* notify);
  static DWORD AddCashier(UINT uid, UINT cid, int wait, CString& error, const CTransferNotify* notify);
  static DWORD SetCashier(UINT uid, UINT cid, ULONGLONG fset, int wait, CString& error,
                          const CTransferNotify* notify);
};
