// The payment summary view (view 9 of the main window, template 155, skin
// "DlgSummaryMain"): a tab bar (skin control 1050) over its pages; the only
// page, the tab item "pay_local", is the takings from the local payment
// records (CDlgSummaryLocalPay), read again whenever it comes into sight.
#pragma once

#include <memory>

#include "cashier/base/dlg_main_panel.h"

class CDlgSummaryLocalPay;

class CDlgSummaryMain : public CDlgMainPanel {
  DECLARE_DYNCREATE(CDlgSummaryMain)

 public:
  enum { IDD = 155 };

  CDlgSummaryMain();
  ~CDlgSummaryMain() override;

  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;

  CDlgSummaryLocalPay* GetLocalPayPage() const { return m_pLocalPay.get(); }
  void* GetTabBar() const { return m_hTabBar; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTabChanged(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnNcDestroy();
  DECLARE_MESSAGE_MAP()

  // Refreshes the local payments page when the item named is its tab.
  void RefreshIfLocalPay(const wchar_t* item);

  std::unique_ptr<CDlgSummaryLocalPay> m_pLocalPay;  // owned; its window is a child of the view
  void* m_hTabBar = nullptr;                         // skin control 1050
};
