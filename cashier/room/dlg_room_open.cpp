// The open-table dialog: the guests sit down (or their data changes).
#include "cashier/room/dlg_room_guests.h"
#include "cashier/room/room_dialogs_log.h"
#include "cashier/skin_ids/dlg_room_open_ids.h"
#include "data/order_columns.h"
#include "data/records/record_time.h"
#include "data/records/room.h"
#include "operations/table_book_port.h"

namespace ids = cashier::skin_ids::dlg_room_open;

IMPLEMENT_DYNAMIC(CDlgRoomOpen, CDlgRoomGuests)

CDlgRoomOpen::CDlgRoomOpen(CRoom* pRoom, CWnd* pParent) : CDlgRoomGuests(IDD, pRoom, pParent) {}

// The base class fills m_dinner through LoadDinner, so the time and title can only be worked out
// after it succeeds.
BOOL CDlgRoomOpen::OnInitDialog() {
  ROOM_DLG_SCOPE(log, "CDlgRoomOpen", "OnInitDialog", L"rid=%u,oid=%u", m_pRoom->id, m_pRoom->rOrderId);
  SkinDialog(ids::kWindow);
  if (!LoadDinner()) return FALSE;
  // Only a zero time is replaced by now; a table whose guests already sit keeps its stored arrival
  // time when its data is edited.
  if (m_dinner.odServiceAt == 0) m_dinner.odServiceAt = PelkRecordNow();
  ShowDateTime(m_dinner.odServiceAt);
  CString title;
  title.Format(m_pRoom->State() < RoomState::kOpen ? L"开台 - %s" : L"修改开台信息 - %s",
               m_pRoom->rDisplay.GetString());
  SetWindowText(title);
  return TRUE;
}

// No field is required: a table may be opened for guests without a name.
void CDlgRoomOpen::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_dinner.odServiceAt = CombineDateTime();
  // The mask names the fields that the dialog hands over; odReservedAt is left out, so changing
  // the time here does not mark the reserved time for writing.
  m_dinner.m_ullMask = OrderDinnerCol::odPeopleCount | OrderDinnerCol::odCustomer | OrderDinnerCol::odMobile |
                       OrderDinnerCol::odServiceAt | OrderDinnerCol::odRemark;
  // A failed save leaves the dialog open with the input still in it.
  if (Submit(L"桌台保存失败！") != 0) return;
  EndDialog(IDOK);
}

DWORD CDlgRoomOpen::CallTableBook(ITableBook& tables, CRoom& table, COrderDinner& dinner) {
  return tables.Open(table, dinner, m_others);
}
