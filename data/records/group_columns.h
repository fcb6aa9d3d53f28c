// The column table of CGroup: each column's bit number, the record member it
// holds and its value type, in table order. GroupCol names each column's bit;
// group_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_GROUP_COLUMNS(COLUMN)           \
  COLUMN(0, id, FIELD_TYPE_ID)               \
  COLUMN(1, pid, FIELD_TYPE_ID)              \
  COLUMN(5, gguid, FIELD_TYPE_STRING)        \
  COLUMN(6, gpnum, FIELD_TYPE_STRING)        \
  COLUMN(7, gnumber, FIELD_TYPE_STRING)      \
  COLUMN(2, gtype, FIELD_TYPE_INT)           \
  COLUMN(3, gstatus, FIELD_TYPE_INT)         \
  COLUMN(4, gremember, FIELD_TYPE_INT)       \
  COLUMN(12, gnodisturb, FIELD_TYPE_INT)     \
  COLUMN(8, gtitle, FIELD_TYPE_STRING)       \
  COLUMN(9, gboard, FIELD_TYPE_STRING)       \
  COLUMN(10, gInviterNum, FIELD_TYPE_STRING) \
  COLUMN(11, gInviter, FIELD_TYPE_STRING)

PELK_COLUMN_BITS(GroupCol, PELK_GROUP_COLUMNS)
