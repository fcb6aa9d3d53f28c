// The order-entry view (view 1 of the main window, template 113, skin dialog
// "DlgOrderMain"): one open order at a time with its lines in a grid, the
// current line, the sums, the bound member and the waiter. Every change of a
// line is written at once through the order book (IOrderBook): the line,
// the order and the stock move in one transaction.
//
// The implementation is split by job:
//   dlg_order_main.cpp          creation, activation, the view-base slots, commands
//   order_main_orders.cpp       new, save, close, load, end, cancel, recalculate, pay
//   order_main_lines.cpp        adding, inserting, changing and removing lines
//   order_main_show.cpp         what the skin elements show; the grid's rows
//   order_main_input.cpp        keys, scanner, the search panel, the member look-up
//   kitchen_sender.cpp          kitchen bills printed on workers, their outcome posted back
#pragma once

#include <memory>

#include "cashier/base/dlg_main_panel.h"
#include "cashier/order/kitchen_sender.h"
#include "cashier/order/order_line_actions.h"
#include "cashier/order/order_product_grid.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/order_product.h"
#include "data/records/room.h"
#include "data/records/user.h"
#include "platform/win/cstring.h"

class CDlgProductTouchPanel;
class CProduct;
class COPAttributeSelector;
class CWndSearchProduct;
struct PELK_OPEN_ORDER_SAVE;

class CDlgOrderMain : public CDlgMainPanel, public COrderLineActions {
  DECLARE_DYNCREATE(CDlgOrderMain)

 public:
  enum { IDD = 113 };
  CDlgOrderMain();
  ~CDlgOrderMain() override;

  // --- The view base (dlg_order_main.cpp) ---
  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;
  void OnLogin() override;
  BOOL CanLogout() override;
  BOOL GetStatusText(CString& text) override;

  // --- The order (order_main_orders.cpp) ---
  void NewOrder();
  DWORD SaveOrder();
  DWORD CloseOrder();
  DWORD LoadOrder(UINT oid, int force);
  DWORD ReloadOrder();
  void ReloadChangedOrder(UINT orderId) override;
  DWORD EndOrder();
  DWORD CancelOrder();
  void Recalculate();
  BOOL CanPay() const;
  void GoPay();

  // --- The lines (order_main_lines.cpp) ---
  void PromptAddOrderProduct(UINT pid, int direct) override;
  // One unit of the product at its price, as a scan adds it (no ids of the order yet).
  static COrderProduct MakeDirectLine(const CProduct& product);
  DWORD InsertOrderProduct(COrderProduct& line);
  DWORD ChangeProductCount(COrderProduct* line, int count) override;
  DWORD PromptChangeOrderProduct(COrderProduct* line) override;
  DWORD RemoveOrderProduct(COrderProduct* line, int save) override;

  // --- What is shown (order_main_show.cpp) ---
  void ShowCurrentProduct(COrderProduct* line) override;
  void FocusProductEdit() override;
  void ShowNoCurrentProduct();
  void ShowOrderInfo();
  void ShowSums();
  void ShowTouchPanel();
  void ShowLineList();

