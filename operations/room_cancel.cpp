// Cancelling the order of a table and freeing every table that holds it.
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/room.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_manager.h"
#include "operations/room_log.h"
#include "operations/room_manager.h"
#include "operations/room_steps.h"

DWORD CRoomManager::CancelOrder(CRoom& table, CUIntArray& others) {
  return CancelTableOrder(table, others, kCancel, "CRoomManager::CancelOrder");
}

// The tables are freed even when the order cannot be cancelled; what a failed
// cancel wrote is undone first, so no stock is given back twice.
DWORD CRoomManager::ForceCancelOrder(CRoom& table, CUIntArray& others) {
  return CancelTableOrder(table, others, kForceCancel, "CRoomManager::ForceCancelOrder");
}

DWORD CRoomManager::CancelTableOrder(CRoom& table, CUIntArray& others, CancelMode mode, LPCSTR method) {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const CUser* actor = runtime ? runtime->GetSaler() : nullptr;
  const UINT actorId = actor ? actor->id : 0;
  ROOM_SCOPE_LOG(log, method, L"uid=%u,oid=%u,roomid=%u", actorId, table.rOrderId, table.id);
  // The cancel right is the cashier's to guard; the actor must be known for the record.
  if (!actorId) {
    ROOM_LOG('e', method, L"fail cancel order:no acting user,oid=%u", table.rOrderId);
    PELKSetLastError(RESULT_INVALID_PARAM, L"订单取消失败！");
    return RESULT_INVALID_PARAM;
  }
  COrderManager* orders = COrderManager::GetInstance();
  if (!orders) {
    ROOM_LOG('e', method, L"fail cancel order:no order manager,oid=%u", table.rOrderId);
    PELKSetLastError(RESULT_INTERNAL_ERROR, L"订单取消失败！");
    return RESULT_INTERNAL_ERROR;
  }
  CDataManager* database = CDataManager::GetInstance();
  if (!database) return RESULT_INTERNAL_ERROR;
  CDataManager& data = *database;
  COrder order;
  order.id = table.rOrderId;
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  DWORD ret = data.GetOrderEx(order);
  if (ret != RESULT_OK) {
    ROOM_LOG('e', method, L"fail query order:ret=%d,oid=%u", ret, table.rOrderId);
    PELKSetLastError(ret, L"订单查询失败！");
    return ret;
  }
  std::vector<CRoom> rows;
  ret = OtherTablesOfOrder(data, table, order.id, false, rows, method);
  if (ret != RESULT_OK) return ret;
  for (const CRoom& other : rows) others.Add(other.id);

  ret = Begin(data, L"订单取消失败！", method);
  if (ret != RESULT_OK) return ret;
  PELK_CLOUD_CANCEL cloud;
  if (order.oIsCancel) {
    // Already cancelled: only tables still holding it are freed (none is fine).
    ret = orders->_CancelOrderRoomNoLock(data, order.id);
    if (ret != RESULT_OK) {
      ROOM_LOG('e', method, L"fail update room:ret=%d,rid=%u", ret, table.id);
      PELKSetLastError(ret, L"桌台更新失败！");
    }
  } else if (mode == kForceCancel) {
    ret = orders->_CancelOrderNoLock(data, actor, order, cloud);
    if (ret != RESULT_OK) {
      ROOM_LOG('e', method, L"fail cancel order:ret=%d,rid=%u,oid=%u", ret, table.id, order.id);
      cloud.Drop();
      ret = data.Rollback();
      if (ret == RESULT_OK) ret = data.Begin();
      if (ret != RESULT_OK) {
        ROOM_LOG('e', method, L"restart transaction fail:ret=%d", ret);
        PELKSetLastError(ret, L"桌台更新失败！");
        return ret;
      }
      ret = orders->_CancelOrderRoomNoLock(data, order.id);
    }
  } else if (order.oCancelable) {
    ret = orders->_CancelOrderNoLock(data, actor, order, cloud);
    if (ret != RESULT_OK) {
      ROOM_LOG('e', method, L"fail cancel order:ret=%d,rid=%u,oid=%u", ret, table.id, order.id);
      PELKSetLastError(ret, L"订单取消失败！");
    }
  } else {
    ROOM_LOG('e', method, L"fail cancel order:order cannot be cancel,oid=%u", order.id);
    PELKSetLastError(RESULT_ALREADY_RUNNING, L"该订单不可撤销！");
    ret = RESULT_ALREADY_RUNNING;
  }
  ret = Finish(data, ret, L"订单取消失败！", method);
  if (ret != RESULT_OK) {
    cloud.Drop();
    return ret;
  }
  // Only a committed cancel reaches the cloud; a failed queueing is the result.
  return orders->QueueCloudCancel(cloud);
}
