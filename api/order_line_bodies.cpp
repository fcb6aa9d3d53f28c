// Lines added to or removed from an order: the order is marked busy before
// its state is checked, and the order book checks it again inside its
// transaction.
#include <string_view>
#include <vector>

#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/order_action.h"
#include "api/order_steps.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "foundation/framework/result_codes.h"
#include "operations/table_book_port.h"

using namespace apiorder;

namespace {

constexpr wchar_t kClass[] = L"CClientOrderAction";

// Loads the order named by "guid", marks it and refuses a closed one.
int OpenOrder(CClientAction& route, const Json::Value& body, COrder& order, CLockOrderOperation& lock) {
  // The order must be loaded first because the lock works on its id. The lock object belongs to
  // the caller, so it outlives this helper and spans the booking that follows. The result is 0 for
  // an open order; otherwise the request has been answered.
  CString guid;
  if (!ReadText(body, "guid", guid, false)) return Refuse(route, L"无效的订单GUID");
  if (LoadOrderByGuid(guid, order) != RESULT_OK) return Refuse(route, L"订单查询失败");
  if (!lock.Lock(order.id)) return API_ORDER_BUSY;  // the lock has answered
  return RefuseClosedOrder(route, order);
}

// Gives 0 for a body that is no object and for products that are missing or not an array. A
// non-zero count therefore tells the callers that body["products"] is an array they can walk.
// Using find avoids inserting an empty member while testing.
Json::ArrayIndex ProductCount(const Json::Value& body) {
  const std::string_view key = "products";
  const Json::Value* products = body.isObject() ? body.find(key.data(), key.data() + key.size()) : nullptr;
  return products && products->isArray() ? products->size() : 0;
}

}  // namespace

// On success, order holds the loaded order, ids the stored lines in request order, and remark the
// body's text. A non-zero result means the request has been answered.
int CClientOrderAction::ParserAddOrderProduct(Json::Value& body, COrder& order, CUIntArray& ids,
                                              CString& remark) {
  const char* const fn = "CClientOrderAction::ParserAddOrderProduct";
  CLockOrderOperation lock(this);
  if (int refused = OpenOrder(*this, body, order, lock)) return refused;
  ReadText(body, "remark", remark, false);

  if (ProductCount(body) == 0) {
    PELK_API_LOG('e', kClass, fn, L"no product add for order:oid=%u", order.id);
    return Refuse(*this, L"没有指定订单商品。");
  }
  ITableBook* tables = ITableBook::Get();
  if (tables == nullptr) return RefuseSystem(*this, nullptr);
  tablebook::BOOK_FAULT fault;
  // The lambda is handed to the order book, which supplies the order to add to. A non-zero result
  // from it stops the remaining lines.
  const DWORD ret = tables->AddTabletLines(
      order,
      [&](COrder& open) {
        // Each line is copied because _ParserAddOrderProduct takes a non-const reference. A new op
        // per line keeps values of one line from leaking into the next.
        for (Json::Value line : body["products"]) {
          COrderProduct op;
          if (int refused = _ParserAddOrderProduct(line, open, op)) return refused;
          ids.Add(op.id);
        }
        return 0;
      },
      fault);
  if (ret == RESULT_OK) return 0;
  // Lines accepted before the failure have already put their ids here: if the third line is
  // refused, two are present. A failed call must hand out none.
  ids.RemoveAll();
  // The line parser has already sent its answer, so only its code is passed on; a second reply
  // here would be wrong.
  if (fault.step == tablebook::BookStep::kLines) return static_cast<int>(fault.ret);
  if (fault.step == tablebook::BookStep::kOrderClosed) return RefuseClosedOrder(*this, order);
  PELK_API_LOG('e', kClass, fn, L"订单更新%s失败：%d", order.oNumber.GetString(), fault.ret);
  return RefuseSystem(*this, L"订单更新失败");
}

int CClientOrderAction::ParserDeleteOrderProduct(Json::Value& body, COrder& order) {
  const char* const fn = "CClientOrderAction::ParserDeleteOrderProduct";
  CLockOrderOperation lock(this);
  if (int refused = OpenOrder(*this, body, order, lock)) return refused;
  if (ProductCount(body) == 0) {
    PELK_API_LOG('e', kClass, fn, L"no product add for order:oid=%u", order.id);
    return Refuse(*this, L"没有指定订单商品。");
  }
  // An entry without a GUID names no line: the order book refuses it at its turn.
  std::vector<CString> guids;
  // Each entry adds one element, even when its GUID is unreadable and stays empty. That keeps
  // guids aligned with products, so fault.index points to the same entry in both.
  for (const Json::Value& entry : body["products"]) {
    CString guid;
    ReadText(entry, "guid", guid, true);
    guids.push_back(guid);
  }
  ITableBook* tables = ITableBook::Get();
  if (tables == nullptr) return RefuseSystem(*this, nullptr);
  tablebook::BOOK_FAULT fault;
  if (tables->DeleteTabletLines(order, guids, fault) == RESULT_OK) return 0;

  // The index is only used when it lies within the list; otherwise the messages show an empty
  // GUID.
  const CString guid = fault.index < guids.size() ? guids[fault.index] : CString();
  CString msg;
  // A missing or unknown line is the request's mistake and is refused as a bad parameter. A
  // deletion that fails is a system error. Steps without a case leave the switch for the general
  // failure below.
  switch (fault.step) {
    case tablebook::BookStep::kOrderClosed: return RefuseClosedOrder(*this, order);
    case tablebook::BookStep::kNoLineGuid:
      PELK_API_LOG('e', kClass, fn, L"order produc guid not set:oid=%u", order.id);
      return Refuse(*this, L"订单商品没有指定。");
    case tablebook::BookStep::kFindLine:
      PELK_API_LOG('e', kClass, fn, L"invalid order produc guid:ret=%d,guid=%s", fault.ret, guid.GetString());
      msg.Format(L"无效的订单商品:%s", guid.GetString());
      return Refuse(*this, msg);
    case tablebook::BookStep::kDeleteLine:
      PELK_API_LOG('e', kClass, fn, L"fail delete order produc:ret=%d,opid=%u", fault.ret, fault.line);
      msg.Format(L"订单商品撤销失败:%s", guid.GetString());
      return RefuseSystem(*this, msg);
    default: break;
  }
  PELK_API_LOG('e', kClass, fn, L"订单更新%s失败：%d", order.oNumber.GetString(), fault.ret);
  return RefuseSystem(*this, L"订单更新失败");
}
