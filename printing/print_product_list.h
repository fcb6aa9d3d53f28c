// CPrintProductList: the products of the product view's list, by name
// descending by default. It has no print type: its print files are refused.
#pragma once

#include "printing/data_filter_table.h"
#include "printing/print_list.h"

class CPrintProductList : public CPrintFilterList<CProductFilter> {
  DECLARE_DYNCREATE(CPrintProductList)

 public:
  // Type "ProductList", the 7 product columns.
  CPrintProductList();
  ~CPrintProductList() override;

  using CPrintFilterList::GetOrderByColumnIndex;
  using CPrintFilterList::SetOrderByColumn;

  // The filter's products, every column read.
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;
};
