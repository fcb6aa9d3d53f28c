/*
 * Moves an open table's business to another table that is not open. Execute checks both names,
 * reads and locks the source, then the target, and leaves the move to ITableBook::ChangeTable. A
 * failure comes back as a fault and a step, which choose between a message for the client and a
 * log line. After success the reply goes out first, then a change event for each room.
 */
#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/room_routes.h"
#include "foundation/framework/result_codes.h"
#include "operations/table_book_port.h"

IMPLEMENT_DYNCREATE(CClientChangeRoomAction, CClientRoomAction)

namespace {

constexpr wchar_t kCls[] = L"CClientChangeRoomAction";
constexpr char kFn[] = "CClientChangeRoomAction::Execute";
constexpr wchar_t kNotOpen[] = L"指定的原桌号未开台！";
constexpr wchar_t kTaken[] = L"指定的新桌号已经开台过了！";

// Each failing step of the move logged as it was.
void LogFailedMove(const tablebook::BOOK_FAULT& fault, tablemove::MoveStep moved, const CRoom& target) {
  const DWORD ret = fault.ret;
  switch (moved) {
    // No step of the move itself was reached, so only a failed save of a table is logged; other
    // faults with this step leave no line here.
    case tablemove::MoveStep::kNone:
      if (fault.step == tablebook::BookStep::kSaveTable)
        PELK_API_LOG_STATIC('e', kCls, kFn, L"update room fail:ret=%d,rid=%u", ret, fault.table);
      break;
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
}

}  // namespace

BOOL CClientChangeRoomAction::Execute() {
  CString from, to;
  if (!ApiRequireParam(*this, L"room", L"原桌号名称没有指定", L"无效的原桌号名称", from)) return TRUE;
  if (!ApiRequireParam(*this, L"destRoom", L"新桌号名称没有指定", L"无效的新桌号名称", to)) return TRUE;

  // Declared before the checks and in scope until Execute returns, so it covers the move, the
  // reply and the events.
  CLockRoomOperation lock(this);
  CRoom source, target;
  if (ApiGetRoomByName(from, source, RoomCol::kAll) != RESULT_OK)
    return SendResponseInvalidParameter(L"指定的原桌号不存在！");
  // States are ordered: kOpen and everything above it count as open.
  if (source.State() < RoomState::kOpen) return SendResponseInvalidParameter(kNotOpen);
  // The lock goes by id, so the row has to be read by name first.
  if (!lock.Lock(source.id)) return TRUE;
  if (ApiGetRoomByName(to, target, RoomCol::kAll) != RESULT_OK)
    return SendResponseInvalidParameter(L"指定的新桌号不存在！");
  // This also refuses a move onto the same table: if both names are A1, the source passed as open,
  // so the target is found taken before a second lock is tried.
  if (target.State() >= RoomState::kOpen) return SendResponseInvalidParameter(kTaken);
  if (!lock.Lock(target.id)) return TRUE;

  // The order book reads both tables again under the marks.
  ITableBook* tables = ITableBook::Get();
  if (tables == nullptr) return SendResponseSystemError();
  tablebook::BOOK_FAULT fault;
  // ChangeTable gets this to report how far the move came; LogFailedMove picks its text by it.
  tablemove::MoveStep moved = tablemove::MoveStep::kNone;
  if (tables->ChangeTable(source, target, RoomState::kOpen, RoomState::kOpen, tablemove::MoveNaming::kTarget,
                          moved, fault) != RESULT_OK) {
    // A table's state no longer fitted when the book read it again. The table id in the fault
    // tells which message applies: the source is not open, or the target is taken.
    if (fault.step == tablebook::BookStep::kTableState)
      return SendResponseInvalidParameter(fault.table == source.id ? kNotOpen : kTaken);
    LogFailedMove(fault, moved, target);
    return SendResponseSystemError(L"换桌失败，内部数据异常！");
  }
  ApiSendRoomReply(*this, source, &target);
  GetManager()->FireOnRoomChanged(source.id);
  GetManager()->FireOnRoomChanged(target.id);
  return TRUE;
}
