// A row of pelkNotify.
#pragma once

#include "data/record_filter.h"
#include "data/records/notify_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class COrder;

enum { NOTIFY_TYPE_SYSTEM = 0, NOTIFY_TYPE_MESSAGE = 1, NOTIFY_TYPE_NEW_ORDER = 2 };

class CNotify : public CRecordFilter {
 public:
  CNotify();
  static const tagFILED_DEFINE* GetFieldDefine();

  // The display text of nType (static text).
  LPCTSTR GetTypeDisp() const;
  // Fills the record as the notice of a new online order; every column but id
  // goes into the column mask.
  void InitNewOrder(const COrder& order);

  UINT id = 0;
  UINT bid = 0;
  UINT oid = 0;
  int nType = 0;
  int nLevel = 0;
  int nCode = 0;
  int nRead = 0;
  int nDownload = 0;
  CString nFrom;
  CString nFromNumber;
  CString nTitle;
  CString nContent;
  LONGLONG nSendAt = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};

// Extra conditions of a notification list: sender text and a send-time range.
enum : ULONGLONG {
  NOTIFY_CONDITION_CUSTOMER = 0x2,
  NOTIFY_CONDITION_START_TIME = 0x4,
  NOTIFY_CONDITION_END_TIME = 0x8,
};

class CNotifyQueryCondition1 {
 public:
  CString customer;        // part of nFrom to look for
  LONGLONG startTime = 0;  // earliest nSendAt; 0 no lower bound
  LONGLONG endTime = 0;    // latest nSendAt; 0 no upper bound
  ULONGLONG conditionMask = 0;
};
