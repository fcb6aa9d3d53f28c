// Cancelling an order: its stock given back, its tables freed, the order
// marked cancelled (or removed when the cloud never had it), and the cloud
// cancel queued once the local cancel is committed.
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/order_product.h"
#include "data/records/order_status.h"
#include "data/records/room.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"
#include "sync/orders/order_access_manager.h"

// Cancels a taken order in two stages: the database changes first, then the request to the cloud.
// The id overload loads the order and hands it to the record overload, which runs
// _CancelOrderNoLock, inside its own transaction when useTransaction is set. That step gives stock
// back, frees the tables, marks or deletes the order row, and notes in a PELK_CLOUD_CANCEL whether
// the cloud has to hear of it. QueueCloudCancel acts on that note afterwards, so it belongs after
// the local writes.
DWORD COrderManager::CancelOrder(const CUser* user, UINT orderId, int useTransaction) {
  const char* const fn = "COrderManager::CancelOrder";
  ORDER_SCOPE_LOG(log, fn, L"oid=%u", orderId);
  if (orderId == 0) {
    ORDER_LOG('e', fn, L"invalid order id=%d", orderId);
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  COrder order;
  order.id = orderId;
  // The whole row is loaded because the cancel decides by several columns, such as oRoomId and
  // oRid, and needs the old values after a failed save.
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  const DWORD ret = data->GetOrder(order);
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"query order fail:ret=%d,oid=%u", ret, orderId);
    return ret;
  }
  return CancelOrder(user, order, useTransaction);
}

DWORD COrderManager::CancelOrder(const CUser* user, COrder& order, int useTransaction) {
  const char* const fn = "COrderManager::CancelOrder";
  ORDER_SCOPE_LOG(log, fn, L"oid=%u,roomid=%u", order.id, order.oRoomId);
  if (order.id == 0) {
    ORDER_LOG('e', fn, L"invalid order");
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  PELK_CLOUD_CANCEL cloud;
  DWORD ret = RESULT_OK;
  if (useTransaction) {
    COrderTransaction transaction(*data);
    ret = transaction.Begin();
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"begin fail:ret=%d,oid=%u", ret, order.id);
      return ret;
    }
    ret = _CancelOrderNoLock(*data, user, order, cloud);
    // A failed commit takes the same rollback as a failed step, and the return below then keeps
    // the cloud from being asked to cancel an order that is still open here.
    if (ret == RESULT_OK) ret = transaction.Commit();
    if (ret != RESULT_OK) transaction.Rollback();
  } else {
    // The writes are the caller's (or already committed one by one).
    ret = _CancelOrderNoLock(*data, user, order, cloud);
  }
  if (ret != RESULT_OK) return ret;
  // The local cancel stays whatever the queueing answers.
  return QueueCloudCancel(cloud);
}

// Its answer becomes the result of CancelOrder, so a failure from here can mean an order already
// cancelled locally but not queued for the cloud.
DWORD COrderManager::QueueCloudCancel(PELK_CLOUD_CANCEL& cloud) {
  if (!cloud.pending) return RESULT_OK;
  // Copied out first because the log line below needs the id after Drop has run.
  const UINT orderId = cloud.orderId;
  COrderAccessManager* access = COrderAccessManager::GetInstance();
  CString error;
  const DWORD ret = access ? access->CancelOrder(cloud.userId, orderId, 0, error) : RESULT_INTERNAL_ERROR;
  cloud.Drop();
  if (ret != RESULT_OK)
    ORDER_LOG('e', "COrderManager::_CancelOrderNoLock", L"call oam cancel order fail:ret=%d,oid=%u", ret,
              orderId);
  return ret;
}

