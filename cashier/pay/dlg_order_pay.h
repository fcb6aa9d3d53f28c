// The pay view (view 2 of the main window, template 160, skin dialog
// "DlgOrderPay"): one order's lines and amounts, the price lowered by a new
// total, a discount or dropping the fraction, cash taken on the keypad with
// its change, and the pay dialogs of the other pay kinds. A fully paid order
// has its lines marked paid and its bill printed when the configuration asks.
//
// The implementation is split by job:
//   dlg_order_pay.cpp        creation, activation, OK and Cancel, the message line, timers
//   order_pay_load.cpp       loading and showing the order, its lines, the price, the received amount
//   order_pay_cash.cpp       the local cash payment, the cash pay dialog, after payment
//   order_pay_kinds.cpp      the pay kinds that run a pay dialog
//   order_pay_keys.cpp       the keypad, the key pre-filter, the scan hand-over to the order view
#pragma once

#include "cashier/base/dlg_main_panel.h"
#include "cashier/order/order_product_grid.h"
#include "cashier/pay/pay_dialog_request.h"
#include "cashier/ui/entry_guard.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/user.h"
#include "platform/win/cstring.h"

class CDlgOrderMain;

class CDlgOrderPay : public CDlgMainPanel {
  DECLARE_DYNCREATE(CDlgOrderPay)

 public:
  enum { IDD = 160 };
  // The pay state.
  enum { PAY_READY = 0, PAY_RUNNING = 1, PAY_DONE = 2 };
  // Timer 1 follows a bill print, timer 2 a message that stands a while; both
  // bring the default message back.
  enum { TIMER_PRINT = 1, TIMER_MESSAGE = 2, TIMER_MS = 5000 };

  CDlgOrderPay();
  ~CDlgOrderPay() override;

  // --- dlg_order_pay.cpp ---
  DWORD LoadOrder(UINT oid);
  void ReloadChangedOrder(UINT orderId) override;
  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;
  BOOL GetStatusText(CString& text) override;
  void UpdateStatus();
  void UpdatePrice(int kind);  // 0 the total edit, 1 the discount edit, 2 drop the fraction
  void SetMessage(LPCWSTR text, BOOL bTimer);

  // --- order_pay_cash.cpp ---
  DWORD DoLocalCashPay();
  DWORD DoCashPay();
  void AfterPaid();
  DWORD OnOrderPaid();

  // --- order_pay_kinds.cpp ---
  DWORD DoCustomerPay();
  DWORD DoPointPay();
  DWORD DoCardPay();
  DWORD DoWeixinPay();
  DWORD DoAlipayBarPay();

  // --- order_pay_keys.cpp ---
  void ReturnToOrderView();
  void PassScanToOrderView();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // --- State, for tests ---
  const COrder& GetOrder() const { return m_order; }
  const CCustomer& GetCustomer() const { return m_customer; }
  COrderProductGrid& GetGrid() { return m_grid; }
  int GetPayState() const { return m_nPayState; }
  UINT GetDiscount() const { return m_nDiscount; }
  UINT GetRequire() const { return m_nRequire; }
  UINT GetReceived() const { return m_nReceived; }
  LONG GetChange() const { return m_nChange; }
  int IsChanged() const { return m_bChanged; }
  int IsPartial() const { return m_bPartial; }
  const CString& GetMessageText() const { return m_strMessage; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;

  void ReloadProducts();
  void ResetPayState();
  // Cash entry (OK in the ready state, 32785, 32887): the cash pay dialog for
  // a recharge order or one with a member, else the local cash payment.
  DWORD DoCashEntry();
  // The steps both cash payments begin with: the pay state, the shortfall
  // (floating, or in a message box with bBox) and the change question; 0 to
  // go on with the pay state 1.
  DWORD BeginCashPay(BOOL bBox);
  // The shared procedure of the pay kinds that run a dialog (order_pay_kinds.cpp).
  DWORD RunPayKind(EPayDialogKind kind, LPCWSTR running, LPCWSTR success, LPCWSTR cancelled);
  // Re-reads the order's paid state (and its lines) after a pay dialog.
  void ReloadPaidState();
  // The order view after ChangeView (1), reloading its order when this view changed it.
  CDlgOrderMain* BackToOrderView();
  // Keypad: focuses the received-amount edit and injects the key (down and up).
  void PressKey(WORD vk);

  // --- Helpers (dlg_order_pay.cpp, order_pay_load.cpp) ---
  // The order is loaded and can still be paid: the price and received edits are shown.
  BOOL IsPayable() const;
  void SetupGrid();
  // One row per line of the order, after the grid was emptied.
  void ShowLines();
  void SetElementText(LPCWSTR lpszPath, LPCWSTR lpszText);
  void ShowElement(LPCWSTR lpszPath, BOOL bVisible);
  void ShowAmount(LPCWSTR lpszPath, LONGLONG fen);  // "￥123.45", never wrapped
  // The total and discount edits, txt_total, require and change from the order's price.
  void ShowPrice();
  // Change for the received amount, never below 0.
  LONG CalcChange() const;
  // Empties the received-amount edit (it answers with EN_CHANGE).
  void ClearReceived();

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnTotalKillFocus();
  afx_msg void OnDiscountKillFocus();
  afx_msg void OnReceivedChange();
  afx_msg void OnTotalChange();
  // A total that is not an amount the till books (past the bound, a third
  // decimal): said in a floating message; FALSE then, else fen is set.
  BOOL ReadTotal(LPCWSTR text, DWORD& fen);
  afx_msg void OnCmdCash();
  afx_msg void OnCmdCashDialog();
  afx_msg void OnCmdCustomerPay();
  afx_msg void OnCmdPointPay();
  afx_msg void OnCmdCardPay();
  afx_msg void OnCmdWeixinPay();
  afx_msg void OnCmdAlipayBarPay();
  afx_msg void OnCmdOffChange();
  afx_msg void OnCmdReturn();
  afx_msg void OnCmdDigit(UINT nID);
  afx_msg void OnCmdDecimal();
  afx_msg void OnCmdClear();
  afx_msg void OnCmdBackspace();
  afx_msg void OnUpdateCmdCash(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdCashReceived(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdCustomerPay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdPointPay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdCardPay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdWeixinPay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdAlipayBarPay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdAlways(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  COrder m_order;
  CCustomer m_customer;
  COrderProductGrid m_grid;
  CString m_strMessage;    // "group_top/msg"
  CString m_strScan;       // characters typed while no edit had the focus
  CString m_strTotal;      // DDX with the total-price edit (1015)
  UINT m_nDiscount = 100;  // DDX with the discount edit (1014), percent
  UINT m_nRequire = 0;     // fen still due when the order was loaded
  UINT m_nReceived = 0;    // fen typed into the received-amount edit (1019)
  LONG m_nChange = 0;      // fen to give back, never below 0
  int m_nPayState = PAY_READY;
  int m_bChanged = 0;  // a payment succeeded here since the last LoadOrder
  int m_bPartial = 1;  // 0 for a recharge order
  // The received amount and the new total are taken or refused whole, as typed.
  CEntryGuard m_receivedEntry, m_totalEntry;
};
