// A row of pelkDeliveryCompany.
#pragma once

#include "data/record_filter.h"
#include "data/records/delivery_company_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Holds one delivery company as plain data; the texts start empty and the ids at 0.
class CDeliveryCompany : public CQueryFilter {
 public:
  CDeliveryCompany();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT rid = 0;
  CString dcCode;
  CString dcName;
  CString dcPhone;
  CString dcWebsite;
  // The constructor replaces both zeros with the current record time.
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
