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

#include "data/records/cashier.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/payment.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "sync/calls/sync_task.h"

namespace Json {
class Value;
}

class CPayTask : public CSyncTask {
  DECLARE_SYNC_TASK(CPayTask)

 public:
  CPayTask();
  CPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, UINT amount, LPCWSTR method, int part,
           LPCWSTR password);
  // The transfer row, the ids, the method text, the amount, the part flag and
  // the password; the records are loaded again by InitPay.
  CPayTask(const CPayTask& src);
  explicit CPayTask(const CTransfer& src);

  void Init() override;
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
  // computed paid state) saved and, with applyCustomer, its "customer" stored,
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
  // The amount the call asks for (0: the cloud decides, a voucher's value).
  UINT GetAmount() const { return m_nAmount; }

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

  void SetPayKind(LPCWSTR kind);
  // Fills the payment record of an accepted reply with the call's own initialiser.
  virtual void InitPayment() {}
  // The log line and error text of an order id 0; 0 when the id is set.
  DWORD CheckOrderId();
  // The reply's text for a log line.
  CString ReplyText(CTransferProtocol* p);

  CStation m_station;
  CCashier m_cashier;
  CUser m_saler;
  CUser m_server;
  CCustomer m_customer;
  COrder m_order;
  CPayment m_payment;
  UINT m_nAmount = 0;
  int m_bPart = 0;
  CString m_strPassword;
};
