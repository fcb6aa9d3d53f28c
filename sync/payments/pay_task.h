// Base of the pay tasks: the local records a payment needs (loaded on the
// worker before the call), the two JSON objects every JSON pay request
// shares, and the storing of an accepted payment: the payment row, the paid
// order and the member's balance, in one transaction.
//
// A pay task runs only while its cashier waits for it: it is never only
// queued (a stored payment would run later without the cashier), and the
// member's payment password and a wallet's auth code go into the request
// alone, never into the stored parameters or a log line.
#pragma once

#include "data/pay_follow_ups.h"
#include "data/records/cashier.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/payment.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"
#include "transfer/curl_client.h"

namespace Json {
class Value;
}

// What a pay task keeps in its row, each tender storing those its list
// names: station, cashier, order, the member's card or the voucher, coupon or
// wallet code, the amount in fen, the pay method, the part-payment flag, the
// member's payment password and the bar-code mode. The password and a
// wallet's code are secrets: their elements stay empty.
struct tagPAY_TASK_PARAMS {
  UINT sid = 0;
  UINT csid = 0;
  UINT oid = 0;
  CString card;
  CString code;
  UINT amount = 0;
  CString method;
  UINT part = 0;
  CString pwd;
  int mode = 0;  // 1: begin by asking for an earlier payment's state
};
#define PELK_PAY_IDS(PARAM) PARAM(sid, PARAM_KEPT) PARAM(csid, PARAM_KEPT) PARAM(oid, PARAM_KEPT)
#define PELK_CASH_PAY_PARAMS(PARAM) \
  PELK_PAY_IDS(PARAM) PARAM(amount, PARAM_KEPT) PARAM(method, PARAM_KEPT) PARAM(part, PARAM_KEPT)
#define PELK_CUSTOMER_PAY_PARAMS(PARAM) \
  PELK_PAY_IDS(PARAM)                   \
  PARAM(card, PARAM_KEPT) PARAM(amount, PARAM_KEPT) PARAM(part, PARAM_KEPT) PARAM(pwd, PARAM_SECRET)
#define PELK_POINT_PAY_PARAMS(PARAM) \
  PELK_PAY_IDS(PARAM) PARAM(card, PARAM_KEPT) PARAM(amount, PARAM_KEPT) PARAM(part, PARAM_KEPT)
#define PELK_CARD_PAY_PARAMS(PARAM) \
  PELK_PAY_IDS(PARAM) PARAM(code, PARAM_KEPT) PARAM(amount, PARAM_KEPT) PARAM(part, PARAM_KEPT)
#define PELK_BARCODE_PAY_PARAMS(PARAM) \
  PELK_PAY_IDS(PARAM)                  \
  PARAM(code, PARAM_SECRET) PARAM(amount, PARAM_KEPT) PARAM(part, PARAM_KEPT) PARAM(mode, PARAM_KEPT)

// Keeps the ids, amount, method and part flag its tender lists; a refused or
// failed payment stores nothing.
class CPayTask : public TSyncTaskKind<CPayTask, CSyncTask> {
  DECLARE_SYNC_TASK(CPayTask)

