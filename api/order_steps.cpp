/*
 * Reads members of a JSON body strictly, loads the records they name and sends the refusals. The
 * readers share one look-up that treats null like an absent member. A look-up puts its key into
 * the caller's record, which also receives the row: m_ullWhere names the columns to match,
 * m_ullMask those to read. The refusals send the reply and return the code, so a caller returns at
 * once.
 */
#include "api/order_steps.h"

#include <climits>
#include <cwchar>

#include "api/client_action.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/business.h"
#include "data/records/order.h"
#include "data/records/room.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"

namespace apiorder {

namespace {

// The object test must precede find, which jsoncpp does not accept on texts, numbers or arrays.
// The pointer refers into object and is valid only as long as that stays unchanged.
const Json::Value* Member(const Json::Value& object, const char* name) {
  if (!object.isObject()) return nullptr;
  const Json::Value* member = object.find(name, name + std::strlen(name));
  return member && !member->isNull() ? member : nullptr;
}

}  // namespace

int ReadUint(const Json::Value& object, const char* name, UINT& out) {
  const Json::Value* member = Member(object, name);
  if (!member) return 0;
  // A whole number written as 2.0 passes, 2.5 does not. On -1 the output keeps its value.
  if (member->isBool() || !member->isUInt()) return -1;
  out = member->asUInt();
  return 1;
}

int ReadInt(const Json::Value& object, const char* name, LONG& out) {
  const Json::Value* member = Member(object, name);
  if (!member) return 0;
  // The range is that of a 32-bit int: 2147483648 gives -1.
  if (member->isBool() || !member->isInt()) return -1;
  out = member->asInt();
  return 1;
}

int ReadText(const Json::Value& object, const char* name, CString& out, bool nonEmpty) {
  const Json::Value* member = Member(object, name);
  if (!member || !member->isString()) return 0;
  // Converted into a local first, so that out keeps its old value when an empty text is turned
  // down.
  const CString text(win::FromUtf8(member->asString()).c_str());
  if (nonEmpty && text.IsEmpty()) return 0;
  out = text;
  return 1;
}

int Refuse(CClientAction& route, LPCWSTR msg, int code) {
  route.SendResponseInvalidParameter(msg);
  return code;
}

int RefuseBusy(CClientAction& route, LPCWSTR msg, int code) {
  route.SendResponseBusy(msg);
  return code;
}

int RefuseSystem(CClientAction& route, LPCWSTR msg, int code) {
  route.SendResponseSystemError(msg);
  return code;
}

int RefuseMember(CClientAction& route, const char* name) {
  CString msg;
  msg.Format(L"无效的参数:%s", win::FromUtf8(name).c_str());
  return Refuse(route, msg);
}

DWORD LoadOrderByGuid(const CString& guid, COrder& order) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  order.oGuid = guid;
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::oGuid;
  return data->GetOrder(order);
}

int RefuseClosedOrder(CClientAction& route, const COrder& order) {
  // Payment is tested first: an order both paid and cancelled gets the paid answer.
  if (order.oIsPaid || order.oIsComplete)
    return RefuseBusy(route, L"该订单已经结账，请重新下单！", API_ORDER_STATE);
  if (order.oIsCancel) return RefuseBusy(route, L"该订单已经取消，请重新下单！", API_ORDER_STATE);
  return 0;
}

DWORD LoadUserByGuid(const CString& guid, CUser& user) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  user.uGuid = guid;
  user.m_ullMask = UserCol::kAll;
  user.m_ullWhere = UserCol::uGuid;
  return data->GetUser(user);
}

DWORD LoadTable(UINT businessId, LPCTSTR name, UINT id, CRoom& room) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  room.rBusinessId = businessId;
  room.m_ullWhere = RoomCol::rBusinessId;
  // Only a null name selects by id; an empty one still searches by name. The business is matched
  // either way.
  if (name) {
    room.rName = name;
    room.m_ullWhere |= RoomCol::rName;
  } else {
    room.id = id;
    room.m_ullWhere |= RoomCol::id;
  }
  room.m_ullMask = RoomCol::id | RoomCol::rName | RoomCol::rOrderId | RoomCol::rDisplay |
                   RoomCol::rStatusCode | RoomCol::rStatus | RoomCol::rPeopleCount;
  return data->GetRoom(room);
}

UINT CurrentBusinessId() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  // Without a runtime manager the result is 0.
  return runtime ? runtime->GetBusinessId() : 0;
}

}  // namespace apiorder
