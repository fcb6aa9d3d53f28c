// The main window as its views, dialogs and the UI manager see it: the
// current view, whether a cashier is logged in, and the few things they ask
// of it (the session's records are the runtime manager's: till_session.h). The window itself (cashier/main)
// fills it in, so nothing below it includes the window or the views it holds.
#pragma once

#include "platform/afx/afxwin.h"
#include "platform/afx/win/dialog_ex.h"

class CDlgMainPanel;
class CDlgOrderMain;
class CDlgOrderPay;
class COrder;

class CMainWindow : public CDialogEx {
 public:
  CMainWindow(UINT nIDTemplate, CWnd* pParent) : CDialogEx(nIDTemplate, pParent) {}

  // Shows the view of that type and returns it; null when it cannot be shown
  // (no class for the row, no logged-in cashier, or a right the cashier lacks).
  virtual CDlgMainPanel* ChangeView(int nViewType) = 0;
  // The view of that type, created hidden when needed; null as ChangeView.
  virtual CDlgMainPanel* GetView(int nViewType) = 0;
  int GetCurrentViewType() const { return m_nCurViewType; }
  CDlgMainPanel* GetCurrentView() const { return m_pCurView; }
  CDlgOrderMain* GetOrderView() const { return m_pOrderView; }
  CDlgOrderPay* GetPayView() const { return m_pPayView; }

  BOOL IsLoggedIn() const { return m_bLogin; }
  BOOL IsAuthenticating() const { return m_bAuthenticating; }

  // 1 when the settings password was entered correctly; 0 when none is set
  // or it was not confirmed.
  virtual int CheckSetPassword() = 0;
  // 6 without a cashier; else re-reads the cashier and runs OnLoadCashier.
  virtual DWORD ReloadCashier() = 0;
  // TRUE when the cashier is logged out (every view agreed).
  virtual BOOL Logout() = 0;
  virtual void UpdateMsvrStatus() = 0;
  virtual void ShowOnlineOrder(COrder* pOrder) = 0;
  virtual void UpdateStatusBar() = 0;
  virtual void UpdateWindowTitle() = 0;
  // The order loaded into the order-entry view (unless it is loaded already),
  // then that view is shown.
  virtual void OpenOrderInOrderView(UINT orderId) = 0;
  // The pay view is shown, which then loads the order.
  virtual void PayOrderInPayView(UINT orderId) = 0;

 protected:
  BOOL m_bLogin = FALSE;
  BOOL m_bAuthenticating = FALSE;
  int m_nCurViewType = 0;
  // The views belong to the window that fills this in; these point at them.
  CDlgMainPanel* m_pCurView = nullptr;
  // Set once the order entry and payment views are built into the till (their
  // classes give the type); until then null.
  CDlgOrderMain* m_pOrderView = nullptr;
  CDlgOrderPay* m_pPayView = nullptr;
};
