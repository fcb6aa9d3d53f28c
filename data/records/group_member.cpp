// Group member record chores: group and user parts from their records.
#include "data/records/group_member.h"

#include "data/records/group.h"
#include "data/records/user.h"

CGroupMember::CGroupMember() = default;

void CGroupMember::InitGroupMember(const CGroup& group, const CUser& user) {
  // Both parts set gmdelete to 0, so filling a record from either one also makes it a current
  // member again.
  InitGroupMember(group);
  InitGroupMember(user);
}

void CGroupMember::InitGroupMember(const CGroup& group) {
  gid = group.id;
  gmdelete = 0;
  gmgroupguid = group.gguid;
  gmgroupnumber = group.gnumber;
}

void CGroupMember::InitGroupMember(const CUser& user) {
  cid = user.id;
  gmdelete = 0;
  gmguid = user.uGuid;
  gmnumber = user.uNumber;
  gmnick = user.GetDisplay();
}

// A value already present is kept, and an empty group value is skipped, so the mask gains a bit
// only for a column that really received text.
void CGroupMember::FixGroupInfo(const CGroup& group) {
  if (gmgroupnumber.IsEmpty() && !group.gnumber.IsEmpty()) {
    gmgroupnumber = group.gnumber;
    m_ullMask |= GroupMemberCol::gmgroupnumber;
  }
  if (gmgroupguid.IsEmpty() && !group.gguid.IsEmpty()) {
    gmgroupguid = group.gguid;
    m_ullMask |= GroupMemberCol::gmgroupguid;
  }
}
