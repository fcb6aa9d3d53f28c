// Room states and the guests' data a room takes from a dine-in order.
#include "data/records/room.h"

#include "data/record_copy.h"
#include "data/records/order_dinner.h"
#include "data/records/record_time.h"

const tagROOM_STATUS_INFO garRoomStatusInfo[5] = {
    {0, L"IDLE", L"空闲", L"#room.idle"},     {1, L"RESERVED", L"已预订", L"#room.reserved"},
    {2, L"OPEN", L"已开台", L"#room.open"},   {3, L"SERVICE", L"已下单", L"#room.service"},
    {4, L"WAITPAY", L"结帐中", L"#room.pay"},
};

CRoom::CRoom() {
  rStatus = L"IDLE";
  created_at = updated_at = rReservedAt = rServiceAt = PelkRecordNow();
}

CRoom::CRoom(const CRoom& other) : CRecordFilter() { PelkCopyColumns(this, &other, GetFieldDefine()); }

CRoom& CRoom::operator=(const CRoom& other) {
  PelkCopyColumns(this, &other, GetFieldDefine());
  return *this;
}

void CRoom::SetStatus(int status) {
  if (static_cast<unsigned>(status) > 4) return;
  rStatusCode = status;
  rStatus = garRoomStatusInfo[status].status;
  m_ullMask |= ROOM_COLUMN_STATUS_CODE | ROOM_COLUMN_STATUS;
  switch (status) {
    case 0:
      rCancelable = rIsReserved = rIsOpen = rInService = rInPay = 0;
      m_ullMask |= ROOM_COLUMN_CANCELABLE | ROOM_COLUMN_IS_RESERVED | ROOM_COLUMN_IS_OPEN |
                   ROOM_COLUMN_IN_SERVICE | ROOM_COLUMN_IN_PAY;
      break;
    case 1:
      rIsReserved = 1;
      m_ullMask |= ROOM_COLUMN_IS_RESERVED;
      break;
    case 2:
      rIsOpen = 1;
      rInService = rInPay = 0;
      m_ullMask |= ROOM_COLUMN_IS_OPEN | ROOM_COLUMN_IN_SERVICE | ROOM_COLUMN_IN_PAY;
      break;
    case 3:
      rIsOpen = rInService = 1;
      m_ullMask |= ROOM_COLUMN_IS_OPEN | ROOM_COLUMN_IN_SERVICE;
      break;
    default:
      rInPay = 1;
      m_ullMask |= ROOM_COLUMN_IS_OPEN | ROOM_COLUMN_IN_PAY;
      break;
  }
}

void CRoom::CopyOrder(const COrderDinner& dinner) {
  rOrderId = dinner.odOrderId;
  rOrderNumber = dinner.odOrderNumber;
  rEmployeeId = dinner.odEmployeeId;
  rEmployeeName = dinner.odEmployeeName;
  rUsername = dinner.odCustomer;
  rMobile = dinner.odMobile;
  rPeopleCount = static_cast<int>(dinner.odPeopleCount);
  rRemark = dinner.odRemark;
  rReservedAt = dinner.odReservedAt;
  rServiceAt = dinner.odServiceAt;
  updated_at = PelkRecordNow();
  rModify = 1;
  m_ullMask |= ROOM_COLUMN_ORDER_ID | ROOM_COLUMN_ORDER_NUMBER | ROOM_COLUMN_EMPLOYEE_ID |
               ROOM_COLUMN_EMPLOYEE_NAME | ROOM_COLUMN_USERNAME | ROOM_COLUMN_MOBILE |
               ROOM_COLUMN_PEOPLE_COUNT | ROOM_COLUMN_RESERVED_AT | ROOM_COLUMN_SERVICE_AT |
               ROOM_COLUMN_REMARK | ROOM_COLUMN_MODIFY | ROOM_COLUMN_UPDATED_AT;
}

void CRoom::ChangeFrom(const CRoom& other) {
  rOrderId = other.rOrderId;
  rOrderNumber = other.rOrderNumber;
  rEmployeeId = other.rEmployeeId;
  rEmployeeName = other.rEmployeeName;
  rStatusCode = other.rStatusCode;
  rStatus = other.rStatus;
  rCancelable = other.rCancelable;
  rIsReserved = other.rIsReserved;
  rIsOpen = other.rIsOpen;
  rInService = other.rInService;
  rInPay = other.rInPay;
  rReservedAt = other.rReservedAt;
  rServiceAt = other.rServiceAt;
  rUsername = other.rUsername;
  rMobile = other.rMobile;
  rPeopleCount = other.rPeopleCount;
  rRemark = other.rRemark;
  updated_at = PelkRecordNow();
  m_ullMask |= ROOM_COLUMN_ORDER_ID | ROOM_COLUMN_ORDER_NUMBER | ROOM_COLUMN_EMPLOYEE_ID |
               ROOM_COLUMN_EMPLOYEE_NAME | ROOM_COLUMN_STATUS_CODE | ROOM_COLUMN_STATUS |
               ROOM_COLUMN_CANCELABLE | ROOM_COLUMN_IS_RESERVED | ROOM_COLUMN_IS_OPEN |
               ROOM_COLUMN_IN_SERVICE | ROOM_COLUMN_IN_PAY | ROOM_COLUMN_RESERVED_AT |
               ROOM_COLUMN_SERVICE_AT | ROOM_COLUMN_USERNAME | ROOM_COLUMN_MOBILE | ROOM_COLUMN_PEOPLE_COUNT |
               ROOM_COLUMN_REMARK | ROOM_COLUMN_UPDATED_AT;
}

void CRoom::EndOrder() {
  SetStatus(RoomState::kIdle);
  rOrderId = rEmployeeId = 0;
  rOrderNumber.Empty();
  rEmployeeName.Empty();
  rUsername.Empty();
  rMobile.Empty();
  rRemark.Empty();
  rPeopleCount = 0;
  rCancelable = 0;
  rReservedAt = rServiceAt = 0;
  rModify = 1;
  updated_at = PelkRecordNow();
  m_ullMask |= ROOM_COLUMN_ORDER_ID | ROOM_COLUMN_ORDER_NUMBER | ROOM_COLUMN_EMPLOYEE_ID |
               ROOM_COLUMN_EMPLOYEE_NAME | ROOM_COLUMN_USERNAME | ROOM_COLUMN_MOBILE |
               ROOM_COLUMN_PEOPLE_COUNT | ROOM_COLUMN_RESERVED_AT | ROOM_COLUMN_SERVICE_AT |
               ROOM_COLUMN_REMARK | ROOM_COLUMN_MODIFY | ROOM_COLUMN_UPDATED_AT;
}
