/*
 * Answers the order requests: it finds an order by number or table, adds orders, adds or removes
 * lines, and prints kitchen bills. The changing routes read the JSON body and leave checking and
 * storing to the parsers of CClientOrderAction, going on only when these return 0. The order of
 * the later steps matters: the client gets its reply first, then the line routes announce the
 * change, and the adding routes print last. Printing can thus neither delay nor alter the reply,
 * except in the print route, where its result is the answer.
 */
#include "api/order_routes.h"

#include "api/api_log.h"
#include "api/json_body.h"
#include "api/order_steps.h"
#include "api/room_action.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/printer.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/afx/collections.h"
#include "printing/print_manager.h"

// Each class declared with DECLARE_DYNCREATE needs its matching line here, which supplies the
// run-time class data and the function that creates an object from it. A new route needs both.
IMPLEMENT_DYNCREATE(CClientGetOrderAction, CClientOrderAction)
IMPLEMENT_DYNCREATE(CClientAddOrderAction, CClientOrderAction)
IMPLEMENT_DYNCREATE(CClientAddOrderProductAction, CClientOrderAction)
IMPLEMENT_DYNCREATE(CClientDeleteOrderProductAction, CClientOrderAction)
IMPLEMENT_DYNCREATE(CClientPrintOrderAction, CClientOrderAction)

BOOL ApiSendOrderReply(CClientOrderAction& route, COrder& order) {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["errMsg"] = "SUCCESS";
  // The success members are set in advance, but a failed read drops the whole reply, so the client
  // never sees SUCCESS beside an incomplete order.
  if (route.MakeOrderResponse(reply, order) != 0) return route.SendResponseSystemError();
  return route.SendJsonResponse(reply);
}

// In this file a new order passes 0, as all its lines are due, and lines added later pass 1, so
// that those already sent are not printed again.
DWORD ApiPrintKitchen(UINT orderId, int unsentOnly, LPCTSTR remark) {
  CPrintManager* printing = CPrintManager::GetInstance();
  if (!printing) return RESULT_INTERNAL_ERROR;
  return printing->PrintKetchenBill(orderId, unsentOnly, remark, nullptr);
}

DWORD ApiPrintKitchen(UINT orderId, const CUIntArray& lineIds, LPCTSTR remark) {
  CPrintManager* printing = CPrintManager::GetInstance();
  if (!printing) return RESULT_INTERNAL_ERROR;
  // The first nullptr stands where the print route passes its list of chosen printers.
  return printing->PrintKetchenBill(orderId, lineIds, nullptr, remark, nullptr);
}

BOOL CClientGetOrderAction::Execute() {
  constexpr wchar_t kCls[] = L"CClientGetOrderAction";
  constexpr char kFn[] = "CClientGetOrderAction::Execute";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return SendResponseSystemError();
  COrder order;
  CString number, name;
  // The number takes precedence: when it is given, the room parameter is not looked at, and an
  // unknown number is refused without trying the table.
  if (GetParam(L"number", number)) {
    order.oNumber = number;
    order.m_ullMask = OrderCol::kAll;
    order.m_ullWhere = OrderCol::oNumber;
    const DWORD ret = data->GetOrder(order);
    if (ret != RESULT_OK) {
      PELK_API_LOG('e', kCls, kFn, L"fail query order:ret=%d,number=%s", ret, number.GetString());
      return SendResponseInvalidParameter(L"无效的订单号");
    }
    return ApiSendOrderReply(*this, order);
  }
  if (!GetParam(L"room", name)) return SendResponseInvalidParameter(L"订单号或桌台名称没有指定");

  CRoom room;
  // Just the columns the tests below need are read; a further test on the room needs its column
  // added here.
  DWORD ret = ApiGetRoomByName(name, room, RoomCol::id | RoomCol::rOrderId | RoomCol::rStatusCode);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kCls, kFn, L"fail query room by name:ret=%d", ret);
    return SendResponseInvalidParameter(L"无效的桌子名称");
  }
  // A table without an order id has nothing to show, whatever its state. The range test relies on
  // the numeric order of RoomState: a state placed between kIdle and kOpen would be treated as not
  // yet ordered too.
  if (room.rOrderId == 0 || (room.State() >= RoomState::kIdle && room.State() <= RoomState::kOpen)) {
    PELK_API_LOG('e', kCls, kFn, L"room order is invalid:ret=%d,rid=%u", ret, room.id);
    return SendResponseBusy(L"桌台未下单");
  }
  // Tested separately so the client learns that the table has been settled, rather than that
  // nothing was ordered.
  if (room.State() == RoomState::kWaitPay) {
    PELK_API_LOG('e', kCls, kFn, L"room :ret=%d,rid=%u", ret, room.id);
    return SendResponseBusy(L"桌台已经结账");
  }
  // Only kService goes on. A state added to RoomState later is thereby refused until it is handled
  // here.
  if (room.State() != RoomState::kService) return SendResponseBusy(L"桌台未下单");
  order.id = room.rOrderId;
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  ret = data->GetOrder(order);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kCls, kFn, L"fail query order by oid:ret=%d,oid=%u", ret, room.rOrderId);
    return SendResponseInvalidParameter(L"无效的订单");
  }
  return ApiSendOrderReply(*this, order);
}

