/*
 * Looks up rooms by name or id and writes the JSON object that describes one. Both lookups use the
 * record as query and result: the key fields and masks are filled in, then GetRoom gets the same
 * object. MakeRoomResponse expects a room read with the columns it writes and makes a second query
 * when the room has an order.
 */
#include "api/room_action.h"

#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"

IMPLEMENT_DYNCREATE(CClientRoomAction, CClientOrderAction)

UINT ApiCurrentBusinessId() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  return runtime ? runtime->GetBusinessId() : 0;
}

DWORD ApiGetRoomByName(LPCTSTR name, CRoom& room, ULONGLONG columns) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  room.rName = name;
  // Together with the where mask below, this keeps a room of the same name in another business
  // from matching.
  room.rBusinessId = ApiCurrentBusinessId();
  room.m_ullMask = columns;
  room.m_ullWhere = RoomCol::rName | RoomCol::rBusinessId;
  return data->GetRoom(room);
}

DWORD ApiGetRoomById(UINT id, CRoom& room) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  room.id = id;
  room.m_ullMask = RoomCol::kAll;
  room.m_ullWhere = RoomCol::id;
  return data->GetRoom(room);
}

// The room's own fields are written first, so value holds them even when the order cannot be read
// and the result is an error.
DWORD CClientRoomAction::MakeRoomResponse(Json::Value& value, CRoom& room) {
  PelkSetJsonValue(value, "name", room.rName, CP_UTF8);
  PelkSetJsonValue(value, "display", room.rDisplay, CP_UTF8);
  PelkSetJsonValue(value, "limit", static_cast<UINT>(room.rPeopleLimit));
  PelkSetJsonValue(value, "minfee", static_cast<UINT>(room.rMinConsumeFee));
  PelkSetJsonValue(value, "status", room.rStatus, CP_UTF8);
  PelkSetJsonValue(value, "description", room.rDescription, CP_UTF8);

  DWORD ret = RESULT_OK;
  // An id of 0 means the room has no order; the query is skipped and the result stays RESULT_OK.
  if (room.rOrderId) {
    COrder order;
    order.id = room.rOrderId;
    order.m_ullMask = OrderCol::oGuid | OrderCol::oNumber;
    order.m_ullWhere = OrderCol::id;
    CDataManager* data = CDataManager::GetInstance();
    ret = data ? data->GetOrder(order) : RESULT_INTERNAL_ERROR;
    if (ret == RESULT_OK) {
      Json::Value info(Json::objectValue);
      PelkSetJsonValue(info, "guid", order.oGuid, CP_UTF8);
      PelkSetJsonValue(info, "number", order.oNumber, CP_UTF8);
      value["orderInfo"] = info;
    }
  }
  // Depends on the state alone, not on the order: a room that is not idle gets userInfo even if it
  // has no order or reading it failed.
  if (room.State() != RoomState::kIdle) {
    Json::Value user(Json::objectValue);
    PelkSetJsonValue(user, "name", room.rUsername, CP_UTF8);
    PelkSetJsonValue(user, "mobile", room.rMobile, CP_UTF8);
    PelkSetJsonValue(user, "count", static_cast<UINT>(room.rPeopleCount));
    PelkSetJsonValue(user, "remark", room.rRemark, CP_UTF8);
    PelkSetJsonDateTimeValue(user, "reservedAt", room.rReservedAt, CP_UTF8, FALSE);
    value["userInfo"] = user;
  }
  return ret;
}
