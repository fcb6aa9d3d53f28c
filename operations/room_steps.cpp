/*
 * Carries out the steps that reserving and opening a table share, from reading the dinner of the
 * table's order to closing the transaction. TakeHeldDinner runs first and fills either the
 * dinner's link or the order's, and SaveHeldTable later picks insert or update by that link. The
 * saving steps expect the caller to have called Begin, and they return on the first failure
 * without rolling back; Finish does that. Columns to write are collected in each record's
 * m_ullMask along the way, so a field changed without its mark is not meant to reach the database.
 */
#include "operations/room_steps.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_manager.h"
#include "operations/order_tables.h"
#include "operations/room_log.h"
#include "operations/room_manager.h"

namespace roomstep {

void TakeSalerAsEmployee(COrderDinner& dinner) {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const CUser* saler = runtime ? runtime->GetSaler() : nullptr;
  // Without a runtime or a salesperson the dinner gets id 0 and an empty name, and both are still
  // marked, so a save clears the employee stored before.
  dinner.odEmployeeId = saler ? saler->id : 0;
  dinner.odEmployeeName = saler ? saler->GetDisplay() : CString();
  dinner.m_ullMask |= OrderDinnerCol::odEmployeeId | OrderDinnerCol::odEmployeeName;
}

}  // namespace roomstep

// Returns the order's rows except table itself, matched by id. With sameBusiness the rows must
// also carry table's rBusinessId; without it the order id alone decides.
DWORD CRoomManager::OtherTablesOfOrder(CDataManager& data, const CRoom& table, UINT orderId,
                                       bool sameBusiness, std::vector<CRoom>& rows, LPCSTR method) {
  rows.clear();
  CRoom row;
  row.rBusinessId = table.rBusinessId;
  row.rOrderId = orderId;
  row.m_ullMask = RoomCol::kAll;
  row.m_ullWhere = RoomCol::rOrderId | (sameBusiness ? RoomCol::rBusinessId : 0);
  CDBSmartQuery* query = data.StartGetRoom(row);
  if (!query) {
    // No cursor is also the answer for no row: only a count tells them apart.
    LONG count = 0;
    DWORD ret = data.GetRoomCount(row, nullptr, count);
    if (ret == RESULT_OK && count == 0) return RESULT_OK;
    // Rows exist but no cursor could be opened, so the successful count must not pass as success.
    if (ret == RESULT_OK) ret = RESULT_SQL_FAILED;
    ROOM_LOG('e', method, L"fail query rooms of order:ret=%d,oid=%u", ret, orderId);
    PELKSetLastError(ret, L"桌台信息查询失败！");
    return ret;
  }
  // The record that held the filter also receives each row, so rows keeps copies of it.
  while (data.GetNextRoom(query, row)) {
    if (row.id != table.id) rows.push_back(row);
  }
  data.EndQuery(query);
  return RESULT_OK;
}

DWORD CRoomManager::TakeHeldDinner(CDataManager& data, const CRoom& table, COrder& order,
                                   COrderDinner& dinner, LPCSTR method) {
  // Nothing is read for a table without an order, nor for a dinner that already carries its order
  // link: the caller's link wins.
  if (!table.rOrderId || dinner.odOrderId) return RESULT_OK;
  COrderDinner stored;
  stored.odOrderId = table.rOrderId;
  stored.m_ullMask = OrderDinnerCol::kAll;
  stored.m_ullWhere = OrderDinnerCol::odOrderId;
  const DWORD ret = data.GetOrderDinner(stored);
  if (ret == RESULT_NOT_EXIST) {
    // No dinner stored yet: the new one is linked to the table's order.
    order.id = table.rOrderId;
    // SaveHeldTable skips AddTableOrder when the table has an order, so these fields are all that
    // AddTableDinner will have to link the new dinner with.
    order.oBusinessId = table.rBusinessId;
    order.oNumber = table.rOrderNumber;
    return RESULT_OK;
  }
  if (ret != RESULT_OK) {
    ROOM_LOG('e', method, L"fail query order dinner:ret=%d,oid=%u", ret, table.rOrderId);
    PELKSetLastError(ret, L"订单查询失败！");
    return ret;
  }
  // The stored row and its link; the guest data stays the caller's.
  dinner.id = stored.id;
  dinner.odBusinessId = stored.odBusinessId;
  dinner.odOrderId = stored.odOrderId;
  dinner.odOrderNumber = stored.odOrderNumber;
  dinner.odSeqNumber = stored.odSeqNumber;
  dinner.odRoomCount = stored.odRoomCount;
  dinner.odRoomName = stored.odRoomName;
  dinner.created_at = stored.created_at;
  // The stored employee only fills a gap; one named by the caller is kept.
  if (!dinner.odEmployeeId) {
    dinner.odEmployeeId = stored.odEmployeeId;
    dinner.odEmployeeName = stored.odEmployeeName;
  }
  return RESULT_OK;
}

// Creates the order of a table that has none and links the two both ways: the order takes the
// table's id and display name before the insert, the table takes the order's id after it.
DWORD CRoomManager::AddTableOrder(CDataManager& data, CRoom& table, COrder& order, LPCSTR method) {
  COrderManager* orders = COrderManager::GetInstance();
  DWORD ret = orders ? orders->InitNewOrder(order) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    // InitNewOrder has said what the runtime context lacks.
    ROOM_LOG('e', method, L"fail add order:ret=%d", ret);
    if (!orders) PELKSetLastError(ret, L"订单添加失败！");
    return ret;
  }
  order.oRoomId = table.id;
  order.oRoomName = table.rDisplay;
  // Every column but id is inserted; the id is read back from the record once AddOrder succeeds.
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  order.m_ullWhere = 0;
  ret = data.AddOrder(order);
  if (ret != RESULT_OK) {
    ROOM_LOG('e', method, L"fail add order:ret=%d", ret);
    PELKSetLastError(ret, L"订单添加失败！");
    return ret;
  }
  table.rOrderId = order.id;
  // The mark lets the SaveTable that ends SaveHeldTable write the new link.
  table.m_ullMask |= RoomCol::rOrderId;
  return RESULT_OK;
}

