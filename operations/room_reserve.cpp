// Reserving and opening a table.
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "operations/room_log.h"
#include "operations/room_manager.h"
#include "operations/room_steps.h"

// The held dinner is read before Begin, so the early returns up to there leave no transaction to
// undo. The changes to table and dinner are made in memory first and are not put back when a later
// save fails.
DWORD CRoomManager::Reserve(CRoom& table, COrderDinner& dinner) {
  const char* const fn = "CRoomManager::Reserve";
  ROOM_SCOPE_LOG(log, fn, L"roomid=%u,oid=%u", table.id, table.rOrderId);
  // Guests at the table: only an idle or reserved table can be reserved.
  if (table.State() >= RoomState::kOpen) {
    PELKSetLastError(RESULT_ALREADY_RUNNING, L"%s已经被使用，请重新选择桌台！", table.rDisplay.GetString());
    return RESULT_ALREADY_RUNNING;
  }
  CDataManager* database = CDataManager::GetInstance();
  if (!database) return RESULT_INTERNAL_ERROR;
  CDataManager& data = *database;
  COrder order;
  DWORD ret = TakeHeldDinner(data, table, order, dinner, fn);
  if (ret != RESULT_OK) return ret;

  dinner.m_ullMask |= OrderDinnerCol::odPeopleCount | OrderDinnerCol::odCustomer | OrderDinnerCol::odMobile |
                      OrderDinnerCol::odReservedAt | OrderDinnerCol::odRemark;
  // The state is tested before SetStatus changes it. An idle table takes the current salesperson
  // even when the caller or the stored dinner named an employee; a table already reserved does so
  // only when no employee is known.
  if (!dinner.odEmployeeId || table.State() == RoomState::kIdle) roomstep::TakeSalerAsEmployee(dinner);
  table.SetStatus(RoomState::kReserved);
  table.rCancelable = 1;
  table.m_ullMask |= RoomCol::rCancelable;

  // A failed Begin returns directly: Finish would roll back a transaction that never started.
  ret = Begin(data, L"桌台保存失败！", fn);
  if (ret != RESULT_OK) return ret;
  ret = SaveHeldTable(data, table, order, dinner, fn);
  return Finish(data, ret, L"桌台保存失败！", fn);
}

// Also runs on a table that is already open: its state then stays as it is, while the dinner is
// saved and copied again to every table of the order.
DWORD CRoomManager::Open(CRoom& table, COrderDinner& dinner, CUIntArray& others) {
  const char* const fn = "CRoomManager::Open";
  ROOM_SCOPE_LOG(log, fn, L"roomid=%u,oid=%u", table.id, table.rOrderId);
  CDataManager* database = CDataManager::GetInstance();
  if (!database) return RESULT_INTERNAL_ERROR;
  CDataManager& data = *database;
  COrder order;
  DWORD ret = TakeHeldDinner(data, table, order, dinner, fn);
  if (ret != RESULT_OK) return ret;

  dinner.m_ullMask |= OrderDinnerCol::odPeopleCount | OrderDinnerCol::odCustomer | OrderDinnerCol::odMobile |
                      OrderDinnerCol::odServiceAt | OrderDinnerCol::odRemark;
  const bool belowOpen = table.State() < RoomState::kOpen;
  if (!dinner.odEmployeeId || belowOpen) roomstep::TakeSalerAsEmployee(dinner);
  if (belowOpen) {
    table.SetStatus(RoomState::kOpen);
    table.m_ullMask |= RoomCol::rCancelable;
  }

  ret = Begin(data, L"桌台保存失败！", fn);
  if (ret != RESULT_OK) return ret;
  ret = SaveHeldTable(data, table, order, dinner, fn);
  if (ret != RESULT_OK) return Finish(data, ret, L"桌台保存失败！", fn);

  others.RemoveAll();
  std::vector<CRoom> rows;
  // Read only after SaveHeldTable, which may just have given the table its rOrderId.
  ret = OtherTablesOfOrder(data, table, table.rOrderId, true, rows, fn);
  if (ret != RESULT_OK) return Finish(data, ret, L"桌台信息查询失败！", fn);
  // The ids are gathered before any of these tables is written, so others names them all even if a
  // save below fails and everything is rolled back.
  for (const CRoom& other : rows) others.Add(other.id);
  for (CRoom& other : rows) {
    // Drops the mask used for the read, so the save is limited to columns marked from here on.
    other.m_ullMask = 0;
    other.CopyOrder(dinner);
    if (other.State() < RoomState::kOpen) {
      // Its stored rCancelable is written back as it was.
      other.SetStatus(RoomState::kOpen);
      other.m_ullMask |= RoomCol::rCancelable;
    }
    ret = SaveTable(data, other, fn);
    if (ret != RESULT_OK) break;
  }
  return Finish(data, ret, L"桌台保存失败！", fn);
}
