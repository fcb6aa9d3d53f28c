// Putting an order on a table, or one order over several tables.
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/record_time.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_manager.h"
#include "operations/order_tables.h"
#include "operations/room_log.h"
#include "operations/room_manager.h"
#include "operations/room_steps.h"

// Reads the held order and its dinner before the transaction begins, so those failures return
// directly; after Begin the exits go through Finish, which commits or rolls back. Inside it, a
// missing order or dinner is added, this table goes into service, then the order's other tables
// follow.
DWORD CRoomManager::Order(CRoom& table, COrder& order, COrderDinner& dinner, CUIntArray& others) {
  const char* const fn = "CRoomManager::Order";
  ROOM_SCOPE_LOG(log, fn, L"roomid=%u,oid=%u", table.id, table.rOrderId);
  CDataManager* database = CDataManager::GetInstance();
  if (!database) return RESULT_INTERNAL_ERROR;
  CDataManager& data = *database;
  DWORD ret = RESULT_OK;
  // A held order wins over the one passed in, whose id is replaced before the read.
  if (table.rOrderId) {
    order.id = table.rOrderId;
    order.m_ullMask = OrderCol::kAll;
    order.m_ullWhere = OrderCol::id;
    ret = data.GetOrder(order);
    if (ret != RESULT_OK) {
      ROOM_LOG('e', fn, L"fail query order:ret=%d,oid=%u", ret, table.rOrderId);
      PELKSetLastError(ret, L"订单查询失败!");
      return ret;
    }
  }
  if (order.id) {
    dinner.odOrderId = order.id;
    dinner.m_ullMask = OrderDinnerCol::kAll;
    dinner.m_ullWhere = OrderDinnerCol::odOrderId;
    ret = data.GetOrderDinner(dinner);
    // An order without a dinner record is no failure: a dinner that has no id is inserted further
    // down.
    if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
      ROOM_LOG('e', fn, L"fail query order dinner:ret=%d,odid=%u", ret, dinner.id);
      PELKSetLastError(ret, L"订单查询失败!");
      return ret;
    }
  }
  // The read marked every column; starting again from odServiceAt keeps the update from writing
  // back columns that did not change.
  dinner.m_ullMask = OrderDinnerCol::odServiceAt;
  dinner.odServiceAt = PelkRecordNow();
  // A further order on a table already in service keeps its employee. The state has to be tested
  // before PutInService changes it.
  if (!dinner.odEmployeeId || table.State() < RoomState::kService) roomstep::TakeSalerAsEmployee(dinner);

  ret = Begin(data, L"桌台更新失败！", fn);
  if (ret != RESULT_OK) return ret;
  if (!order.id) ret = AddTableOrder(data, table, order, fn);
  // An order without a table (taken at the till, then seated) takes this one,
  // so that cancelling it frees its tables.
  if (ret == RESULT_OK && !order.oRoomId) ret = LinkOrderToTable(data, table, order, fn);
  if (ret == RESULT_OK && dinner.id) {
    dinner.m_ullWhere = OrderDinnerCol::id;
    ret = data.SetOrderDinner(dinner);
    if (ret != RESULT_OK) {
      ROOM_LOG('e', fn, L"fail update order dinner:ret=%d,odid=%u", ret, dinner.id);
      PELKSetLastError(ret, L"订单更新失败！");
    }
  } else if (ret == RESULT_OK) {
    ret = AddTableDinner(data, table, order, dinner, fn);
  }
  if (ret != RESULT_OK) return Finish(data, ret, L"桌台更新失败！", fn);

  // Marks are added to those the caller's record already carries, so the columns marked there are
  // written as well.
  ordertables::PutInService(table, dinner);
  table.m_ullWhere = RoomCol::id;
  ret = data.SetRoom(table);
  if (ret != RESULT_OK) {
    ROOM_LOG('e', fn, L"fail update room:ret=%d,id=%u", ret, table.id);
    PELKSetLastError(ret, L"桌台更新失败！");
    return Finish(data, ret, L"桌台更新失败！", fn);
  }

  others.RemoveAll();
  std::vector<CRoom> rows;
  // Uses table.rOrderId only after PutInService has given the table its order; for a new order it
  // was 0 until then.
  ret = OtherTablesOfOrder(data, table, table.rOrderId, true, rows, fn);
  if (ret != RESULT_OK) return Finish(data, ret, L"桌台信息查询失败！", fn);
  // Tables at kService or beyond are neither listed nor written, so one that is further on is not
  // set back.
  std::erase_if(rows, [](const CRoom& other) { return other.State() >= RoomState::kService; });
  for (const CRoom& other : rows) others.Add(other.id);
  for (CRoom& other : rows) {
    // These rows were read with all their columns; clearing the marks limits the save to what
    // PutInService sets.
    other.m_ullMask = 0;
    ordertables::PutInService(other, dinner);
    ret = SaveTable(data, other, fn);
    // The ids are already in others by now, so on a failure the list names tables whose change was
    // rolled back.
    if (ret != RESULT_OK) break;
  }
  return Finish(data, ret, L"桌台更新失败！", fn);
}

