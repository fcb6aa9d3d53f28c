// CPrintOrderList: the orders of the order manager's list and its printout,
// one row per order of the filter, newest commits first by default.
#pragma once

#include "printing/data_filter_order.h"
#include "printing/print_list.h"

class CPrintOrderList : public CPrintFilterList<COrderFilter> {
  DECLARE_DYNCREATE(CPrintOrderList)

 public:
  // Type "OrderList", the 16 order columns.
  CPrintOrderList();
  ~CPrintOrderList() override;

  using CPrintFilterList::GetOrderByColumnIndex;
  using CPrintFilterList::SetOrderByColumn;

  // The filter's orders (every column but updated_at, no package numbers).
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;
};
