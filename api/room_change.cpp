#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/room_routes.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "foundation/framework/result_codes.h"

IMPLEMENT_DYNCREATE(CClientChangeRoomAction, CClientRoomAction)

namespace {

constexpr wchar_t kCls[] = L"CClientChangeRoomAction";
constexpr char kFn[] = "CClientChangeRoomAction::Execute";
constexpr wchar_t kNotOpen[] = L"指定的原桌号未开台！";
constexpr wchar_t kTaken[] = L"指定的新桌号已经开台过了！";

}  // namespace

bool ApiReplaceRoomName(CString& list, const CString& from, const CString& to) {
  CString result;
  bool replaced = false;
  int start = 0;
  for (;;) {
    const int comma = list.Find(L',', start);
    CString item = comma < 0 ? list.Mid(start) : list.Mid(start, comma - start);
    if (item == from) {
      item = to;
      replaced = true;
    }
    result += item;
    if (comma < 0) break;
    result += L',';
    start = comma + 1;
  }
  if (replaced) list = result;
  return replaced;
}

namespace {

// The order and its dinner record follow the guests to the target table.
DWORD MoveOrder(CDataManager& data, const CRoom& source, const CRoom& target) {
  using namespace pelkord;
  COrder order;
  order.id = target.rOrderId;
  order.oBusinessId = target.rBusinessId;
  order.m_ullMask = ORDER_COLUMN_ALL;
  order.m_ullWhere = kOrderId | kOrderBusinessId;
  DWORD ret = data.GetOrder(order);
  if (ret != RESULT_OK) {
    PELK_API_LOG_STATIC('e', kCls, kFn, L"order not find for room:rid=%u,oid=%u", target.id, target.rOrderId);
    return ret;
  }
  order.oRoomId = target.id;
  order.oRoomName = target.rDisplay;
  order.m_ullMask = kOrderRoomId | kOrderRoomName;
  order.m_ullWhere = kOrderId;
  ret = data.SetOrder(order);
  if (ret != RESULT_OK) {
    PELK_API_LOG_STATIC('e', kCls, kFn, L"save order for change room fail:ret=%d,oid=%u", ret, order.id);
    return ret;
  }

  COrderDinner dinner;
  dinner.odBusinessId = order.oBusinessId;
  dinner.odOrderId = order.id;
  dinner.m_ullMask = kDinnerAll;
  dinner.m_ullWhere = kDinnerBusinessId | kDinnerOrderId;
  ret = data.GetOrderDinner(dinner);
  if (ret == RESULT_NOT_EXIST) {
    COrderDinner added;
    added.odBusinessId = order.oBusinessId;
    added.odOrderId = order.id;
    added.odRoomCount = 1;
    added.odRoomName = target.rDisplay;
    added.m_ullMask = kDinnerBusinessId | kDinnerOrderId | kDinnerRoomCount | kDinnerRoomName;
    ret = data.AddOrderDinner(added);
    if (ret != RESULT_OK) PELK_API_LOG_STATIC('e', kCls, kFn, L"fail add order dinner:ret=%d", ret);
    return ret;
  }
  if (ret != RESULT_OK) {
    PELK_API_LOG_STATIC('e', kCls, kFn, L"query orderdinner fail:ret=%d,oid=%u", ret, order.id);
    return ret;
  }
  if (!ApiReplaceRoomName(dinner.odRoomName, source.rDisplay, target.rDisplay))
    dinner.odRoomName = target.rDisplay;
  dinner.m_ullMask = kDinnerRoomName;
  dinner.m_ullWhere = kDinnerId;
  ret = data.SetOrderDinner(dinner);
  if (ret != RESULT_OK)
    PELK_API_LOG_STATIC('e', kCls, kFn, L"update orderdinner fail:ret=%d,odid=%u", ret, dinner.id);
  return ret;
}

DWORD SaveRoom(CDataManager& data, CRoom& room) {
  room.m_ullWhere = ROOM_COLUMN_ID;
  return data.SetRoom(room);
}

}  // namespace

BOOL CClientChangeRoomAction::Execute() {
  CString from, to;
  if (!ApiRequireParam(*this, L"room", L"原桌号名称没有指定", L"无效的原桌号名称", from)) return TRUE;
  if (!ApiRequireParam(*this, L"destRoom", L"新桌号名称没有指定", L"无效的新桌号名称", to)) return TRUE;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return SendResponseSystemError();

  CLockRoomOperation lock(this);
  CRoom source, target;
  if (ApiGetRoomByName(from, source, ROOM_COLUMN_ALL) != RESULT_OK)
    return SendResponseInvalidParameter(L"指定的原桌号不存在！");
  if (source.State() < RoomState::kOpen) return SendResponseInvalidParameter(kNotOpen);
  if (!lock.Lock(source.id)) return TRUE;
  if (ApiGetRoomByName(to, target, ROOM_COLUMN_ALL) != RESULT_OK)
    return SendResponseInvalidParameter(L"指定的新桌号不存在！");
  if (target.State() >= RoomState::kOpen) return SendResponseInvalidParameter(kTaken);
  if (!lock.Lock(target.id)) return TRUE;

  if (data->Begin() != RESULT_OK) return SendResponseSystemError(L"换桌失败，内部数据异常！");
  auto refuse = [&](LPCWSTR msg) {
    data->Rollback();
    return msg ? SendResponseInvalidParameter(msg) : SendResponseSystemError(L"换桌失败，内部数据异常！");
  };
  // Both tables as they stand under the marks, inside the transaction.
  if (ApiGetRoomById(source.id, source) != RESULT_OK || ApiGetRoomById(target.id, target) != RESULT_OK)
    return refuse(nullptr);
  if (source.State() < RoomState::kOpen) return refuse(kNotOpen);
  if (target.State() >= RoomState::kOpen) return refuse(kTaken);

  target.m_ullMask = 0;
  target.ChangeFrom(source);
  DWORD ret = SaveRoom(*data, target);
  if (ret == RESULT_OK) {
    source.m_ullMask = 0;
    source.EndOrder();
    ret = SaveRoom(*data, source);
  } else {
    PELK_API_LOG('e', kCls, kFn, L"update room fail:ret=%d,rid=%u", ret, target.id);
  }
  if (ret == RESULT_OK && target.rOrderId) ret = MoveOrder(*data, source, target);
  if (ret == RESULT_OK) ret = data->Commit();
  if (ret != RESULT_OK) return refuse(nullptr);

  ApiSendRoomReply(*this, source, &target);
  GetManager()->FireOnRoomChanged(source.id);
  GetManager()->FireOnRoomChanged(target.id);
  return TRUE;
}
