// Room states and the guests' data a room takes from a dine-in order.
#include "data/records/room.h"

#include "data/record_copy.h"
#include "data/records/order_dinner.h"
#include "data/records/record_time.h"

// SetStatus uses the state code as the index into this table, so the entries must stay in code
// order.
const tagROOM_STATUS_INFO garRoomStatusInfo[5] = {
    {0, L"IDLE", L"空闲", L"#room.idle"},     {1, L"RESERVED", L"已预订", L"#room.reserved"},
    {2, L"OPEN", L"已开台", L"#room.open"},   {3, L"SERVICE", L"已下单", L"#room.service"},
    {4, L"WAITPAY", L"结帐中", L"#room.pay"},
};

// A new room is idle; the status text is set here because its code already starts at 0.
CRoom::CRoom() {
  rStatus = L"IDLE";
  created_at = updated_at = rReservedAt = rServiceAt = PelkRecordNow();
}

// Starts the base class fresh instead of copying it, then copies whatever the column table lists,
// so a column added to PELK_ROOM_COLUMNS is copied without a change here.
CRoom::CRoom(const CRoom& other) : CRecordFilter() { PelkCopyColumns(this, &other, GetFieldDefine()); }

CRoom& CRoom::operator=(const CRoom& other) {
  PelkCopyColumns(this, &other, GetFieldDefine());
  return *this;
}

// Keeps code, text and flags in step and adds the touched columns to the mask, so changes marked
// earlier stay marked. It leaves updated_at and rModify to the caller.
void CRoom::SetStatus(int status) {
  // The cast turns a negative value into a large one, so -1 becomes 4294967295 and a single
  // comparison rejects both ends.
  if (static_cast<unsigned>(status) > 4) return;
  rStatusCode = status;
  rStatus = garRoomStatusInfo[status].status;
  m_ullMask |= RoomCol::rStatusCode | RoomCol::rStatus;
  switch (status) {
    case 0:
      rCancelable = rIsReserved = rIsOpen = rInService = rInPay = 0;
      m_ullMask |= RoomCol::rCancelable | RoomCol::rIsReserved | RoomCol::rIsOpen | RoomCol::rInService |
                   RoomCol::rInPay;
      break;
    case 1:
      // The other flags keep their values.
      rIsReserved = 1;
      m_ullMask |= RoomCol::rIsReserved;
      break;
    case 2:
      // A table that was reserved keeps rIsReserved when it opens; only the serving and paying
      // flags are reset.
      rIsOpen = 1;
      rInService = rInPay = 0;
      m_ullMask |= RoomCol::rIsOpen | RoomCol::rInService | RoomCol::rInPay;
      break;
    case 3:
      // Sets the open flag too, so a room that goes straight from idle to this state still counts
      // as open.
      rIsOpen = rInService = 1;
      m_ullMask |= RoomCol::rIsOpen | RoomCol::rInService;
      break;
    // Only 4 gets here, since the check at the top rejects larger values.
    default:
      rInPay = 1;
      m_ullMask |= RoomCol::rIsOpen | RoomCol::rInPay;
      break;
  }
}

// Takes over the order and guest data but not the state; the caller changes that through
// SetStatus. Each column written is marked in the mask, as an unmarked one would not count as
// changed.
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
  m_ullMask |= RoomCol::rOrderId | RoomCol::rOrderNumber | RoomCol::rEmployeeId | RoomCol::rEmployeeName |
               RoomCol::rUsername | RoomCol::rMobile | RoomCol::rPeopleCount | RoomCol::rReservedAt |
               RoomCol::rServiceAt | RoomCol::rRemark | RoomCol::rModify | RoomCol::updated_at;
}

// Takes over order, guests and state from another room, while the room's own id, name, description
// and limits stay. The flags are copied one by one rather than derived through SetStatus, so a
// combination such as reserved and open survives. Unlike CopyOrder, it leaves rModify alone.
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
  m_ullMask |= RoomCol::rOrderId | RoomCol::rOrderNumber | RoomCol::rEmployeeId | RoomCol::rEmployeeName |
               RoomCol::rStatusCode | RoomCol::rStatus | RoomCol::rCancelable | RoomCol::rIsReserved |
               RoomCol::rIsOpen | RoomCol::rInService | RoomCol::rInPay | RoomCol::rReservedAt |
               RoomCol::rServiceAt | RoomCol::rUsername | RoomCol::rMobile | RoomCol::rPeopleCount |
               RoomCol::rRemark | RoomCol::updated_at;
}

void CRoom::EndOrder() {
  // Clears the flags and marks the status and flag columns, which is why the mask at the end names
  // only the order and guest columns.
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
  m_ullMask |= RoomCol::rOrderId | RoomCol::rOrderNumber | RoomCol::rEmployeeId | RoomCol::rEmployeeName |
               RoomCol::rUsername | RoomCol::rMobile | RoomCol::rPeopleCount | RoomCol::rReservedAt |
               RoomCol::rServiceAt | RoomCol::rRemark | RoomCol::rModify | RoomCol::updated_at;
}
