// A row of pelkOrderProductAttribute.
#pragma once

#include "data/record_filter.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  ORDER_PRODUCT_ATTRIBUTE_COLUMN_ID = 0x1,
  ORDER_PRODUCT_ATTRIBUTE_COLUMN_ORDER_PRODUCT_ID = 0x8,
  ORDER_PRODUCT_ATTRIBUTE_COLUMN_OPTION_ID = 0x20,
  ORDER_PRODUCT_ATTRIBUTE_COLUMN_ALL = 0x3F,
};

class COrderProductAttribute : public CRecordFilter {
 public:
  COrderProductAttribute();
  virtual ~COrderProductAttribute() = default;
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT opaBusinessId = 0;
  UINT opaProductId = 0;
  UINT opaOrderProductId = 0;
  UINT opaAttributeId = 0;
  UINT opaOptionId = 0;
};
