// CPrintStockAllocationList: the stock allocations of the stock view's list,
// by id descending by default. It has no print type: its print files are
// refused.
#pragma once

#include "printing/data_filter_table.h"
#include "printing/print_list.h"

class CPrintStockAllocationList : public CPrintFilterList<CStockAllocationFilter> {
  DECLARE_DYNCREATE(CPrintStockAllocationList)

 public:
  // Type "StockAllocationList", the 11 allocation columns.
  CPrintStockAllocationList();
  ~CPrintStockAllocationList() override;

  using CPrintFilterList::GetOrderByColumnIndex;
  using CPrintFilterList::SetOrderByColumn;

  // The filter's allocations, every column read.
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;
};
