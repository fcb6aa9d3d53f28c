// A table asking for its bill or ended, guests moving to another table, and
// an order of the till seated at a table.
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/record_time.h"
#include "data/records/room.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_tables.h"
#include "operations/table_book.h"
#include "operations/table_book_steps.h"

namespace tablebook {

namespace {

// Writes the columns the caller has marked in m_ullMask, so the mask must be built before the
// call; the row is found by id.
DWORD SaveTable(CDataManager& data, CRoom& table, BOOK_FAULT& fault) {
  table.m_ullWhere = RoomCol::id;
  const DWORD ret = data.SetRoom(table);
  return ret == RESULT_OK ? ret : Fail(fault, BookStep::kSaveTable, ret, table.id);
}

}  // namespace

// With an order number the table is read again and must be in service with that order. With null
// neither is checked: the caller's table is taken as given and just its status, modified flag and
// change time are written.
DWORD AskForBill(CRoom& table, const CString* orderNumber, BOOK_FAULT& fault) {
  return InTransaction(fault, [&](CDataManager& data) -> DWORD {
    if (orderNumber) {
      // The table as it stands now, with the order the guests were told of.
      DWORD ret = ReadTable(data, table.id, table);
      if (ret != RESULT_OK) return Fail(fault, BookStep::kReadTable, ret, table.id);
      if (table.State() != RoomState::kService)
        return Fail(fault, BookStep::kTableState, RESULT_ALREADY_RUNNING, table.id);
      COrder order;
      order.id = table.rOrderId;
      order.m_ullMask = OrderCol::oNumber;
      order.m_ullWhere = OrderCol::id;
      // A table without an order is answered without a query. A missing order and a different one
      // give the same result: guests told of "A-7" at a table that now holds "A-9" get kWrongOrder
      // with RESULT_NOT_EXIST.
      ret = table.rOrderId ? data.GetOrder(order) : RESULT_NOT_EXIST;
      if (ret == RESULT_OK && order.oNumber != *orderNumber) ret = RESULT_NOT_EXIST;
      if (ret != RESULT_OK) return Fail(fault, BookStep::kWrongOrder, ret, table.id);
    }
    // ReadTable asked for all columns; starting again from 0 keeps the write from putting back
    // columns this operation does not change.
    table.m_ullMask = 0;
    table.SetStatus(RoomState::kWaitPay);
    table.rModify = 1;
    table.updated_at = PelkRecordNow();
    table.m_ullMask |= RoomCol::rModify | RoomCol::updated_at | RoomCol::rStatusCode | RoomCol::rStatus;
    return SaveTable(data, table, fault);
  });
}

// Neither reads the table again nor looks at its state, so the caller decides whether it may end.
// The table in memory stays ended even when the write fails.
DWORD EndTable(CRoom& table, BOOK_FAULT& fault) {
  return InTransaction(fault, [&](CDataManager& data) -> DWORD {
    table.m_ullMask = 0;
    table.EndOrder();
    table.m_ullMask |=
        RoomCol::rModify | RoomCol::rStatusCode | RoomCol::rStatus | RoomCol::rCancelable | RoomCol::rOrderId;
    return SaveTable(data, table, fault);
  });
}

DWORD ChangeTable(CRoom& source, CRoom& target, RoomState sourceFrom, RoomState targetBelow,
                  tablemove::MoveNaming naming, tablemove::MoveStep& moved, BOOK_FAULT& fault) {
  // Reset before the transaction, so kNone after a failure means that MoveOrder was not the step
  // that failed.
  moved = tablemove::MoveStep::kNone;
  return InTransaction(fault, [&](CDataManager& data) -> DWORD {
    // Both tables as they stand now: the caller read them before its marks.
    DWORD ret = ReadTable(data, source.id, source);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kReadTable, ret, source.id);
    ret = ReadTable(data, target.id, target);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kReadTable, ret, target.id);
    // The limits differ at equality: a source exactly at sourceFrom may move, while a target
    // exactly at targetBelow is refused.
    if (source.State() < sourceFrom)
      return Fail(fault, BookStep::kTableState, RESULT_ALREADY_RUNNING, source.id);
    if (target.State() >= targetBelow)
      return Fail(fault, BookStep::kTableState, RESULT_ALREADY_RUNNING, target.id);

    target.m_ullMask = 0;
    // Must come before source.EndOrder(), which ends the very order the target takes over here. No
    // columns are added by hand, so what is written is what ChangeFrom and EndOrder mark in the
    // emptied masks.
    target.ChangeFrom(source);
    ret = SaveTable(data, target, fault);
    if (ret != RESULT_OK) return ret;
    source.m_ullMask = 0;
    source.EndOrder();
    ret = SaveTable(data, source, fault);
    if (ret != RESULT_OK || target.rOrderId == 0) return ret;  // no order to follow the guests
    ret = tablemove::MoveOrder(data, source, target, naming, moved);
    // Any failure of MoveOrder is noted as kSaveOrder against the target; moved holds the exact
    // step.
    return ret == RESULT_OK ? ret : Fail(fault, BookStep::kSaveOrder, ret, target.id);
  });
}

