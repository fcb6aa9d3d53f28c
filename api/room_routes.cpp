#include "api/room_routes.h"

#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/json_body.h"
#include "api/webserver_manager.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/record_time.h"
#include "foundation/framework/result_codes.h"

IMPLEMENT_DYNCREATE(CClientGetRoomAction, CClientRoomAction)
IMPLEMENT_DYNCREATE(CClientRoomOrderAction, CClientRoomAction)
IMPLEMENT_DYNCREATE(CClientPayRoomAction, CClientRoomAction)

namespace {

constexpr int kService = 3, kWaitPay = 4;

// The table may be asked for its bill: answered when not.
BOOL CheckPayable(CClientAction& route, const CRoom& room) {
  if (room.rStatusCode < kService) {
    route.SendResponseBusy(L"指定的房间不是处于已下单状态，不能结账！");
    return FALSE;
  }
  if (room.rStatusCode == kWaitPay) {
    route.SendResponseBusy(L"指定的房间正在结帐中！");
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL ApiRequireParam(CClientAction& route, LPCWSTR name, LPCWSTR missing, LPCWSTR empty, CString& value) {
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
  ApiGetRoomByName(name, room, ROOM_COLUMN_ALL);
  if (room.id == 0) return SendResponseInvalidParameter(L"指定的房间不存在！");
  return ApiSendRoomReply(*this, room, nullptr);
}

BOOL CClientRoomOrderAction::Execute() {
  Json::Value body;
  if (!ApiReadJsonBody(*this, L"CClientRoomOrderAction", "CClientRoomOrderAction::Execute", body))
    return TRUE;
  COrder order;
  if (ParserCommitRoomOrder(body, order) != 0) return TRUE;
  ApiSendOrderReply(*this, order);
  ApiPrintKitchen(order.id, 0, order.oRemark);
  return TRUE;
}

BOOL CClientPayRoomAction::Execute() {
  constexpr wchar_t kCls[] = L"CClientPayRoomAction";
  constexpr char kFn[] = "CClientPayRoomAction::Execute";
  constexpr wchar_t kFailed[] = L"结帐处理失败！";
  CString name, number;
  if (!ApiRequireParam(*this, L"room", L"房间名称没有指定", L"无效的房间名称", name)) return TRUE;
  if (!ApiRequireParam(*this, L"orderNumber", L"订单号没有指定", L"无效的订单号", number)) return TRUE;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return SendResponseSystemError();

  CRoom room;
  if (ApiGetRoomByName(name, room, ROOM_COLUMN_ALL) != RESULT_OK)
    return SendResponseInvalidParameter(L"指定的房间不存在！");
  if (!CheckPayable(*this, room)) return TRUE;
  CLockRoomOperation lock(this);
  if (!lock.Lock(room.id)) return TRUE;

  if (data->Begin() != RESULT_OK) return SendResponseInvalidParameter(kFailed);
  // Under the mark and inside the transaction: the table as it stands now.
  auto refuse = [&](LPCWSTR msg, bool busy) {
    data->Rollback();
    return busy ? SendResponseBusy(msg) : SendResponseInvalidParameter(msg);
  };
  if (ApiGetRoomById(room.id, room) != RESULT_OK) return refuse(L"指定的房间不存在！", false);
  if (room.rStatusCode < kService) return refuse(L"指定的房间不是处于已下单状态，不能结账！", true);
  if (room.rStatusCode == kWaitPay) return refuse(L"指定的房间正在结帐中！", true);
  COrder order;
  order.id = room.rOrderId;
  order.m_ullMask = pelkord::kOrderNumber;
  order.m_ullWhere = pelkord::kOrderId;
  if (room.rOrderId == 0 || data->GetOrder(order) != RESULT_OK || order.oNumber != number) {
    PELK_API_LOG('e', kCls, kFn, L"order number is not the room's:rid=%u,oid=%u", room.id, room.rOrderId);
    return refuse(L"无效的订单号", false);
  }

  room.m_ullMask = 0;
  room.SetStatus(kWaitPay);
  room.rModify = 1;
  room.updated_at = PelkRecordNow();
  room.m_ullMask = ROOM_COLUMN_STATUS_CODE | ROOM_COLUMN_STATUS | ROOM_COLUMN_IS_OPEN | ROOM_COLUMN_IN_PAY |
                   ROOM_COLUMN_MODIFY | ROOM_COLUMN_UPDATED_AT;
  room.m_ullWhere = ROOM_COLUMN_ID;
  DWORD ret = data->SetRoom(room);
  if (ret == RESULT_OK) ret = data->Commit();
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kCls, kFn, L"update room fail:ret=%d,rid=%u", ret, room.id);
    return refuse(kFailed, false);
  }
  ApiSendRoomReply(*this, room, nullptr);
  GetManager()->FireOnRoomChanged(room.id);
  return TRUE;
}
