// The workers of the table actions: the table dialogs, the room manager's
// cancels and orders, and the two status changes the actions write
// through the order book (asking for the bill, ending the table).
#include "cashier/base/main_window.h"
#include "cashier/base/view_types.h"
#include "cashier/room/dlg_room_choice.h"
#include "cashier/room/dlg_room_guests.h"
#include "cashier/room/room_action_log.h"
#include "cashier/room/room_actions.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/order_views.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "operations/table_book_port.h"

namespace {

// The thread's last error as the room manager left it.
LPCWSTR LastErrorText() { return PELKGetLastError(nullptr); }

}  // namespace

// RESULT_OK comes back even when the cashier closes the dialog without saving: it says that the
// action ran, not that a reservation was made. Tiles and totals change only after IDOK.
DWORD CRoomActions::_Reserver(CRoom* room) {
  ROOM_ACTION_SCOPE("_Reserver", L"rid=%u", room->id);
  CDlgRoomReserved dlg(room, Owner());
  if (dlg.DoModal() == IDOK) {
    RedrawRoom(room);
    if (m_pView != nullptr) m_pView->UpdateRoomCount();
  }
  return RESULT_OK;
}

DWORD CRoomActions::_Open(CRoom* room) {
  ROOM_ACTION_SCOPE("_Open", L"rid=%u", room->id);
  CDlgRoomOpen dlg(room, Owner());
  if (dlg.DoModal() == IDOK) {
    RedrawRoom(room);
    if (m_pView != nullptr) {
      // The dialog may have touched further tables. Just their ids are known here, so those tiles
      // are re-read from the database, while the acted-on table is drawn from its record in
      // memory. The totals come last, after every tile.
      const CUIntArray& others = dlg.GetOtherRooms();
      for (INT_PTR i = 0; i < others.GetSize(); ++i) m_pView->RefreshRoomItem(others[i]);
      m_pView->UpdateRoomCount();
    }
  }
  return RESULT_OK;
}

// A move affects two tiles. The target is known by id alone and is re-read; the source is redrawn
// through its own record. As in the other dialog workers, leaving the dialog still gives
// RESULT_OK.
DWORD CRoomActions::_Change(CRoom* room) {
  ROOM_ACTION_SCOPE("_Change", L"rid=%u", room->id);
  CDlgChangeRoom dlg(room, Owner());
  if (dlg.DoModal() == IDOK) {
    if (m_pView != nullptr) m_pView->RefreshRoomItem(dlg.GetTargetRoomId());
    RedrawRoom(room);
    if (m_pView != nullptr) m_pView->UpdateRoomCount();
  }
  return RESULT_OK;
}

// Shared by the cancels of a reservation, an opened table and a table in service. A missing table
// book is turned into RESULT_INTERNAL_ERROR and takes the same path as a refused cancel: log,
// alert, and return with the record not re-read.
DWORD CRoomActions::_CancelOrder(CRoom* room) {
  ROOM_ACTION_SCOPE("_CancelOrder", L"rid=%u,oid=%u", room->id, room->rOrderId);
  ITableBook* rooms = ITableBook::Get();
  CUIntArray others;
  const DWORD ret = rooms != nullptr ? rooms->CancelOrder(*room, others) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    ROOM_ACTION_LOG('e', "_CancelOrder", L"cancel order fail:ret=%d,roomid=%u", static_cast<int>(ret),
                    room->id);
    // The text goes through "%s" so that a percent sign in it is not read as a format specifier.
    PELKAutoAlert(L"%s", LastErrorText());
    return ret;
  }
  return AfterCancel(room, others);
}

// Differs from _CancelOrder only by its own log scope; the question to the cashier has been asked
// by RunCell from the action table.
DWORD CRoomActions::_CancelOpen(CRoom* room) {
  ROOM_ACTION_SCOPE("_CancelOpen", L"rid=%u", room->id);
  return _CancelOrder(room);
}

DWORD CRoomActions::_CancelReserved(CRoom* room) {
  ROOM_ACTION_SCOPE("_CancelReserved", L"rid=%u", room->id);
  return _CancelOrder(room);
}

