// A row of pelkBusiness.
#pragma once

#include "data/record_filter.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  BUSINESS_COLUMN_ID = 0x1,
  BUSINESS_COLUMN_USERNAME = 0x20,
  BUSINESS_COLUMN_PASSWORD = 0x40,
  BUSINESS_COLUMN_ALL = 0x3FFF,
};

class CBusiness : public CRecordFilter {
 public:
  CBusiness();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT rbid = 0;
  UINT bUid = 0;
  CString bName;
  CString bGuid;
  CString bUsername;
  CString bPassword;
  CString bAppid;
  CString bLogoUrl;
  CString bLogo;
  CString bWxqrcodeUrl;
  CString bWxqrcode;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
