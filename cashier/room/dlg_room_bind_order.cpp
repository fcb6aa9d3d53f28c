// The bind-order dialog: the order open in the order view takes a free table
// of its station, through the order book.
#include "cashier/room/dlg_room_choice.h"
#include "cashier/room/room_dialogs_log.h"
#include "cashier/skin_ids/dlg_room_bind_order_ids.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/room.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "operations/table_book_port.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_room_bind_order;

namespace {

// Shown for each failure except a table already in use, the one case the cashier can mend by
// choosing again; the details go to the log.
constexpr wchar_t kBindFailed[] = L"无法设置订单桌号，内部数据异常！";

}  // namespace

IMPLEMENT_DYNAMIC(CDlgRoomBindOrder, CDlgRoomChoice)

CDlgRoomBindOrder::CDlgRoomBindOrder(COrder* pOrder, CWnd* pParent)
    : CDlgRoomChoice(IDD, pParent), m_pOrder(pOrder) {}

BOOL CDlgRoomBindOrder::OnInitDialog() {
  ROOM_DLG_SCOPE(log, "CDlgRoomBindOrder", "OnInitDialog", L"oid=%u", m_pOrder->id);
  // SkinDialog also runs the base initialisation, which attaches the combo box. FillFreeRooms
  // would return at once if it came first.
  SkinDialog(ids::kWindow);
  CString title;
  title.Format(L"订单开台 - %s", m_pOrder->oNumber.GetString());
  SetWindowText(title);
  qvsSetElementText(m_hWnd, nullptr, ids::kNumberText, m_pOrder->oNumber, nullptr, 1);
  // The order is not moving away from another table here, so 0 is passed as the table to leave
  // out.
  FillFreeRooms(m_pOrder->oBusinessId, m_pOrder->oStationId, 0);
  return TRUE;
}

void CDlgRoomBindOrder::OnOK() {
  ROOM_DLG_SCOPE(log, "CDlgRoomBindOrder", "OnOK", L"oid=%u", m_pOrder->id);
  if (!UpdateData(TRUE)) return;
  CRoom table;
  // ReadChosenRoom has shown its own message by the time it returns FALSE. The dialog stays open
  // for another choice.
  if (!ReadChosenRoom(table)) return;
  CUser saler;
  CCustomer customer;
  // Saler and customer may come back empty; a failed lookup is logged but does not stop the
  // seating.
  ReadOrderPeople(saler, customer);

  tablebook::BOOK_FAULT fault;
  ITableBook* tables = ITableBook::Get();
  const DWORD ret =
      tables != nullptr ? tables->SeatOrder(table, *m_pOrder, saler, customer, fault) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    switch (fault.step) {
      // The table was idle when ReadChosenRoom read it but may be taken before the book writes.
      // This case returns past the general alert, while the others break out to it.
      case tablebook::BookStep::kTableState: PELKAutoAlert(L"所选目标桌子已经被使用，请重新选择！"); return;
      case tablebook::BookStep::kSaveTable:
        ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "OnOK", L"update room fail:ret=%d,rid=%u", ret, table.id);
        break;
      case tablebook::BookStep::kSaveOrder:
        ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "OnOK", L"update order fail:ret=%d,oid=%u", ret, m_pOrder->id);
        break;
      case tablebook::BookStep::kAddDinner:
        ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "OnOK", L"fail add order dinner:ret=%d", ret);
        break;
      default:
        ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "OnOK", L"bind order fail:ret=%d,step=%d,oid=%u", ret,
                     static_cast<int>(fault.step), m_pOrder->id);
        break;
    }
    PELKAutoAlert(kBindFailed);
    return;
  }
  // Set only after the book succeeded, so GetTargetRoomId stays 0 for a cancelled dialog.
  m_nTargetId = table.id;
  EndDialog(IDOK);
}

// Each person is read into a local row and copied out only on RESULT_OK, so a failed read cannot
// leave a half-filled record with an id in the caller's hands. With no data manager both stay as
// they came.
void CDlgRoomBindOrder::ReadOrderPeople(CUser& saler, CCustomer& customer) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  if (m_pOrder->oSalerId != 0) {
    CUser row;
    row.id = m_pOrder->oSalerId;
    row.m_ullMask = UserCol::uUsername | UserCol::uEmployeeNumber | UserCol::uFirstName | UserCol::uLastName |
                    UserCol::uMobile | UserCol::uNumber;
    // The id is the search key and already stands in row, so the mask need not ask for it.
    row.m_ullWhere = UserCol::id;
    const DWORD ret = data->GetUser(row);
    if (ret == RESULT_OK)
      saler = row;
    else
      ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "ReadOrderPeople", L"query saler fail:ret=%d,uid=%u", ret,
                   m_pOrder->oSalerId);
  }
  // Looked up independently of the salesperson: an order with customer 7 and saler 0 skips the
  // first block and still gets its customer.
  if (m_pOrder->oCustomerId != 0) {
    CCustomer row;
    row.id = m_pOrder->oCustomerId;
    row.m_ullMask = CustomerCol::bcUsername | CustomerCol::bcDisplay | CustomerCol::bcMobile;
    row.m_ullWhere = CustomerCol::id;
    const DWORD ret = data->GetCustomer(row);
    if (ret == RESULT_OK)
      customer = row;
    else
      ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "ReadOrderPeople", L"query customer fail:ret=%d,cid=%u", ret,
                   m_pOrder->oCustomerId);
  }
}