DWORD COrderManager::_CancelOrderNoLock(CDataManager& data, const CUser* user, COrder& order,
                                        PELK_CLOUD_CANCEL& cloud) {
  const char* const fn = "COrderManager::_CancelOrderNoLock";
  ORDER_SCOPE_LOG(log, fn, L"oid=%u,roomid=%u", order.id, order.oRoomId);
  // Clears what an earlier use left, so a refusal or failure below returns with nothing pending.
  cloud.Drop();
  if (!user || user->id == 0) {
    ORDER_LOG('e', fn, L"cancel order without acting user:oid=%u", order.id);
    return RESULT_INVALID_PARAM;
  }
  ORDER_LOG('i', fn, L"cancel order:uid=%u,oid=%u", user->id, order.id);
  if (!order.CanCancel()) {
    PELKSetLastError(RESULT_ALREADY_RUNNING, L"订单不可取消");
    return RESULT_ALREADY_RUNNING;
  }
  order.LoadProducts(0);

  // Best effort: a product row that cannot take its stock back must not keep
  // the order open.
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const COrderProduct* line = lines.GetNext(pos);
    const LONG count = static_cast<LONG>(line->opCount);
    DWORD ret = RESULT_OK;
    // A completed line gets both stocks back, an open one only its salable stock: 3 pieces of an
    // open line raise the salable stock by 3 and leave the other alone. ret is declared per line,
    // so one line's failure does not reach the next.
    if (line->opIsComplete) {
      ret = data.OffsetProductStock(line->opProductId, count);
      if (ret != RESULT_OK)
        ORDER_LOG('e', fn, L"update product stock fail:ret=%d,pid=%u", ret, line->opProductId);
    }
    ret = data.OffsetProductSalableStock(line->opProductId, count);
    if (ret != RESULT_OK)
      ORDER_LOG('e', fn, L"update product salable stock fail:ret=%d,pid=%u", ret, line->opProductId);
  }

  // Unlike the stock above, a table that cannot be freed stops the cancel, before the order row is
  // touched.
  if (order.oRoomId != 0) {
    const DWORD ret = _CancelOrderRoomNoLock(data, order.id);
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"fail cancel order room:ret=%d,oid=%u", ret, order.id);
      return ret;
    }
  }

  if (order.oRid == 0 && order.GetProductCount() == 0) {
    // Never synced and empty: nothing worth keeping.
    COrderDinner dinner;
    dinner.odOrderId = order.id;
    dinner.m_ullWhere = OrderDinnerCol::odOrderId;
    DWORD ret = data.DeleteOrderDinner(dinner);
    // An order without a dinner row is accepted; another failure returns before the order itself
    // is deleted.
    if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
      ORDER_LOG('e', fn, L"delete order dinner fail:ret=%d,oid=%u", ret, order.id);
      return ret;
    }
    ret = data.DeleteOrder(order.id);
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"delete order fail:ret=%d,oid=%u", ret, order.id);
    return ret;
  }

  // Kept so that a failed save can put the caller's record back, together with its mask and
  // filter.
  const COrder before(order);
  const ULONGLONG mask = order.m_ullMask, where = order.m_ullWhere;
  order.oCancelable = 0;
  order.oIsCancel = 1;
  order.oStatus = PelkOrderStatusText(EOrderStatus::kBusinessDeleted);
  order.oModify = 1;
  // Only these four columns are written, whatever the caller had marked in the mask.
  order.m_ullMask = OrderCol::oCancelable | OrderCol::oStatus | OrderCol::oModify | OrderCol::oIsCancel;
  order.m_ullWhere = OrderCol::id;
  const DWORD ret = data.SetOrderEx(order, nullptr, 0);
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"save order fail:ret=%d,oid=%u", ret, order.id);
    order.oCancelable = before.oCancelable;
    order.oIsCancel = before.oIsCancel;
    order.oStatus = before.oStatus;
    order.oModify = before.oModify;
    order.m_ullMask = mask;
    order.m_ullWhere = where;
    return ret;
  }
  // Only an order the cloud knows is cancelled there, by the transaction's owner after its commit.
  if (order.oRid != 0) {
    cloud.userId = user->id;
    cloud.orderId = order.id;
    cloud.pending = true;
  }
  return RESULT_OK;
}

DWORD COrderManager::_CancelOrderRoomNoLock(CDataManager& data, UINT orderId) {
  ORDER_SCOPE_LOG(log, "COrderManager::_CancelOrderRoomNoLock", L"oid=%u", orderId);
  CRoom room;
  room.m_ullMask = 0;
  room.m_ullWhere = 0;
  room.EndOrder();
  // Added to whatever EndOrder marked, so the ended state is written for each of these columns.
  room.m_ullMask |= RoomCol::rOrderId | RoomCol::rStatusCode | RoomCol::rStatus | RoomCol::rCancelable |
                    RoomCol::rIsOpen | RoomCol::rInService | RoomCol::rInPay | RoomCol::rModify |
                    RoomCol::updated_at;
  CString condition;
  // Matched by the order and not by a table's id, so each table row holding the order is freed,
  // not just the one named in oRoomId.
  condition.Format(L"rOrderId=%u", orderId);
  const DWORD ret = data.SetRoom(room, condition);
  // No table holding the order (freed already, or never seated) is what was wanted.
  return ret == RESULT_NOT_EXIST ? RESULT_OK : ret;
}
