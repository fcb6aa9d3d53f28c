// A row of pelkSetting: one setting, keyed by section and key, optionally
// bound to a business and to a cashier.
#pragma once

#include "data/record_filter.h"
#include "data/records/setting_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class CSetting : public CRecordFilter {
 public:
  CSetting();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT bid = 0;
  UINT cid = 0;
  CString sSection;
  CString sSubSection;
  CString sType;
  CString sName;
  CString sValue;
};