// The remark goes to the order, its dinner record and the tables that take the dinner's guests.
API_STORED_INPUTS CClientAddOrderAction::StoredInputs() const {
  return ApiJsonInputs(
      {{{"guid", {L"pelkOrder.oGuid"}},
        {"customerNumber", {L"pelkOrder.oCustomerNumber"}},
        {"subject", {L"pelkOrder.oSubject"}},
        {"remark", {L"pelkOrder.oRemark", L"pelkOrderDinner.odRemark", L"pelkRoom.rRemark"}},
        {"receiverDetail.receiver", {L"pelkOrder.oReceiver"}},
        {"receiverDetail.mobile", {L"pelkOrder.oMobile"}},
        {"receiverDetail.address", {L"pelkOrder.oAddress"}},
        {"receiverDetail.remark", {L"pelkOrder.oRemark", L"pelkOrderDinner.odRemark", L"pelkRoom.rRemark"}}},
       apiorder::LineInputs()});
}

// The body's remark only goes to the kitchen bills.
API_STORED_INPUTS CClientAddOrderProductAction::StoredInputs() const {
  return ApiJsonInputs({apiorder::LineInputs()});
}

// Line GUIDs are only looked up.
API_STORED_INPUTS CClientDeleteOrderProductAction::StoredInputs() const { return {}; }

// Nothing of the body is stored.
API_STORED_INPUTS CClientPrintOrderAction::StoredInputs() const { return {}; }

BOOL CClientAddOrderAction::Execute() {
  Json::Value body;
  if (!ApiReadJsonBody(*this, L"CClientAddOrderAction", "CClientAddOrderAction::Execute", body)) return TRUE;
  COrder order;
  // A non-zero result ends the request without printing. After 0, order supplies the id and the
  // remark used for the reply and the bills.
  if (ParserAddOrder(body, order) != 0) return TRUE;
  ApiSendOrderReply(*this, order);
  // Bills of a stored order: a printing failure does not undo the order.
  ApiPrintKitchen(order.id, 0, order.oRemark);
  return TRUE;
}

BOOL CClientAddOrderProductAction::Execute() {
  Json::Value body;
  if (!ApiReadJsonBody(*this, L"CClientAddOrderProductAction", "CClientAddOrderProductAction::Execute", body))
    return TRUE;
  COrder order;
  CUIntArray ids;
  CString remark;
  // The parser sends its own answer before it returns non-zero, so nothing more may be sent here.
  // TRUE is returned for refused requests as well.
  if (ParserAddOrderProduct(body, order, ids, remark) != 0) return TRUE;
  ApiSendOrderReply(*this, order);
  // Reached only once the lines are stored, so whoever is notified and reads the order finds the
  // new lines.
  GetManager()->FireOnOrderChanged(order.id);
  // The remark is the one from this request's body, not the order's stored one. The result is
  // ignored because the client already has its reply.
  ApiPrintKitchen(order.id, 1, remark);
  return TRUE;
}

BOOL CClientDeleteOrderProductAction::Execute() {
  Json::Value body;
  if (!ApiReadJsonBody(*this, L"CClientDeleteOrderProductAction", "CClientDeleteOrderProductAction::Execute",
                       body))
    return TRUE;
  COrder order;
  if (ParserDeleteOrderProduct(body, order) != 0) return TRUE;
  ApiSendOrderReply(*this, order);
  // Removing lines announces the change but sends no kitchen bill from here.
  GetManager()->FireOnOrderChanged(order.id);
  return TRUE;
}

