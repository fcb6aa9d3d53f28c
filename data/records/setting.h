// A row of pelkSetting: one setting, keyed by section and key, optionally
// bound to a business and to a cashier.
#pragma once

#include "data/record_filter.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  SETTING_COLUMN_ID = 0x1,
  SETTING_COLUMN_BID = 0x2,
  SETTING_COLUMN_CID = 0x4,
  SETTING_COLUMN_SECTION = 0x8,
  SETTING_COLUMN_SUBSECTION = 0x10,
  SETTING_COLUMN_TYPE = 0x20,
  SETTING_COLUMN_NAME = 0x40,
  SETTING_COLUMN_VALUE = 0x80,
  SETTING_COLUMN_ALL = 0xFF,
};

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
