// Topping up a member's card (template 158, skin "DlgCustomerRecharge"): the
// cashier types an amount or picks a preset, and the customer pays it in
// cash, by bank card, by transfer or by WeChat through the pay dialogs. The
// recharge order is stored before the first payment; a cancelled payment
// keeps it for the next attempt, and a paid one ends the recharge.
#pragma once

#include "cashier/member/recharge_order.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "platform/afx/afxwin.h"

class CDlgCustomerRecharge : public CDialog {
  DECLARE_DYNAMIC(CDlgCustomerRecharge)

 public:
  enum { IDD = 158 };

  // pCustomer: the member view's member record; the balance and points after
  // a recharge are written into it.
  CDlgCustomerRecharge(CCustomer* pCustomer, CWnd* pParent);
  ~CDlgCustomerRecharge() override;

  // Stores the recharge order (or, after a cancelled payment, its new amount).
  // 0 to go on; RESULT_CANCELLED when the recharge is already done (the
  // dialog then closes), RESULT_INVALID_PARAM for a refused amount or member,
  // RESULT_ALREADY_RUNNING while a recharge of the card waits on the cloud,
  // or the database's failure.
  DWORD AddOrder();
  // method: "CASH", "POS" or "TRANSFER".
  void PayOffline(LPCWSTR method);
  void PayWeixin();
  // Reads the order's paid state back and prints the recharge bill.
  void OnRecharged();
  // The order's paid state as stored, into m_order.
  DWORD ReadPaidState();

  // The order has been stored and paid in full: no further attempt.
  BOOL IsRecharged() const;
  const COrder& GetOrder() const { return m_order; }
  UINT GetAmount() const { return m_nAmount; }  // fen, as last read
  const CString& GetStatus() const { return m_strStatus; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Closing after a recharge still tells the caller to show the new balance.
  void OnCancel() override;

  void SetStatusText(LPCWSTR text);
  // The balance and points the pay dialog's member holds after the payment.
  void TakeBalance(const CCustomer& paid);
  // What a pay dialog closed without paying leaves: the cancelled text, or
  // that the recharge is being confirmed when its call is in doubt.
  CString CancelledText(LPCWSTR cancelled) const;

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCmdPreset(UINT nID);
  afx_msg void OnCmdCash();
  afx_msg void OnCmdPos();
  afx_msg void OnCmdTransfer();
  afx_msg void OnCmdWeixin();
  afx_msg void OnCmdAlipay();
  afx_msg void OnUpdatePay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateWeixin(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAlipay(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CString m_strAmount;     // the amount field, in yuan as typed
  UINT m_nAmount = 0;      // fen
  COrder m_order;          // id 0 until stored
  CCustomer* m_pCustomer;  // the caller's member; not owned
  RechargeContext m_context;
  CString m_strStatus;
};
