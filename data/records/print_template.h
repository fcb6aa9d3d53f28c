// A row of pelkPrintTemplate.
#pragma once

#include "data/record_filter.h"
#include "data/records/print_template_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// A template made in code starts as type "PAY_BILL" with page size 9 and a preset barcode pen. The
// other numbers start at 0 and the other texts empty, except the two times, which the constructor
// sets.
class CPrintTemplate : public CRecordFilter {
 public:
  CPrintTemplate();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT ptBusinessId = 0;
  UINT ptStationId = 0;
  CString ptName;
  CString ptGuid;
  CString ptType = L"PAY_BILL";
  CString ptDescription;
  CString ptPrinter;
  int ptPageSize = 9;
  int ptIsCustomPage = 0;
  int ptPageWidth = 0;
  int ptPageHeight = 0;
  CString ptFontFace;
  int ptFontSize = 0;
  int ptPageSpace = 0;
  int ptRowSpace = 0;
  int ptColumnSpace = 0;
  // The one float here, and the only FIELD_TYPE_FLOAT row in the template's column list.
  float ptBarcodePen = 0.264583319f;  // 25.4/96 mm: one pixel at 96 dpi
  CString ptTemplate;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
