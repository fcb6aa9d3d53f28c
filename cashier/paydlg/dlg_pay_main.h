// The direct payments view (view 6, template 155, skin "DlgPayMain"): three
// commands that open the direct dialogs for member-card consumption and for
// voucher and coupon write-off, each without an order of the order view.
#pragma once

#include <memory>

#include "cashier/base/dlg_main_panel.h"

class CDlgDirectPay;

class CDlgPayMain : public CDlgMainPanel {
  DECLARE_DYNCREATE(CDlgPayMain)

 public:
  enum { IDD = 155 };

  CDlgPayMain();
  ~CDlgPayMain() override;

  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;

  // Runs a direct dialog modally over this view and prints the bill of its
  // order when it ended with OK after a payment; the modal result.
  INT_PTR RunDirectDialog(CDlgDirectPay& dlg);

 protected:
  BOOL OnInitDialog() override;

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCmdCustomerPayDirect();
  afx_msg void OnCmdCashCardPayDirect();
  afx_msg void OnCmdCardPayDirect();
  afx_msg void OnUpdateCmdCustomerPay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdConsumeCard(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};
