// The reservation dialog: who comes, their telephone and when.
#include "cashier/room/dlg_room_guests.h"
#include "cashier/room/room_dialogs_log.h"
#include "cashier/skin_ids/dlg_room_reserved_ids.h"
#include "data/order_columns.h"
#include "data/records/record_time.h"
#include "data/records/room.h"
#include "foundation/ui/ui_manager.h"
#include "operations/table_book_port.h"

namespace ids = cashier::skin_ids::dlg_room_reserved;

IMPLEMENT_DYNAMIC(CDlgRoomReserved, CDlgRoomGuests)

CDlgRoomReserved::CDlgRoomReserved(CRoom* pRoom, CWnd* pParent) : CDlgRoomGuests(IDD, pRoom, pParent) {}

BOOL CDlgRoomReserved::OnInitDialog() {
  ROOM_DLG_SCOPE(log, "CDlgRoomReserved", "OnInitDialog", L"rid=%u,oid=%u", m_pRoom->id, m_pRoom->rOrderId);
  SkinDialog(ids::kWindow);
  if (!LoadDinner()) return FALSE;
  // A first reservation starts from the current time, while an existing one shows the time it
  // already has.
  if (m_dinner.odReservedAt == 0) m_dinner.odReservedAt = PelkRecordNow();
  ShowDateTime(m_dinner.odReservedAt);
  CString title;
  title.Format(L"预定 - %s", m_pRoom->rDisplay.GetString());
  SetWindowText(title);
  return TRUE;
}

// The name and telephone are trimmed before they are tested, so an entry of blanks alone counts as
// empty and is refused; the dialog then stays open.
void CDlgRoomReserved::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_dinner.odCustomer.Trim();
  m_dinner.odMobile.Trim();
  if (m_dinner.odCustomer.IsEmpty()) {
    PELKAutoAlert(L"客人姓名不能为空");
    return;
  }
  if (m_dinner.odMobile.IsEmpty()) {
    PELKAutoAlert(L"联络电话不能为空");
    return;
  }
  // One entered time serves both fields. Once stored, a reservation for 18:30 also gives
  // CDlgRoomOpen a non-zero service time, so that dialog proposes 18:30 instead of the current
  // time.
  m_dinner.odReservedAt = m_dinner.odServiceAt = CombineDateTime();
  // The people count is not in this mask; CDlgRoomOpen is the dialog that writes it.
  m_dinner.m_ullMask = OrderDinnerCol::odCustomer | OrderDinnerCol::odMobile | OrderDinnerCol::odReservedAt |
                       OrderDinnerCol::odServiceAt | OrderDinnerCol::odRemark;
  if (Submit(L"桌台保存失败！") != 0) return;
  EndDialog(IDOK);
}

DWORD CDlgRoomReserved::CallTableBook(ITableBook& tables, CRoom& table, COrderDinner& dinner) {
  return tables.Reserve(table, dinner);
}
