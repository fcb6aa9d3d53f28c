// The payment service: each operation builds the pay task of one tender and
// runs it in the caller's mode (sync/calls/service_call.h). A pay task needs its
// cashier: waited for or told to a notify target, never only queued (6).
// A manager without state: its calls are static and work without an instance.
// completeWhenPaid: a payment that pays the order in full completes it in the
// same write (CPayTask::SetCompleteWhenPaid); the pay view's calls ask for it.
#pragma once

#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"

class CTransferNotify;

class CPaySyncManager : public CManager {
  DECLARE_DYNCREATE(CPaySyncManager)

 public:
  CPaySyncManager();
  ~CPaySyncManager() override;

  static CPaySyncManager* GetInstance();

  // Cash, POS card or transfer ("CASH", "POS", "TRANSFER") taken through the cloud.
  static DWORD CashPay(UINT sid, UINT csid, UINT uid, UINT oid, UINT amount, LPCWSTR method, int part,
                       int wait, CString& error, const CTransferNotify* notify,
                       BOOL completeWhenPaid = FALSE);
  // The member's account; the password goes into the request only.
  static DWORD CustomerPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount, int part,
                           LPCWSTR password, int wait, CString& error, const CTransferNotify* notify,
                           BOOL completeWhenPaid = FALSE);
  static DWORD PointPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount, int part,
                        int wait, CString& error, const CTransferNotify* notify,
                        BOOL completeWhenPaid = FALSE);
  // A voucher.
  static DWORD CashCardPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount, int part,
                           int wait, CString& error, const CTransferNotify* notify,
                           BOOL completeWhenPaid = FALSE);
  // A coupon.
  static DWORD CardPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount, int part, int wait,
                       CString& error, const CTransferNotify* notify);
  // Mode 1 begins by asking for an earlier payment of the order.
  static DWORD WxMicroPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount, int part,
                          int mode, int wait, CString& error, const CTransferNotify* notify,
                          BOOL completeWhenPaid = FALSE);
  static DWORD AlipayBarPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount, int part,
                            int mode, int wait, CString& error, const CTransferNotify* notify,
                            BOOL completeWhenPaid = FALSE);
};
