// The concrete pay tasks: five tenders charged in one JSON request each
// (tender_pay_tasks.cpp), and the WeChat and Alipay bar-code payments that ask
// for the payment's state until it is decided (barcode_pay_task.cpp).
#pragma once

#include "data/records/customer_card.h"
#include "foundation/framework/result_codes.h"
#include "sync/payments/pay_task.h"

// One JSON request {"pay", middle object, "order"} and its reply.
// An accepted reply stores the payment, the paid order and the member's balance
// in one transaction; any failure stores no payment.
class CTenderPayTask : public CPayTask {
  DECLARE_DYNCREATE(CTenderPayTask)

 public:
  using CPayTask::CPayTask;
  CTenderPayTask() = default;

  // The request and its reply.
  DWORD DoPay(CTransferProtocol* p);
  DWORD MakePayContent(Json::Value& root);
  DWORD ParserResponse(CTransferProtocol* p);

 protected:
  DWORD OnUpload(CTransferProtocol* p) override;

  virtual DWORD GetPayUrl(CString&) { return RESULT_UNSUPPORTED; }
  // The member's card ("customer") or the voucher or coupon code ("card") between "pay" and "order".
  virtual void AddMiddleObject(Json::Value&) {}
  // The member and points tasks store the member's balance even from a refusal.
  virtual BOOL StoresCustomerOnRefusal() const { return FALSE; }
  // The coupon task stores the card's state from every reply; its result.
  virtual DWORD ApplyCard(const Json::Value&) { return 0; }
  // "cash pay", "customer pay", ... in the log lines and the body's failure text.
  virtual LPCWSTR PayName() const { return L"pay"; }
};

// Cash, POS card or transfer ("method"); keeps sid, csid, oid, amount, method and
// part.
class CCashPayTask : public TSyncTaskKind<CCashPayTask, CTenderPayTask> {
  DECLARE_SYNC_TASK(CCashPayTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"CashPay"};

  using TSyncTaskKind::TSyncTaskKind;
  CCashPayTask() = default;
  CCashPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, UINT amount, LPCWSTR method, int part);

  DECLARE_TASK_PARAMS()

 protected:
  DWORD GetPayUrl(CString& url) override;
  void InitPayment() override;
  LPCWSTR PayName() const override { return L"cash pay"; }
};

// A tender of the member's account, paid with the member's card number: the
// card goes between "pay" and "order", and a refusal still stores the
// member's balance.
class CMemberPayTask : public CTenderPayTask {
  DECLARE_DYNCREATE(CMemberPayTask)

 public:
  using CTenderPayTask::CTenderPayTask;
  CMemberPayTask() = default;
  CMemberPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount, int part,
                 LPCWSTR password);

 protected:
  LPCWSTR FixedMethod() const override { return L"CUSTOMERPAY"; }
  void AddMiddleObject(Json::Value& root) override;
  BOOL StoresCustomerOnRefusal() const override { return TRUE; }
};

// The member's account; keeps sid, csid, oid, card, amount and part, the
// password's element empty.
class CCustomerPayTask : public TSyncTaskKind<CCustomerPayTask, CMemberPayTask> {
  DECLARE_SYNC_TASK(CCustomerPayTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"CustomerPay"};

  using TSyncTaskKind::TSyncTaskKind;
  CCustomerPayTask() = default;

  DECLARE_TASK_PARAMS()

 protected:
  DWORD GetPayUrl(CString& url) override;
  void InitPayment() override;
  LPCWSTR PayName() const override { return L"customer pay"; }
};

// Sends "CUSTOMERPAY" as its method and stores "POINTPAY" unless the reply names one.
// Keeps sid, csid, oid, card, amount and part.
class CPointPayTask : public TSyncTaskKind<CPointPayTask, CMemberPayTask> {
  DECLARE_SYNC_TASK(CPointPayTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"PointPay"};

  using TSyncTaskKind::TSyncTaskKind;
  CPointPayTask() = default;
  CPointPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount, int part)
      : TSyncTaskKind(bid, sid, csid, uid, oid, card, amount, part, nullptr) {}

  DECLARE_TASK_PARAMS()

 protected:
  DWORD GetPayUrl(CString& url) override;
  void InitPayment() override;
  LPCWSTR PayName() const override { return L"point pay"; }

 public:
  CString BookedMethod() const override { return L"POINTPAY"; }
};

// A voucher.
// Keeps sid, csid, oid, code, amount and part.
class CCashCardPayTask : public TSyncTaskKind<CCashCardPayTask, CTenderPayTask> {
  DECLARE_SYNC_TASK(CCashCardPayTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"CashCardPay"};

