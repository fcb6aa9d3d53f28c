/*
 * Answers three table requests: reading a table, placing its order and asking for its bill, with
 * the parameter check and reply builder that the opening route uses too. A route that finds a
 * fault sends its refusal and returns TRUE, since FALSE would mean that nothing may have been
 * answered yet. Paying changes the table only under its busy mark, and the listeners are told
 * after the reply.
 */
#include "api/room_routes.h"

#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/json_body.h"
#include "api/order_steps.h"
#include "data/records/order.h"
#include "foundation/framework/result_codes.h"
#include "operations/table_book_port.h"
#include "platform/afx/collections.h"

IMPLEMENT_DYNCREATE(CClientGetRoomAction, CClientRoomAction)
IMPLEMENT_DYNCREATE(CClientRoomOrderAction, CClientRoomAction)
IMPLEMENT_DYNCREATE(CClientPayRoomAction, CClientRoomAction)

namespace {

// The table may be asked for its bill: answered when not.
BOOL CheckPayable(CClientAction& route, const CRoom& room) {
  // This leans on the order of the states: whatever comes before kService has no placed order to
  // bill. kWaitPay is tested apart because its bill was already asked for, and the client gets a
  // different message.
  if (room.State() < RoomState::kService) {
    route.SendResponseBusy(L"指定的房间不是处于已下单状态，不能结账！");
    return FALSE;
  }
  if (room.State() == RoomState::kWaitPay) {
    route.SendResponseBusy(L"指定的房间正在结帐中！");
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL ApiRequireParam(CClientAction& route, LPCWSTR name, LPCWSTR missing, LPCWSTR empty, CString& value) {
  // The comma expression sends the refusal, drops the sender's result and yields FALSE, so the
  // caller stops whatever the send returned.
  if (!route.GetParam(name, value)) return route.SendResponseInvalidParameter(missing), FALSE;
  if (value.IsEmpty()) return route.SendResponseInvalidParameter(empty), FALSE;
  return TRUE;
}

BOOL ApiSendRoomReply(CClientRoomAction& route, CRoom& room, CRoom* dest) {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["errMsg"] = "SUCCESS";
  Json::Value table(Json::objectValue);
  route.MakeRoomResponse(table, room);
  reply["room"] = table;
  if (dest) {
    Json::Value target(Json::objectValue);
    route.MakeRoomResponse(target, *dest);
    reply["destRoom"] = target;
  }
  return route.SendJsonResponse(reply);
}

BOOL CClientGetRoomAction::Execute() {
  CString name;
  if (!ApiRequireParam(*this, L"room", L"房间名称没有指定", L"无效的房间名称", name)) return TRUE;
  CRoom room;
  ApiGetRoomByName(name, room, RoomCol::kAll);
  // The lookup's return code is not used; an id still at 0 is what tells that no table was read.
  if (room.id == 0) return SendResponseInvalidParameter(L"指定的房间不存在！");
  return ApiSendRoomReply(*this, room, nullptr);
}

API_STORED_INPUTS CClientRoomOrderAction::StoredInputs() const {
  // The remark is bounded by three columns, and the order line inputs come from the shared list,
  // so both lists are checked as one.
  return ApiJsonInputs(
      {{{"customerNumber", {L"pelkOrder.oCustomerNumber"}},
        {"remark", {L"pelkOrder.oRemark", L"pelkOrderDinner.odRemark", L"pelkRoom.rRemark"}}},
       apiorder::LineInputs()});
}

BOOL CClientRoomOrderAction::Execute() {
  Json::Value body;
  if (!ApiReadJsonBody(*this, L"CClientRoomOrderAction", "CClientRoomOrderAction::Execute", body))
    return TRUE;
  COrder order;
  CUIntArray added;
  if (ParserCommitRoomOrder(body, order, &added) != 0) return TRUE;
  ApiSendOrderReply(*this, order);
  // Only this request's lines: what the till ordered for the table before has reached the kitchen.
  if (added.GetSize() > 0) ApiPrintKitchen(order.id, added, order.oRemark);
  return TRUE;
}

BOOL CClientPayRoomAction::Execute() {
  constexpr wchar_t kCls[] = L"CClientPayRoomAction";
  constexpr char kFn[] = "CClientPayRoomAction::Execute";
  constexpr wchar_t kFailed[] = L"结帐处理失败！";
  CString name, number;
  if (!ApiRequireParam(*this, L"room", L"房间名称没有指定", L"无效的房间名称", name)) return TRUE;
  if (!ApiRequireParam(*this, L"orderNumber", L"订单号没有指定", L"无效的订单号", number)) return TRUE;
  CRoom room;
  if (ApiGetRoomByName(name, room, RoomCol::kAll) != RESULT_OK)
    return SendResponseInvalidParameter(L"指定的房间不存在！");
  // A first look without the mark, which answers the common refusals early. AskForBill judges the
  // state again later, hence the kTableState case below.
  if (!CheckPayable(*this, room)) return TRUE;
  CLockRoomOperation lock(this);
  if (!lock.Lock(room.id)) return TRUE;

  // Under the mark the table is read again, as it stands now.
  ITableBook* tables = ITableBook::Get();
  if (tables == nullptr) return SendResponseSystemError();
  tablebook::BOOK_FAULT fault;
  // The client's order number goes along so that a bill is not asked for an order other than the
  // one the table now holds. On failure, fault.step selects the reply.
  if (tables->AskForBill(room, &number, fault) != RESULT_OK) {
    switch (fault.step) {
      case tablebook::BookStep::kReadTable: return SendResponseInvalidParameter(L"指定的房间不存在！");
      case tablebook::BookStep::kTableState: CheckPayable(*this, room); return TRUE;
      case tablebook::BookStep::kWrongOrder:
        PELK_API_LOG('e', kCls, kFn, L"order number is not the room's:rid=%u,oid=%u", room.id, room.rOrderId);
        return SendResponseInvalidParameter(L"无效的订单号");
      default:
        PELK_API_LOG('e', kCls, kFn, L"update room fail:ret=%d,rid=%u", fault.ret, room.id);
        return SendResponseInvalidParameter(kFailed);
    }
  }
  ApiSendRoomReply(*this, room, nullptr);
  GetManager()->FireOnRoomChanged(room.id);
  return TRUE;
}
