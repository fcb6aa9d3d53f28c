// The change-table dialog: the guests of a table, with their order, move to
// a free table of the same station; the rows are written in one transaction.
#include "cashier/skin_ids/dlg_change_room.h"
#include "cashier/room/dlg_room_choice.h"
#include "cashier/room/room_dialogs_log.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "operations/order_tables.h"
#include "operations/table_move.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_change_room;

namespace {

constexpr wchar_t kChangeFailed[] = L"换桌失败，内部数据异常！";

}  // namespace

IMPLEMENT_DYNAMIC(CDlgChangeRoom, CDlgRoomChoice)

CDlgChangeRoom::CDlgChangeRoom(CRoom* pSource, CWnd* pParent)
    : CDlgRoomChoice(IDD, pParent), m_pSource(pSource) {}

BOOL CDlgChangeRoom::OnInitDialog() {
  ROOM_DLG_SCOPE(log, "CDlgChangeRoom", "OnInitDialog", L"rid=%u,oid=%u", m_pSource->id, m_pSource->rOrderId);
  SkinDialog(ids::kWindow);
  CString title;
  title.Format(L"换桌 - %s", m_pSource->rDisplay.GetString());
  SetWindowText(title);
  qvsSetElementText(m_hWnd, nullptr, ids::kCurrentText, m_pSource->rDisplay, nullptr, 1);
  FillFreeRooms(m_pSource->rBusinessId, m_pSource->rStationId, m_pSource->id);
  return TRUE;
}

void CDlgChangeRoom::OnOK() {
  ROOM_DLG_SCOPE(log, "CDlgChangeRoom", "OnOK", L"rid=%u,oid=%u", m_pSource->id, m_pSource->rOrderId);
  if (!UpdateData(TRUE)) return;
  CRoom target;
  if (!ReadChosenRoom(target)) return;
  CString question;
  question.Format(L"请确定要从 %s 移动到 %s 吗？", m_pSource->rDisplay.GetString(),
                  target.rDisplay.GetString());
  if (MessageBox(question, L"换桌确认", MB_OKCANCEL) != IDOK) return;

  // The tile's record changes only once everything is stored.
  CRoom source(*m_pSource);
  if (!WriteInTransaction("CDlgChangeRoom::OnOK", kChangeFailed,
                          [&](CDataManager& data) { return MoveGuests(data, source, target); }))
    return;
  *m_pSource = source;
  m_nTargetId = target.id;
  EndDialog(IDOK);
}

DWORD CDlgChangeRoom::MoveGuests(CDataManager& data, CRoom& source, CRoom& target) {
  using namespace pelkord;
  target.m_ullMask = 0;
  target.ChangeFrom(source);
  target.m_ullWhere = ROOM_COLUMN_ID;
  DWORD ret = data.SetRoom(target);
  if (ret != RESULT_OK) {
    ROOM_DLG_LOG('e', "CDlgChangeRoom", "MoveGuests", L"update room fail:ret=%d,rid=%u", ret, target.id);
    return ret;
  }
  source.m_ullMask = 0;
  source.EndOrder();
  source.m_ullWhere = ROOM_COLUMN_ID;
  ret = data.SetRoom(source);
  if (ret != RESULT_OK) {
    ROOM_DLG_LOG('e', "CDlgChangeRoom", "MoveGuests", L"update room fail:ret=%d,rid=%u", ret, source.id);
    return ret;
  }
  if (target.rOrderId == 0) return RESULT_OK;  // no order to follow the guests

  COrder order;
  order.id = target.rOrderId;
  order.oBusinessId = target.rBusinessId;
  order.m_ullMask = kOrderAll;
  order.m_ullWhere = kOrderId | kOrderBusinessId;
  ret = data.GetOrder(order);
  if (ret != RESULT_OK) {
    ROOM_DLG_LOG('e', "CDlgChangeRoom", "MoveGuests", L"order not find for room:rid=%u,oid=%u", target.id,
                 target.rOrderId);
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
    ordertables::LinkDinner(added, order);
    added.odPeopleCount = static_cast<UINT>(target.rPeopleCount);
    added.odRoomCount = 1;
    added.odRoomName = target.rDisplay;
    added.m_ullMask = kDinnerAll & ~kDinnerId;
    ret = data.AddOrderDinner(added);
    if (ret != RESULT_OK) {
      ROOM_DLG_LOG('e', "CDlgChangeRoom", "MoveGuests", L"fail add order dinner:ret=%d", ret);
      return ret;
    }
    dinner = added;
  } else if (ret == RESULT_OK) {
    // Only the whole name of the table left goes: "A1" must not touch "A10".
    if (!tablemove::ReplaceTableName(dinner.odRoomName, source.rDisplay, target.rDisplay))
      dinner.odRoomName = target.rDisplay;
    dinner.m_ullMask = kDinnerRoomName;
    dinner.m_ullWhere = kDinnerId;
    ret = data.SetOrderDinner(dinner);
    if (ret != RESULT_OK) {
      // The order would name one table and its dinner another: undo it all.
      ROOM_DLG_LOG('e', "CDlgChangeRoom", "MoveGuests", L"update orderdinner fail:ret=%d,odid=%u", ret,
                   dinner.id);
      return ret;
    }
  } else {
    ROOM_DLG_LOG('e', "CDlgChangeRoom", "MoveGuests", L"query orderdinner fail:ret=%d,oid=%u", ret, order.id);
    return ret;
  }

  order.oRoomId = target.id;
  order.oRoomName = dinner.odRoomName;
  order.m_ullMask = kOrderRoomId | kOrderRoomName;
  order.m_ullWhere = kOrderId;
  ret = data.SetOrder(order);
  if (ret != RESULT_OK)
    ROOM_DLG_LOG('e', "CDlgChangeRoom", "MoveGuests", L"save order for change room fail:ret=%d,oid=%u", ret,
                 order.id);
  return ret;
}
