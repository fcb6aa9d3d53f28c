// A row of pelkProductOption.
#pragma once

#include "data/record_filter.h"
#include "data/records/product_option_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Members follow PELK_PRODUCT_OPTION_COLUMNS by name; poAttributeId ties an option to its
// attribute, and COPAttribute::Load filters on it together with poDelete.
class CProductOption : public CRecordFilter {
 public:
  CProductOption();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT poBusinessId = 0;
  UINT poProductId = 0;
  UINT poAttributeId = 0;
  int poDelete = 0;
  CString poName;
  CString poValue;
  int poPrice = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