// The order and dinner rows come first because the tables refer to them, yet the table names and
// count are known only once the tables are taken. Both rows are therefore written a second time at
// the end, in the same transaction.
DWORD CRoomManager::MultiRoomOrder(const CUIntArray& tableIds, COrder& order, COrderDinner& dinner) {
  const char* const fn = "CRoomManager::MultiRoomOrder";
  ROOM_SCOPE_LOG(log, fn, L"oid=%u,count=%d", order.id, static_cast<int>(tableIds.GetSize()));
  CDataManager* database = CDataManager::GetInstance();
  if (!database) return RESULT_INTERNAL_ERROR;
  CDataManager& data = *database;
  DWORD ret = Begin(data, L"订单添加失败！", fn);
  if (ret != RESULT_OK) return ret;
  ret = AddMultiRoomOrder(data, order, dinner, fn);
  if (ret == RESULT_OK) ret = TakeTables(data, tableIds, order, dinner, fn);
  if (ret == RESULT_OK) {
    dinner.odRoomName.TrimRight(L',');
    dinner.m_ullMask = OrderDinnerCol::odRoomCount | OrderDinnerCol::odRoomName;
    dinner.m_ullWhere = OrderDinnerCol::id;
    ret = data.SetOrderDinner(dinner);
    if (ret == RESULT_OK) {
      order.oRoomName = dinner.odRoomName;
      // TakeTables may have set oRoomId in memory, so it is saved together with the names.
      order.m_ullMask = OrderCol::oRoomId | OrderCol::oRoomName;
      order.m_ullWhere = OrderCol::id;
      ret = data.SetOrder(order);
    }
    if (ret != RESULT_OK) {
      ROOM_LOG('e', fn, L"fail updaet order dianner:ret=%d,odid=%u", ret, dinner.id);
      PELKSetLastError(ret, L"订单信息更新失败！");
    }
  }
  return Finish(data, ret, L"订单信息更新失败！", fn);
}

