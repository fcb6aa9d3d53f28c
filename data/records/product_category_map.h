// A row of pelkProductCategoryMap.
#pragma once

#include "data/record_filter.h"
#include "data/records/product_category_map_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Each row pairs one category id with one product id; the members mirror
// PELK_PRODUCT_CATEGORY_MAP_COLUMNS name for name and must change with it.
class CProductCategoryMap : public CRecordFilter {
 public:
  CProductCategoryMap();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT pcmBusinessId = 0;
  UINT pcmCategoryId = 0;
  UINT pcmProductId = 0;
  int pcmIndex = 0;
  int pcmDelete = 0;
  int pcmModify = 0;
  LONGLONG pcmSyncAt = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
