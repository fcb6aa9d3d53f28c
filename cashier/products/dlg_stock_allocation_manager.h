// The stock-allocation list, the second page of the products and stock view
// (template 172, skin "DlgStockAllocationManager"): every allocation of the
// local database page by page, the receipt of one confirmed with the cloud,
// and the cloud steps that download allocations or confirm all received ones.
#pragma once

#include "cashier/products/stock_list_base.h"
#include "data/records/product_stock_allocation.h"
#include "printing/print_stock_allocation_list.h"

class CDlgStockAllocationManager : public CStockListBase {
  DECLARE_DYNAMIC(CDlgStockAllocationManager)

 public:
  enum { IDD = 172 };

  CDlgStockAllocationManager();
  ~CDlgStockAllocationManager() override;

  const CPrintStockAllocationList& GetLayout() const { return m_layout; }

  // Opens the confirmation for a row; IDOK rewrites the row.
  INT_PTR ConfirmReceive(int row);
  DWORD SyncAllocations();
  DWORD BatchConfirmReceive();
  // Scanned codes name no allocation: always 5, with a floating message.
  DWORD LookupScanned(const CString& strCode);

 protected:
  DWORD CountRecords(LONG& count) override;
  void FillPage(int limit, int offset) override;
  void SetOrderBy(int layoutRow, BOOL bAscending) override {
    m_layout.SetOrderByColumn(layoutRow, bAscending);
  }
  int GetOrderByRow() const override { return m_layout.GetOrderByColumnIndex(); }
  BOOL IsOrderAscending() const override { return m_layout.IsAscending(); }
  void OnScanCode(const CString& strCode) override { LookupScanned(strCode); }

  afx_msg void OnCmdSyncAllocations() { SyncAllocations(); }
  afx_msg void OnCmdConfirmReceive() { ConfirmReceive(GetSelectedRow()); }
  afx_msg void OnCmdBatchConfirmReceive() { BatchConfirmReceive(); }
  DECLARE_MESSAGE_MAP()

  CPrintStockAllocationList m_layout;
  CProductStockAllocation m_filter;
};
