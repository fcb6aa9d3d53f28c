// A row of pelkProductOption.
#pragma once

#include "data/record_filter.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  PRODUCT_OPTION_COLUMN_ID = 0x1,
  PRODUCT_OPTION_COLUMN_ATTRIBUTE_ID = 0x8,
  PRODUCT_OPTION_COLUMN_DELETE = 0x10,
  PRODUCT_OPTION_COLUMN_NAME = 0x20,
  PRODUCT_OPTION_COLUMN_VALUE = 0x40,
  PRODUCT_OPTION_COLUMN_PRICE = 0x80,
  PRODUCT_OPTION_COLUMN_ALL = 0x3FF,
};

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
