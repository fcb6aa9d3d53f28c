// A row of pelkOrderProductAttribute.
#pragma once

#include "data/record_filter.h"
#include "data/records/order_product_attribute_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Holds nothing but ids, all starting at 0. A member added here also needs a row in the column
// list to appear in the table GetFieldDefine returns.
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
