// CPrintOrderBill: the customer's receipt of one order. The print manager names
// the order through the order filter and writes the bill into a print file; the
// printer program reads it back and draws it from its template, reading the
// order, its dinner, saler, customer, lines, payments and category sums from
// the local database at every draw.
#pragma once

#include "printing/print_order_template.h"

// The bill's template when the object has none (root "doc", CR LF lines).
extern const wchar_t gszPrintOrderBillDefaultTemplate[];

class CPrintOrderBill : public CPrintOrderTemplate {
  DECLARE_DYNCREATE(CPrintOrderBill)

 public:
  // Type "OrderBill", the bill's 40 tags, page space 5 mm.
  CPrintOrderBill();
  ~CPrintOrderBill() override;

  // Printed by "oKitchen"; empty on an order bill.
  LPCTSTR GetKitchen() const { return m_strKitchen; }

  // The order filter; a failure is logged and returned. A filter naming no
  // order loads as RESULT_INVALID_PARAM.
  DWORD SaveData(CMarkup& xml) override;
  DWORD LoadData(CMarkup& xml) override;
  // Whether the filter names an order (its where mask is not empty).
  bool NamesAnOrder() const;
  // Reads the order afresh and draws the bill from the top of rect; size gets
  // the rect's width and the height drawn. A template that does not parse
  // draws nothing and leaves size alone; a filter naming no order draws
  // nothing and logs it.
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;

  // "products": the order's lines; "pays": its payments (ids ignoring case).
  CPrintData* BeginTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData) override;
  CPrintData* GetNextTableLineData(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pTable) override;
  void EndTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData, CPrintData* pTable) override;

  // The bill's own tag handlers (the shared ones are the base's). Order tags
  // read tagDRAWORDERENV, product tags tagDRAWPRODUCTLINE, pay tags
  // tagDRAWPAYLINE; given other data they draw nothing.
  void OrderTagDrawStation(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawCashier(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawKitchen(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawSaler(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawProductPrice(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawDiscountPrice(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawPaid(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawCustomerNumber(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawCategoryCount(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawCategoryPrice(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawRoom(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderTagDrawPeopleCount(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderCustomerTagDrawChangePoint(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderCustomerTagDrawTotalPoint(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderProductTagDrawFullName(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderProductTagDrawRemark(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderProductTagDrawWeight(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderProductTagDrawPrice(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderProductTagDrawCount(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderPayTagMethod(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderPayTagNumber(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderPayTagCard(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void OrderPayTagFee(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);

  // What "pMethod" prints for a pay-method code (case ignored; "其他" for any
  // code it does not know).
  static LPCTSTR PayMethodCaption(LPCTSTR lpszMethod);

 protected:
  // For bills built on this one: their type name, the same tags and defaults.
  explicit CPrintOrderBill(LPCWSTR lpszTypeName);

  // The "pays" table, shared with the kitchen bill.
  CPrintData* BeginPayTable(CPrintData* pData);
  static CPrintData* NextPayLine(CPrintData* pTable);
  static void EndPayTable(CPrintData* pTable);

  CString m_strKitchen;
};
