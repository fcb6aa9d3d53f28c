/*
 * Tests whether a table is free for an order and writes the order onto its tables. ServeTables
 * applies PutInService to one record per table and saves it, while PutInService and LinkDinner
 * alone change only memory. A failed write leaves the earlier ones in place, for the caller to
 * roll back.
 */
#include "operations/order_tables.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"

namespace ordertables {

TableRefusal CheckTableTakesOrder(const CRoom& table, UINT orderId, bool mustBeOpen) {
  // For a new order (0) a table with rOrderId 7 is taken; for order 7 itself it is not.
  if (table.rOrderId != 0 && table.rOrderId != orderId) return TableRefusal::kTaken;
  if (!mustBeOpen) return TableRefusal::kNone;
  if (table.State() == RoomState::kIdle || table.State() == RoomState::kReserved)
    return TableRefusal::kNotOpen;
  if (table.State() != RoomState::kOpen) return TableRefusal::kNotWaiting;
  return TableRefusal::kNone;
}

void PutInService(CRoom& table, const COrderDinner& dinner) {
  table.CopyOrder(dinner);
  table.SetStatus(RoomState::kService);
  table.rCancelable = 1;
  table.m_ullMask |= RoomCol::rCancelable;
}

DWORD ServeTables(CDataManager& data, const std::vector<UINT>& tableIds, const COrderDinner& dinner,
                  UINT& failedId) {
  for (UINT id : tableIds) {
    CRoom table;
    table.id = id;
    // The row is not read first: with no marks but those PutInService sets, the blank fields of
    // this record stay out of the update.
    table.m_ullMask = 0;
    PutInService(table, dinner);
    table.m_ullWhere = RoomCol::id;
    const DWORD ret = data.SetRoom(table);
    if (ret != RESULT_OK) {
      failedId = id;
      return ret;
    }
  }
  return RESULT_OK;
}

void LinkDinner(COrderDinner& dinner, const COrder& order) {
  dinner.odBusinessId = order.oBusinessId;
  dinner.odOrderId = order.id;
  dinner.odOrderNumber = order.oNumber;
}

DWORD SaveOrderPrice(CDataManager& data, COrder& order) {
  order.oPrice = order.oProductPrice;
  order.m_ullMask = OrderCol::oProductPrice | OrderCol::oPrice;
  order.m_ullWhere = OrderCol::id;
  return data.SetOrder(order);
}

}  // namespace ordertables
