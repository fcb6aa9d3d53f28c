// The extra condition of the order count and list: commit-time range and
// status groups, each switched on by its bit of `flags`.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

enum : ULONGLONG {
  OQC1_FLAG_CUSTOMER = 0x2,
  OQC1_FLAG_START_TIME = 0x4,
  OQC1_FLAG_END_TIME = 0x8,
  OQC1_FLAG_COMPLETE = 0x10,
  OQC1_FLAG_CANCEL = 0x20,
  OQC1_FLAG_WAIT_PAY = 0x40,
  OQC1_FLAG_WAIT_DELIVERY = 0x80,
  OQC1_FLAG_WAIT_RECEIVE = 0x100,
};

class COrderQueryCondition1 {
 public:
  CString customer;  // kept for the callers' search forms; the queries do not use it
  LONGLONG startTime = 0;
  LONGLONG endTime = 0;
  int isComplete = 0;
  int isCancel = 0;
  int isWaitPay = 1;
  int isWaitDelivery = 1;
  int isWaitReceive = 1;
  ULONGLONG flags = 0;
};

// Appends the condition's clause (with the extra condition) to the statement:
// " AND ..." after a WHERE, else " WHERE ...". The alias prefixes every column
// when given. Returns the number of characters appended.
int MakeOrderQueryCondition(CString& sql, LPCTSTR alias, const COrderQueryCondition1& condition,
                            LPCTSTR extra);
