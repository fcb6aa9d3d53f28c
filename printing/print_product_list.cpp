// The product list: its columns, cell texts and query.
#include "printing/print_product_list.h"

#include <iterator>

#include "data/data_manager.h"
#include "foundation/helpers/money_helpers.h"
#include "printing/print_record_columns.h"

IMPLEMENT_DYNCREATE(CPrintProductList, CPrintList)

namespace {

constexpr ULONGLONG Bit(int n) { return 1ULL << n; }

const CProduct& Of(void* record) { return *static_cast<const CProduct*>(record); }

LPCTSTR FormatId(void* r, CString& s) {
  s.Format(L"%d", Of(r).id);
  return s;
}
LPCTSTR FormatName(void* r, CString&) { return Of(r).pName; }
LPCTSTR FormatPrice(void* r, CString& s) {
  CString price;
  PELKFormatPrice(static_cast<LONG>(Of(r).pPrice), price);
  s.Format(L"%s/%s", price.GetString(), Of(r).pUnit.GetString());
  return s;
}
LPCTSTR FormatCount(int count, const CString& unit, CString& s) {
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

tagCOLUMN_INFO g_productColumns[] = {
    {0, Bit(0), L"id", L"PID", 1, 16, FormatId},
    {1, Bit(5), L"name", L"商品名", 1, 60, FormatName},
    {2, Bit(16), L"price", L"售价", 1, 25, FormatPrice},
    {3, Bit(18), L"stock", L"库存", 1, 25, FormatStock},
    {4, Bit(19), L"salableStock", L"可销售", 1, 25, FormatSalableStock},
    {5, Bit(20), L"totalSales", L"累计销售", 1, 25, FormatTotalSales},
    {6, Bit(10), L"barcode", L"条码", 1, 50, FormatBarcode},
};

}  // namespace

CPrintProductList::CPrintProductList()
    : CPrintFilterList(L"ProductList", g_productColumns, static_cast<int>(std::size(g_productColumns))) {}

CPrintProductList::~CPrintProductList() = default;

void CPrintProductList::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  CProduct product;
  CopyFilterRecord(product, GetFilterRecord());
  product.m_ullMask = pelkprint::AllColumnBits(CProduct::GetFieldDefine());
  const ULONGLONG orderBy = GetListOrderBy();
  const int ascending = IsAscending();
  DrawList(
      pDC, rect, size, &product,
      [&](CDataManager& data) { return data.StartGetProduct(product, 0, 0, nullptr, orderBy, ascending); },
      [&](CDataManager& data, CDBSmartQuery* query) { return data.GetNextProduct(query, product) != 0; });
}
