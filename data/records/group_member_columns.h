// The column table of CGroupMember: each column's bit number, the record member it
// holds and its value type, in table order. GroupMemberCol names each column's bit;
// group_member_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_GROUP_MEMBER_COLUMNS(COLUMN)     \
  COLUMN(0, id, FIELD_TYPE_ID)                \
  COLUMN(1, gid, FIELD_TYPE_ID)               \
  COLUMN(2, cid, FIELD_TYPE_ID)               \
  COLUMN(3, gmowner, FIELD_TYPE_BOOL)         \
  COLUMN(4, gmadmin, FIELD_TYPE_BOOL)         \
  COLUMN(6, gmdelete, FIELD_TYPE_BOOL)        \
  COLUMN(5, gminvite, FIELD_TYPE_BOOL)        \
  COLUMN(7, gmgroupguid, FIELD_TYPE_STRING)   \
  COLUMN(8, gmgroupnumber, FIELD_TYPE_STRING) \
  COLUMN(9, gmguid, FIELD_TYPE_STRING)        \
  COLUMN(10, gmnumber, FIELD_TYPE_STRING)     \
  COLUMN(11, gmnick, FIELD_TYPE_STRING)       \
  COLUMN(12, gmgender, FIELD_TYPE_INT)

PELK_COLUMN_BITS(GroupMemberCol, PELK_GROUP_MEMBER_COLUMNS)
