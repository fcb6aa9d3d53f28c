// A row of pelkPrinter.
#pragma once

#include "data/record_filter.h"
#include "data/records/printer_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Ids and flags start at 0 and texts empty. That includes pEnable, so a printer made in code stays
// disabled until the caller sets it.
class CPelkPrinter : public CRecordFilter {
 public:
  CPelkPrinter();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT pRid = 0;
  UINT pBusinessId = 0;
  UINT pStationId = 0;
  UINT pTemplateId = 0;
  UINT pCategoryId = 0;
  CString pStationGuid;
  CString pGuid;
  CString pName;
  CString pType;
  CString pCategory;
  CString pDeviceName;
  CString pDescription;
  // This and the next three flags are ints held in FIELD_TYPE_BOOL columns.
  int pCustomPrint = 0;
  int pEnable = 0;
  int pDelete = 0;
  int pModify = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
