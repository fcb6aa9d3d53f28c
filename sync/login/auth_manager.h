// The log-in service: the business account and an employee log in to the
// cloud, each call in the caller's mode (sync/calls/service_call.h). A manager
// without state: its calls are static and work without an instance.
#pragma once

#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"

class CTransferNotify;

class CAuthManager : public CManager {
  DECLARE_DYNCREATE(CAuthManager)

 public:
  CAuthManager();
  ~CAuthManager() override;

  // Null unless one was made (the cashier makes none).
  static CAuthManager* GetInstance();

  // An employee of the current business; 6 when there is none.
  static DWORD PasswordAuth(LPCWSTR user, LPCWSTR password, int wait, CString& error,
                            const CTransferNotify* notify);
  // The business account; runs before any business exists.
  static DWORD BizPasswordAuth(LPCWSTR user, LPCWSTR password, int wait, CString& error,
                               const CTransferNotify* notify);
};
