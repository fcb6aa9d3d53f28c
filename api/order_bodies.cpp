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
#include "operations/table_book_port.h"
#include "operations/tablet_order.h"

using namespace apiorder;

namespace {

constexpr wchar_t kClass[] = L"CClientOrderAction";

// What the shared steps of an order body collect.
struct BODY_PARTS {
  // The employee named by "salerGuid"; its id goes into the dinner record, its display name into
  // both order and dinner.
  CUser saler;
  CCustomer member;
  // True once the customer number was found. While it is false, member holds at most the search
  // values and must not be copied into the order or dinner.
  bool hasMember = false;
  // Ids of the tables already marked and checked, in the order of the request; they go to the
  // table book and later to the change events.
  std::vector<UINT> tables;
  COrderDinner dinner;
};

// Returns 0 with the employee copied into the order, or the code of the refusal already sent. It
// must run before the dinner is filled, because odEmployeeName is taken from order.oSaler.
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

// A customer is optional, so nothing here refuses the request. With an unknown number the failure
// is logged, the order object keeps the number as typed, hasMember stays false and the customer id
// and guid are not set.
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

// A table's refusal to join the order, answered busy; 0 for none.
int RefuseTable(CClientAction& route, ordertables::TableRefusal refusal) {
  switch (refusal) {
    case ordertables::TableRefusal::kNone: return 0;
    case ordertables::TableRefusal::kTaken: return RefuseBusy(route, L"桌子已经被使用");
    case ordertables::TableRefusal::kNotOpen: return RefuseBusy(route, L"桌子请先开台！");
    // Leaves the switch for the common answer below, so a value without a case of its own is also
    // refused and can't pass as 0.
    case ordertables::TableRefusal::kNotWaiting: break;
  }
  return RefuseBusy(route, L"桌子已经下单！");
}

// "rooms" must be there: an array, or null for none.
bool HasRooms(const Json::Value& body) {
  // The object test comes first because jsoncpp does not allow a member lookup on an array, string
  // or number.
  return body.isObject() && body.isMember("rooms") && (body["rooms"].isArray() || body["rooms"].isNull());
}

// Marks and checks the tables one by one and stops at the first refusal. The lock object belongs
// to the caller, so it outlives this method and is still there during the table book's
// transaction. A null "rooms" skips the loop and leaves an order without a table: id 0 and an
// empty name.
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
    if (int refused = RefuseTable(route, ordertables::CheckTableTakesOrder(room, order.id, mustBeOpen)))
      return refused;
    parts.tables.push_back(room.id);
    parts.dinner.odPeopleCount = static_cast<UINT>(room.rPeopleCount < 0 ? 0 : room.rPeopleCount);
    // The dinner record lists every table while the order keeps just the last one. Displays A1 and
    // A2 build "A1,A2,", trimmed to "A1,A2" for odRoomName; oRoomId and oRoomName are those of A2.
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

// The refusal of the step of a table operation that failed; nonzero.
int RefuseFault(CClientAction& route, const tablebook::BOOK_FAULT& fault, LPCSTR fn, const COrder& order,
                LPCWSTR failText) {
  using tablebook::BookStep;
  // Maps the failed step to exactly one reply. Cases that break send failText, the caller's
  // general message; the others return a message of their own. A new step without a case here is
  // logged with its number and answered as a system error.
  switch (fault.step) {
    // The ret of this step is the code AddLines returned, and its reply has gone out, so sending
    // another one here would answer the request twice.
    case BookStep::kLines: return static_cast<int>(fault.ret);  // answered by the line
    case BookStep::kOrderClosed: return RefuseClosedOrder(route, order);
    case BookStep::kReadTable: return Refuse(route, L"无效的桌号");
    case BookStep::kTable: return RefuseTable(route, fault.refusal);
    case BookStep::kAddOrder:
      PELK_API_LOG_STATIC('e', kClass, fn, L"添加订单%s失败：%d", order.oNumber.GetString(), fault.ret);
      break;
    case BookStep::kSaveOrder:
      PELK_API_LOG_STATIC('e', kClass, fn, L"更新订单%s失败：%d", order.oNumber.GetString(), fault.ret);
      break;
    case BookStep::kAddDinner:
    case BookStep::kSaveDinner:
      PELK_API_LOG_STATIC('e', kClass, fn, L"fail add order dinner:ret=%d", fault.ret);
      return RefuseSystem(route, L"添加就餐信息失败");
    case BookStep::kServeTables:
      PELK_API_LOG_STATIC('e', kClass, fn, L"update room fail:ret=%d,rid=%u", fault.ret, fault.table);
      return RefuseSystem(route, L"桌子状态更新失败");
    case BookStep::kSaveTotals:
      PELK_API_LOG_STATIC('e', kClass, fn, L"update order price fail:ret=%d,oid=%u", fault.ret, order.id);
      return RefuseSystem(route, L"桌子订单更新失败");
    case BookStep::kCommit:
      PELK_API_LOG_STATIC('e', kClass, fn, L"commit fail:ret=%d,oid=%u", fault.ret, order.id);
      break;
    default:
      PELK_API_LOG_STATIC('e', kClass, fn, L"order book fail:ret=%d,step=%d,oid=%u", fault.ret,
                          static_cast<int>(fault.step), order.id);
      break;
  }
  return RefuseSystem(route, failText);
}

int AddLines(CClientOrderAction& route, const Json::Value& body, COrder& order) {
  // Missing or null products are accepted as an order without lines; any other value that is not
  // an array is refused.
  if (!body.isMember("products") || body["products"].isNull()) return 0;
  const Json::Value& products = body["products"];
  if (!products.isArray()) return Refuse(route, L"没有指定订单商品。");
  // Each line is copied because _ParserAddOrderProduct takes a Json::Value it may change, while
  // the body is const here. The first line refused ends the loop, and its nonzero code makes the
  // caller roll back the lines stored before it.
  for (Json::Value line : products) {
    COrderProduct op;
    if (int ret = route._ParserAddOrderProduct(line, order, op)) return ret;
  }
  return 0;
}

}  // namespace

