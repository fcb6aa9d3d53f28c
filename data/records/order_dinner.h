// A row of pelkOrderDinner.
#pragma once

#include "data/record_filter.h"
#include "data/records/order_dinner_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class COrderDinner : public CRecordFilter {
 public:
  COrderDinner();
  static const tagFILED_DEFINE* GetFieldDefine();

  // Ids, counts, texts and the two guest times cleared; a new creation time.
  void Reset();

  UINT id = 0;
  UINT odBusinessId = 0;
  UINT odOrderId = 0;
  CString odOrderNumber;
  UINT odEmployeeId = 0;
  CString odEmployeeName;
  UINT odPeopleCount = 0;
  CString odSeqNumber;
  UINT odRoomCount = 0;
  CString odRoomName;
  CString odCustomer;
  CString odMobile;
  LONGLONG odReservedAt = 0;
  LONGLONG odServiceAt = 0;
  CString odRemark;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