// The FORCE_CANCEL cells carry no question, so this worker asks for itself. Consent comes first,
// then the password, and only then is the table book called; stopping at either step gives
// RESULT_CANCELLED with nothing changed.
DWORD CRoomActions::_ForceCancelOrder(CRoom* room) {
  ROOM_ACTION_SCOPE("_ForceCancelOrder", L"rid=%u,oid=%u", room->id, room->rOrderId);
  if (!Confirm(L"取消确认", L"确定强制撤台吗？")) return RESULT_CANCELLED;
  // Without a settings password nobody may force a table clear.
  CMainWindow* main = MainDlg();
  if (main == nullptr || main->CheckSetPassword() == 0) return RESULT_CANCELLED;
  ITableBook* rooms = ITableBook::Get();
  CUIntArray others;
  const DWORD ret = rooms != nullptr ? rooms->ForceCancelOrder(*room, others) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    ROOM_ACTION_LOG('e', "_ForceCancelOrder", L"force cancel order fail:ret=%d,roomid=%u",
                    static_cast<int>(ret), room->id);
    PELKAutoAlert(L"%s", LastErrorText());
    return ret;
  }
  return AfterCancel(room, others);
}

// By now the cancel has succeeded, so an error returned from here means only that the re-read
// failed. The tiles and totals are still redrawn in that case, the room's tile from the record as
// it stands in memory.
DWORD CRoomActions::AfterCancel(CRoom* room, const CUIntArray& others) {
  CDataManager* data = CDataManager::GetInstance();
  // Selects all columns of the row whose id matches, because a cancel can change more of the
  // record than its state.
  room->m_ullMask = RoomCol::kAll;
  room->m_ullWhere = RoomCol::id;
  const DWORD ret = data != nullptr ? data->GetRoom(*room) : RESULT_INTERNAL_ERROR;
  RedrawRoom(room);
  if (m_pView != nullptr) {
    for (INT_PTR i = 0; i < others.GetSize(); ++i) m_pView->RefreshRoomItem(others[i]);
    m_pView->UpdateRoomCount();
  }
  return ret;
}

// Order receives the table's record itself, and ShowRoomOrder then reads rOrderId from that
// record, so the id has to be in place when Order returns.
DWORD CRoomActions::_NewOrder(CRoom* room) {
  ROOM_ACTION_SCOPE("_NewOrder", L"rid=%u", room->id);
  ITableBook* rooms = ITableBook::Get();
  COrder order;
  COrderDinner dinner;
  CUIntArray others;
  const DWORD ret = rooms != nullptr ? rooms->Order(*room, order, dinner, others) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    ROOM_ACTION_LOG('e', "_NewOrder", L"fail open room :ret=%d,roomid=%u", static_cast<int>(ret), room->id);
    PELKAutoAlert(L"%s", LastErrorText());
    return ret;
  }
  // The order view takes the screen; the tiles are rebuilt when the cashier comes back.
  return ShowRoomOrder(room);
}

DWORD CRoomActions::_Order(CRoom* room) {
  ROOM_ACTION_SCOPE("_Order", L"rid=%u", room->id);
  // Both conditions are needed. A table in service with order 57 just shows that order; a reserved
  // table, or one in service whose order id is 0, goes on to _NewOrder.
  if (room->rOrderId != 0 && room->rStatusCode > static_cast<int>(RoomState::kOpen))
    return ShowRoomOrder(room);
  return _NewOrder(room);
}

// On success the record is redrawn without a re-read, so the tile relies on AskForBill having
// updated it. On failure ReloadRoom brings back the stored row, so that a half-changed record does
// not stay on the tile.
DWORD CRoomActions::_WaitPay(CRoom* room) {
  ROOM_ACTION_SCOPE("_WaitPay", L"rid=%u", room->id);
  tablebook::BOOK_FAULT fault;
  ITableBook* tables = ITableBook::Get();
  const DWORD ret = tables != nullptr ? tables->AskForBill(*room, nullptr, fault) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    ROOM_ACTION_LOG('e', "_WaitPay", L"update room status fail:ret=%d,oid=%u,rid=%u", static_cast<int>(ret),
                    room->rOrderId, room->id);
    ReloadRoom(room);
    return ret;
  }
  RedrawRoom(room);
  if (m_pView != nullptr) m_pView->UpdateRoomCount();
  return RESULT_OK;
}

