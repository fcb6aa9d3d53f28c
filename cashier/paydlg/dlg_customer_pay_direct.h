// Member-card consumption without an order of the order view: the dialog
// stores an order of its own ("ONLYPAY", subject "会员卡消费") at the first
// OK and pays it from the member's card with the card's payment password.
#pragma once

#include "cashier/paydlg/dlg_pay_base.h"

class CDlgCustomerPayDirect : public CDlgDirectPay {
  DECLARE_DYNAMIC(CDlgCustomerPayDirect)

 public:
  CDlgCustomerPayDirect(const CCustomer* pCustomer, CWnd* pParent);
  ~CDlgCustomerPayDirect() override;

  void InitOrder() override;
  int OnBeforePay() override;
  void DoPay() override;
  int OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) override;
  virtual int SaveData(int save);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // A failed check: message box, status and the control focused (its text selected).
  int Refuse(LPCWSTR box, LPCWSTR status, int control);
  void ShowBalance();

  CString m_strStoredSubject;  // the subject as last stored, to save a changed one
};
