// The stock-allocation list: its columns, cell texts and query.
#include "printing/print_stock_allocation_list.h"

#include <iterator>

#include "data/data_manager.h"
#include "data/records/product_stock_allocation_columns.h"
#include "printing/print_record_columns.h"

// Prints the stock allocations picked by the list's filter, with their type, delivery and receipt.
// Cell functions turn the type code and the two progress flags into words and take the dates from
// the record's own methods. OnDraw opens the query in the list's chosen sort order and hands
// DrawList the record that each fetch refills.
IMPLEMENT_DYNCREATE(CPrintStockAllocationList, CPrintList)

namespace {

// The record must be the allocation OnDraw passes to DrawList, as the void pointer is cast back
// without a check.
const CProductStockAllocation& Of(void* record) {
  return *static_cast<const CProductStockAllocation*>(record);
}

LPCTSTR FormatId(void* r, CString& s) {
  s.Format(L"%d", Of(r).id);
  return s;
}
LPCTSTR FormatRid(void* r, CString& s) {
  s.Format(L"%d", Of(r).psaRid);
  return s;
}
LPCTSTR FormatName(void* r, CString&) { return Of(r).psaProductName; }
LPCTSTR FormatType(void* r, CString&) {
  // Codes other than 0, 1 and 2 print as 未知 rather than leaving the cell empty, so a new type
  // needs its own case here.
  switch (Of(r).psaType) {
    case 0: return L"进货";
    case 1: return L"退货";
    case 2: return L"发货";
    default: return L"未知";
  }
}
LPCTSTR FormatCount(void* r, CString& s) {
  s.Format(L"%d", Of(r).psaCount);
  return s;
}
// The date methods get the cell's buffer to work with, unlike the name columns, which return the
// record's text directly.
LPCTSTR FormatAllocAt(void* r, CString& s) { return Of(r).GetAllocAt(s); }
LPCTSTR FormatStatus(void* r, CString&) {
  // Receipt is tested first because it outranks delivery: with both flags set the cell reads 已接收,
  // with only the delivery flag 配送中, and with neither 待发货. The text comes from two fields, so the
  // status column has 0 for its column bit.
  if (Of(r).psaIsReceived) return L"已接收";
  return Of(r).psaIsDelivery ? L"配送中" : L"待发货";
}
LPCTSTR FormatDeliveryAt(void* r, CString& s) { return Of(r).GetDeliveryAt(s); }
LPCTSTR FormatDeliveryUser(void* r, CString&) { return Of(r).psaDeliveryUser; }
LPCTSTR FormatReceivedAt(void* r, CString& s) { return Of(r).GetReceivedAt(s); }
LPCTSTR FormatReceiver(void* r, CString&) { return Of(r).psaReceiver; }

// The user columns sort by the users' ids. Widths hold each figure at its
// largest whole on one line at a list's 12 pt.
tagCOLUMN_INFO g_allocationColumns[] = {
    {0, ProductStockAllocationCol::id, L"id", L"PID", 1, 25, FormatId},
    {1, ProductStockAllocationCol::psaRid, L"rid", L"RID", 1, 25, FormatRid},
    {2, ProductStockAllocationCol::psaProductName, L"name", L"商品名", 1, 30, FormatName},
    {3, ProductStockAllocationCol::psaType, L"type", L"类型", 1, 16, FormatType},
    {4, ProductStockAllocationCol::psaCount, L"count", L"数量", 1, 28, FormatCount},
    {5, ProductStockAllocationCol::psaAllocaAt, L"allocAt", L"分配日期", 1, 25, FormatAllocAt},
    {6, 0, L"status", L"状态", 1, 25, FormatStatus},
    {7, ProductStockAllocationCol::psaDeliveryAt, L"deliveryAt", L"送货日期", 1, 25, FormatDeliveryAt},
    {8, ProductStockAllocationCol::psaDeliveryUid, L"deliveryUser", L"送货员", 1, 25, FormatDeliveryUser},
    {9, ProductStockAllocationCol::psaReceivedAt, L"receivedAt", L"收货日期", 1, 25, FormatReceivedAt},
    {10, ProductStockAllocationCol::psaReceivedUid, L"receiver", L"确认人", 1, 25, FormatReceiver},
};

}  // namespace

CPrintStockAllocationList::CPrintStockAllocationList()
    : CPrintFilterList(L"StockAllocationList", g_allocationColumns,
                       static_cast<int>(std::size(g_allocationColumns))) {}

CPrintStockAllocationList::~CPrintStockAllocationList() = default;

void CPrintStockAllocationList::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  CProductStockAllocation allocation;
  CopyFilterRecord(allocation, GetFilterRecord());
  // All columns are read because the status cell needs flags that have no column of their own in
  // the table.
  allocation.m_ullMask = pelkprint::AllColumnBits(CProductStockAllocation::GetFieldDefine());
  const ULONGLONG orderBy = GetListOrderBy();
  const int ascending = IsAscending();
  // The query callbacks capture allocation by reference, so each fetch changes the very record the
  // cell functions read.
  DrawList(
      pDC, rect, size, &allocation,
      [&](CDataManager& data) {
        return data.StartGetProductStockAllocation(allocation, 0, 0, nullptr, orderBy, ascending);
      },
      [&](CDataManager& data, CDBSmartQuery* query) {
        return data.GetNextProductStockAllocation(query, allocation) != 0;
      });
}
