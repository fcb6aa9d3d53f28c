// A row of pelkGroupInfo.
#pragma once

#include "data/record_filter.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  GROUP_COLUMN_ID = 0x1,
  GROUP_COLUMN_TYPE = 0x4,
  GROUP_COLUMN_GUID = 0x20,
  GROUP_COLUMN_NUMBER = 0x80,
  GROUP_COLUMN_TITLE = 0x100,
  GROUP_COLUMN_ALL = 0x1FFF,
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
