// The member card service: lists a member's cards and coupons and redeems one
// in the cloud, in the caller's mode (sync/calls/service_call.h). A manager without
// state: its calls work without an instance.
#pragma once

#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"

class CTransferNotify;

class CCustomerCardSyncManager : public CManager {
  DECLARE_DYNCREATE(CCustomerCardSyncManager)

 public:
  CCustomerCardSyncManager();
  ~CCustomerCardSyncManager() override;

  static CCustomerCardSyncManager* GetInstance();

  // The cards of the local member cid, stored with their definitions.
  static DWORD ListCustomerCard(UINT uid, UINT cid, int wait, CString& error, const CTransferNotify* notify);
  // Redeems the local card ccid, for the order oid when not 0; an empty
  // server number is not sent.
  static DWORD ConsumeCard(UINT uid, UINT ccid, UINT oid, LPCWSTR serverNumber, int wait, CString& error,
                           const CTransferNotify* notify);
};
