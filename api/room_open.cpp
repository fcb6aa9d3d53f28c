/*
 * Opens a table for arriving guests. Execute takes the table name and employee GUID from the form,
 * turns away a table already in use, takes its busy mark and checks its state again before relying
 * on it. It then looks up the employee, picks the dinner record to fill, stored or new, and passes
 * table and dinner to the table book. The reply goes out before the listeners hear of this table
 * and of the others the table book listed.
 */
#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/room_routes.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order_dinner.h"
#include "data/records/record_time.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "operations/table_book_port.h"
#include "platform/afx/collections.h"

IMPLEMENT_DYNCREATE(CClientOpenRoomAction, CClientRoomAction)

namespace {

constexpr wchar_t kCls[] = L"CClientOpenRoomAction";
constexpr char kFn[] = "CClientOpenRoomAction::Execute";
constexpr wchar_t kAlreadyOpen[] = L"指定的桌子已经开台！";

}  // namespace

// The guests' data goes to the dinner record and to the table that takes it.
API_STORED_INPUTS CClientOpenRoomAction::StoredInputs() const {
  // Each field is held to the tighter of its two columns, so a value that fits the dinner record
  // but not the table is refused before Execute runs.
  return ApiFormInputs({{"customer", {L"pelkOrderDinner.odCustomer", L"pelkRoom.rUsername"}},
                        {"mobile", {L"pelkOrderDinner.odMobile", L"pelkRoom.rMobile"}},
                        {"remark", {L"pelkOrderDinner.odRemark", L"pelkRoom.rRemark"}},
                        {"peopleCount", {L"pelkOrderDinner.odPeopleCount", L"pelkRoom.rPeopleCount"}}});
}

BOOL CClientOpenRoomAction::Execute() {
  CString name, saler, customer, mobile, remark, ignored;
  // ApiRequireParam has replied when it gives FALSE. Returning TRUE marks the request as answered,
  // so no system error follows.
  if (!ApiRequireParam(*this, L"room", L"桌子名称没有指定！", L"无效的桌子名称", name)) return TRUE;
  if (!ApiRequireParam(*this, L"salerGuid", L"员工GUID没有指定", L"无效的员工GUID", saler)) return TRUE;
  GetParam(L"salerName", ignored);
  GetParam(L"customer", customer);
  GetParam(L"mobile", mobile);
  GetParam(L"remark", remark);
  const int people = GetParamInt(L"peopleCount", 0);
  CDataManager* data = CDataManager::GetInstance();
  ITableBook* rooms = ITableBook::Get();
  if (!data || !rooms) return SendResponseSystemError();

  CRoom room;
  if (ApiGetRoomByName(name, room, RoomCol::kAll) != RESULT_OK)
    return SendResponseInvalidParameter(L"指定的桌子不存在！");
  // States are ordered, so this covers kOpen and whatever comes after it. The check spares a
  // plainly occupied table the locking; the same check under the mark is the one that decides.
  if (room.State() >= RoomState::kOpen) return SendResponseInvalidParameter(kAlreadyOpen);
  CLockRoomOperation lock(this);
  if (!lock.Lock(room.id)) return TRUE;
  // Read again under the mark: a request that opened it meanwhile has finished.
  if (ApiGetRoomById(room.id, room) != RESULT_OK) return SendResponseInvalidParameter(L"指定的桌子不存在！");
  if (room.State() >= RoomState::kOpen) return SendResponseInvalidParameter(kAlreadyOpen);

  CUser user;
  user.uGuid = saler;
  user.m_ullMask = UserCol::id | UserCol::uUsername | UserCol::uEmployeeNumber | UserCol::uFirstName |
                   UserCol::uLastName | UserCol::uMobile | UserCol::uNumber;
  user.m_ullWhere = UserCol::uGuid;
  if (data->GetUser(user) != RESULT_OK) return SendResponseInvalidParameter(L"无效的员工账号");

  COrderDinner dinner;
  if (room.rOrderId) {
    // A reservation: its stored dinner record is the one to update.
    dinner.odOrderId = room.rOrderId;
    dinner.m_ullMask = OrderDinnerCol::kAll;
    dinner.m_ullWhere = OrderDinnerCol::odOrderId;
    const DWORD ret = data->GetOrderDinner(dinner);
    if (ret == RESULT_NOT_EXIST) {
      // The table names an order that has no dinner record. Starting from a fresh object also
      // drops the order id and the masks set for the query.
      dinner = COrderDinner();
    } else if (ret != RESULT_OK) {
      PELK_API_LOG('e', kCls, kFn, L"fail query order dinner:ret=%d,oid=%u", ret, room.rOrderId);
      return SendResponseSystemError(L"订单查询失败");
    }
  }
  const LONGLONG now = PelkRecordNow();
  dinner.odEmployeeId = user.id;
  dinner.odEmployeeName = user.GetDisplay();
  dinner.odCustomer = customer;
  dinner.odMobile = mobile;
  dinner.odPeopleCount = static_cast<UINT>(people);
  dinner.odRemark = remark;
  dinner.odServiceAt = now;
  dinner.updated_at = now;
  // The mask shrinks from kAll, used for reading, to the eight fields just filled in.
  dinner.m_ullMask = OrderDinnerCol::odEmployeeId | OrderDinnerCol::odEmployeeName |
                     OrderDinnerCol::odCustomer | OrderDinnerCol::odMobile | OrderDinnerCol::odPeopleCount |
                     OrderDinnerCol::odRemark | OrderDinnerCol::odServiceAt | OrderDinnerCol::updated_at;
  dinner.m_ullWhere = 0;

  room.m_ullMask = 0;
  room.m_ullWhere = 0;
  CUIntArray others;
  const DWORD ret = rooms->Open(room, dinner, others);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kCls, kFn, L"fail open room :ret=%d,roomid=%u", ret, room.id);
    DWORD code = 0;
    const LPCWSTR reason = PELKGetLastError(&code);
    return SendResponseSystemError(reason && *reason ? reason : nullptr);
  }
  // Read once more so that the reply shows the table as stored after opening.
  ApiGetRoomById(room.id, room);
  ApiSendRoomReply(*this, room, nullptr);
  GetManager()->FireOnRoomChanged(room.id);
  for (INT_PTR i = 0; i < others.GetSize(); ++i) GetManager()->FireOnRoomChanged(others[i]);
  return TRUE;
}
