// The products and stock view (view 8 of the main window, template 170, skin
// "DlgProductMain"): a tab bar over two pages, the product list and the
// stock-allocation list, child dialogs the view creates and owns. Showing the
// products tab reloads the product list.
#pragma once

#include <memory>

#include "cashier/base/dlg_main_panel.h"

class CDlgProductManager;
class CDlgStockAllocationManager;

class CDlgProductMain : public CDlgMainPanel {
  DECLARE_DYNCREATE(CDlgProductMain)

 public:
  enum { IDD = 170 };

  CDlgProductMain();
  ~CDlgProductMain() override;

  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;
  BOOL CanLogout() override { return TRUE; }

  CDlgProductManager* GetProductList() const { return m_pProducts.get(); }
  CDlgStockAllocationManager* GetAllocationList() const { return m_pAllocations.get(); }
  // The tab bar's skin control (null before the view is skinned).
  void* GetTabBar() const { return m_hTabBar; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg void OnTabChanged(NMHDR* pNotify, LRESULT* pResult);
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcDestroy();
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<CDlgProductManager> m_pProducts;
  std::unique_ptr<CDlgStockAllocationManager> m_pAllocations;
  void* m_hTabBar = nullptr;
};
