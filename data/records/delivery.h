// A row of pelkDelivery.
#pragma once

#include "data/record_filter.h"
#include "data/records/delivery_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Holds one delivery as plain data, with a column entry for each data member.
class CDelivery : public CQueryFilter {
 public:
  CDelivery();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT bid = 0;
  UINT rid = 0;
  UINT oid = 0;
  UINT opid = 0;
  UINT eid = 0;
  UINT dcid = 0;
  // Has bit 13 although it stands before dBy with bit 7; member order says nothing about bits.
  int dTemp = 0;
  int dBy = 0;
  int dFee = 0;
  CString dNumber;
  CString dCompany;
  CString dName;
  CString dMobile;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
