// A row of pelkCustomerCard.
#pragma once

#include "data/record_filter.h"
#include "data/records/customer_card_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Holds one customer card as plain data; each data member is matched by an entry of the same name
// in PELK_CUSTOMER_CARD_COLUMNS.
class CCustomerCard : public CRecordFilter {
 public:
  CCustomerCard();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT ccBusinessId = 0;
  UINT ccCardId = 0;
  CString ccGuid;
  UINT ccCustomerId = 0;
  UINT ccOrderId = 0;
  CString ccType;
  CString ccCode;
  // The only text with a default of its own: a new card is already in the state "GET".
  CString ccStatus = L"GET";
  int ccUsable = 0;
  int ccIsGiving = 0;
  int ccIsOutdate = 0;
  int ccIsDelete = 0;
  LONGLONG ccDeleteAt = 0;
  int ccIsConsume = 0;
  LONGLONG ccConsumeAt = 0;
  LONGLONG ccBeginTime = 0;
  LONGLONG ccEndTime = 0;
  int ccRepeatCount = 0;
  int ccConsumeCount = 0;
  int ccModify = 0;
  LONGLONG ccSyncAt = 0;
  // Both times are overwritten by the constructor.
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
