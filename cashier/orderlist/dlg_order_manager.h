// The order manager view (view 4 of the main window, template 130, skin
// "DlgOrderManager"): the stored orders filtered by commit time, status,
// stations, origin and two search fields, page by page, with the actions on
// the selected order (open, pay, deliver, cancel, print, upload, download)
// and a cloud order sync of the filter's dates.
#pragma once

#include "cashier/base/dlg_main_panel.h"
#include "cashier/base/item_data_store.h"
#include "cashier/orderlist/order_list_filter.h"
#include "cashier/ui/list_pager.h"
#include "data/records/order.h"
#include "platform/afx/win/kits/xlist_ctrl.h"
#include "printing/print_order_list.h"

class CDBStatement;

class CDlgOrderManager : public CPager<CDlgMainPanel> {
  DECLARE_DYNCREATE(CDlgOrderManager)

 public:
  enum { IDD = 130 };

  CDlgOrderManager();
  ~CDlgOrderManager() override;

  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;
  void OnLogin() override;
  BOOL CanLogout() override { return TRUE; }
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Recounts with the controls' filter and shows page 0; the count's result.
  DWORD Reload() override;
  DWORD LoadPage(UINT nPage) override;

  // The row colours of an order: the status cell's and the source cell's.
  static void GetStatusColors(const COrder& order, COLORREF& text, COLORREF& background);
  static void GetOnlineColors(const COrder& order, COLORREF& text, COLORREF& background);

  CXListCtrl& GetList() { return m_list; }
  // The order copy of a row; null outside the list.
  const COrder* GetRowOrder(int row) const;
  // The selected row, -1 when none.
  int GetSelectedRow() const;
  // The header column sorted by, -1 when none.
  int GetSortColumn() const { return m_nSortColumn; }
  // The pending upload or download: its order id and row (-1 when none).
  UINT GetPendingOrderId() const { return m_nPendingOrderId; }
  int GetPendingRow() const { return m_nPendingRow; }
  const CPrintOrderList& GetLayout() const { return m_layout; }

  // Opens the order in the order-entry view.
  void OpenOrder(UINT orderId);
  // An online order just received, as the first row.
  void InsertOnlineOrder(const COrder& order);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnScanCode(const CString& strCode) override;

  // --- filter (order_manager_filter.cpp) ---
  void ReadControls();
  void WriteControls();
  void LoadFilter();
  void SaveFilter();
  // The typed search fields as the extra condition, their text bound as values.
  void BuildSearchCondition(CDBStatement& extra) const;

  // --- rows (order_manager_rows.cpp) ---
  void SetupColumns();
  int AppendRow(const COrder& order);
  int InsertRow(int position, const COrder& order);
  void SetRowTexts(int row, const COrder& order);
  // Re-reads the order by id and rewrites its row; FALSE when it cannot be read.
  BOOL RefreshRow(int row, UINT orderId);
  void SortByColumn(int column);
  void StoreColumnWidth(int column, int pixels);

  // --- actions (order_manager_actions.cpp) ---
  const COrder* GetSelectedOrder() const;
  void StartOrderTask(BOOL upload);
  void SyncOrders();

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnListDblClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnListRightClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnListDeleteItem(NMHDR* pNotify, LRESULT* pResult);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnDestroy();

  afx_msg void OnCmdQuery();
  afx_msg void OnCmdSyncOrders();
  afx_msg void OnCmdPrintBill();
  afx_msg void OnCmdNothing() {}
  afx_msg void OnCmdOpenOrder();
  afx_msg void OnCmdPay();
  afx_msg void OnCmdDeliver();
  afx_msg void OnCmdDownload();
  afx_msg void OnCmdUpload();
  afx_msg void OnCmdCancelOrder();
  afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
  afx_msg void OnUpdateUnticked(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSelected(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateDeliver(CCmdUI* pCmdUI);
  afx_msg void OnUpdateDownload(CCmdUI* pCmdUI);
  afx_msg void OnUpdateUpload(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCancelOrder(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CPrintOrderList m_layout;
  CItemDataStore<COrder> m_orders;  // the rows' orders; outlives the list, which tells of its rows' deletion
  CXListCtrl m_list;
  UINT m_nBusinessId = 0;
  UINT m_nCashierId = 0;
  // Shown by "扫描模式" and "批量发货"; nothing switches them on yet.
  int m_bScanMode = 0;
  int m_bBatchDelivery = 0;
  CString m_strExtraCondition;  // always empty here
  COrder m_filter;
  CString m_strNumber;  // 1018
  CString m_strKey;     // 1033
  int m_bCheckStockout = 0;
  int m_bCheckDelivery = 0;
  UINT m_nStockoutStationId = 0;
  UINT m_nDeliveryStationId = 0;
  // The commit-time range and the status boxes.
  COrderListFilter m_range;
  CString m_strSpare1;  // 1029, 1030: not used
  CString m_strSpare2;
  UINT m_nPendingOrderId = 0;
  int m_nPendingRow = -1;
  int m_nSortColumn = -1;
  BOOL m_bLoggedIn = FALSE;
};
