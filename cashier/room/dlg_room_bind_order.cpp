// The bind-order dialog: the order open in the order view takes a free table
// of its station; the rows are written in one transaction.
#include "cashier/skin_ids/dlg_room_bind_order.h"
#include "cashier/room/dlg_room_choice.h"
#include "cashier/room/room_dialogs_log.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/record_time.h"
#include "data/records/room.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "operations/order_tables.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_room_bind_order;

namespace {

constexpr wchar_t kBindFailed[] = L"无法设置订单桌号，内部数据异常！";

}  // namespace

IMPLEMENT_DYNAMIC(CDlgRoomBindOrder, CDlgRoomChoice)

CDlgRoomBindOrder::CDlgRoomBindOrder(COrder* pOrder, CWnd* pParent)
    : CDlgRoomChoice(IDD, pParent), m_pOrder(pOrder) {}

BOOL CDlgRoomBindOrder::OnInitDialog() {
  ROOM_DLG_SCOPE(log, "CDlgRoomBindOrder", "OnInitDialog", L"oid=%u", m_pOrder->id);
  SkinDialog(ids::kWindow);
  CString title;
  title.Format(L"订单开台 - %s", m_pOrder->oNumber.GetString());
  SetWindowText(title);
  qvsSetElementText(m_hWnd, nullptr, ids::kNumberText, m_pOrder->oNumber, nullptr, 1);
  FillFreeRooms(m_pOrder->oBusinessId, m_pOrder->oStationId, 0);
  return TRUE;
}

void CDlgRoomBindOrder::OnOK() {
  ROOM_DLG_SCOPE(log, "CDlgRoomBindOrder", "OnOK", L"oid=%u", m_pOrder->id);
  if (!UpdateData(TRUE)) return;
  CRoom table;
  if (!ReadChosenRoom(table)) return;
  CUser saler;
  CCustomer customer;
  ReadOrderPeople(saler, customer);

  if (!WriteInTransaction("CDlgRoomBindOrder::OnOK", kBindFailed,
                          [&](CDataManager& data) { return SeatOrder(data, table, saler, customer); }))
    return;
  m_pOrder->oRoomId = table.id;
  m_pOrder->oRoomName = table.rDisplay;
  m_nTargetId = table.id;
  EndDialog(IDOK);
}

void CDlgRoomBindOrder::ReadOrderPeople(CUser& saler, CCustomer& customer) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  if (m_pOrder->oSalerId != 0) {
    CUser row;
    row.id = m_pOrder->oSalerId;
    row.m_ullMask = UserCol::uUsername | UserCol::uEmployeeNumber | UserCol::uFirstName | UserCol::uLastName |
                    UserCol::uMobile | UserCol::uNumber;
    row.m_ullWhere = USER_COLUMN_ID;
    const DWORD ret = data->GetUser(row);
    if (ret == RESULT_OK)
      saler = row;
    else
      ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "ReadOrderPeople", L"query saler fail:ret=%d,uid=%u", ret,
                   m_pOrder->oSalerId);
  }
  if (m_pOrder->oCustomerId != 0) {
    CCustomer row;
    row.id = m_pOrder->oCustomerId;
    row.m_ullMask = CustomerCol::bcUsername | CustomerCol::bcDisplay | CustomerCol::bcMobile;
    row.m_ullWhere = pelkord::kCustomerId;
    const DWORD ret = data->GetCustomer(row);
    if (ret == RESULT_OK)
      customer = row;
    else
      ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "ReadOrderPeople", L"query customer fail:ret=%d,cid=%u", ret,
                   m_pOrder->oCustomerId);
  }
}

DWORD CDlgRoomBindOrder::SeatOrder(CDataManager& data, CRoom& table, const CUser& saler,
                                   const CCustomer& customer) {
  using namespace pelkord;
  // Without a salesperson the table shows no name (not the display of an empty user).
  const CString salerName = saler.id != 0 ? saler.GetDisplay() : CString();
  table.m_ullMask = 0;
  table.rOrderId = m_pOrder->id;
  table.rOrderNumber = m_pOrder->oNumber;
  table.SetStatus(RoomState::kService);
  table.rEmployeeId = saler.id;
  table.rEmployeeName = salerName;
  table.rUsername = customer.bcDisplay;
  table.rMobile = customer.bcMobile;
  table.rCancelable = 1;
  table.rModify = 1;
  table.updated_at = PelkRecordNow();
  table.m_ullMask |= ROOM_COLUMN_ORDER_ID | ROOM_COLUMN_ORDER_NUMBER | ROOM_COLUMN_EMPLOYEE_ID |
                     ROOM_COLUMN_EMPLOYEE_NAME | ROOM_COLUMN_USERNAME | ROOM_COLUMN_MOBILE |
                     ROOM_COLUMN_CANCELABLE | ROOM_COLUMN_MODIFY | ROOM_COLUMN_UPDATED_AT;
  table.m_ullWhere = ROOM_COLUMN_ID;
  DWORD ret = data.SetRoom(table);
  if (ret != RESULT_OK) {
    ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "SeatOrder", L"update room fail:ret=%d,rid=%u", ret, table.id);
    return ret;
  }

  COrder order;
  order.id = m_pOrder->id;
  order.oRoomId = table.id;
  order.oRoomName = table.rDisplay;
  order.m_ullMask = kOrderRoomId | kOrderRoomName;
  order.m_ullWhere = kOrderId;
  ret = data.SetOrder(order);
  if (ret != RESULT_OK) {
    ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "SeatOrder", L"update order fail:ret=%d,oid=%u", ret, order.id);
    return ret;
  }

  COrderDinner dinner;
  ordertables::LinkDinner(dinner, *m_pOrder);
  dinner.odPeopleCount = 1;
  dinner.odRoomCount = 1;
  dinner.odRoomName = table.rDisplay;
  dinner.odEmployeeId = saler.id;
  dinner.odEmployeeName = salerName;
  dinner.odCustomer = customer.bcDisplay;
  dinner.odMobile = customer.bcMobile;
  dinner.m_ullMask = kDinnerAll & ~kDinnerId;
  ret = data.AddOrderDinner(dinner);
  if (ret != RESULT_OK)
    ROOM_DLG_LOG('e', "CDlgRoomBindOrder", "SeatOrder", L"fail add order dinner:ret=%d", ret);
  return ret;
}