// Points an existing order at the table. An order that already has a room name keeps it and only
// its oRoomId is written; an empty name takes the table's.
DWORD CRoomManager::LinkOrderToTable(CDataManager& data, const CRoom& table, COrder& order, LPCSTR method) {
  const CString roomName = order.oRoomName;
  order.oRoomId = table.id;
  order.m_ullMask = OrderCol::oRoomId;
  if (roomName.IsEmpty()) {
    order.oRoomName = table.rDisplay;
    order.m_ullMask |= OrderCol::oRoomName;
  }
  order.m_ullWhere = OrderCol::id;
  const DWORD ret = data.SetOrder(order);
  if (ret != RESULT_OK) {
    ROOM_LOG('e', method, L"fail update order:ret=%d,oid=%u", ret, order.id);
    PELKSetLastError(ret, L"订单更新失败！");
    // After a failed update the record must not claim the table: the id goes to 0 and the name
    // back to what it was on entry.
    order.oRoomId = 0;
    order.oRoomName = roomName;
  }
  return ret;
}

// The order needs its id by now, from AddTableOrder or TakeHeldDinner, because the dinner's link
// is taken from it. The dinner starts with this one table, hence a room count of 1.
DWORD CRoomManager::AddTableDinner(CDataManager& data, const CRoom& table, const COrder& order,
                                   COrderDinner& dinner, LPCSTR method) {
  ordertables::LinkDinner(dinner, order);
  dinner.odRoomName = table.rDisplay;
  dinner.odRoomCount = 1;
  dinner.m_ullMask = OrderDinnerCol::kAll & ~OrderDinnerCol::id;
  dinner.m_ullWhere = 0;
  const DWORD ret = data.AddOrderDinner(dinner);
  if (ret != RESULT_OK) {
    ROOM_LOG('e', method, L"fail add order dinner:ret=%d", ret);
    PELKSetLastError(ret, L"订单添加失败！");
  }
  return ret;
}

// Saves in the order the links require: the order first, as its id goes into the dinner and the
// table, then the dinner, then the table, which copies from the dinner. Must run between Begin and
// Finish, since a failure midway leaves earlier writes for Finish to roll back.
DWORD CRoomManager::SaveHeldTable(CDataManager& data, CRoom& table, COrder& order, COrderDinner& dinner,
                                  LPCSTR method) {
  DWORD ret = RESULT_OK;
  if (!table.rOrderId) {
    ret = AddTableOrder(data, table, order, method);
    if (ret != RESULT_OK) return ret;
  }
  if (dinner.odOrderId) {
    // An update leaves the row's identity and its links to business and order alone, even if the
    // caller marked them.
    dinner.m_ullMask &= ~(OrderDinnerCol::id | OrderDinnerCol::odBusinessId | OrderDinnerCol::odOrderId);
    dinner.m_ullWhere = OrderDinnerCol::id;
    ret = data.SetOrderDinner(dinner);
    if (ret != RESULT_OK) {
      ROOM_LOG('e', method, L"fail set order dinner:ret=%d,odid=%u", ret, dinner.id);
      PELKSetLastError(ret, L"订单保存失败！");
      return ret;
    }
  } else {
    ret = AddTableDinner(data, table, order, dinner, method);
    if (ret != RESULT_OK) return ret;
  }
  table.CopyOrder(dinner);
  return SaveTable(data, table, method);
}

DWORD CRoomManager::Begin(CDataManager& data, LPCTSTR failText, LPCSTR method) {
  const DWORD ret = data.Begin();
  if (ret != RESULT_OK) {
    ROOM_LOG('e', method, L"begin transaction fail:ret=%d", ret);
    PELKSetLastError(ret, failText);
  }
  return ret;
}

// Ends the transaction for every outcome. With a failed ret it only rolls back, and the last error
// set by the failing step stands; failText is used solely when the commit itself fails.
DWORD CRoomManager::Finish(CDataManager& data, DWORD ret, LPCTSTR failText, LPCSTR method) {
  if (ret == RESULT_OK) {
    ret = data.Commit();
    if (ret == RESULT_OK) return ret;
    ROOM_LOG('e', method, L"commit fail:ret=%d", ret);
    PELKSetLastError(ret, failText);
  }
  // The failure stays the result; a failed rollback is only worth a line.
  const DWORD undo = data.Rollback();
  if (undo != RESULT_OK) ROOM_LOG('e', method, L"rollback fail:ret=%d", undo);
  return ret;
}

// Writes the columns the caller has marked to the row with table.id; only the condition is set
// here, so marks must be complete before the call.
DWORD CRoomManager::SaveTable(CDataManager& data, CRoom& table, LPCSTR method) {
  table.m_ullWhere = RoomCol::id;
  const DWORD ret = data.SetRoom(table);
  if (ret != RESULT_OK) {
    ROOM_LOG('e', method, L"update room fail:ret=%d,roomid=%u", ret, table.id);
    PELKSetLastError(ret, L"桌台保存失败！");
  }
  return ret;
}
