/*
 * Sets up and fills an order list from a column layout. The layout supplies the list's columns,
 * the text of each cell and the sort order of the page query, so it has to be loaded before rows
 * are read or written. Page reading passes the orders to a callback and leaves the list itself to
 * the caller.
 */
#include "cashier/orderlist/order_list_rows.h"

#include "data/data_manager.h"
#include "data/order_query_condition.h"
#include "database/bound_statement.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/win/list_ctrl.h"
#include "printing/print_order_list.h"

void PelkSetupOrderListColumns(CPrintOrderList& layout, CListCtrl& list, const UINT* pBusinessId) {
  if (list.GetSafeHwnd() == nullptr) return;
  // The rows go too, as their texts belong to the old columns; the caller has to load them again.
  list.DeleteAllItems();
  layout.DBLoadColumnInfo(pBusinessId, kPelkOrderListLayout);
  layout.SetupListColumn(list);
}

void PelkSetOrderRowTexts(CListCtrl& list, int row, const CPrintOrderList& layout, const COrder& order) {
  int sub = 0;
  CString scratch;
  const CColumnInfoList& columns = layout.GetColumnInfoList();
  // sub moves on for every column, even one without a formatter, so that each text stays under its
  // own header.
  for (POSITION pos = columns.GetHeadPosition(); pos != nullptr; ++sub) {
    const tagCOLUMN_INFO* column = columns.GetNext(pos);
    // The formatters take the record as they were given it; they only read.
    LPCTSTR text =
        column->formatter != nullptr ? column->formatter(const_cast<COrder*>(&order), scratch) : L"";
    list.SetItemText(row, sub, text != nullptr ? text : L"");
  }
}

DWORD PelkForEachOrderOfPage(COrder& filter, const COrderQueryCondition1& condition,
                             const CDBStatement& extra, const CPrintOrderList& layout, UINT pageSize,
                             UINT page, const std::function<void(const COrder&)>& each) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  filter.m_ullMask = OrderCol::kAll;
  // The offset counts orders, not pages: page 2 with 20 to a page skips 40.
  CDBSmartQuery* cursor =
      data->StartGetOrder(filter, static_cast<int>(pageSize), static_cast<int>(pageSize * page), &condition,
                          extra, 0, layout.GetQueryOrderBy(), layout.IsAscending());
  if (cursor == nullptr) return RESULT_INTERNAL_ERROR;
  // One record is reused for all orders, so a callback that wants to keep an order must copy it.
  COrder order;
  order.m_ullMask = filter.m_ullMask;
  CString package;
  while (data->GetNextOrder(cursor, order, 0, package)) each(order);
  data->EndQuery(cursor);
  return RESULT_OK;
}
