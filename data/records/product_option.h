// A row of pelkProductOption.
#pragma once

#include "data/record_filter.h"
#include "data/records/product_option_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  PRODUCT_OPTION_COLUMN_ID = ProductOptionCol::id,
  PRODUCT_OPTION_COLUMN_ATTRIBUTE_ID = ProductOptionCol::poAttributeId,
  PRODUCT_OPTION_COLUMN_DELETE = ProductOptionCol::poDelete,
  PRODUCT_OPTION_COLUMN_NAME = ProductOptionCol::poName,
  PRODUCT_OPTION_COLUMN_VALUE = ProductOptionCol::poValue,
  PRODUCT_OPTION_COLUMN_PRICE = ProductOptionCol::poPrice,
  PRODUCT_OPTION_COLUMN_ALL = ProductOptionCol::kAll,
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
