// CPrintOrderDetail: the detail sheets of online orders. For every order the
// filter selects and every package number of its lines, one block with the
// order and package numbers, their bar codes, the receiver and the order's
// products, read from the local database at every draw.
#pragma once

#include "printing/print_order_template.h"

// The sheet's template when the object has none (root "doc", CR LF lines).
extern const wchar_t gszPrintOrderPackageListDefaultTemplate[];

class CPrintOrderDetail : public CPrintOrderTemplate {
  DECLARE_DYNCREATE(CPrintOrderDetail)

 public:
  // Type "OrderDetail", the sheet's 17 tags, page space 5 mm, row and column
  // space 2 mm.
  CPrintOrderDetail();
  ~CPrintOrderDetail() override;

  // The order filter; a failure is logged and returned.
  DWORD SaveData(CMarkup& xml) override;
  DWORD LoadData(CMarkup& xml) override;
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;

  // Every table, whatever its id, lists the current order's products.
  CPrintData* BeginTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData) override;
  CPrintData* GetNextTableLineData(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pTable) override;
  void EndTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData, CPrintData* pTable) override;

  // The line's unit price and count as stored: a sheet knows no weighing.
  void OrderProductTagDrawPrice(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderProductTagDrawCount(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
};
