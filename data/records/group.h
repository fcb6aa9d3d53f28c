// A row of pelkGroupInfo.
#pragma once

#include "data/record_filter.h"
#include "data/records/group_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  GROUP_COLUMN_ID = GroupCol::id,
  GROUP_COLUMN_TYPE = GroupCol::gtype,
  GROUP_COLUMN_GUID = GroupCol::gguid,
  GROUP_COLUMN_NUMBER = GroupCol::gnumber,
  GROUP_COLUMN_TITLE = GroupCol::gtitle,
  GROUP_COLUMN_ALL = GroupCol::kAll,
};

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