// The table, the order's row and a new dinner are written together. The caller's order learns its
// table after the commit, so after a failure it does not name a table it never got; the table
// object, however, may already carry the new values.
DWORD SeatOrder(CRoom& table, COrder& order, const CUser& saler, const CCustomer& customer,
                BOOK_FAULT& fault) {
  const DWORD seated = InTransaction(fault, [&](CDataManager& data) -> DWORD {
    // The free-table list was read when the dialog opened: a tablet may have taken it since.
    DWORD ret = ReadTable(data, table.id, table);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kReadTable, ret, table.id);
    // Both are required: an idle table that still carries an order id is refused as well.
    if (table.State() != RoomState::kIdle || table.rOrderId != 0)
      return Fail(fault, BookStep::kTableState, RESULT_ALREADY_RUNNING, table.id);

    // Without a salesperson the table shows no name (not the display of an empty user).
    const CString salerName = saler.id != 0 ? saler.GetDisplay() : CString();
    table.m_ullMask = 0;
    table.rOrderId = order.id;
    table.rOrderNumber = order.oNumber;
    table.SetStatus(RoomState::kService);
    table.rEmployeeId = saler.id;
    table.rEmployeeName = salerName;
    table.rUsername = customer.bcDisplay;
    table.rMobile = customer.bcMobile;
    table.rCancelable = 1;
    table.rModify = 1;
    table.updated_at = PelkRecordNow();
    // The status columns are not in this list, so they are written just by what SetStatus marks;
    // assigning with = instead of |= would drop those marks.
    table.m_ullMask |= RoomCol::rOrderId | RoomCol::rOrderNumber | RoomCol::rEmployeeId |
                       RoomCol::rEmployeeName | RoomCol::rUsername | RoomCol::rMobile | RoomCol::rCancelable |
                       RoomCol::rModify | RoomCol::updated_at;
    ret = SaveTable(data, table, fault);
    if (ret != RESULT_OK) return ret;

    // A separate record with two columns, so that other unsaved fields of the caller's order are
    // not written along with the table.
    COrder row;
    row.id = order.id;
    row.oRoomId = table.id;
    row.oRoomName = table.rDisplay;
    row.m_ullMask = OrderCol::oRoomId | OrderCol::oRoomName;
    row.m_ullWhere = OrderCol::id;
    ret = data.SetOrder(row);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kSaveOrder, ret);

    COrderDinner dinner;
    ordertables::LinkDinner(dinner, order);
    // Nobody has been asked for a number of guests here, so the dinner starts with one guest at
    // one table.
    dinner.odPeopleCount = 1;
    dinner.odRoomCount = 1;
    dinner.odRoomName = table.rDisplay;
    dinner.odEmployeeId = saler.id;
    dinner.odEmployeeName = salerName;
    dinner.odCustomer = customer.bcDisplay;
    dinner.odMobile = customer.bcMobile;
    dinner.m_ullMask = OrderDinnerCol::kAll & ~OrderDinnerCol::id;
    ret = data.AddOrderDinner(dinner);
    return ret == RESULT_OK ? ret : Fail(fault, BookStep::kAddDinner, ret);
  });
  if (seated != RESULT_OK) return seated;
  order.oRoomId = table.id;
  order.oRoomName = table.rDisplay;
  return RESULT_OK;
}

}  // namespace tablebook
