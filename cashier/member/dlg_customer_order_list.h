// The member's orders in the member view (template 130, skin
// "DlgCustomerOrderList", placed by its window text "customer.orderlist"):
// the orders of the member the view shows (before any, the orders without a
// member), with the order manager's commit-time and status filters, its
// saved filter and its column layout, page by page; an order opens in the
// order view or has its bill printed.
#pragma once

#include "cashier/orderlist/order_list_filter.h"
#include "cashier/ui/list_pager.h"
#include "data/records/order.h"
#include "platform/afx/win/dialog_ex.h"
#include "platform/afx/win/list_ctrl.h"
#include "printing/print_order_list.h"

class CNewDialog;

class CDlgCustomerOrderList : public CPager<CDialogEx> {
  DECLARE_DYNAMIC(CDlgCustomerOrderList)

 public:
  enum { IDD = 130 };

  CDlgCustomerOrderList();
  ~CDlgCustomerOrderList() override;

  BOOL CreatePanel(CWnd* pParent);
  // The business and member of the view; the list reloads on the caller's Reload.
  void SetMember(UINT bid, UINT cid);
  UINT GetMemberId() const { return m_nCustomerId; }

  // Recounts the member's orders with the controls' filter and shows page 0;
  // 0, or the count's error.
  DWORD Reload() override;
  DWORD LoadPage(UINT nPage) override;
  int OnActivateView(BOOL bActivate, CNewDialog* pOther);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CListCtrl& GetList() { return m_list; }
  // The order id of a row; 0 outside the list.
  UINT GetRowOrderId(int row) const;
  // The order id of the selected row; 0 when none is selected.
  UINT GetSelectedOrderId() const;
  const COrderQueryCondition1& GetCondition() const { return m_range.m_condition; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  // The cashier's saved filter into the controls.
  void LoadFilter();
  void ReadControls();
  void WriteControls();

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnListDblClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnListRightClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnCmdQuery();
  afx_msg void OnCmdViewOrder();
  afx_msg void OnCmdPrintBill();
  afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSelected(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  // Used for its columns, their formatters and its sort column.
  CPrintOrderList m_layout;
  CListCtrl m_list;
  CString m_strExtraCondition;  // always empty here
  COrder m_query;
  CString m_strNumber;  // 1018, matched exactly
  COrderListFilter m_range;
  UINT m_nBusinessId = 0;
  UINT m_nCashierId = 0;
  UINT m_nCustomerId = 0;
};
