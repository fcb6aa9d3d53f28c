// A row of pelkBusiness.
#pragma once

#include "data/record_filter.h"
#include "data/records/business_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Each column entry in PELK_BUSINESS_COLUMNS names a member of this class, and its field type must
// fit that member, because fields are reached by their place in the record.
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
