// The product service: the cashier asks the cloud, on demand, for a member's
// price of a product, a product's stock in a region and the confirmation
// that a stock allocation was received, each call in the caller's mode
// (sync/calls/service_call.h). It has no thread and no state of its own.
#pragma once

#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"

class CTransferNotify;

class CProductSyncManager : public CManager {
  DECLARE_DYNCREATE(CProductSyncManager)

 public:
  CProductSyncManager();
  ~CProductSyncManager() override;

  // The manager made last and not yet destroyed, or null.
  static CProductSyncManager* GetInstance();

  DWORD Initialize() override;
  void Cleanup() override;

  // The answers stay in the task: a caller that needs them uses the notify
  // form and reads the finished task (CGetPriceAndStockTask) on its end event.
  DWORD GetVipPrice(UINT uid, UINT pid, UINT cid, int wait, CString& error, const CTransferNotify* notify);
  DWORD GetRegionStock(UINT uid, UINT pid, LPCWSTR region, int wait, CString& error,
                       const CTransferNotify* notify);
  DWORD ConfirmReceiveStock(UINT sid, UINT uid, UINT psaid, int wait, CString& error,
                            const CTransferNotify* notify);
};