// Prints either the whole order or the lines listed in products. With neither asked for, or when
// no listed line is found, nothing is sent to a printer and the reply is still SUCCESS.
BOOL CClientPrintOrderAction::Execute() {
  constexpr wchar_t kCls[] = L"CClientPrintOrderAction";
  constexpr char kFn[] = "CClientPrintOrderAction::Execute";
  Json::Value body;
  if (!ApiReadJsonBody(*this, kCls, kFn, body)) return TRUE;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return SendResponseSystemError();

  CString guid;
  if (!JsonGetString(body, "guid", guid, CP_UTF8, FALSE))
    return SendResponseInvalidParameter(L"订单GUID没有指定");
  COrder order;
  order.oGuid = guid;
  // Only the id is read, since the steps below use nothing else of the order.
  order.m_ullMask = OrderCol::id;
  order.m_ullWhere = OrderCol::oGuid;
  // The empty test comes first so that no query is made for an order with an empty GUID.
  if (guid.IsEmpty() || data->GetOrder(order) != RESULT_OK)
    return SendResponseInvalidParameter(L"无效的订单GUID");

  CString printType, remark;
  int printAll = 0;
  JsonGetString(body, "printType", printType, CP_UTF8, FALSE);
  JsonGetString(body, "remark", remark, CP_UTF8, FALSE);
  JsonGetInt(body, "isPrintAll", printAll);

  CUIntArray printers;
  // Reading through a const reference matters: with jsoncpp, [] on a non-const value inserts a
  // missing member, while on a const one it yields null.
  const Json::Value& request = body;
  const Json::Value& names = request["printer"];
  // The array test sits in the loop condition, so a missing member or a single value simply gives
  // no printers.
  for (Json::ArrayIndex i = 0; names.isArray() && i < names.size(); ++i) {
    CPelkPrinter printer;
    // Names that cannot be read or match no printer of the current business are passed over. Of
    // three names with one unknown, two ids remain.
    if (!JsonGetString(names, static_cast<int>(i), printer.pName, CP_UTF8, TRUE)) continue;
    printer.pBusinessId = ApiCurrentBusinessId();
    printer.m_ullMask = PelkPrinterCol::id;
    printer.m_ullWhere = PelkPrinterCol::pBusinessId | PelkPrinterCol::pName;
    if (data->GetPelkPrinter(printer) == RESULT_OK) printers.Add(printer.id);
  }

  DWORD ret = RESULT_OK;
  // The whole order takes precedence: with isPrintAll set, products is not read.
  if (printAll) {
    ret = ApiPrintKitchen(order.id, 0, nullptr);
  } else if (body.isMember("products")) {
    CUIntArray lines;
    const Json::Value& products = request["products"];
    for (Json::ArrayIndex i = 0; products.isArray() && i < products.size(); ++i) {
      COrderProduct line;
      if (!products[i].isObject() || !JsonGetString(products[i], "guid", line.opGuid, CP_UTF8, TRUE))
        continue;
      // Only lines of this order: a GUID of another order's line is passed over.
      line.opOrderId = order.id;
      line.m_ullMask = OrderProductCol::id;
      line.m_ullWhere = OrderProductCol::opGuid | OrderProductCol::opOrderId;
      if (data->GetOrderProduct(line) == RESULT_OK) lines.Add(line.id);
    }
    // The print manager is called only with at least one line. It is called directly because
    // ApiPrintKitchen has no parameter for the chosen printers.
    if (lines.GetSize() > 0) {
      CPrintManager* printing = CPrintManager::GetInstance();
      ret = printing ? printing->PrintKetchenBill(order.id, lines, &printers, remark, nullptr)
                     : RESULT_INTERNAL_ERROR;
    }
  }
  // Here a printing failure is reported, unlike in the adding routes: printing is all this request
  // asked for, and no reply has been sent yet.
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kCls, kFn, L"print kitchen bill fail:ret=%d,oid=%u", ret, order.id);
    return SendResponseSystemError(L"打印失败");
  }
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["errMsg"] = "SUCCESS";
  return SendJsonResponse(reply);
}
