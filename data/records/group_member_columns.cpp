#include "data/records/group_member.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CGroupMember, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CGroupMember, gid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CGroupMember, cid, FIELD_TYPE_ID),
    PELK_COLUMN(3, CGroupMember, gmowner, FIELD_TYPE_BOOL),
    PELK_COLUMN(4, CGroupMember, gmadmin, FIELD_TYPE_BOOL),
    PELK_COLUMN(6, CGroupMember, gmdelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(5, CGroupMember, gminvite, FIELD_TYPE_BOOL),
    PELK_COLUMN(7, CGroupMember, gmgroupguid, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CGroupMember, gmgroupnumber, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CGroupMember, gmguid, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CGroupMember, gmnumber, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CGroupMember, gmnick, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CGroupMember, gmgender, FIELD_TYPE_INT),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CGroupMember::GetFieldDefine() { return kFields; }
