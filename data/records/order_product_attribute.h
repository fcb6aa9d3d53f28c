// A row of pelkOrderProductAttribute.
#pragma once

#include "data/record_filter.h"
#include "data/records/order_product_attribute_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  ORDER_PRODUCT_ATTRIBUTE_COLUMN_ID = OrderProductAttributeCol::id,
  ORDER_PRODUCT_ATTRIBUTE_COLUMN_ORDER_PRODUCT_ID = OrderProductAttributeCol::opaOrderProductId,
  ORDER_PRODUCT_ATTRIBUTE_COLUMN_OPTION_ID = OrderProductAttributeCol::opaOptionId,
  ORDER_PRODUCT_ATTRIBUTE_COLUMN_ALL = OrderProductAttributeCol::kAll,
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
