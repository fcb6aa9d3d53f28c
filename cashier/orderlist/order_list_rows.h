// The rows the till's order lists share: the order-list layout saved under
// one name, its columns in a list view, each row's texts from the layout's
// column formatters, and one page of orders read in the layout's order.
#pragma once

#include <functional>

#include "data/records/order.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDBStatement;
class CListCtrl;
class COrderQueryCondition1;
class CPrintOrderList;

// The name the order lists' column layout is saved under.
inline constexpr wchar_t kPelkOrderListLayout[] = L"PelkAdminOrderListColumns";

// The layout as saved for the business, its columns put into the list (its
// old columns replaced).
void PelkSetupOrderListColumns(CPrintOrderList& layout, CListCtrl& list, const UINT* pBusinessId);
// Each column of the layout, in order, the column's text for the order, into
// sub-items 0, 1, 2, ... of the row.
void PelkSetOrderRowTexts(CListCtrl& list, int row, const CPrintOrderList& layout, const COrder& order);
// The orders of one page (0-based) of the filter and condition, in the
// layout's sort column and direction, each handed to `each` (all columns
// read). 0, or an error code when the query could not start (for the caller
// to log).
DWORD PelkForEachOrderOfPage(COrder& filter, const COrderQueryCondition1& condition,
                             const CDBStatement& extra, const CPrintOrderList& layout, UINT pageSize,
                             UINT page, const std::function<void(const COrder&)>& each);
