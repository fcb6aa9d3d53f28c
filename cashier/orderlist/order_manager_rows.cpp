// The order list's rows (texts from the order-list layout, colours by status
// and source), its header's sort arrows and its saved column widths.
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/orderlist/order_list_rows.h"
#include "cashier/ui/list_columns.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"

namespace {

constexpr wchar_t kTag[] = L"CDlgOrderManager";
// The cells coloured in the default layout: the source and the status.
constexpr int kOnlineCell = 1;
constexpr int kStatusCell = 5;

struct CELL_COLORS {
  COLORREF text;
  COLORREF background;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// By COrder::GetIntStatus, 0 (INIT) to 9 (BDELETE).
constexpr CELL_COLORS kStatusColors[] = {
    {kBlack, kWhite},              // INIT
    {RGB(228, 57, 60), kWhite},    // WAIT_PAY
    {RGB(228, 57, 60), kWhite},    // PAID
    {kWhite, RGB(232, 134, 57)},   // WAIT_DELIVERY
    {kWhite, RGB(232, 134, 57)},   // DELIVERY
    {RGB(22, 153, 0), kWhite},     // WAIT_RECEIVE
    {RGB(22, 153, 0), kWhite},     // RECEIVED
    {kBlack, kWhite},              // COMPLETE
    {kBlack, RGB(204, 204, 204)},  // CDELETE
    {kBlack, RGB(204, 204, 204)},  // BDELETE
};

}  // namespace

void CDlgOrderManager::GetStatusColors(const COrder& order, COLORREF& text, COLORREF& background) {
  const int status = order.GetIntStatus();
  const CELL_COLORS& c = status >= 0 && status < static_cast<int>(std::size(kStatusColors))
                             ? kStatusColors[status]
                             : kStatusColors[0];
  text = c.text;
  background = c.background;
}

void CDlgOrderManager::GetOnlineColors(const COrder& order, COLORREF& text, COLORREF& background) {
  text = order.oIsOnline ? kWhite : kBlack;
  background = order.oIsOnline ? RGB(48, 191, 235) : kWhite;
}

void CDlgOrderManager::SetupColumns() {
  if (m_list.GetSafeHwnd() == nullptr) return;
  // A new log-in lays the columns out again from the stored layout (which
  // replaces the old columns).
  PelkSetupOrderListColumns(m_layout, m_list, &m_nBusinessId);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                          LVS_EX_INFOTIP);
  // The arrow of the layout's sort column, as the rows come.
  const int sortRow = m_layout.GetOrderByColumnIndex();
  m_nSortColumn = sortRow >= 0 ? PelkLayoutPositionOf(m_layout, sortRow) : -1;
  PelkShowSortArrow(m_list, m_nSortColumn, m_layout.IsAscending() ? HDF_SORTUP : HDF_SORTDOWN);
}

const COrder* CDlgOrderManager::GetRowOrder(int row) const {
  if (m_list.GetSafeHwnd() == nullptr || row < 0 || row >= m_list.GetItemCount()) return nullptr;
  return CItemDataStore<COrder>::FromItemData(m_list.GetItemData(row));
}

int CDlgOrderManager::GetSelectedRow() const {
  if (m_list.GetSafeHwnd() == nullptr) return -1;
  return m_list.GetNextItem(-1, LVNI_SELECTED);
}

int CDlgOrderManager::AppendRow(const COrder& order) { return InsertRow(m_list.GetItemCount(), order); }

void CDlgOrderManager::InsertOnlineOrder(const COrder& order) {
  if (m_list.GetSafeHwnd() == nullptr || InsertRow(0, order) < 0) return;
  // The pending task's row moved down with the others.
  if (m_nPendingRow >= 0) ++m_nPendingRow;
}

int CDlgOrderManager::InsertRow(int position, const COrder& order) {
  CString id;
  id.Format(L"%u", order.id);
  const int row = m_list.InsertItem(position, id);
  if (row < 0) return row;
  SetRowTexts(row, order);
  // The row carries its order as item data; freed on the list's delete-item notice.
  COrder* copy = m_orders.Add(order);
  copy->m_ullMask = order.m_ullMask;
  m_list.SetItemData(row, CItemDataStore<COrder>::ToItemData(copy));
  return row;
}

void CDlgOrderManager::SetRowTexts(int row, const COrder& order) {
  PelkSetOrderRowTexts(m_list, row, m_layout, order);
  COLORREF text = 0;
  COLORREF background = 0;
  GetStatusColors(order, text, background);
  m_list.SetItemColors(row, kStatusCell, text, background);
  GetOnlineColors(order, text, background);
  m_list.SetItemColors(row, kOnlineCell, text, background);
}

BOOL CDlgOrderManager::RefreshRow(int row, UINT orderId) {
  auto* copy = const_cast<COrder*>(GetRowOrder(row));
  CDataManager* data = CDataManager::GetInstance();
  if (copy == nullptr || data == nullptr) return FALSE;
  COrder order;
  order.id = orderId;
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  const DWORD ret = data->GetOrder(order);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgOrderManager::RefreshRow", L"get order fail:ret=%u,oid=%u", ret, orderId);
    return FALSE;
  }
  *copy = order;
  SetRowTexts(row, order);
  return TRUE;
}

void CDlgOrderManager::SortByColumn(int column) {
  const int ascending = PelkToggleSortArrow(m_list, m_nSortColumn, column);
  if (ascending < 0) return;
  m_nSortColumn = column;
  // The header's position names a shown column; the layout sorts by its table row.
  const int row = PelkLayoutRowAt(m_layout, column);
  if (row >= 0) m_layout.SetOrderByColumn(row, ascending ? TRUE : FALSE);
  LoadPage(0);
}

void CDlgOrderManager::StoreColumnWidth(int column, int pixels) {
  PelkStoreColumnWidth(m_list, m_layout, column, pixels, &m_nBusinessId, kPelkOrderListLayout);
}