// Works from the cheap checks to the costly ones: guid, tables named, employee, customer, then the
// table marks and at last the transaction. Each refusal has been answered when its code is
// returned, so the route must not reply again; on 0 the reply is still to be sent.
int CClientOrderAction::ParserAddOrder(Json::Value& body, COrder& order) {
  const char* const fn = "CClientOrderAction::ParserAddOrder";
  CDataManager* data = CDataManager::GetInstance();
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (!data || !runtime) return RefuseSystem(*this, nullptr);

  if (!ReadText(body, "guid", order.oGuid, false)) return Refuse(*this, L"无效的订单GUID");
  // A client may choose the guid itself, and one already stored is refused, so sending the same
  // request twice does not create a second order. Without one, a guid is made here.
  if (order.oGuid.IsEmpty()) {
    order.MakeGuid();
  } else {
    // A separate object is used for the search so that the new order is not filled from a stored
    // row.
    COrder existing;
    existing.oGuid = order.oGuid;
    existing.m_ullWhere = OrderCol::oGuid;
    existing.m_ullMask = OrderCol::id;
    if (data->GetOrder(existing) == RESULT_OK) {
      PELK_API_LOG('e', kClass, fn, L"order guid already exist:id=%u", existing.id);
      return Refuse(*this, L"订单GUID已经存在");
    }
  }
  if (!HasRooms(body)) return Refuse(*this, L"未指定订单桌号");

  BODY_PARTS parts;
  if (int ret = ReadSaler(*this, body, order, parts)) return ret;
  ReadMember(*this, body, order, parts);
  // Declared at method level so that it lives until the return, past the transaction and the
  // change events. It is given the route because it answers a busy table itself.
  CLockRoomOperation lock(this);
  if (int ret = MarkTables(*this, lock, body, order, parts, false)) return ret;

  CBusiness* business = runtime->GetBusiness();
  CStation* station = runtime->GetStation();
  CCashier* cashier = runtime->GetCashier();
  // Business and station are required; the cashier is handed on as a pointer and is not checked
  // here.
  if (!business || !station) return RefuseSystem(*this, nullptr);
  tabletorder::InitTabletOrder(order, *business, *station, cashier);
  ReadText(body, "subject", order.oSubject, false);
  ReadText(body, "remark", order.oRemark, false);
  // On a body without this member the lookup yields null, so missing, null and wrongly typed
  // details are all skipped.
  if (body["receiverDetail"].isObject()) {
    const Json::Value& receiver = body["receiverDetail"];
    ReadText(receiver, "receiver", order.oReceiver, false);
    ReadText(receiver, "mobile", order.oMobile, false);
    ReadText(receiver, "address", order.oAddress, false);
    ReadText(receiver, "remark", order.oRemark, false);
  }

  COrderDinner& dinner = parts.dinner;
  dinner.odEmployeeId = parts.saler.id;
  dinner.odEmployeeName = order.oSaler;
  dinner.odCustomer = parts.hasMember ? parts.member.bcDisplay : CString();
  dinner.odMobile = parts.hasMember ? parts.member.bcMobile : CString();
  // Must follow the reads above: the body's remark and the receiver's both go into oRemark, the
  // receiver's last, and the dinner takes the outcome.
  dinner.odRemark = order.oRemark;
  ITableBook* tables = ITableBook::Get();
  if (tables == nullptr) return RefuseSystem(*this, nullptr);
  tablebook::BOOK_FAULT fault;
  // The table book calls back for the lines, so they are stored as part of the same operation as
  // the order and its tables. If a line fails, its code comes back in fault under the step kLines.
  const DWORD ret = tables->PlaceTabletOrder(
      order, dinner, parts.tables, [&](COrder& placed) { return AddLines(*this, body, placed); }, fault);
  if (ret != RESULT_OK) return RefuseFault(*this, fault, fn, order, L"订单添加失败");
  // Listeners are told only after the order was placed, so they do not hear of tables whose change
  // was refused.
  if (IApiRouteHost* manager = GetManager())
    for (UINT id : parts.tables) manager->FireOnRoomChanged(id);
  return 0;
}

