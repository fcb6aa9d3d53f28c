// The order request bodies: a new order on free tables, and the order of
// tables opened before. Tables are marked busy before they are checked, and
// checked again inside the transaction, so neither another request nor the
// cashier can slip in between.
#include <vector>

#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/order_action.h"
#include "api/order_steps.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/order_product.h"
#include "data/records/record_time.h"
#include "data/records/room.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_tables.h"
#include "operations/order_transaction.h"
#include "operations/tablet_order.h"

using namespace apiorder;
using namespace pelkord;

namespace {

constexpr wchar_t kClass[] = L"CClientOrderAction";

// What the shared steps of an order body collect.
struct BODY_PARTS {
  CUser saler;
  CCustomer member;
  bool hasMember = false;
  std::vector<UINT> tables;
  COrderDinner dinner;
};

int ReadSaler(CClientAction& route, const Json::Value& body, COrder& order, BODY_PARTS& parts) {
  CString guid;
  if (!ReadText(body, "salerGuid", guid, true)) return Refuse(route, L"员工GUID没有指定");
  if (LoadUserByGuid(guid, parts.saler) != RESULT_OK) return Refuse(route, L"无效的员工账号");
  order.oSalerId = parts.saler.id;
  order.oSalerNumber = parts.saler.uEmployeeNumber;
  order.salerGuid = parts.saler.uGuid;
  order.oSaler = parts.saler.GetDisplay();
  return 0;
}

void ReadMember(CClientAction& route, const Json::Value& body, COrder& order, BODY_PARTS& parts) {
  CString number;
  if (!ReadText(body, "customerNumber", number, true)) return;
  order.oCustomerNumber = number;
  CDataManager* data = CDataManager::GetInstance();
  CCustomer& member = parts.member;
  member.bcBusinessId = CurrentBusinessId();
  member.bcNumber = number;
  member.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcNumber;
  member.m_ullMask = CustomerCol::id | CustomerCol::bcGuid | CustomerCol::bcDisplay | CustomerCol::bcMobile;
  const DWORD ret = data ? data->GetCustomer(member) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    __LogOutputA('e', kClass, &route, "CClientOrderAction::ReadMember", __LINE__,
                 L"query customer fail:ret=%d,customer number=%s", ret, number.GetString());
    return;
  }
  parts.hasMember = true;
  order.oCustomerId = member.id;
  order.oCustomerGuid = member.bcGuid;
}

// The table's refusal to join the order, answered busy.
int RefuseTable(CClientAction& route, const CRoom& room, UINT orderId, bool mustBeOpen) {
  switch (ordertables::CheckTableTakesOrder(room, orderId, mustBeOpen)) {
    case ordertables::TableRefusal::kNone: return 0;
    case ordertables::TableRefusal::kTaken: return RefuseBusy(route, L"桌子已经被使用");
    case ordertables::TableRefusal::kNotOpen: return RefuseBusy(route, L"桌子请先开台！");
    case ordertables::TableRefusal::kNotWaiting: break;
  }
  return RefuseBusy(route, L"桌子已经下单！");
}

// "rooms" must be there: an array, or null for none.
bool HasRooms(const Json::Value& body) {
  return body.isObject() && body.isMember("rooms") && (body["rooms"].isArray() || body["rooms"].isNull());
}

int MarkTables(CClientAction& route, CLockRoomOperation& lock, const Json::Value& body, COrder& order,
               BODY_PARTS& parts, bool mustBeOpen) {
  const Json::Value& rooms = body["rooms"];
  const UINT businessId = CurrentBusinessId();
  CString names;
  CRoom last;
  for (Json::ArrayIndex i = 0; rooms.isArray() && i < rooms.size(); ++i) {
    CString name;
    CRoom room;
    if (!ReadText(rooms[i], "name", name, true) || LoadTable(businessId, name, 0, room) != RESULT_OK)
      return Refuse(route, L"无效的桌号");
    if (!lock.Lock(room.id)) return API_ORDER_BUSY;  // the lock has answered
    if (int refused = RefuseTable(route, room, order.id, mustBeOpen)) return refused;
    parts.tables.push_back(room.id);
    parts.dinner.odPeopleCount = static_cast<UINT>(room.rPeopleCount < 0 ? 0 : room.rPeopleCount);
    names += room.rDisplay;
    names += L',';
    last = room;
  }
  names.TrimRight(L',');
  parts.dinner.odRoomName = names;
  order.oRoomId = parts.tables.empty() ? 0 : last.id;
  order.oRoomName = parts.tables.empty() ? CString() : last.rDisplay;
  return 0;
}

// The marked tables read again inside the transaction.
int RecheckTables(CClientAction& route, const BODY_PARTS& parts, UINT orderId, bool mustBeOpen) {
  const UINT businessId = CurrentBusinessId();
  for (UINT id : parts.tables) {
    CRoom room;
    if (LoadTable(businessId, nullptr, id, room) != RESULT_OK) return Refuse(route, L"无效的桌号");
    if (int refused = RefuseTable(route, room, orderId, mustBeOpen)) return refused;
  }
  return 0;
}

