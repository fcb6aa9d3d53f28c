// A row of pelkCard.
#pragma once

#include "data/record_filter.h"
#include "data/records/card_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// A new card is not blank: it starts as an INTERNAL coupon in WAIT_ISSUE with quantity 1 and
// nonzero costs, so set whatever should differ.
class CCard : public CRecordFilter {
 public:
  CCard();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT cBusinessId = 0;
  CString cKind = L"INTERNAL";
  int cDelete = 0;
  int cIsOutdate = 0;
  CString cStatus = L"WAIT_ISSUE";
  CString cType = L"GENERAL_COUPON";
  CString cTitle;
  CString cSubtitle;
  CString cColor;
  CString cNotice;
  CString cDescription;
  int cQuantity = 1;
  int cCanShare = 0;
  int cCanGiveFriend = 0;
  int cGetLimit = 1;
  CString cDetail;
  CString cGiftName;
  int cLeastCost = 5000;
  int cReduceCost = 500;
  int cDiscount = 10;
  int cBalance = 500;
  int cDateTpye = 1;
  // The constructor replaces this 0, and those of cDateEnd, created_at and updated_at, with the
  // current time; cSyncAt stays 0.
  LONGLONG cDateBegin = 0;
  LONGLONG cDateEnd = 0;
  int cFiexdTerm = 0;
  int cFiexdBeginTerm = 0;
  CString cGuid;
  int cModify = 0;
  LONGLONG cSyncAt = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
