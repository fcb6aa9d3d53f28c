// A row of pelkRoom.
#pragma once

#include "data/record_filter.h"
#include "data/records/room_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// The five room states, indexed by their code (rStatusCode).
struct tagROOM_STATUS_INFO {
  int code;
  LPCTSTR status;  // the value of rStatus
  LPCTSTR name;    // display name
  LPCTSTR style;   // skin style of a room in that state
};
extern const tagROOM_STATUS_INFO garRoomStatusInfo[5];

// A table's state, stored as its code in rStatusCode. The order matters:
// below kOpen a table has no guests, below kService none has ordered.
enum class RoomState : int { kIdle = 0, kReserved = 1, kOpen = 2, kService = 3, kWaitPay = 4 };

class COrderDinner;

class CRoom : public CRecordFilter {
 public:
  CRoom();
  // Columns only: neither the masks nor viewItem.
  CRoom(const CRoom& other);
  CRoom& operator=(const CRoom& other);
  static const tagFILED_DEFINE* GetFieldDefine();

  // A state 0..4 with its flags; any other value changes nothing.
  void SetStatus(int status);
  void SetStatus(RoomState state) { SetStatus(static_cast<int>(state)); }
  // The stored code as a state (a code outside the states compares as its number).
  RoomState State() const { return static_cast<RoomState>(rStatusCode); }
  void CopyOrder(const COrderDinner& dinner);
  void ChangeFrom(const CRoom& other);
  void EndOrder();

  UINT id = 0;
  UINT rRid = 0;
  UINT rBusinessId = 0;
  UINT rStationId = 0;
  UINT rOrderId = 0;
  CString rOrderNumber;
  UINT rEmployeeId = 0;
  CString rEmployeeName;
  CString rName;
  CString rDisplay;
  CString rDescription;
  int rPeopleLimit = 0;
  int rMinConsumeFee = 0;
  int rStatusCode = 0;
  CString rStatus;
  int rCancelable = 0;
  int rIsReserved = 0;
  int rIsOpen = 0;
  int rInService = 0;
  int rInPay = 0;
  CString rUsername;
  CString rMobile;
  int rPeopleCount = 0;
  LONGLONG rReservedAt = 0;
  LONGLONG rServiceAt = 0;
  CString rRemark;
  int rModify = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;

  void* viewItem = nullptr;  // the caller's (the table view's grid item)
};
