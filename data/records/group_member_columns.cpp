/*
 * Builds the member table once from the column list; callers share the same array.
 */
#include "data/records/group_member.h"

#include "data/column_table.h"

namespace {

using Record = CGroupMember;
const tagFILED_DEFINE kFields[] = {PELK_GROUP_MEMBER_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CGroupMember::GetFieldDefine() { return kFields; }