int PutTablesInService(CClientAction& route, CDataManager& data, const BODY_PARTS& parts) {
  UINT failed = 0;
  const DWORD ret = ordertables::ServeTables(data, parts.tables, parts.dinner, failed);
  if (ret == RESULT_OK) return 0;
  __LogOutputA('e', kClass, &route, "CClientOrderAction::PutTablesInService", __LINE__,
               L"update room fail:ret=%d,rid=%u", ret, failed);
  return RefuseSystem(route, L"桌子状态更新失败");
}

int AddLines(CClientOrderAction& route, const Json::Value& body, COrder& order, CUIntArray* ids) {
  if (!body.isMember("products") || body["products"].isNull()) return 0;
  const Json::Value& products = body["products"];
  if (!products.isArray()) return Refuse(route, L"没有指定订单商品。");
  for (Json::Value line : products) {
    COrderProduct op;
    if (int ret = route._ParserAddOrderProduct(line, order, op)) return ret;
    if (ids) ids->Add(op.id);
  }
  return 0;
}

}  // namespace

int CClientOrderAction::ParserAddOrder(Json::Value& body, COrder& order) {
  const char* const fn = "CClientOrderAction::ParserAddOrder";
  CDataManager* data = CDataManager::GetInstance();
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (!data || !runtime) return RefuseSystem(*this, nullptr);

  if (!ReadText(body, "guid", order.oGuid, false)) return Refuse(*this, L"无效的订单GUID");
  if (order.oGuid.IsEmpty()) {
    order.MakeGuid();
  } else {
    COrder existing;
    existing.oGuid = order.oGuid;
    existing.m_ullWhere = kOrderGuid;
    existing.m_ullMask = kOrderId;
    if (data->GetOrder(existing) == RESULT_OK) {
      PELK_API_LOG('e', kClass, fn, L"order guid already exist:id=%u", existing.id);
      return Refuse(*this, L"订单GUID已经存在");
    }
  }
  if (!HasRooms(body)) return Refuse(*this, L"未指定订单桌号");

  BODY_PARTS parts;
  if (int ret = ReadSaler(*this, body, order, parts)) return ret;
  ReadMember(*this, body, order, parts);
  CLockRoomOperation lock(this);
  if (int ret = MarkTables(*this, lock, body, order, parts, false)) return ret;

  CBusiness* business = runtime->GetBusiness();
  CStation* station = runtime->GetStation();
  CCashier* cashier = runtime->GetCashier();
  if (!business || !station) return RefuseSystem(*this, nullptr);
  tabletorder::InitTabletOrder(order, *business, *station, cashier);
  ReadText(body, "subject", order.oSubject, false);
  ReadText(body, "remark", order.oRemark, false);
  if (body["receiverDetail"].isObject()) {
    const Json::Value& receiver = body["receiverDetail"];
    ReadText(receiver, "receiver", order.oReceiver, false);
    ReadText(receiver, "mobile", order.oMobile, false);
    ReadText(receiver, "address", order.oAddress, false);
    ReadText(receiver, "remark", order.oRemark, false);
  }

  COrderTransaction transaction(*data);
  if (transaction.Begin() != RESULT_OK) return RefuseSystem(*this, L"订单添加失败");
  if (int ret = RecheckTables(*this, parts, 0, false)) return ret;
  order.m_ullMask = kOrderAll & ~kOrderId;
  order.m_ullWhere = 0;
  DWORD ret = data->AddOrder(order);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"添加订单%s失败：%d", order.oNumber.GetString(), ret);
    return RefuseSystem(*this, L"订单添加失败");
  }

  if (int refused = AddLines(*this, body, order, nullptr)) return refused;

  COrderDinner& dinner = parts.dinner;
  const LONGLONG now = PelkRecordNow();
  dinner.odRoomCount = static_cast<UINT>(parts.tables.size());
  dinner.odEmployeeId = parts.saler.id;
  dinner.odEmployeeName = order.oSaler;
  dinner.odCustomer = parts.hasMember ? parts.member.bcDisplay : CString();
  dinner.odMobile = parts.hasMember ? parts.member.bcMobile : CString();
  dinner.odRemark = order.oRemark;
  dinner.odServiceAt = dinner.updated_at = now;
  ordertables::LinkDinner(dinner, order);
  dinner.m_ullMask = OrderDinnerCol::kAll & ~kDinnerId;
  dinner.m_ullWhere = 0;
  ret = data->AddOrderDinner(dinner);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"fail add order dinner:ret=%d", ret);
    return RefuseSystem(*this, L"添加就餐信息失败");
  }
  if (int refused = PutTablesInService(*this, *data, parts)) return refused;
  ret = ordertables::SaveOrderPrice(*data, order);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"update order price fail:ret=%d,oid=%u", ret, order.id);
    return RefuseSystem(*this, L"桌子订单更新失败");
  }
  ret = transaction.Commit();
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"commit fail:ret=%d,oid=%u", ret, order.id);
    return RefuseSystem(*this, L"订单添加失败");
  }
  if (IApiRouteHost* manager = GetManager())
    for (UINT id : parts.tables) manager->FireOnRoomChanged(id);
  return 0;
}

