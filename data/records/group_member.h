// A row of pelkGroupMember.
#pragma once

#include "data/record_filter.h"
#include "data/records/group_member_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class CGroup;
class CUser;

class CGroupMember : public CQueryFilter {
 public:
  CGroupMember();
  static const tagFILED_DEFINE* GetFieldDefine();

  // Group and user parts from the records (the masks are not touched).
  void InitGroupMember(const CGroup& group, const CUser& user);
  void InitGroupMember(const CGroup& group);
  void InitGroupMember(const CUser& user);
  // Fills an empty group number and GUID from the group and adds their columns to the mask.
  void FixGroupInfo(const CGroup& group);

  UINT id = 0;
  UINT gid = 0;
  UINT cid = 0;
  int gmowner = 0;
  int gmadmin = 0;
  int gmdelete = 0;
  int gminvite = 0;
  CString gmgroupguid;
  CString gmgroupnumber;
  CString gmguid;
  CString gmnumber;
  CString gmnick;
  int gmgender = 0;
};
