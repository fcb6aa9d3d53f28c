// The order and its dinner following guests to another table.
#include "operations/table_move.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"

namespace tablemove {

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
    if (comma < 0) break;
    result += L',';
    start = comma + 1;
  }
  if (replaced) list = result;
  return replaced;
}

DWORD MoveOrder(CDataManager& data, const CRoom& source, const CRoom& target, MoveStep& failed) {
  using namespace pelkord;
  auto fail = [&failed](MoveStep step, DWORD ret) {
    failed = step;
    return ret;
  };
  failed = MoveStep::kNone;
  COrder order;
  order.id = target.rOrderId;
  order.oBusinessId = target.rBusinessId;
  order.m_ullMask = ORDER_COLUMN_ALL;
  order.m_ullWhere = kOrderId | kOrderBusinessId;
  DWORD ret = data.GetOrder(order);
  if (ret != RESULT_OK) return fail(MoveStep::kReadOrder, ret);
  order.oRoomId = target.id;
  order.oRoomName = target.rDisplay;
  order.m_ullMask = kOrderRoomId | kOrderRoomName;
  order.m_ullWhere = kOrderId;
  ret = data.SetOrder(order);
  if (ret != RESULT_OK) return fail(MoveStep::kSaveOrder, ret);

  COrderDinner dinner;
  dinner.odBusinessId = order.oBusinessId;
  dinner.odOrderId = order.id;
  dinner.m_ullMask = kDinnerAll;
  dinner.m_ullWhere = kDinnerBusinessId | kDinnerOrderId;
  ret = data.GetOrderDinner(dinner);
  if (ret == RESULT_NOT_EXIST) {
    COrderDinner added;
    added.odBusinessId = order.oBusinessId;
    added.odOrderId = order.id;
    added.odRoomCount = 1;
    added.odRoomName = target.rDisplay;
    added.m_ullMask = kDinnerBusinessId | kDinnerOrderId | kDinnerRoomCount | kDinnerRoomName;
    ret = data.AddOrderDinner(added);
    return ret == RESULT_OK ? ret : fail(MoveStep::kAddDinner, ret);
  }
  if (ret != RESULT_OK) return fail(MoveStep::kReadDinner, ret);
  if (!ReplaceTableName(dinner.odRoomName, source.rDisplay, target.rDisplay))
    dinner.odRoomName = target.rDisplay;
  dinner.m_ullMask = kDinnerRoomName;
  dinner.m_ullWhere = kDinnerId;
  ret = data.SetOrderDinner(dinner);
  return ret == RESULT_OK ? ret : fail(MoveStep::kSaveDinner, ret);
}

}  // namespace tablemove
