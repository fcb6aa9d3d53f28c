// The column table of CSetting: each column's bit number, the record member it
// holds and its value type, in table order. SettingCol names each column's bit;
// setting_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_SETTING_COLUMNS(COLUMN)        \
  COLUMN(0, id, FIELD_TYPE_ID)              \
  COLUMN(1, bid, FIELD_TYPE_ID)             \
  COLUMN(2, cid, FIELD_TYPE_ID)             \
  COLUMN(3, sSection, FIELD_TYPE_STRING)    \
  COLUMN(4, sSubSection, FIELD_TYPE_STRING) \
  COLUMN(5, sType, FIELD_TYPE_STRING)       \
  COLUMN(6, sName, FIELD_TYPE_STRING)       \
  COLUMN(7, sValue, FIELD_TYPE_STRING)

PELK_COLUMN_BITS(SettingCol, PELK_SETTING_COLUMNS)
