// The cash, bank card and transfer pay dialog (skin "DlgCashPay"): books a
// payment taken outside the till with the cloud's cash payment call, which
// carries the order itself (no upload first). The pay view opens it for cash
// of an order with a member or a recharge order; the member card recharge
// dialog with the method the cashier chose and an editable amount.
#pragma once

#include "cashier/paydlg/dlg_pay_base.h"

class CDlgCashPay : public CDlgPayBase {
  DECLARE_DYNAMIC(CDlgCashPay)

 public:
  // method: "CASH", "POS" (bank card on a card terminal) or "TRANSFER".
  CDlgCashPay(COrder* pOrder, const CCustomer* pCustomer, LPCWSTR method, int feeEditable, CWnd* pParent);
  ~CDlgCashPay() override;

  // The method in words: "POS机刷卡支付", "转账支付", else "现金付款".
  static LPCWSTR MethodText(LPCWSTR method);
  const CString& GetMethod() const { return m_strMethod; }

  int OnBeforePay() override;
  void DoPay() override;
  int OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) override;
  virtual int SaveData(int save);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CString m_strMethod;
  COrder* m_pCashOrder = nullptr;  // the base's order
};
