// A row of pelkProductAttribute.
#pragma once

#include "data/record_filter.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class CProductAttribute : public CRecordFilter {
 public:
  CProductAttribute();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT paBusinessId = 0;
  UINT paProductId = 0;
  int paDelete = 0;
  CString paName;
  CString paDisplay;
  int paSelectable = 0;
  int paIndex = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
