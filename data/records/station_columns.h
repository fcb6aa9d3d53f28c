// The column table of CStation: each column's bit number, the record member it
// holds and its value type, in table order. StationCol names each column's bit;
// station_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_STATION_COLUMNS(COLUMN)         \
  COLUMN(0, id, FIELD_TYPE_ID)               \
  COLUMN(1, sRid, FIELD_TYPE_ID)             \
  COLUMN(2, sBusinessId, FIELD_TYPE_ID)      \
  COLUMN(3, sGuid, FIELD_TYPE_STRING)        \
  COLUMN(4, sCode, FIELD_TYPE_STRING)        \
  COLUMN(5, sName, FIELD_TYPE_STRING)        \
  COLUMN(6, sDisplay, FIELD_TYPE_STRING)     \
  COLUMN(7, sEmail, FIELD_TYPE_STRING)       \
  COLUMN(8, sMobile, FIELD_TYPE_STRING)      \
  COLUMN(9, sPhone, FIELD_TYPE_STRING)       \
  COLUMN(10, sCountry, FIELD_TYPE_STRING)    \
  COLUMN(11, sProvince, FIELD_TYPE_STRING)   \
  COLUMN(12, sCity, FIELD_TYPE_STRING)       \
  COLUMN(13, sArea, FIELD_TYPE_STRING)       \
  COLUMN(14, sStreet, FIELD_TYPE_STRING)     \
  COLUMN(15, sAddress, FIELD_TYPE_STRING)    \
  COLUMN(16, sPostalCode, FIELD_TYPE_STRING) \
  COLUMN(17, sPackageNumberRule, FIELD_TYPE_STRING)

PELK_COLUMN_BITS(StationCol, PELK_STATION_COLUMNS)
