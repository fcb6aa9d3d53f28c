// Lines added to or removed from an order: the order is marked busy before
// its state is checked, and checked again inside the transaction.
#include <string_view>

#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/order_action.h"
#include "api/order_steps.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/order_product_attribute.h"
#include "data/records/record_time.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"
#include "operations/tablet_order.h"

using namespace apiorder;
using namespace pelkord;

namespace {

constexpr wchar_t kClass[] = L"CClientOrderAction";

// Loads the order named by "guid", marks it and refuses a closed one; the
// order is then re-read inside the transaction the caller begins.
int OpenOrder(CClientAction& route, const Json::Value& body, COrder& order, CLockOrderOperation& lock) {
  CString guid;
  if (!ReadText(body, "guid", guid, false)) return Refuse(route, L"无效的订单GUID");
  if (LoadOrderByGuid(guid, order) != RESULT_OK) return Refuse(route, L"订单查询失败");
  if (!lock.Lock(order.id)) return API_ORDER_BUSY;  // the lock has answered
  return RefuseClosedOrder(route, order);
}

Json::ArrayIndex ProductCount(const Json::Value& body) {
  const std::string_view key = "products";
  const Json::Value* products = body.isObject() ? body.find(key.data(), key.data() + key.size()) : nullptr;
  return products && products->isArray() ? products->size() : 0;
}

// Inside the transaction: the state as stored now, not as read before the mark.
int RecheckOrder(CClientAction& route, COrder& order) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data || tabletorder::ReloadOrderFlags(*data, order) != RESULT_OK)
    return RefuseSystem(route, L"订单更新失败");
  return RefuseClosedOrder(route, order);
}

// Price, subject and change time of the order after its lines changed.
DWORD SaveOrderTotals(CDataManager& data, COrder& order) {
  order.oPrice = order.oProductPrice;
  order.LoadProducts(1);
  order.MakeSubject();
  order.updated_at = PelkRecordNow();
  order.oModify = 1;
  order.m_ullMask = kOrderSubject | kOrderProductPrice | kOrderPrice | kOrderModify | kOrderUpdatedAt;
  order.m_ullWhere = kOrderId;
  return data.SetOrder(order);
}

}  // namespace

int CClientOrderAction::ParserAddOrderProduct(Json::Value& body, COrder& order, CUIntArray& ids,
                                              CString& remark) {
  const char* const fn = "CClientOrderAction::ParserAddOrderProduct";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RefuseSystem(*this, nullptr);
  CLockOrderOperation lock(this);
  if (int refused = OpenOrder(*this, body, order, lock)) return refused;
  ReadText(body, "remark", remark, false);

  if (ProductCount(body) == 0) {
    PELK_API_LOG('e', kClass, fn, L"no product add for order:oid=%u", order.id);
    return Refuse(*this, L"没有指定订单商品。");
  }
  COrderTransaction transaction(*data);
  if (transaction.Begin() != RESULT_OK) return RefuseSystem(*this, L"订单更新失败");
  if (int refused = RecheckOrder(*this, order)) return refused;
  for (Json::Value line : body["products"]) {
    COrderProduct op;
    if (int refused = _ParserAddOrderProduct(line, order, op)) return refused;
    ids.Add(op.id);
  }
  DWORD ret = SaveOrderTotals(*data, order);
  if (ret == RESULT_OK) ret = transaction.Commit();
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"订单更新%s失败：%d", order.oNumber.GetString(), ret);
    ids.RemoveAll();
    return RefuseSystem(*this, L"订单更新失败");
  }
  return 0;
}

int CClientOrderAction::ParserDeleteOrderProduct(Json::Value& body, COrder& order) {
  const char* const fn = "CClientOrderAction::ParserDeleteOrderProduct";
  CDataManager* data = CDataManager::GetInstance();
  COrderManager* orders = COrderManager::GetInstance();
  if (!data || !orders) return RefuseSystem(*this, nullptr);
  CLockOrderOperation lock(this);
  if (int refused = OpenOrder(*this, body, order, lock)) return refused;
  if (ProductCount(body) == 0) {
    PELK_API_LOG('e', kClass, fn, L"no product add for order:oid=%u", order.id);
    return Refuse(*this, L"没有指定订单商品。");
  }
  COrderTransaction transaction(*data);
  if (transaction.Begin() != RESULT_OK) return RefuseSystem(*this, L"订单更新失败");
  if (int refused = RecheckOrder(*this, order)) return refused;
  order.LoadProducts(1);

  for (const Json::Value& entry : body["products"]) {
    CString guid;
    if (!ReadText(entry, "guid", guid, true)) {
      PELK_API_LOG('e', kClass, fn, L"order produc guid not set:oid=%u", order.id);
      return Refuse(*this, L"订单商品没有指定。");
    }
    // Only a line of this order, and not a part of a set meal: the meal goes whole.
    COrderProduct* line = nullptr;
    COrderProductList& lines = order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos && !line;) {
      COrderProduct* candidate = lines.GetNext(pos);
      if (candidate->opGuid == guid && candidate->opParentId == 0) line = candidate;
    }
    CString msg;
    if (!line) {
      PELK_API_LOG('e', kClass, fn, L"invalid order produc guid:ret=%d,guid=%s", RESULT_NOT_EXIST,
                   guid.GetString());
      msg.Format(L"无效的订单商品:%s", guid.GetString());
      return Refuse(*this, msg);
    }
    const UINT lineId = line->id;
    COrderProductAttribute options;
    options.opaOrderProductId = lineId;
    options.m_ullWhere = ORDER_PRODUCT_ATTRIBUTE_COLUMN_ORDER_PRODUCT_ID;
    DWORD ret = data->DeleteOrderProductAttribute(options);
    if (ret == RESULT_NOT_EXIST) ret = RESULT_OK;
    int removed = 0;
    // The order manager gives the stock of the line and its set-meal parts back.
    if (ret == RESULT_OK) ret = orders->DeleteOrderProduct(order, line, removed, 1);
    if (ret != RESULT_OK) {
      PELK_API_LOG('e', kClass, fn, L"fail delete order produc:ret=%d,opid=%u", ret, lineId);
      msg.Format(L"订单商品撤销失败:%s", guid.GetString());
      return RefuseSystem(*this, msg);
    }
  }
  DWORD ret = SaveOrderTotals(*data, order);
  if (ret == RESULT_OK) ret = transaction.Commit();
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"订单更新%s失败：%d", order.oNumber.GetString(), ret);
    return RefuseSystem(*this, L"订单更新失败");
  }
  return 0;
}
