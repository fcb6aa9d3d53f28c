// A row of pelkGroupInfo.
#pragma once

#include "data/record_filter.h"
#include "data/records/group_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// The members carry the names used in PELK_GROUP_COLUMNS, which builds the table from them, so
// renaming one means changing that list too.
class CGroup : public CQueryFilter {
 public:
  CGroup();
  static const tagFILED_DEFINE* GetFieldDefine();

  UINT id = 0;
  UINT pid = 0;
  CString gguid;
  CString gpnum;
  CString gnumber;
  int gtype = 0;
  int gstatus = 0;
  int gremember = 0;
  int gnodisturb = 0;
  CString gtitle;
  CString gboard;
  CString gInviterNum;
  CString gInviter;
};
