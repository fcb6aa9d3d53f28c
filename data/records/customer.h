// A row of pelkCustomer.
#pragma once

#include "data/record_filter.h"
#include "data/records/customer_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class CCustomer : public CRecordFilter {
 public:
  CCustomer();
  static const tagFILED_DEFINE* GetFieldDefine();

  // Every field back to its default and both masks 0.
  void Init();
  void Reset() { Init(); }
  void CreateGuid();
  // 20 digits: the local time to the second and a random 6-digit number.
  void CreateNumber();
  int IsValidAddress() const { return bcProvince.IsEmpty() ? 0 : 1; }
  // Province, city, district and street without separators.
  LPCTSTR GetAddress(CString& address) const;

  UINT id = 0;
  UINT bcBusinessId = 0;
  CString bcNumber;
  CString bcUsername;
  CString bcGuid;
  int bcDisable = 0;
  int bcPoint = 0;
  int bcAmount = 0;
  CString bcDisplay;
  CString bcClass;
  CString bcStatus;
  CString bcRegisterFrom;
  CString bcQQ;
  CString bcMobile;
  CString bcEmail;
  CString bcCountry;
  CString bcProvince;
  CString bcCity;
  CString bcArea;
  CString bcStreet;
  CString bcPostalCode;
  CString bcDescription;
  CString bcWeixin;
  int bcWeixinSubscribe = 0;
  LONGLONG bcWeixinSubscribeTime = 0;
  CString bcWeixinOpenId;
  int bcGender = 0;
  LONGLONG bcBirth = 0;
  UINT rid = 0;
  CString bcRegion;
  int bcTemp = 0;
  int bcModify = 0;
  LONGLONG bcModifyMask = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
