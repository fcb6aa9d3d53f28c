// The concrete pay tasks: five tenders charged in one JSON request each
// (tender_pay_tasks.cpp), and the WeChat and Alipay bar-code payments that ask
// for the payment's state until it is decided (barcode_pay_task.cpp).
#pragma once

#include "data/records/customer_card.h"
#include "foundation/framework/result_codes.h"
#include "sync/payments/pay_task.h"

// One JSON request {"pay", middle object, "order"} and its reply.
class CTenderPayTask : public CPayTask {
  DECLARE_DYNCREATE(CTenderPayTask)

 public:
  CTenderPayTask() = default;
  CTenderPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount, LPCWSTR method,
                 int part, LPCWSTR password)
      : CPayTask(bid, sid, csid, uid, oid, amount, method, part, password), m_strCode(code ? code : L"") {}
  CTenderPayTask(const CTenderPayTask& src) : CPayTask(src), m_strCode(src.m_strCode) {}
  explicit CTenderPayTask(const CTransfer& src) : CPayTask(src) {}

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

  CString m_strCode;  // the member's card number, the voucher or the coupon code
};

class CCashPayTask : public CTenderPayTask {
  DECLARE_SYNC_TASK(CCashPayTask)

 public:
  CCashPayTask();
  CCashPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, UINT amount, LPCWSTR method, int part);
  CCashPayTask(const CCashPayTask& src);
  explicit CCashPayTask(const CTransfer& src);
  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

 protected:
  DWORD GetPayUrl(CString& url) override;
  void InitPayment() override;
  LPCWSTR PayName() const override { return L"cash pay"; }
};

class CCustomerPayTask : public CTenderPayTask {
  DECLARE_SYNC_TASK(CCustomerPayTask)

 public:
  CCustomerPayTask();
  CCustomerPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount, int part,
                   LPCWSTR password);
  CCustomerPayTask(const CCustomerPayTask& src);
  explicit CCustomerPayTask(const CTransfer& src);
  void Init() override;
  DWORD LoadTaskData() override;
  // The password's element stays empty.
  DWORD SaveTaskData() override;

 protected:
  DWORD GetPayUrl(CString& url) override;
  void AddMiddleObject(Json::Value& root) override;
  void InitPayment() override;
  BOOL StoresCustomerOnRefusal() const override { return TRUE; }
  LPCWSTR PayName() const override { return L"customer pay"; }
};

// Sends "CUSTOMERPAY" as its method and stores "POINTPAY" unless the reply names one.
class CPointPayTask : public CTenderPayTask {
  DECLARE_SYNC_TASK(CPointPayTask)

 public:
  CPointPayTask();
  CPointPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount, int part);
  CPointPayTask(const CPointPayTask& src);
  explicit CPointPayTask(const CTransfer& src);
  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

 protected:
  DWORD GetPayUrl(CString& url) override;
  void AddMiddleObject(Json::Value& root) override;
  void InitPayment() override;
  BOOL StoresCustomerOnRefusal() const override { return TRUE; }
  LPCWSTR PayName() const override { return L"point pay"; }
};

// A voucher.
class CCashCardPayTask : public CTenderPayTask {
  DECLARE_SYNC_TASK(CCashCardPayTask)

 public:
  CCashCardPayTask();
  CCashCardPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount, int part);
  CCashCardPayTask(const CCashCardPayTask& src);
  explicit CCashCardPayTask(const CTransfer& src);
  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

 protected:
  DWORD GetPayUrl(CString& url) override;
  void AddMiddleObject(Json::Value& root) override;
  void InitPayment() override;
  LPCWSTR PayName() const override { return L"cash card pay"; }
};

// A coupon. Its kind is the voucher's text "CashCardPay", which the cashier's
// coupon dialog waits for.
class CCardPayTask : public CCashCardPayTask {
  DECLARE_SYNC_TASK(CCardPayTask)

 public:
  CCardPayTask();
  CCardPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount, int part);
  CCardPayTask(const CCardPayTask& src);
  explicit CCardPayTask(const CTransfer& src);
  void Init() override;
  DWORD LoadTaskData() override;

  CCustomerCard* GetCard() { return &m_card; }

 protected:
  DWORD GetPayUrl(CString& url) override;
  DWORD ApplyCard(const Json::Value& root) override;

  CCustomerCard m_card;
};

// A wallet's pay code scanned at the till: pay, then ask for the payment's
// state while the wallet's provider has not decided; a run that gives up asks
// the service once to revoke the payment.
class CBarcodePayTask : public CPayTask {
  DECLARE_DYNCREATE(CBarcodePayTask)

 public:
  CBarcodePayTask() = default;
  CBarcodePayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount, int part,
                  int mode, LPCWSTR method)
      : CPayTask(bid, sid, csid, uid, oid, amount, method, part, nullptr),
        m_nMode(mode),
        m_strAuthCode(authCode ? authCode : L"") {}
  CBarcodePayTask(const CBarcodePayTask& src)
      : CPayTask(src), m_nMode(src.m_nMode), m_strAuthCode(src.m_strAuthCode) {}
  explicit CBarcodePayTask(const CTransfer& src) : CPayTask(src) {}

  // The auth code's element stays empty.
  DWORD SaveTaskData() override;
  DWORD LoadTaskData() override;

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

  int m_nMode = 0;  // 1: begin by asking for an earlier payment's state
  CString m_strAuthCode;

 private:
  DWORD Send(CTransferProtocol* p, E_BARCODE_CALL call);
  void Pause();
};

class CWxmicropayPayTask : public CBarcodePayTask {
  DECLARE_SYNC_TASK(CWxmicropayPayTask)

 public:
  CWxmicropayPayTask();
  CWxmicropayPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount,
                     int part, int mode);
  CWxmicropayPayTask(const CWxmicropayPayTask& src);
  explicit CWxmicropayPayTask(const CTransfer& src);
  void Init() override;
  DWORD LoadTaskData() override;

 protected:
  DWORD GetCallUrl(E_BARCODE_CALL call, CString& url) override;
  void InitPayment() override;
  LPCWSTR UsedText() const override { return L"该订单已经使用过微信支付，不可再次使用！"; }
  LPCWSTR PayName() const override { return L"wx micropay"; }
};

class CAlipayBarPayTask : public CBarcodePayTask {
  DECLARE_SYNC_TASK(CAlipayBarPayTask)

 public:
  CAlipayBarPayTask();
  CAlipayBarPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode, UINT amount,
                    int part, int mode);
  CAlipayBarPayTask(const CAlipayBarPayTask& src);
  explicit CAlipayBarPayTask(const CTransfer& src);
  void Init() override;
  DWORD LoadTaskData() override;

 protected:
  DWORD GetCallUrl(E_BARCODE_CALL call, CString& url) override;
  void InitPayment() override;
  LPCWSTR UsedText() const override { return L"该订单已经使用过支付宝，不可再次使用！"; }
  LPCWSTR PayName() const override { return L"alipay barpay"; }
};