int CClientOrderAction::ParserCommitRoomOrder(Json::Value& body, COrder& order) {
  const char* const fn = "CClientOrderAction::ParserCommitRoomOrder";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RefuseSystem(*this, nullptr);

  CString guid;
  if (!ReadText(body, "guid", guid, false)) return Refuse(*this, L"无效的订单GUID");
  DWORD ret = LoadOrderByGuid(guid, order);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"query order by guid fail :ret=%d,guid=%s", ret, guid.GetString());
    return Refuse(*this, L"订单GUID不存在");
  }
  BODY_PARTS parts;
  COrderDinner& dinner = parts.dinner;
  dinner.odOrderId = order.id;
  dinner.m_ullWhere = kDinnerOrderId;
  dinner.m_ullMask = kDinnerAll;
  ret = data->GetOrderDinner(dinner);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"query order by guid fail :ret=%d,guid=%s", ret, guid.GetString());
    return Refuse(*this, L"订单信息不存在");
  }
  if (!HasRooms(body)) return Refuse(*this, L"未指定订单桌号");
  if (int refused = ReadSaler(*this, body, order, parts)) return refused;
  ReadMember(*this, body, order, parts);

  // The order is marked too: lines added to it meanwhile would be lost to the new total.
  CLockOrderOperation orderLock(this);
  if (!orderLock.Lock(order.id)) return API_ORDER_BUSY;
  if (int refused = RefuseClosedOrder(*this, order)) return refused;
  CLockRoomOperation lock(this);
  if (int refused = MarkTables(*this, lock, body, order, parts, true)) return refused;

  const LONGLONG now = PelkRecordNow();
  CString remark;
  const bool hasRemark = ReadText(body, "remark", remark, true) != 0;
  if (hasRemark) order.oRemark = remark;

  COrderTransaction transaction(*data);
  if (transaction.Begin() != RESULT_OK) return RefuseSystem(*this, L"订单更新失败");
  if (tabletorder::ReloadOrderFlags(*data, order) != RESULT_OK) return RefuseSystem(*this, L"订单更新失败");
  if (int refused = RefuseClosedOrder(*this, order)) return refused;
  if (int refused = RecheckTables(*this, parts, order.id, true)) return refused;
  tabletorder::CommitForPayment(order, now);
  order.m_ullMask = kOrderSalerId | kOrderSalerNumber | kOrderSaler | kOrderRoomId | kOrderRoomName |
                    tabletorder::CommittedColumns();
  if (parts.hasMember) order.m_ullMask |= kOrderCustomerId | kOrderCustomerGuid | kOrderCustomerNumber;
  if (hasRemark) order.m_ullMask |= kOrderRemark;
  order.m_ullWhere = kOrderId;
  ret = data->SetOrder(order);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"更新订单%s失败：%d", order.oNumber.GetString(), ret);
    return RefuseSystem(*this, L"订单更新失败");
  }

  order.oProductPrice = 0;
  if (int refused = AddLines(*this, body, order, nullptr)) return refused;
  ret = ordertables::SaveOrderPrice(*data, order);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"update order price fail:ret=%d,oid=%u", ret, order.id);
    return RefuseSystem(*this, L"桌子订单更新失败");
  }

  // Without a member the guests keep the name and mobile the table was opened with.
  dinner.odEmployeeId = parts.saler.id;
  dinner.odEmployeeName = order.oSaler;
  dinner.odRemark = order.oRemark;
  dinner.odServiceAt = dinner.updated_at = now;
  dinner.m_ullMask =
      kDinnerEmployeeId | kDinnerEmployeeName | kDinnerRemark | kDinnerServiceAt | OrderDinnerCol::updated_at;
  if (parts.hasMember) {
    dinner.odCustomer = parts.member.bcDisplay;
    dinner.odMobile = parts.member.bcMobile;
    dinner.m_ullMask |= kDinnerCustomer | kDinnerMobile;
  }
  dinner.m_ullWhere = kDinnerId;
  ret = data->SetOrderDinner(dinner);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"fail add order dinner:ret=%d", ret);
    return RefuseSystem(*this, L"添加就餐信息失败");
  }
  if (int refused = PutTablesInService(*this, *data, parts)) return refused;
  ret = transaction.Commit();
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, fn, L"commit fail:ret=%d,oid=%u", ret, order.id);
    return RefuseSystem(*this, L"订单更新失败");
  }
  if (IApiRouteHost* manager = GetManager()) {
    manager->FireOnOrderChanged(order.id);
    for (UINT id : parts.tables) manager->FireOnRoomChanged(id);
  }
  return 0;
}
