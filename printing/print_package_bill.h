// CPrintPackageBill: the labels that go on the packages of online orders, one
// per order and package number, drawn like the order detail sheet with its
// order tags only, no tables and a 100 x 80 mm page.
#pragma once

#include "printing/print_order_template.h"

// The label's template when the object has none (root "doc", LF lines).
extern const wchar_t gszPrintOrderPackageBillDefaultTemplate[];

class CPrintPackageBill : public CPrintOrderTemplate {
  DECLARE_DYNCREATE(CPrintPackageBill)

 public:
  // Type "OrderPackageBill", the label's 12 tags, font 10 pt, row and column
  // space 2 mm, page space 5 mm, page 100 x 80 mm.
  CPrintPackageBill();
  ~CPrintPackageBill() override;

  // The order filter; a failure is logged and returned.
  DWORD SaveData(CMarkup& xml) override;
  DWORD LoadData(CMarkup& xml) override;
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;
};