// The stored order decides, not the table's state: a paid order only needs its table ended, an
// unpaid one opens in the order view.
DWORD CRoomActions::_Pay(CRoom* room) {
  ROOM_ACTION_SCOPE("_Pay", L"rid=%u", room->id);
  COrder order;
  order.id = room->rOrderId;
  order.m_ullMask = OrderCol::oPrice | OrderCol::oIsPaid | OrderCol::oPaidAmount;
  order.m_ullWhere = OrderCol::id;
  CDataManager* data = CDataManager::GetInstance();
  const DWORD ret = data != nullptr ? data->GetOrder(order) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    ROOM_ACTION_LOG('e', "_Pay", L"query room order fail:ret=%d,oid=%u,rid=%u", static_cast<int>(ret),
                    room->rOrderId, room->id);
    ReloadRoom(room);
    return ret;
  }
  if (order.oIsPaid) {
    // A table that could not be freed is no success: the end has told why.
    const DWORD ended = _EndRoom(room);
    // Returning here keeps the "settled" message from following the failure alert that _EndRoom
    // has already shown.
    if (ended != RESULT_OK) return ended;
    PELKAutoAlert(L"订单已经结算完成");
    return RESULT_OK;
  }
  // The payment is taken from the order view.
  return ShowRoomOrder(room);
}

// Runs both as the CANCEL action of a table waiting for payment and as the last step of _Pay for a
// paid order.
DWORD CRoomActions::_EndRoom(CRoom* room) {
  ROOM_ACTION_SCOPE("_EndRoom", L"rid=%u", room->id);
  tablebook::BOOK_FAULT fault;
  ITableBook* tables = ITableBook::Get();
  const DWORD ret = tables != nullptr ? tables->EndTable(*room, fault) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    ROOM_ACTION_LOG('e', "_EndRoom", L"end room fail:ret=%d,oid=%u,rid=%u", static_cast<int>(ret),
                    room->rOrderId, room->id);
    // The record was already ended in memory: it takes the stored row back.
    ReloadRoom(room, L"撤台保存失败！");
    return ret;
  }
  RedrawRoom(room);
  if (m_pView != nullptr) m_pView->UpdateRoomCount();
  return RESULT_OK;
}

// With a tile, the caller's record is drawn as it is, so it must be current. Without one, the view
// reads the row by id into its own copy and the caller's record is not refreshed.
void CRoomActions::RedrawRoom(CRoom* room) {
  if (m_pView == nullptr) return;
  if (room->viewItem != nullptr)
    m_pView->UpdateRoomItem(room->viewItem, *room);
  else
    m_pView->RefreshRoomItem(room->id);
}

void CRoomActions::ReloadRoom(CRoom* room, LPCWSTR text) {
  CDataManager* data = CDataManager::GetInstance();
  // The text is chosen in order: the caller's, the data layer's, then a general one. It is settled
  // before the re-read, so the alert describes the first failure and not a later one.
  CString error = text != nullptr ? text : L"";
  if (error.IsEmpty() && data != nullptr) data->GetLastErrorInfo(error);
  if (error.IsEmpty()) error = L"数据库操作失败！";
  PELKAutoAlert(L"%s", error.GetString());
  room->m_ullMask = RoomCol::kAll;
  room->m_ullWhere = RoomCol::id;
  const DWORD ret = data != nullptr ? data->GetRoom(*room) : RESULT_INTERNAL_ERROR;
  // A failed re-read is only logged, as the cashier has already had one alert; the tile is then
  // drawn from the record as it stands.
  if (ret != RESULT_OK)
    ROOM_ACTION_LOG('e', "ReloadRoom", L"reload room fail:ret=%d,rid=%u", static_cast<int>(ret), room->id);
  RedrawRoom(room);
  if (m_pView != nullptr) m_pView->UpdateRoomCount();
}

// The result of opening the view is not checked, so callers get RESULT_OK each time.
DWORD CRoomActions::ShowRoomOrder(CRoom* room) {
  ROOM_ACTION_SCOPE("ShowRoomOrder", L"rid=%u,oid=%u", room->id, room->rOrderId);
  OpenOrderInOrderView(room->rOrderId);
  return RESULT_OK;
}
