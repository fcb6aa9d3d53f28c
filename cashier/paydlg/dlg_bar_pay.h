// The bar-code payment dialogs: the customer's wallet pay code is scanned
// into edit 1018 and the cloud charges the wallet; the order is uploaded
// first. CDlgWxmicroPay pays through WeChat Pay ("DlgWxmicroPay"),
// CDlgAlipayBarPay through Alipay ("DlgAlipayBarPay"); both are
// CDlgBarcodePay with their own cloud call, task kind and skin.
#pragma once

#include "cashier/paydlg/dlg_pay_base.h"

class CDlgBarcodePay : public CDlgPayBase {
  DECLARE_DYNAMIC(CDlgBarcodePay)

 public:
  enum { CMD_QUERY = 32912 };  // asks the cloud about an earlier payment with the code

  CDlgBarcodePay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent);
  ~CDlgBarcodePay() override;

  const CString& GetAuthCode() const { return m_strAuthCode; }

  int OnBeforePay() override;
  void DoPay() override;
  int OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) override;
  virtual int SaveData(int save);
  // The query command: 6 when the code is refused, else 0.
  DWORD Query();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The wallet's cloud call with mode 0 (pay) or 1 (ask for an earlier payment).
  virtual DWORD CallPay(int mode, CString& error, const CTransferNotify& notify) = 0;
  virtual LPCWSTR TaskKind() const = 0;
  virtual LPCWSTR SkinName() const = 0;

  afx_msg void OnCmdQuery();
  afx_msg void OnUpdateCmdQuery(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CString m_strAuthCode;
};

class CDlgWxmicroPay : public CDlgBarcodePay {
  DECLARE_DYNAMIC(CDlgWxmicroPay)

 public:
  CDlgWxmicroPay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent);

 protected:
  DWORD CallPay(int mode, CString& error, const CTransferNotify& notify) override;
  LPCWSTR TaskKind() const override { return L"Wxmicropay"; }
  LPCWSTR SkinName() const override;
};

class CDlgAlipayBarPay : public CDlgBarcodePay {
  DECLARE_DYNAMIC(CDlgAlipayBarPay)

 public:
  CDlgAlipayBarPay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent);

 protected:
  DWORD CallPay(int mode, CString& error, const CTransferNotify& notify) override;
  LPCWSTR TaskKind() const override { return L"AlipayBarPay"; }
  LPCWSTR SkinName() const override;
};
