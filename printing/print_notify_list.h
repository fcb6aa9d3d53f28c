// CPrintNotifyList: the notifications of the cashier's notification view and
// its printout, newest sends first by default.
#pragma once

#include "printing/data_filter_notify.h"
#include "printing/print_list.h"

class CPrintNotifyList : public CPrintFilterList<CNotifyFilter> {
  DECLARE_DYNCREATE(CPrintNotifyList)

 public:
  // Type "NotifyList", the 6 notification columns.
  CPrintNotifyList();
  ~CPrintNotifyList() override;

  using CPrintFilterList::GetOrderByColumnIndex;
  using CPrintFilterList::SetOrderByColumn;

  // The filter's notifications, every column read.
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;
};
