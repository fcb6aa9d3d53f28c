// The order and its dinner following guests to another table.
#include "operations/table_move.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_tables.h"

namespace tablemove {

// Rebuilds the list item by item, replacing each match: "A1,A10,A1" from "A1" to "B2" gives
// "B2,A10,B2". Spaces count, so " A1" is not "A1". Without a match the list is left untouched.
bool ReplaceTableName(CString& list, const CString& from, const CString& to) {
  CString result;
  bool replaced = false;
  int start = 0;
  for (;;) {
    const int comma = list.Find(L',', start);
    CString item = comma < 0 ? list.Mid(start) : list.Mid(start, comma - start);
    if (item == from) {
      item = to;
      replaced = true;
    }
    result += item;
    // The last item has no comma after it. A trailing comma yields one more, empty item, so the
    // commas of the list are kept.
    if (comma < 0) break;
    result += L',';
    start = comma + 1;
  }
  if (replaced) list = result;
  return replaced;
}

DWORD MoveOrder(CDataManager& data, const CRoom& source, const CRoom& target, MoveNaming naming,
                MoveStep& failed) {
  auto fail = [&failed](MoveStep step, DWORD ret) {
    failed = step;
    return ret;
  };
  failed = MoveStep::kNone;
  COrder order;
  order.id = target.rOrderId;
  order.oBusinessId = target.rBusinessId;
  order.m_ullMask = OrderCol::kAll;
  // Both must match, so an order id that belongs to another business is not found.
  order.m_ullWhere = OrderCol::id | OrderCol::oBusinessId;
  DWORD ret = data.GetOrder(order);
  if (ret != RESULT_OK) return fail(MoveStep::kReadOrder, ret);

  COrderDinner dinner;
  dinner.odBusinessId = order.oBusinessId;
  dinner.odOrderId = order.id;
  dinner.m_ullMask = OrderDinnerCol::kAll;
  dinner.m_ullWhere = OrderDinnerCol::odBusinessId | OrderDinnerCol::odOrderId;
  ret = data.GetOrderDinner(dinner);
  if (ret == RESULT_NOT_EXIST) {
    // Starts afresh, so nothing from the failed search is carried into the new row.
    dinner = COrderDinner();
    ordertables::LinkDinner(dinner, order);
    // The dinner's count is unsigned: a table's -1 would otherwise turn into a huge number of
    // guests.
    dinner.odPeopleCount = static_cast<UINT>(target.rPeopleCount < 0 ? 0 : target.rPeopleCount);
    dinner.odRoomCount = 1;
    dinner.odRoomName = target.rDisplay;
    dinner.m_ullMask = OrderDinnerCol::kAll & ~OrderDinnerCol::id;
    dinner.m_ullWhere = 0;
    ret = data.AddOrderDinner(dinner);
    if (ret != RESULT_OK) return fail(MoveStep::kAddDinner, ret);
  } else if (ret != RESULT_OK) {
    return fail(MoveStep::kReadDinner, ret);
  } else {
    // Only the whole name of the table left goes: "A1" must not touch "A10".
    if (!ReplaceTableName(dinner.odRoomName, source.rDisplay, target.rDisplay))
      dinner.odRoomName = target.rDisplay;
    dinner.m_ullMask = OrderDinnerCol::odRoomName;
    dinner.m_ullWhere = OrderDinnerCol::id;
    ret = data.SetOrderDinner(dinner);
    // The order would name one table and its dinner another: the move fails whole.
    if (ret != RESULT_OK) return fail(MoveStep::kSaveDinner, ret);
  }

  order.oRoomId = target.id;
  // For a dinner at "A1,A2" whose A1 moves to B5, kDinnerNames stores "B5,A2" and kTarget stores
  // "B5". The dinner is therefore settled before the order.
  order.oRoomName = naming == MoveNaming::kDinnerNames ? dinner.odRoomName : target.rDisplay;
  order.m_ullMask = OrderCol::oRoomId | OrderCol::oRoomName;
  order.m_ullWhere = OrderCol::id;
  ret = data.SetOrder(order);
  return ret == RESULT_OK ? ret : fail(MoveStep::kSaveOrder, ret);
}

}  // namespace tablemove
