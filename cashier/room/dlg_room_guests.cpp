// What the reservation and open-table dialogs share: the guests' fields, the
// dine-in row of the table's order and the date and time pickers.
#include "cashier/room/dlg_room_guests.h"

#include "cashier/base/till_skin.h"
#include "cashier/room/room_dialogs_log.h"
#include "cashier/skin_ids/dlg_room_reserved_ids.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "operations/table_book_port.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_room_reserved;

IMPLEMENT_DYNAMIC(CDlgRoomGuests, CDialog)

CDlgRoomGuests::CDlgRoomGuests(UINT nIDTemplate, CRoom* pRoom, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pRoom(pRoom) {}

void CDlgRoomGuests::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCustomer, m_dinner.odCustomer);
  DDX_Text(pDX, ids::kEditMobile, m_dinner.odMobile);
  DDX_Text(pDX, ids::kEditPeopleCount, m_dinner.odPeopleCount);
  DDX_Text(pDX, ids::kEditRemark, m_dinner.odRemark);
  DDX_DateTimeCtrl(pDX, ids::kDate, m_tDate);
  DDX_DateTimeCtrl(pDX, ids::kTime, m_tTime);
}

void CDlgRoomGuests::SkinDialog(LPCWSTR skinName) {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, skinName, 0, 0);
  CDialog::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
}

BOOL CDlgRoomGuests::LoadDinner() {
  if (m_pRoom->rOrderId == 0) return TRUE;
  CDataManager* data = CDataManager::GetInstance();
  COrderDinner dinner;
  dinner.odOrderId = m_pRoom->rOrderId;
  dinner.m_ullMask = OrderDinnerCol::kAll;
  dinner.m_ullWhere = OrderDinnerCol::odOrderId;
  const DWORD ret = data != nullptr ? data->GetOrderDinner(dinner) : RESULT_INTERNAL_ERROR;
  // A table's order without guests' data yet starts from a fresh record.
  if (ret == RESULT_NOT_EXIST) return TRUE;
  if (ret != RESULT_OK) {
    ROOM_DLG_LOG('e', "CDlgRoomGuests", "LoadDinner", L"fail load order dinner info:ret=%d,oid=%u", ret,
                 m_pRoom->rOrderId);
    PELKAutoAlert(L"无法载入订单信息！");
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_dinner = dinner;
  return TRUE;
}

void CDlgRoomGuests::ShowDateTime(__time64_t at) {
  m_tDate = m_tTime = at;
  UpdateData(FALSE);
}

__time64_t CDlgRoomGuests::CombineDateTime() const {
  struct tm date = {};
  struct tm time = {};
  _localtime64_s(&date, &m_tDate);
  _localtime64_s(&time, &m_tTime);
  // The calendar day (with its daylight flag) of the one, the clock of the other.
  date.tm_hour = time.tm_hour;
  date.tm_min = time.tm_min;
  date.tm_sec = time.tm_sec;
  return _mktime64(&date);
}

DWORD CDlgRoomGuests::Submit(LPCWSTR fallback) {
  ITableBook* rooms = ITableBook::Get();
  if (rooms == nullptr) {
    PELKAutoAlert(L"%s", fallback);
    return RESULT_INTERNAL_ERROR;
  }
  // The manager works on copies: a failed call may have changed them half
  // way, and both the tile's record and the cashier's input must stay as
  // they were for another try.
  CRoom table(*m_pRoom);
  table.m_ullMask = 0;
  COrderDinner dinner(m_dinner);
  dinner.m_ullMask = m_dinner.m_ullMask;
  PELKSetLastError(RESULT_OK, L"");
  const DWORD ret = CallTableBook(*rooms, table, dinner);
  if (ret != RESULT_OK) {
    LPCWSTR text = PELKGetLastError(nullptr);
    PELKAutoAlert(L"%s", (text != nullptr && *text != 0) ? text : fallback);
    return ret;
  }
  *m_pRoom = table;  // the tile handle stays the record's own
  m_dinner = dinner;
  return RESULT_OK;
}