  using TSyncTaskKind::TSyncTaskKind;
  CCashCardPayTask() = default;
  CCashCardPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount, int part);

  DECLARE_TASK_PARAMS()

 protected:
  LPCWSTR FixedMethod() const override { return L"CASHCARDPAY"; }
  DWORD GetPayUrl(CString& url) override;
  void AddMiddleObject(Json::Value& root) override;
  void InitPayment() override;
  LPCWSTR PayName() const override { return L"cash card pay"; }
};

// A coupon. Its kind is the voucher's text "CashCardPay", which the cashier's
// coupon dialog waits for.
// Stores the coupon's state from every reply.
class CCardPayTask : public TSyncTaskKind<CCardPayTask, CCashCardPayTask> {
  DECLARE_SYNC_TASK(CCardPayTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"CashCardPay"};

  using TSyncTaskKind::TSyncTaskKind;
  CCardPayTask() = default;
  CCardPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount, int part);

  CCustomerCard* GetCard() { return &m_card; }

 protected:
  DWORD OnParamsLoaded(DWORD result) override;
  LPCWSTR FixedMethod() const override { return L"CARDPAY"; }
  DWORD GetPayUrl(CString& url) override;
  DWORD ApplyCard(const Json::Value& root) override;

  CCustomerCard m_card;
};

// A wallet's pay code scanned at the till: pay, then ask for the payment's
// state while the wallet's provider has not decided; a run that gives up asks
// the service once to revoke the payment.
// Keeps sid, csid, oid, amount, part and mode, the code's element empty. Only
// an accepted payment is stored.
class CBarcodePayTask : public CPayTask {
  DECLARE_DYNCREATE(CBarcodePayTask)

 public:
  using CPayTask::CPayTask;
  CBarcodePayTask() = default;
  CBarcodePayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount, int part,
                  int mode, LPCWSTR method);

  DECLARE_TASK_PARAMS()

  DWORD SendPay(CTransferProtocol* p);
  DWORD SendQuery(CTransferProtocol* p);
  DWORD SendReverse(CTransferProtocol* p);
  DWORD ParserPayResponse(CTransferProtocol* p);
  DWORD ParserReverseResponse(CTransferProtocol* p);

  // The pause after a reply that leaves the payment undecided (5000 ms).
  static void SetQueryPause(DWORD ms);

 protected:
  DWORD OnUpload(CTransferProtocol* p) override;

  enum E_BARCODE_CALL { CALL_PAY, CALL_QUERY, CALL_REVERSE };
  virtual DWORD GetCallUrl(E_BARCODE_CALL, CString&) { return RESULT_UNSUPPORTED; }
  virtual LPCWSTR UsedText() const { return L""; }
  virtual LPCWSTR PayName() const { return L""; }

 private:
  DWORD Send(CTransferProtocol* p, E_BARCODE_CALL call);
  void Pause();

  E_BARCODE_CALL m_eSending = CALL_PAY;  // the request whose reply is being read
};

// WeChat pay code.
class CWxmicropayPayTask : public TSyncTaskKind<CWxmicropayPayTask, CBarcodePayTask> {
  DECLARE_SYNC_TASK(CWxmicropayPayTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"Wxmicropay"};

  using TSyncTaskKind::TSyncTaskKind;
  CWxmicropayPayTask() = default;
  CWxmicropayPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount,
                     int part, int mode);

 protected:
  LPCWSTR FixedMethod() const override { return L"WEIXIN"; }
  DWORD GetCallUrl(E_BARCODE_CALL call, CString& url) override;
  void InitPayment() override;
  LPCWSTR UsedText() const override { return L"该订单已经使用过微信支付，不可再次使用！"; }
  LPCWSTR PayName() const override { return L"wx micropay"; }
};

// Alipay pay code.
class CAlipayBarPayTask : public TSyncTaskKind<CAlipayBarPayTask, CBarcodePayTask> {
  DECLARE_SYNC_TASK(CAlipayBarPayTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"AlipayBarPay"};

  using TSyncTaskKind::TSyncTaskKind;
  CAlipayBarPayTask() = default;
  CAlipayBarPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount,
                    int part, int mode);

 protected:
  LPCWSTR FixedMethod() const override { return L"ALIPAY"; }
  DWORD GetCallUrl(E_BARCODE_CALL call, CString& url) override;
  void InitPayment() override;
  LPCWSTR UsedText() const override { return L"该订单已经使用过支付宝，不可再次使用！"; }
  LPCWSTR PayName() const override { return L"alipay barpay"; }
};
