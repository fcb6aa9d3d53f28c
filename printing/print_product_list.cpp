// The product list: its columns, cell texts and query.
#include "printing/print_product_list.h"

#include <iterator>

#include "data/data_manager.h"
#include "data/records/product_columns.h"
#include "foundation/helpers/money_helpers.h"
#include "printing/print_record_columns.h"

// Prints the products picked by the list's filter as a table. Each column entry ties a database
// column to a heading, a width and a function that turns the current record into cell text. OnDraw
// supplies the query as two callbacks, one to open it and one to fetch the next row, and DrawList
// runs them. A single CProduct in OnDraw carries the filter in and then each row out.
IMPLEMENT_DYNCREATE(CPrintProductList, CPrintList)

namespace {

const CProduct& Of(void* record) { return *static_cast<const CProduct*>(record); }

LPCTSTR FormatId(void* r, CString& s) {
  s.Format(L"%d", Of(r).id);
  return s;
}
// Returns the record's own text without using the buffer, so the pointer is good only until the
// next row is fetched.
LPCTSTR FormatName(void* r, CString&) { return Of(r).pName; }
LPCTSTR FormatPrice(void* r, CString& s) {
  CString price;
  PELKFormatPrice(static_cast<LONG>(Of(r).pPrice), price);
  // The unit follows the price after a slash, so the cell reads as a price per unit.
  s.Format(L"%s/%s", price.GetString(), Of(r).pUnit.GetString());
  return s;
}
LPCTSTR FormatCount(int count, const CString& unit, CString& s) {
  // Count and unit are joined without a space: 12 and 箱 give 12箱.
  s.Format(L"%d%s", count, unit.GetString());
  return s;
}
LPCTSTR FormatStock(void* r, CString& s) { return FormatCount(Of(r).pStock, Of(r).pStockUnit, s); }
LPCTSTR FormatSalableStock(void* r, CString& s) {
  return FormatCount(Of(r).pSalableStock, Of(r).pStockUnit, s);
}
LPCTSTR FormatTotalSales(void* r, CString& s) {
  return FormatCount(static_cast<int>(Of(r).pTotalSales), Of(r).pStockUnit, s);
}
LPCTSTR FormatBarcode(void* r, CString&) { return Of(r).pBarcode; }

// Widths hold each figure at its largest whole on one line at a list's 12 pt.
tagCOLUMN_INFO g_productColumns[] = {
    {0, ProductCol::id, L"id", L"PID", 1, 25, FormatId},
    {1, ProductCol::pName, L"name", L"商品名", 1, 60, FormatName},
    {2, ProductCol::pPrice, L"price", L"售价", 1, 30, FormatPrice},
    {3, ProductCol::pStock, L"stock", L"库存", 1, 30, FormatStock},
    {4, ProductCol::pSalableStock, L"salableStock", L"可销售", 1, 30, FormatSalableStock},
    {5, ProductCol::pTotalSales, L"totalSales", L"累计销售", 1, 30, FormatTotalSales},
    {6, ProductCol::pBarcode, L"barcode", L"条码", 1, 50, FormatBarcode},
};

}  // namespace

CPrintProductList::CPrintProductList()
    : CPrintFilterList(L"ProductList", g_productColumns, static_cast<int>(std::size(g_productColumns))) {}

CPrintProductList::~CPrintProductList() = default;

void CPrintProductList::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  CProduct product;
  CopyFilterRecord(product, GetFilterRecord());
  // Set after the copy, so whatever mask the filter brought cannot narrow the columns the cell
  // functions read.
  product.m_ullMask = pelkprint::AllColumnBits(CProduct::GetFieldDefine());
  const ULONGLONG orderBy = GetListOrderBy();
  const int ascending = IsAscending();
  // The callbacks hold product by reference, and DrawList gets its address for the cell functions;
  // all of them must use this same object, or the cells would not show the fetched row.
  DrawList(
      pDC, rect, size, &product,
      [&](CDataManager& data) { return data.StartGetProduct(product, 0, 0, nullptr, orderBy, ascending); },
      [&](CDataManager& data, CDBSmartQuery* query) { return data.GetNextProduct(query, product) != 0; });
}
