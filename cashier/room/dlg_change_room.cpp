// The change-table dialog: the guests of a table, with their order, move to
// a free table of the same station, through the order book.
#include "cashier/room/dlg_room_choice.h"
#include "cashier/room/room_dialogs_log.h"
#include "cashier/skin_ids/dlg_change_room_ids.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "operations/table_book_port.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_change_room;

namespace {

constexpr wchar_t kChangeFailed[] = L"换桌失败，内部数据异常！";

// Each failing step of the move logged as it was.
void LogFailedMove(const tablebook::BOOK_FAULT& fault, tablemove::MoveStep moved, const CRoom& target) {
  const DWORD ret = fault.ret;
  switch (moved) {
    case tablemove::MoveStep::kNone:
      ROOM_DLG_LOG_STATIC('e', "CDlgChangeRoom", "OnOK", L"change room fail:ret=%d,step=%d,rid=%u", ret,
                          static_cast<int>(fault.step), fault.table);
      break;
    case tablemove::MoveStep::kReadOrder:
      ROOM_DLG_LOG_STATIC('e', "CDlgChangeRoom", "OnOK", L"order not find for room:rid=%u,oid=%u", target.id,
                          target.rOrderId);
      break;
    case tablemove::MoveStep::kAddDinner:
      ROOM_DLG_LOG_STATIC('e', "CDlgChangeRoom", "OnOK", L"fail add order dinner:ret=%d", ret);
      break;
    case tablemove::MoveStep::kReadDinner:
      ROOM_DLG_LOG_STATIC('e', "CDlgChangeRoom", "OnOK", L"query orderdinner fail:ret=%d,oid=%u", ret,
                          target.rOrderId);
      break;
    case tablemove::MoveStep::kSaveDinner:
      ROOM_DLG_LOG_STATIC('e', "CDlgChangeRoom", "OnOK", L"update orderdinner fail:ret=%d,oid=%u", ret,
                          target.rOrderId);
      break;
    case tablemove::MoveStep::kSaveOrder:
      ROOM_DLG_LOG_STATIC('e', "CDlgChangeRoom", "OnOK", L"save order for change room fail:ret=%d,oid=%u",
                          ret, target.rOrderId);
      break;
  }
}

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
  tablebook::BOOK_FAULT fault;
  tablemove::MoveStep moved = tablemove::MoveStep::kNone;
  // Any source may move; the target must still be free.
  ITableBook* tables = ITableBook::Get();
  const DWORD ret = tables != nullptr
                        ? tables->ChangeTable(source, target, RoomState::kIdle, RoomState::kReserved,
                                              tablemove::MoveNaming::kDinnerNames, moved, fault)
                        : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    if (fault.step == tablebook::BookStep::kTableState && fault.table == target.id) {
      PELKAutoAlert(L"所选目标桌子已经被使用，请重新选择！");
      return;
    }
    LogFailedMove(fault, moved, target);
    PELKAutoAlert(kChangeFailed);
    return;
  }
  *m_pSource = source;
  m_nTargetId = target.id;
  EndDialog(IDOK);
}
