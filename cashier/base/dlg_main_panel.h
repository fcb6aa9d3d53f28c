// The base of the main window's ten views: a child dialog of the main window
// that is told of log-in, may refuse a log-out and gives the status-bar text.
#pragma once

#include "foundation/ui/new_dialog.h"

class CDlgMainPanel : public CNewDialog {
  DECLARE_DYNAMIC(CDlgMainPanel)

 public:
  CDlgMainPanel() = default;
  CDlgMainPanel(UINT nIDTemplate, CWnd* pParentWnd) : CNewDialog(nIDTemplate, pParentWnd) {}

  // A cashier has logged in.
  virtual void OnLogin() {}
  // FALSE stops a log-out (the view shows its own message first).
  virtual BOOL CanLogout() { return TRUE; }
  // The status-bar text of the view; the base writes "就绪".
  virtual BOOL GetStatusText(CString& text);
  // An order was changed elsewhere (through the API) while this view is shown:
  // a view that shows an order re-reads it, whichever order changed.
  virtual void ReloadChangedOrder(UINT orderId) { (void)orderId; }
  // A table was changed elsewhere while this view is shown.
  virtual void OnRoomChanged(UINT roomId) { (void)roomId; }

 protected:
  // Runs the command-UI update handlers of every item of the popup (submenus too).
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  DECLARE_MESSAGE_MAP()
};