  // --- Keys, scanner and member (order_main_input.cpp) ---
  DWORD SearchCustomer(LPCWSTR key);
  DWORD SetCustomer(UINT cid);
  void ShowCustomer();
  void UpdateSearchPanel(LPCWSTR text);
  // Empties the product edit and closes the search panel: Escape, a new
  // order, leaving the view (a view change, a log-out).
  void ClearProductSearch();
  void ShowSearchPanel(LPCWSTR text, int x, int y);
  // A code typed elsewhere (the pay view's scan buffer): the product edit
  // gets the focus and the text, its pending state is cleared and the search
  // runs on the text.
  void StartProductSearch(LPCWSTR text);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // --- State, for the other views and tests ---
  BOOL IsOrderOpen() const { return m_bOrderOpen; }
  COrder& GetOrder() override { return m_order; }
  const COrder& GetOrder() const { return m_order; }
  UINT GetTotalUnits() const { return m_nTotalUnits; }
  const CCustomer& GetCustomer() const { return m_customer; }
  const CUser& GetServer() const { return m_server; }
  const CRoom& GetRoom() const { return m_room; }
  const COrderDinner& GetOrderDinner() const { return m_orderDinner; }
  COrderProductGrid& GetGrid() { return m_grid; }
  COrderProduct* GetCurrentProduct() const { return m_pCurrentProduct; }
  CWndSearchProduct* GetSearchPanel() const { return m_pSearchPanel.get(); }
  CDlgProductTouchPanel* GetTouchPanel() const { return m_pTouchPanel.get(); }
  BOOL IsDirty() const { return m_bDirty; }
  ULONGLONG GetPendingMask() const { return m_ullPendingMask; }
  int IsTouchPanelMode() const { return m_bTouchPanelMode; }
  int GetProductEditState() const { return m_nProductEditState; }
  int GetCustomerEditState() const { return m_nCustomerEditState; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // --- order_main_orders.cpp ---
  DWORD _InterSaveOrder();
  DWORD LoadServer();
  // Closes the order and starts a new one (the end of EndOrder and CancelOrder,
  // fn naming it in the log).
  DWORD CloseAndRenew(const char* fn);

 private:
  // What a save of the order carries: the pending columns, the member, the
  // till's owners and the waiter named in the waiter edit (read into server;
  // an unknown number refuses the save with its message).
  DWORD PrepareSave(PELK_OPEN_ORDER_SAVE& save, CUser& server);
  // After a save: nothing pending, the order's status shown.
  void OrderSaved();
  // The box of a stored order whose update failed (shown once the order book rolled back).
  void ShowSaveFailure(const PELK_OPEN_ORDER_SAVE& save);
  // A line (a set meal with its parts when withMealParts) added through the
  // order book with its attribute choices (may be none); the new lines get
  // their rows. The view's refusals and messages.
  DWORD AddLine(COrderProduct& line, COPAttributeSelector* choices, int withMealParts);
  // The touch panel's items of a line and its sub lines, and its product's tile.
  void RefreshLineItems(COrderProduct* line);
  // The grid row of a line (its viewRow once checked against the row's line); -1 when none.
  int GridRowOf(const COrderProduct* line);

 protected:
  // --- order_main_show.cpp ---
  // The touch panel (1) or the line list (0) in the lines' place, remembered for the cashier.
  void ShowLinesAs(int touchPanel);
  // The grid (set up once, rows follow the lines).
  void SetupGrid();
  void InsertGridRow(COrderProduct* line);
  void UpdateGridRow(int nRow);
  // Scrolls the row into view (a header or missing row: nothing).
  void ShowGridRow(int nRow);
  // Deletes a line's row; the rows below move up with their lines' viewRow.
  void DeleteGridRow(COrderProduct* line);
  void DeleteAllGridRows();
  // After a header click sorted the rows: every line's viewRow follows its row.
  void SyncGridRows();

  // --- order_main_input.cpp ---
  BOOL OnKeyDownFilter(MSG* pMsg);
  BOOL OnCharFilter(MSG* pMsg);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnProductEditChange();
  afx_msg void OnProductEditSetFocus();
  afx_msg void OnProductEditKillFocus();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

  // --- dlg_order_main.cpp: commands and their states ---
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnGridDblClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnGridSelChanged(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnCmdNewOrder();
  afx_msg void OnCmdCancelOrder();
  afx_msg void OnCmdRefresh();
  afx_msg void OnCmdRecalculate();
  afx_msg void OnCmdPay();
  afx_msg void OnCmdEndOrder();
  afx_msg void OnCmdTouchPanel();
  afx_msg void OnCmdPrintBill();
  afx_msg void OnCmdKitchenPrint();
  afx_msg void OnCmdBindRoom();
  afx_msg void OnUpdateCmdAlways(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdOrderOpen(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdCancelOrder(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdRecalculate(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdPay(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdEndOrder(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCmdBindRoom(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  // --- State ---
  BOOL m_bOrderOpen = FALSE;                          // orderOpen
  UINT m_nTotalUnits = 0;                             // totalUnits: the sum of opCount over the lines
  int m_nTotalPoints = 0;                             // shown in the sums; 0 in this view
  BOOL m_bDirty = FALSE;                              // unsaved changes
  ULONGLONG m_ullPendingMask = 0;                     // order columns changed since the last save
  CRoom m_room;                                       // for the main window's title; never filled here
  COrderDinner m_orderDinner;                         // the order's dine-in row
  COrder m_order;                                     // the open order with its lines
  COrderProductGrid m_grid;                           // control 1012
  COrderProduct* m_pCurrentProduct = nullptr;         // the line in the top group
  int m_nProductEditState = 0;                        // 2: the next character into 1010 empties it first
  std::unique_ptr<CWndSearchProduct> m_pSearchPanel;  // made on first use
  int m_nCustomerEditState = 0;     // 1 cloud query pending, 2 ended (next character empties 1033)
  CString m_strPendingCustomerKey;  // the key of the pending cloud query
  CCustomer m_customer;             // the bound member (id 0: none)
  int m_bAlwaysUpdateCustomer = 0;  // cashier setting order.alwaysUpdateCustomer
  CUser m_server;                   // the waiter; its uEmployeeNumber is edit 1060's text
  // The product touch panel (template 146), made with the view.
  std::unique_ptr<CDlgProductTouchPanel> m_pTouchPanel;
  int m_bTouchPanelMode = 0;  // 1 while the touch panel stands in for the line list
  CKitchenSender m_kitchen;   // kitchen bills printing on workers
};
