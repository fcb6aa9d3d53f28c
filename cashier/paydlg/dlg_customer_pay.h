// The member-card and points dialogs of the pay view: the order of the pay
// view paid from the member's card balance (with the card's payment
// password) or with the member's points. The cloud decides on balance,
// password and points; the dialog sends the card number and the amount and
// shows the balance or points the cloud returns.
#pragma once

#include "cashier/paydlg/dlg_pay_base.h"

class CDlgCustomerPay : public CDlgPayBase {
  DECLARE_DYNAMIC(CDlgCustomerPay)

 public:
  // upload first 1; the caller sets the part flag from the pay view.
  CDlgCustomerPay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent);
  ~CDlgCustomerPay() override;

  int OnBeforePay() override;
  void DoPay() override;
  int OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) override;
  // The controls to the members (save 1) or back, with the fee.
  virtual int SaveData(int save);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The skin dialog; the line under the inputs (balance or points).
  virtual LPCWSTR SkinName() const;
  virtual void ShowCardLine();
  void SetElementText(LPCWSTR path, LPCWSTR text);
};

class CDlgPointPay : public CDlgCustomerPay {
  DECLARE_DYNAMIC(CDlgPointPay)

 public:
  CDlgPointPay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent);
  ~CDlgPointPay() override;

  void DoPay() override;
  int OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  LPCWSTR SkinName() const override;
  void ShowCardLine() override;
};
