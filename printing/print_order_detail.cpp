// The order detail sheet: its tag table, tables and drawing pass.
#include "printing/print_order_detail.h"

#include "data/order_columns.h"
#include "printing/print_tag_cells.h"

// Lets the framework create the sheet from its runtime class, which requires the constructor
// without arguments.
IMPLEMENT_DYNCREATE(CPrintOrderDetail, CPrintOrderTemplate)

namespace {

// The columns each product row is read with. A tag that shows another field of the line needs its
// column added here. The line total needs none, as its handler multiplies opPrice by opCount.
constexpr ULONGLONG kSheetLineColumns = OrderProductCol::opName | OrderProductCol::opAttribute |
                                        OrderProductCol::opPrice | OrderProductCol::opCount;
constexpr int kPageSpaceMM = 5;
constexpr int kSpaceMM = 2;

// L## pastes onto the literal, so tag and caption must be given as bare narrow literals. The cast
// turns the handler into the table's common member pointer type, so these entries may be called
// only on an object that really has that handler.
#define SHEET_TAG(index, tag, caption, handler) \
  { index, L##tag, L##caption, 0, PrintTagHandler(&handler) }

// The indexes run from 0 in row order. Only the opPrice and opCount handlers are defined by this
// class; the other fifteen come from CPrintOrderTemplate.
const tagPRINTXMLTEMPLATEITEM kOrderDetailTags[] = {
    SHEET_TAG(0, "oid", "OID", CPrintOrderDetail::OrderTagDrawID),
    SHEET_TAG(1, "oNumber", "订单号", CPrintOrderDetail::OrderTagDrawNumber),
    SHEET_TAG(2, "oNumberBarcode", "订单号条码", CPrintOrderDetail::OrderTagDrawNumberBarcode),
    SHEET_TAG(3, "oPackageNumber", "运单号", CPrintOrderDetail::OrderTagDrawPackageNumber),
    SHEET_TAG(4, "oPackageNumberBarcode", "运单条码", CPrintOrderDetail::OrderTagDrawPackageNumberBarcode),
    SHEET_TAG(5, "oStatus", "状态", CPrintOrderDetail::OrderTagDrawStatus),
    SHEET_TAG(6, "oSubject", "商品", CPrintOrderDetail::OrderTagDrawSubject),
    SHEET_TAG(7, "oTotalPrice", "总价", CPrintOrderDetail::OrderTagDrawTotalPrice),
    SHEET_TAG(8, "oReceiver", "收货人", CPrintOrderDetail::OrderTagDrawReceiver),
    SHEET_TAG(9, "oAddress", "地址", CPrintOrderDetail::OrderTagDrawAddress),
    SHEET_TAG(10, "oMobile", "手机", CPrintOrderDetail::OrderTagDrawMobile),
    SHEET_TAG(11, "oCommitAt", "下单时间", CPrintOrderDetail::OrderTagDrawCommitAt),
    SHEET_TAG(12, "opName", "商品名称", CPrintOrderDetail::OrderProductTagDrawName),
    SHEET_TAG(13, "opAttribute", "规格", CPrintOrderDetail::OrderProductTagDrawAttribute),
    SHEET_TAG(14, "opPrice", "单价", CPrintOrderDetail::OrderProductTagDrawPrice),
    SHEET_TAG(15, "opCount", "数量", CPrintOrderDetail::OrderProductTagDrawCount),
    SHEET_TAG(16, "opTotalPrice", "总价", CPrintOrderDetail::OrderProductTagDrawTotalPrice),
};

#undef SHEET_TAG

using Line = tagDRAWPRODUCTLINE;

}  // namespace

// The item count is taken from the array itself, so a new tag row needs no change here. The array
// has static storage and outlives every sheet.
CPrintOrderDetail::CPrintOrderDetail()
    : CPrintOrderTemplate(L"OrderDetail", kOrderDetailTags,
                          sizeof(kOrderDetailTags) / sizeof(kOrderDetailTags[0])) {
  m_nPageSpace = kPageSpaceMM;
  m_nRowSpace = kSpaceMM;
  m_nColumnSpace = kSpaceMM;
}

CPrintOrderDetail::~CPrintOrderDetail() = default;

// The class name passed here only labels the log entry when saving fails.
DWORD CPrintOrderDetail::SaveData(CMarkup& xml) { return SaveOrderFilter(xml, L"CPrintOrderDetail"); }

DWORD CPrintOrderDetail::LoadData(CMarkup& xml) { return LoadOrderFilter(xml, L"CPrintOrderDetail"); }

// The built-in template is a fallback: DrawOrderPackages takes it only when m_strTemplate is
// empty.
void CPrintOrderDetail::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  DrawOrderPackages(pDC, rect, size, gszPrintOrderPackageListDefaultTemplate);
}

// The table's id is ignored. Each call opens a cursor of its own on the order in pData, which
// EndTable must release.
CPrintData* CPrintOrderDetail::BeginTable(CDC*, CMarkup&, LPCWSTR, CPrintData* pData) {
  return BeginProductTable(pData, kSheetLineColumns);
}

// pTable is the object BeginTable returned; it comes back refilled as the next row, or null after
// the last one. A null table simply has no rows.
CPrintData* CPrintOrderDetail::GetNextTableLineData(CDC*, CMarkup&, LPCWSTR, CPrintData* pTable) {
  return NextProductLine(pTable);
}

// Closes the cursor and frees the object, so pTable must not be used afterwards.
void CPrintOrderDetail::EndTable(CDC*, CMarkup&, LPCWSTR, CPrintData*, CPrintData* pTable) {
  EndProductTable(pTable);
}

// Prints opPrice even for a weighed product, where the order bill would print the weight's base
// price.
void CPrintOrderDetail::OrderProductTagDrawPrice(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx) {
  print_cells::DrawFrom<Line>(*this, pDC, pData, ctx,
                              [](const Line& l) { return print_cells::Money(LONG(l.line.opPrice)); });
}

// The weighing columns are not among kSheetLineColumns, so this handler must not branch on them; a
// count of 3 prints as "3".
void CPrintOrderDetail::OrderProductTagDrawCount(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx) {
  print_cells::DrawFrom<Line>(*this, pDC, pData, ctx,
                              [](const Line& l) { return print_cells::Number(L"%u", l.line.opCount); });
}
