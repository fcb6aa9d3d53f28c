#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/room_routes.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/table_move.h"

IMPLEMENT_DYNCREATE(CClientChangeRoomAction, CClientRoomAction)

namespace {

constexpr wchar_t kCls[] = L"CClientChangeRoomAction";
constexpr char kFn[] = "CClientChangeRoomAction::Execute";
constexpr wchar_t kNotOpen[] = L"指定的原桌号未开台！";
constexpr wchar_t kTaken[] = L"指定的新桌号已经开台过了！";

// The order and its dinner follow the guests; each failing step is logged as it was.
DWORD MoveOrder(CDataManager& data, const CRoom& source, const CRoom& target) {
  tablemove::MoveStep failed = tablemove::MoveStep::kNone;
  const DWORD ret = tablemove::MoveOrder(data, source, target, failed);
  switch (failed) {
    case tablemove::MoveStep::kNone: break;
    case tablemove::MoveStep::kReadOrder:
      PELK_API_LOG_STATIC('e', kCls, kFn, L"order not find for room:rid=%u,oid=%u", target.id,
                          target.rOrderId);
      break;
    case tablemove::MoveStep::kSaveOrder:
      PELK_API_LOG_STATIC('e', kCls, kFn, L"save order for change room fail:ret=%d,oid=%u", ret,
                          target.rOrderId);
      break;
    case tablemove::MoveStep::kAddDinner:
      PELK_API_LOG_STATIC('e', kCls, kFn, L"fail add order dinner:ret=%d", ret);
      break;
    case tablemove::MoveStep::kReadDinner:
      PELK_API_LOG_STATIC('e', kCls, kFn, L"query orderdinner fail:ret=%d,oid=%u", ret, target.rOrderId);
      break;
    case tablemove::MoveStep::kSaveDinner:
      PELK_API_LOG_STATIC('e', kCls, kFn, L"update orderdinner fail:ret=%d,oid=%u", ret, target.rOrderId);
      break;
  }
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
