// Coupon and voucher codes redeemed through the cloud, which knows the code,
// its value and whether it was used:
//   CDlgCashCardPay        a coupon for the order of the pay view
//   CDlgCardPayDirect      a coupon written off against an order of its own ("核销优惠券")
//   CDlgCashCardPayDirect  a voucher written off against an order of its own ("核销代金券")
// A direct write-off whose code pays only part of its order books that part
// and stays open for another code; Cancel then closes with OK and leaves the
// order, which carries a payment, as it is.
#pragma once

#include "cashier/paydlg/dlg_pay_base.h"

class CDlgCashCardPay : public CDlgPayBase {
  DECLARE_DYNAMIC(CDlgCashCardPay)

 public:
  // No member; part 1 and upload first 0 (the caller then sets the part flag).
  CDlgCashCardPay(COrder* pOrder, LPCWSTR pszCode, CWnd* pParent);
  ~CDlgCashCardPay() override;

  int OnBeforePay() override;
  void DoPay() override;
  int OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) override;
  virtual int SaveData(int save);

  const CString& GetCode() const { return m_strCode; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CString m_strCode;
  COrder* m_pPayOrder = nullptr;  // the order being paid (the base's)
};

// What the two direct write-offs share.
class CDlgCardWriteOff : public CDlgDirectPay {
  DECLARE_DYNAMIC(CDlgCardWriteOff)

 public:
  // The texts and rules that tell the coupon and the voucher apart.
  struct Kind {
    LPCWSTR skin;     // skin dialog
    LPCWSTR subject;  // the own order's subject, also for an emptied description
    LPCWSTR success;  // floating message after a redemption
    BOOL voucher;     // the cloud applies the voucher's value: amount 0 is sent, an amount is required
  };

  CDlgCardWriteOff(const Kind& kind, const CCustomer* pCustomer, LPCWSTR pszCode, CWnd* pParent);
  ~CDlgCardWriteOff() override;

  int OnBeforePay() override;
  void DoPay() override;
  int OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) override;
  virtual int SaveData(int save);

  const CString& GetCode() const { return m_strCode; }
  // A code was redeemed against the order, which may still be partly unpaid.
  int IsBooked() const { return m_bBooked; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnCancel() override;

  // The redemption call with the dialog's amount and part flag.
  virtual DWORD CallRedeem(UINT amount, CString& error, const CTransferNotify& notify) = 0;
  // Whether the redemption's line of amounts is shown for this task.
  virtual BOOL ShowsAmounts(CTransferTask* pTask) const = 0;
  // A redemption that left part of the order unpaid: the order's price is
  // fixed now and the next code pays what is left.
  void OnPartlyPaid(LPCWSTR line);

  const Kind& m_kind;
  CString m_strCode;
  int m_bBooked = 0;
  CString m_strStoredSubject;
};

class CDlgCardPayDirect : public CDlgCardWriteOff {
  DECLARE_DYNAMIC(CDlgCardPayDirect)

 public:
  explicit CDlgCardPayDirect(CWnd* pParent);

 protected:
  DWORD CallRedeem(UINT amount, CString& error, const CTransferNotify& notify) override;
  // Only a coupon with a money value ("CASH").
  BOOL ShowsAmounts(CTransferTask* pTask) const override;
};

class CDlgCashCardPayDirect : public CDlgCardWriteOff {
  DECLARE_DYNAMIC(CDlgCashCardPayDirect)

 public:
  CDlgCashCardPayDirect(const CCustomer* pCustomer, LPCWSTR pszCode, CWnd* pParent);

 protected:
  DWORD CallRedeem(UINT amount, CString& error, const CTransferNotify& notify) override;
  BOOL ShowsAmounts(CTransferTask*) const override { return TRUE; }
};
