// The order tags, products table and print-file data that the order prints
// share.
#include "printing/print_order_template.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "printing/print_class_log.h"
#include "printing/print_tag_cells.h"

// Gives the class runtime type information but no creation by name, which fits a base whose
// constructor needs a tag table.
IMPLEMENT_DYNAMIC(CPrintOrderTemplate, CPrintXmlTemplate)

namespace {

using print_cells::DrawBarcodeFrom;
using print_cells::DrawFrom;
using print_cells::Money;
using print_cells::Number;
using Env = tagDRAWORDERENV;
using Line = tagDRAWPRODUCTLINE;

}  // namespace

// nItems must be the true length of pItems; derived classes pass their own table and type name.
CPrintOrderTemplate::CPrintOrderTemplate(LPCWSTR lpszTypeName, const tagPRINTXMLTEMPLATEITEM* pItems,
                                         UINT nItems)
    : CPrintXmlTemplate(lpszTypeName, pItems, nItems) {}

CPrintOrderTemplate::~CPrintOrderTemplate() = default;

// Handlers defined this way ignore the element's attributes and work from pData alone, so what
// they print depends on the data and the context.
#define ORDER_TAG_HANDLER(name) \
  void CPrintOrderTemplate::name(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx)

// The type given to DrawFrom is the kind of data the tag accepts, and the lambda turns it into the
// cell's text. An Env tag belongs outside tables, a Line tag inside a products table.
ORDER_TAG_HANDLER(OrderTagDrawID) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return Number(L"%d", e.order.id); });
}
ORDER_TAG_HANDLER(OrderTagDrawNumber) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.order.oNumber; });
}
// Uses the same string as the oNumber tag, so the bar code and the printed number agree.
ORDER_TAG_HANDLER(OrderTagDrawNumberBarcode) {
  DrawBarcodeFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.order.oNumber; });
}
ORDER_TAG_HANDLER(OrderTagDrawPackageNumber) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.packageNumber; });
}
// The package number changes with each block that DrawOrderPackages draws, while the order's
// fields can stay the same from one block to the next.
ORDER_TAG_HANDLER(OrderTagDrawPackageNumberBarcode) {
  DrawBarcodeFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.packageNumber; });
}
// The status text is copied out of the local buffer before that buffer is destroyed.
ORDER_TAG_HANDLER(OrderTagDrawStatus) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) {
    CString text;
    return CString(e.order.GetStatusName(text));
  });
}
ORDER_TAG_HANDLER(OrderTagDrawSubject) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.order.oSubject; });
}
// The price of the whole order, read from its record; it is not summed from the product lines.
ORDER_TAG_HANDLER(OrderTagDrawTotalPrice) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return Money(LONG(e.order.oPrice)); });
}
ORDER_TAG_HANDLER(OrderTagDrawReceiver) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.order.oReceiver; });
}
ORDER_TAG_HANDLER(OrderTagDrawAddress) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.order.oAddress; });
}
ORDER_TAG_HANDLER(OrderTagDrawMobile) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) { return e.order.oMobile; });
}
ORDER_TAG_HANDLER(OrderTagDrawCommitAt) {
  DrawFrom<Env>(*this, pDC, pData, ctx, [](const Env& e) {
    CString text;
    return CString(e.order.GetCommitAt(text));
  });
}

ORDER_TAG_HANDLER(OrderProductTagDrawName) {
  DrawFrom<Line>(*this, pDC, pData, ctx, [](const Line& l) { return l.line.opName; });
}
ORDER_TAG_HANDLER(OrderProductTagDrawAttribute) {
  DrawFrom<Line>(*this, pDC, pData, ctx, [](const Line& l) { return l.line.opAttribute; });
}
// A price of 1250 with a count of 3 gives 3750. Both columns must be in the mask passed to
// BeginProductTable.
ORDER_TAG_HANDLER(OrderProductTagDrawTotalPrice) {
  // The unit price times the count, as the bills have always printed it (not
  // the stored line total).
  DrawFrom<Line>(*this, pDC, pData, ctx,
                 [](const Line& l) { return Money(LONG(l.line.opPrice * l.line.opCount)); });
}

#undef ORDER_TAG_HANDLER

// 0 stands for "no order", both for data of another kind and for an environment whose order has no
// id yet.
UINT CPrintOrderTemplate::EnvOrderId(CPrintData* pData) {
  const Env* env = PrintDataAs<Env>(pData);
  return env != nullptr ? env->order.id : 0;
}

// Allocates the object that serves as filter, cursor holder and row buffer in one. The caller
// passes it to NextProductLine until that returns null, then to EndProductTable, which frees it.
// Null means there is no data manager or no order, and both later calls accept it.
CPrintData* CPrintOrderTemplate::BeginProductTable(CPrintData* pData, ULONGLONG ullColumns) {
  CDataManager* data = CDataManager::GetInstance();
  const UINT orderId = EnvOrderId(pData);
  if (data == nullptr || orderId == 0) return nullptr;
  auto* line = new Line;
  // The id is the value and m_ullWhere names the column to compare, so order 42 selects only lines
  // whose opOrderId is 42. All three fields must be set before the query starts.
  line->line.opOrderId = orderId;
  line->line.m_ullMask = ullColumns;
  line->line.m_ullWhere = OrderProductCol::opOrderId;
  // If no cursor comes back, the object is still returned: the table then has no rows, and
  // EndProductTable still frees it.
  line->query = data->StartGetOrderProduct(line->line);
  return line;
}

// Returns pTable itself, refilled, so each row overwrites the one before it. Reaching the end does
// not close the cursor.
CPrintData* CPrintOrderTemplate::NextProductLine(CPrintData* pTable) {
  auto* line = PrintDataAs<Line>(pTable);
  if (line == nullptr || line->query == nullptr) return nullptr;
  // A cursor exists only if BeginProductTable found the data manager, so the instance is not
  // tested again.
  return CDataManager::GetInstance()->GetNextOrderProduct(line->query, line->line) ? line : nullptr;
}

// Must be called once for each table, even one without rows. The cursor is ended before the object
// that holds its pointer is deleted.
void CPrintOrderTemplate::EndProductTable(CPrintData* pTable) {
  auto* line = PrintDataAs<Line>(pTable);
  if (line == nullptr) return;
  if (line->query != nullptr) CDataManager::GetInstance()->EndQuery(line->query);
  delete line;
}

// Passes SaveFilter's code on unchanged, 0 meaning success; lszClass only names the derived class
// in the log.
DWORD CPrintOrderTemplate::SaveOrderFilter(CMarkup& xml, LPCWSTR lpszClass) {
  const DWORD ret = SaveFilter(xml);
  if (ret != 0) {
    // Converts the wide class name to narrow text and joins it, giving for example
    // "CPrintOrderDetail::SaveData".
    const CStringA function = CStringA(lpszClass) + "::SaveData";
    PRINT_CLASS_LOG(lpszClass, 'e', function.GetString(), L"save filter fail:ret=%d", ret);
  }
  return ret;
}

// The counterpart of SaveOrderFilter: a failure is logged under the derived class's LoadData and
// returned, so the caller decides whether to go on.
DWORD CPrintOrderTemplate::LoadOrderFilter(CMarkup& xml, LPCWSTR lpszClass) {
  const DWORD ret = LoadFilter(xml);
  if (ret != 0) {
    const CStringA function = CStringA(lpszClass) + "::LoadData";
    PRINT_CLASS_LOG(lpszClass, 'e', function.GetString(), L"load filter fail:ret=%d", ret);
  }
  return ret;
}