// Loads the stored order and dinner, changes them in memory, and has the table book write just the
// columns named in the two masks. The order is marked before its tables, and the tables must be
// open this time. On a refusal the order object may already hold the new employee or customer, so
// the caller should not use it as the stored state.
int CClientOrderAction::ParserCommitRoomOrder(Json::Value& body, COrder& order, CUIntArray* added) {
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
  // The whole dinner record is read first, since what the request does not give, such as the
  // guest's name, has to stay as stored.
  dinner.odOrderId = order.id;
  dinner.m_ullWhere = OrderDinnerCol::odOrderId;
  dinner.m_ullMask = OrderDinnerCol::kAll;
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

  CString remark;
  // Without a remark in the body the stored one stays: oRemark is then neither changed nor added
  // to the columns to write.
  const bool hasRemark = ReadText(body, "remark", remark, true) != 0;
  if (hasRemark) order.oRemark = remark;
  ULONGLONG orderColumns = OrderCol::oSalerId | OrderCol::oSalerNumber | OrderCol::oSaler |
                           OrderCol::oRoomId | OrderCol::oRoomName;
  // The customer columns are written together or not at all. After an unknown number the object
  // holds that number, but leaving out its column keeps the stored customer intact.
  if (parts.hasMember)
    orderColumns |= OrderCol::oCustomerId | OrderCol::oCustomerGuid | OrderCol::oCustomerNumber;
  if (hasRemark) orderColumns |= OrderCol::oRemark;

  // Without a member the guests keep the name and mobile the table was opened with.
  dinner.odEmployeeId = parts.saler.id;
  dinner.odEmployeeName = order.oSaler;
  dinner.odRemark = order.oRemark;
  ULONGLONG dinnerColumns =
      OrderDinnerCol::odEmployeeId | OrderDinnerCol::odEmployeeName | OrderDinnerCol::odRemark;
  if (parts.hasMember) {
    dinner.odCustomer = parts.member.bcDisplay;
    dinner.odMobile = parts.member.bcMobile;
    dinnerColumns |= OrderDinnerCol::odCustomer | OrderDinnerCol::odMobile;
  }
  CUIntArray lines;
  ITableBook* tables = ITableBook::Get();
  if (tables == nullptr) return RefuseSystem(*this, nullptr);
  tablebook::BOOK_FAULT fault;
  // Both masks must match the fields set above: a field changed without its column bit is not
  // named for writing. The ids of the lines added come back in lines.
  ret = tables->CommitTableOrder(
      order, orderColumns, dinner, dinnerColumns, parts.tables,
      [&](COrder& committed) { return AddLines(*this, body, committed); }, lines, fault);
  if (ret != RESULT_OK) return RefuseFault(*this, fault, fn, order, L"订单更新失败");
  // Reached only on success, so after a refusal the caller's array is as it was.
  if (added) added->Copy(lines);
  if (IApiRouteHost* manager = GetManager()) {
    manager->FireOnOrderChanged(order.id);
    for (UINT id : parts.tables) manager->FireOnRoomChanged(id);
  }
  return 0;
}
