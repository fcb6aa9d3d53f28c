// The multi-table order dialog: one new order over every free table ticked
// in the list, handed to the room manager.
#include "cashier/room/dlg_multi_room_order.h"

#include "cashier/base/till_skin.h"
#include "cashier/room/room_dialogs_log.h"
#include "cashier/skin_ids/dlg_multi_room_order_ids.h"
#include "cashier/ui/tick_list.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/record_time.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "operations/table_book_port.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_multi_room_order;

IMPLEMENT_DYNAMIC(CDlgMultiRoomOrder, CDialog)

CDlgMultiRoomOrder::CDlgMultiRoomOrder(UINT stationId, CWnd* pParent)
    : CDialog(IDD, pParent), m_nStationId(stationId) {}

// Customer, mobile and remark go straight into m_dinner, while the number of guests goes into
// m_nPeople and reaches the dine-in row only in OnOK.
void CDlgMultiRoomOrder::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCustomer, m_dinner.odCustomer);
  DDX_Text(pDX, ids::kEditMobile, m_dinner.odMobile);
  DDX_Text(pDX, ids::kEditRemark, m_dinner.odRemark);
  DDX_Text(pDX, ids::kEditPeopleCount, m_nPeople);
}

BOOL CDlgMultiRoomOrder::OnInitDialog() {
  ROOM_DLG_SCOPE(log, "CDlgMultiRoomOrder", "OnInitDialog", L"sid=%u", m_nStationId);
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_OTHER, ids::kWindow, 1, 0);
  CDialog::OnInitDialog();
  // The list handle is looked up only once the window is skinned. Without it FillFreeRooms returns
  // 0 and the dialog ends with IDCANCEL.
  qvsGetWindowSkin(m_hWnd, static_cast<UINT>(ids::kListRooms), &m_hList);
  if (m_hList != nullptr) qvsEnableElementCommandNotify(m_hWnd, m_hList, 1);
  if (FillFreeRooms() == 0) {
    MessageBox(L"当前没有可下单的桌台！", nullptr, MB_OK);
    EndDialog(IDCANCEL);
  }
  // FALSE keeps the dialog manager from setting the default focus itself.
  return FALSE;
}

int CDlgMultiRoomOrder::FillFreeRooms() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr || m_hList == nullptr) return 0;
  CRoom row;
  row.rStationId = m_nStationId;
  row.rStatusCode = static_cast<int>(RoomState::kIdle);
  row.m_ullMask =
      RoomCol::id | RoomCol::rDisplay | RoomCol::rPeopleLimit | RoomCol::rStatusCode | RoomCol::rStatus;
  // m_ullWhere names the columns whose values in row filter the query, m_ullMask those to be read.
  // The same row then receives each result.
  row.m_ullWhere = RoomCol::rStationId | RoomCol::rStatusCode;
  CDBSmartQuery* query = data->StartGetRoom(row);
  if (query == nullptr) {
    // A null query need not be an error, so only a failed cursor is logged.
    if (data->LastCursorFailed())
      ROOM_DLG_LOG('e', "CDlgMultiRoomOrder", "FillFreeRooms", L"query free rooms fail:sid=%u", m_nStationId);
    return 0;
  }
  int count = 0;
  while (data->GetNextRoom(query, row)) {
    CString text;
    text.Format(L"%s(%d人)", row.rDisplay.GetString(), row.rPeopleLimit);
    // Only tables that really got a list item count. A row named A1 for 4 guests reads "A1(4人)"
    // and carries its id for PelkTickListChecked.
    if (PelkTickListAdd(m_hList, L"r", row.id, text) != nullptr) ++count;
  }
  data->EndQuery(query);
  return count;
}

void CDlgMultiRoomOrder::OnOK() {
  ROOM_DLG_SCOPE(log, "CDlgMultiRoomOrder", "OnOK", L"sid=%u", m_nStationId);
  // When the fields cannot be read the dialog stays open and nothing is written.
  if (!UpdateData(TRUE)) return;
  PelkTickListChecked(m_hList, ids::kItemCheck, m_roomIds);
  if (m_roomIds.GetSize() == 0) {
    PELKAutoAlert(L"请勾选要下单的桌台。");
    return;
  }
  ITableBook* rooms = ITableBook::Get();
  if (rooms == nullptr) {
    PELKAutoAlert(L"订单添加失败！");
    return;
  }
  // Fresh records for each try: a failed call may have left ids of rows it
  // rolled back in them.
  COrder order;
  // Working on a copy keeps the cashier's input in m_dinner as typed if the order fails.
  COrderDinner dinner(m_dinner);
  dinner.odPeopleCount = m_nPeople;
  dinner.odReservedAt = PelkRecordNow();
  // Both times are the same instant: the guests are served from now, not at a later date.
  dinner.odServiceAt = dinner.odReservedAt;
  dinner.m_ullMask = OrderDinnerCol::odPeopleCount | OrderDinnerCol::odCustomer | OrderDinnerCol::odMobile |
                     OrderDinnerCol::odReservedAt | OrderDinnerCol::odServiceAt | OrderDinnerCol::odRemark;
  // Cleared first, so that a text found after a failure comes from this call and not from an
  // earlier one.
  PELKSetLastError(RESULT_OK, L"");
  const DWORD ret = rooms->MultiRoomOrder(m_roomIds, order, dinner);
  if (ret != RESULT_OK) {
    LPCWSTR text = PELKGetLastError(nullptr);
    // The text goes in through "%s", so a percent sign in it is not taken for a format.
    PELKAutoAlert(L"%s", (text != nullptr && *text != 0) ? text : L"订单添加失败！");
    return;
  }
  // The members take the new records only on success, which is why GetOrder holds for IDOK alone.
  m_order = order;
  m_dinner = dinner;
  EndDialog(IDOK);
}
