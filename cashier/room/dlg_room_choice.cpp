// What the change-table and bind-order dialogs share: the free tables of the
// station in combo box 1052 and the checks of the table chosen there.
#include "cashier/room/dlg_room_choice.h"

#include "cashier/base/till_skin.h"
#include "cashier/room/room_dialogs_log.h"
#include "cashier/skin_ids/dlg_change_room_ids.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_change_room;

IMPLEMENT_DYNAMIC(CDlgRoomChoice, CDialog)

CDlgRoomChoice::CDlgRoomChoice(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

// The combo box is attached during the first exchange, which CDialog::OnInitDialog starts. Until
// then its m_hWnd is null, hence the checks in the methods below.
void CDlgRoomChoice::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, ids::kComboFreeRooms, m_comboRooms);
}

// Derived dialogs call this in place of CDialog::OnInitDialog, and before they touch the combo
// box.
void CDlgRoomChoice::SkinDialog(LPCWSTR skinName) {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, skinName, 0, 0);
  CDialog::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
}

void CDlgRoomChoice::FillFreeRooms(UINT businessId, UINT stationId, UINT excludeId) {
  // Kept before any early return, because ReadChosenRoom refuses this id too.
  m_nExcludeId = excludeId;
  if (m_comboRooms.m_hWnd == nullptr) return;
  // Emptied first, so a second call does not list the tables twice.
  m_comboRooms.ResetContent();
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  CRoom row;
  row.rBusinessId = businessId;
  row.rStationId = stationId;
  row.rStatusCode = static_cast<int>(RoomState::kIdle);
  row.m_ullMask = RoomCol::id | RoomCol::rDisplay;
  row.m_ullWhere = RoomCol::rBusinessId | RoomCol::rStationId | RoomCol::rStatusCode;
  CDBSmartQuery* query = data->StartGetRoom(row, 0, 0, nullptr, RoomCol::rDisplay, 1);
  if (query == nullptr) {
    if (data->LastCursorFailed())
      ROOM_DLG_LOG('e', "CDlgRoomChoice", "FillFreeRooms", L"query free rooms fail:bid=%u,sid=%u", businessId,
                   stationId);
    return;
  }
  while (data->GetNextRoom(query, row)) {
    if (row.id == excludeId) continue;
    const int index = m_comboRooms.AddString(row.rDisplay);
    // The id is stored at the index AddString returned, as a sorting combo box may not append at
    // the end. A negative index means the text was not added.
    if (index >= 0) m_comboRooms.SetItemData(index, row.id);
  }
  data->EndQuery(query);
}

BOOL CDlgRoomChoice::ReadChosenRoom(CRoom& target) {
  // A combo box never attached counts as nothing chosen.
  const int index = m_comboRooms.m_hWnd != nullptr ? m_comboRooms.GetCurSel() : CB_ERR;
  if (index == CB_ERR) {
    PELKAutoAlert(L"请选择要换的目标桌子");
    return FALSE;
  }
  const UINT id = static_cast<UINT>(m_comboRooms.GetItemData(index));
  CDataManager* data = CDataManager::GetInstance();
  // Stands when the read below is skipped, so id 0, the excluded table and a missing data manager
  // all end in the same "invalid table" message as a failed read.
  DWORD ret = RESULT_NOT_EXIST;
  if (id != 0 && id != m_nExcludeId && data != nullptr) {
    target.id = id;
    // All columns are read because the caller hands this record on to the table book.
    target.m_ullMask = RoomCol::kAll;
    target.m_ullWhere = RoomCol::id;
    ret = data->GetRoom(target);
  }
  if (ret != RESULT_OK) {
    ROOM_DLG_LOG('e', "CDlgRoomChoice", "ReadChosenRoom", L"invalid target room:ret=%d,rid=%u", ret, id);
    PELKAutoAlert(L"所选目标桌子无效，请重新选择！");
    return FALSE;
  }
  // Read again now: the list was made when the dialog opened, and a tablet
  // may have taken the table since.
  if (target.State() != RoomState::kIdle) {
    PELKAutoAlert(L"所选目标桌子已经被使用，请重新选择！");
    return FALSE;
  }
  return TRUE;
}
