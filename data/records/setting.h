// A row of pelkSetting: one setting, keyed by section and key, optionally
// bound to a business and to a cashier.
#pragma once

#include "data/record_filter.h"
#include "data/records/setting_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  SETTING_COLUMN_ID = SettingCol::id,
  SETTING_COLUMN_BID = SettingCol::bid,
  SETTING_COLUMN_CID = SettingCol::cid,
  SETTING_COLUMN_SECTION = SettingCol::sSection,
  SETTING_COLUMN_SUBSECTION = SettingCol::sSubSection,
  SETTING_COLUMN_TYPE = SettingCol::sType,
  SETTING_COLUMN_NAME = SettingCol::sName,
  SETTING_COLUMN_VALUE = SettingCol::sValue,
  SETTING_COLUMN_ALL = SettingCol::kAll,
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
