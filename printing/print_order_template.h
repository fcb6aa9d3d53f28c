// CPrintOrderTemplate: what the template-driven order prints share (the order
// bill, the kitchen bill, the order detail sheet and the package bill): the
// order filter naming their orders, the order tags they print alike, the
// products table, and the pass of the sheets that print one block per order
// and package number.
#pragma once

#include "printing/data_filter_order.h"
#include "printing/print_order_bill_data.h"
#include "printing/print_template.h"

// The environment of a detail sheet's or package bill's block: the bill's
// order environment with only the order row and one of its package numbers
// filled, so the order tags read it as they read a bill's.
using tagDRAWORDERPACKAGEENV = tagDRAWORDERENV;

class CPrintOrderTemplate : public CPrintXmlTemplate, public COrderFilter {
  DECLARE_DYNAMIC(CPrintOrderTemplate)

 public:
  CPrintOrderTemplate(LPCWSTR lpszTypeName, const tagPRINTXMLTEMPLATEITEM* pItems, UINT nItems);
  ~CPrintOrderTemplate() override;

  // Order tags: they read tagDRAWORDERENV and draw nothing given other data.
  void OrderTagDrawID(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawNumber(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawNumberBarcode(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawPackageNumber(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawPackageNumberBarcode(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawStatus(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawSubject(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawTotalPrice(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawReceiver(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawAddress(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawMobile(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawCommitAt(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  // Product tags: they read tagDRAWPRODUCTLINE.
  void OrderProductTagDrawName(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderProductTagDrawAttribute(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderProductTagDrawTotalPrice(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);

 protected:
  // The order a table reads the lines of: the environment's order id, 0 when
  // the data is not an order environment.
  static UINT EnvOrderId(CPrintData* pData);
  // A products table over the environment's order, reading the given line
  // columns: null without a data manager or an order; a table whose cursor
  // did not open has no lines.
  static CPrintData* BeginProductTable(CPrintData* pData, ULONGLONG ullColumns);
  static CPrintData* NextProductLine(CPrintData* pTable);
  static void EndProductTable(CPrintData* pTable);

  // The order filter into and out of the print file; a failure is logged
  // under the class's name and returned.
  DWORD SaveOrderFilter(CMarkup& xml, LPCWSTR lpszClass);
  DWORD LoadOrderFilter(CMarkup& xml, LPCWSTR lpszClass);

  // One block of the template (lpszDefault when the object has none) per
  // order the filter selects and per package number of its lines (an order
  // without lines: one block, package number empty), each block starting a
  // new page when pages are on. size gets the rect's width and the height
  // drawn; a template that does not parse draws nothing and leaves size alone.
  void DrawOrderPackages(CDC* pDC, const CRect& rect, CSize& size, LPCWSTR lpszDefault);
};