DWORD CRoomManager::AddMultiRoomOrder(CDataManager& data, COrder& order, COrderDinner& dinner,
                                      LPCSTR method) {
  DWORD ret = RESULT_OK;
  if (!order.id) {
    COrderManager* orders = COrderManager::GetInstance();
    ret = orders ? orders->InitNewOrder(order) : RESULT_INTERNAL_ERROR;
    if (ret == RESULT_OK) {
      order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
      order.m_ullWhere = 0;
      ret = data.AddOrder(order);
      if (ret != RESULT_OK) PELKSetLastError(ret, L"订单添加失败！");
    } else if (!orders) {
      // When InitNewOrder itself fails, its code is passed on and no error text is set here.
      PELKSetLastError(ret, L"订单添加失败！");
    }
    if (ret != RESULT_OK) {
      ROOM_LOG('e', method, L"fail add order:ret=%d", ret);
      return ret;
    }
  }
  // A stored dinner is saved with the columns its caller marked and keeps its link, employee and
  // table list, to which TakeTables then appends.
  if (dinner.id) {
    dinner.m_ullWhere = OrderDinnerCol::id;
    ret = data.SetOrderDinner(dinner);
    if (ret != RESULT_OK) {
      ROOM_LOG('e', method, L"fail update order dinner:ret=%d,odid=%u", ret, dinner.id);
      PELKSetLastError(ret, L"订单更新失败！");
    }
    return ret;
  }
  // Linked after the insert, as a new order has no id before it.
  ordertables::LinkDinner(dinner, order);
  roomstep::TakeSalerAsEmployee(dinner);
  // TakeTables appends names and counts upwards, so a new dinner has to start from an empty list
  // and 0.
  dinner.odRoomName.Empty();
  dinner.odRoomCount = 0;
  dinner.odServiceAt = PelkRecordNow();
  dinner.m_ullMask = OrderDinnerCol::kAll & ~OrderDinnerCol::id;
  dinner.m_ullWhere = 0;
  ret = data.AddOrderDinner(dinner);
  if (ret != RESULT_OK) {
    ROOM_LOG('e', method, L"fail add order dinner:ret=%d", ret);
    PELKSetLastError(ret, L"订单添加失败！");
  }
  return ret;
}

// Each table's state is read inside the transaction rather than taken from the caller. An id
// listed twice is refused the second time, because the first pass has already put that table in
// service. An empty list succeeds and takes nothing.
DWORD CRoomManager::TakeTables(CDataManager& data, const CUIntArray& tableIds, COrder& order,
                               COrderDinner& dinner, LPCSTR method) {
  for (INT_PTR i = 0; i < tableIds.GetSize(); ++i) {
    CRoom table;
    table.id = tableIds[i];
    table.m_ullMask =
        RoomCol::id | RoomCol::rDisplay | RoomCol::rPeopleLimit | RoomCol::rStatusCode | RoomCol::rStatus;
    table.m_ullWhere = RoomCol::id;
    DWORD ret = data.GetRoom(table);
    if (ret != RESULT_OK) {
      ROOM_LOG('e', method, L"fail query room:ret=%d,rid=%u", ret, tableIds[i]);
      PELKSetLastError(ret, L"桌台信息查询失败！");
      return ret;
    }
    if (table.State() != RoomState::kIdle) {
      PELKSetLastError(RESULT_ALREADY_RUNNING, L"%s已经被使用，请重新选择桌台！", table.rDisplay.GetString());
      return RESULT_ALREADY_RUNNING;
    }
    // Drops the marks of the read, so the update leaves out the name and people limit; m_ullWhere
    // still selects the row by id.
    table.m_ullMask = 0;
    ordertables::PutInService(table, dinner);
    ret = data.SetRoom(table);
    if (ret != RESULT_OK) {
      ROOM_LOG('e', method, L"fail update room:ret=%d,id=%u", ret, table.id);
      PELKSetLastError(ret, L"%s状态更新失败！", table.rDisplay.GetString());
      return ret;
    }
    // The first table taken becomes the order's own, unless the order already has one.
    if (!order.oRoomId) order.oRoomId = table.id;
    // A stored dinner's list already names its tables.
    if (!dinner.odRoomName.IsEmpty()) dinner.odRoomName += L",";
    // Taking A1 and A2 gives "A1,A2" and a count of 2; a stored dinner with "B3" and 1 ends as
    // "B3,A1,A2" and 3.
    dinner.odRoomName += table.rDisplay;
    ++dinner.odRoomCount;
  }
  return RESULT_OK;
}
