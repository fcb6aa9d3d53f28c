/*
 * Takes one payment for an order per call, with a separate task class for each tender. Each
 * operation first reads the current business id and stops with RESULT_INVALID_PARAM when it is 0.
 * Otherwise it builds the tender's task on the stack, tells it whether full payment also completes
 * the order where the tender offers that, and returns what PelkRunSyncCall gives. The operations
 * share no state, and none of them reads the instance pointer.
 */
#include "sync/payments/pay_sync_manager.h"

#include <atomic>

#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/calls/sync_log.h"
#include "sync/payments/pay_tasks.h"

IMPLEMENT_DYNCREATE(CPaySyncManager, CManager)

namespace {

// Names the manager constructed last, without owning it. The release store pairs with the acquire
// load in GetInstance, so a thread that sees the pointer also sees what was written before it was
// stored.
std::atomic<CPaySyncManager*> g_instance{nullptr};

// The current business, or 0 (logged) when there is none.
UINT BusinessOf(const char* function) {
  const UINT bid = PelkCurrentBusinessId();
  if (bid == 0) SYNC_STATIC_LOG('e', L"CPaySyncManager", function, L"invalid bid");
  return bid;
}

}  // namespace

CPaySyncManager::CPaySyncManager() { g_instance.store(this, std::memory_order_release); }

CPaySyncManager::~CPaySyncManager() {
  CPaySyncManager* self = this;
  // Clears the pointer only while it still names this object: if A is constructed and then B,
  // destroying A leaves B registered. On a mismatch the exchange overwrites its expected value,
  // hence the local copy.
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CPaySyncManager* CPaySyncManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD CPaySyncManager::CashPay(UINT sid, UINT csid, UINT uid, UINT oid, UINT amount, LPCWSTR method, int part,
                               int wait, CString& error, const CTransferNotify* notify,
                               BOOL completeWhenPaid) {
  const UINT bid = BusinessOf("CPaySyncManager::CashPay");
  // Returns before a task exists, so nothing is recorded or sent and error keeps the caller's
  // text.
  if (bid == 0) return RESULT_INVALID_PARAM;
  // The ids and the amount are all UINT, so a swapped pair still compiles; keep the order the
  // task's constructor expects.
  CCashPayTask task(bid, sid, csid, uid, oid, amount, method, part);
  // Must precede the run: booking the accepted reply reads this flag to choose PayOrder over
  // BookPayment.
  task.SetCompleteWhenPaid(completeWhenPaid);
  return PelkRunSyncCall(task, wait, error, notify, L"cash pay");
}

DWORD CPaySyncManager::CustomerPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount,
                                   int part, LPCWSTR password, int wait, CString& error,
                                   const CTransferNotify* notify, BOOL completeWhenPaid) {
  const UINT bid = BusinessOf("CPaySyncManager::CustomerPay");
  if (bid == 0) return RESULT_INVALID_PARAM;
  CCustomerPayTask task(bid, sid, csid, uid, oid, card, amount, part, password);
  task.SetCompleteWhenPaid(completeWhenPaid);
  return PelkRunSyncCall(task, wait, error, notify, L"customer pay");
}

DWORD CPaySyncManager::PointPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount, int part,
                                int wait, CString& error, const CTransferNotify* notify,
                                BOOL completeWhenPaid) {
  const UINT bid = BusinessOf("CPaySyncManager::PointPay");
  if (bid == 0) return RESULT_INVALID_PARAM;
  // MakePayInfoContent sends part as a flag, so a part of 2 goes out as 1, and only 0 means no
  // part payment.
  CPointPayTask task(bid, sid, csid, uid, oid, card, amount, part);
  task.SetCompleteWhenPaid(completeWhenPaid);
  return PelkRunSyncCall(task, wait, error, notify, L"customer pay");
}

DWORD CPaySyncManager::CashCardPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount,
                                   int part, int wait, CString& error, const CTransferNotify* notify,
                                   BOOL completeWhenPaid) {
  const UINT bid = BusinessOf("CPaySyncManager::CashCardPay");
  if (bid == 0) return RESULT_INVALID_PARAM;
  CCashCardPayTask task(bid, sid, csid, uid, oid, code, amount, part);
  task.SetCompleteWhenPaid(completeWhenPaid);
  return PelkRunSyncCall(task, wait, error, notify, L"cash card pay");
}

DWORD CPaySyncManager::CardPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount, int part,
                               int wait, CString& error, const CTransferNotify* notify) {
  const UINT bid = BusinessOf("CPaySyncManager::CardPay");
  if (bid == 0) return RESULT_INVALID_PARAM;
  // The completion flag keeps its FALSE default here, so a coupon's accepted reply is booked
  // through BookPayment even when it covers the full price.
  CCardPayTask task(bid, sid, csid, uid, oid, code, amount, part);
  return PelkRunSyncCall(task, wait, error, notify, L"card pay");
}

DWORD CPaySyncManager::WxMicroPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount,
                                  int part, int mode, int wait, CString& error, const CTransferNotify* notify,
                                  BOOL completeWhenPaid) {
  const UINT bid = BusinessOf("CPaySyncManager::WxMicroPay");
  if (bid == 0) return RESULT_INVALID_PARAM;
  CWxmicropayPayTask task(bid, sid, csid, uid, oid, authCode, amount, part, mode);
  task.SetCompleteWhenPaid(completeWhenPaid);
  return PelkRunSyncCall(task, wait, error, notify, L"wx micropay");
}

DWORD CPaySyncManager::AlipayBarPay(UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount,
                                    int part, int mode, int wait, CString& error,
                                    const CTransferNotify* notify, BOOL completeWhenPaid) {
  const UINT bid = BusinessOf("CPaySyncManager::AlipayBarPay");
  if (bid == 0) return RESULT_INVALID_PARAM;
  // The mode is kept in the task's stored parameters but the auth code is not, so a task rebuilt
  // from its row has no code to charge with.
  CAlipayBarPayTask task(bid, sid, csid, uid, oid, authCode, amount, part, mode);
  task.SetCompleteWhenPaid(completeWhenPaid);
  return PelkRunSyncCall(task, wait, error, notify, L"alipay barpay");
}