 public:
  // Each tender names its own kind.
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CPayTask() = default;
  CPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, UINT amount, LPCWSTR method, int part,
           LPCWSTR password);

  BOOL HasSecretParams() const override { return TRUE; }

  // Loads order (with its lines), station, cashier, saler and server.
  DWORD InitPay();
  // The order alone, by its row id: every column but updated_at, with its lines.
  DWORD LoadOrder();
  // "fee", "method", "pwd", "part"; 0.
  DWORD MakePayInfoContent(Json::Value& pay);
  // The order as the pay requests send it; 6 without GUID or number.
  DWORD MakePayOrderInfoContent(Json::Value& order);
  // An accepted reply: its "payment" inserted, its "order" (or the locally
  // computed paid state) saved, with applyCustomer its "customer" stored and,
  // when the call completes the order it pays in full, the order completed,
  // all or nothing. 6 and "无效的应答格式" without a "payment" object; a local
  // failure rolls back and gives its code.
  DWORD ParserUpdateOrderAndPayment(const Json::Value& root, BOOL applyCustomer);
  // Reads the reply's payment into the payment record.
  void ParserAddPayment(const Json::Value& payment);
  // Reads the reply's order into the order record, marking what it gives.
  void ParserUdpateOrderPaid(const Json::Value& order);
  // The member's balance and points; 5 when no local member has the number.
  DWORD ParserUdpateCustomer(const Json::Value& customer);

  // The payment this call stores for fee on its loaded order: what its
  // accepted reply would have left, for a charge found after the reply was lost.
  CPayment MakeFoundPayment(UINT fee);
  // A payment that pays the order in full completes it in the same write
  // (the pay view's calls); off (the default), it is booked only. Kept in
  // memory alone: a call rebuilt from its row books only.
  void SetCompleteWhenPaid(BOOL complete) { m_bCompleteWhenPaid = complete; }
  // The method a payment of this call is stored under (the cashier reads its
  // kind from it): the one it sends unless the tender books another.
  virtual CString BookedMethod() const { return m_payment.pMethod; }
  // The amount the call asks for (0: the cloud decides, a voucher's value).
  UINT GetAmount() const { return m_params.amount; }
  // What its booking left beyond the order's price when the call's row had
  // been freed and the order paid otherwise before its reply came (fen; 0
  // otherwise): the customer paid twice, and the cashier is to be told.
  UINT GetOverpaid() const { return m_nOverpaid; }
  // The row that records the call as waiting on the cloud (data/pay_follow_ups.h):
  // written before the request, gone (0) once the call ended decided: its
  // accepted reply booked, or the cloud refused it, or it never left the till.
  UINT GetFollowUpId() const { return m_nFollowUpId; }
  // The longest a pay call can run after its row was written: its requests
  // (a wallet's pay, queries and reverse, a retry with a fresh access token)
  // each ended by the transfer's time-out, their pauses, and a margin for
  // the tills' clocks. Until then only the till that sent it may settle it.
  static constexpr LONGLONG kLongestRunSeconds = 10LL * kPelkRequestTimeoutSeconds + 600;
  // The stored call may still be running on the till that sent it, as far as
  // a till (thisTill, its installation's identity) can tell at now: another
  // sent it, and the longest run has not passed since it was sent.
  static BOOL MayStillRunElsewhere(const PELK_PAY_FOLLOW_UP& row, LPCWSTR thisTill, LONGLONG now);
  // In doubt (IsInDoubt) also when the cloud accepted a payment the till
  // could not store. The customer may have been charged: the row stays until
  // the order's paid state settles it, and no other payment of the order may
  // go before.
  COrder* GetOrder() { return &m_order; }
  CPayment* GetPayment() { return &m_payment; }
  CCustomer* GetCustomer() { return &m_customer; }
  CCashier* GetCashier() { return &m_cashier; }
  CStation* GetStation() { return &m_station; }

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol*) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
  // The records a run loads start as the parameters name them.
  DWORD OnParamsLoaded(DWORD result) override;
  void RecordsFromParams();
  // The method a tender always pays with; null: the one of its parameters.
  virtual LPCWSTR FixedMethod() const { return nullptr; }
  // Fills the payment record of an accepted reply with the call's own initialiser.
  virtual void InitPayment() {}
  // Records the call as waiting on the cloud before its first request; a
  // call that cannot be recorded is not sent.
  DWORD RecordFollowUp();
  // The log line and error text of an order id 0; 0 when the id is set.
  DWORD CheckOrderId();
  // The reply's text for a log line.
  CString ReplyText(CTransferProtocol* p);
  // A run that ended decided takes its row away; one in doubt leaves it.
  void OnEndTransfer(CTransferProtocol* p, DWORD result) override;

  CStation m_station;
  CCashier m_cashier;
  CUser m_saler;
  CUser m_server;
  CCustomer m_customer;
  COrder m_order;
  CPayment m_payment;
  tagPAY_TASK_PARAMS m_params;
  UINT m_nFollowUpId = 0;
  BOOL m_bCompleteWhenPaid = FALSE;
  UINT m_nOverpaid = 0;

 private:
  // How a reply's booking met the call's row.
  enum EReplyBooking {
    REPLY_BOOKED,    // as it came (or failed as it came)
    REPLY_IN_BOOKS,  // another booking of this payment settled the call: undone
    REPLY_FREED,     // the row was freed without a booking: undone, to be booked on the stored order
  };
  // Books the accepted reply's payment on the order held (onStoredOrder: on
  // the order as read again, without the reply's paid figures).
  DWORD BookReply(const Json::Value& root, BOOL applyCustomer, BOOL onStoredOrder, EReplyBooking& booking);
};
