// A row of pelkProductCategory.
#pragma once

#include "data/record_filter.h"
#include "data/records/product_category_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Member names must match the entries of PELK_PRODUCT_CATEGORY_COLUMNS, so a renamed or added
// column has to change in both places.
class CProductCategory : public CRecordFilter {
 public:
  CProductCategory();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT rid = 0;
  UINT pcBusinessId = 0;
  UINT pcParentId = 0;
  int pcType = 0;
  CString pcName;
  CString pcColor;
  int pcIndex = 0;
  int pcDisable = 0;
  int pcHidden = 0;
  CString pcDescription;
  int pcDelete = 0;
  int pcModify = 0;
  // Stays 0 in a new record, unlike the two times below, which the constructor sets.
  LONGLONG pcSyncAt = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
