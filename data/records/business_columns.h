// The column table of CBusiness: each column's bit number, the record member it
// holds and its value type, in table order. BusinessCol names each column's bit;
// business_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_BUSINESS_COLUMNS(COLUMN)         \
  COLUMN(0, id, FIELD_TYPE_ID)                \
  COLUMN(1, rbid, FIELD_TYPE_ID)              \
  COLUMN(2, bUid, FIELD_TYPE_ID)              \
  COLUMN(3, bName, FIELD_TYPE_STRING)         \
  COLUMN(4, bGuid, FIELD_TYPE_STRING)         \
  COLUMN(5, bUsername, FIELD_TYPE_STRING)     \
  COLUMN(6, bPassword, FIELD_TYPE_STRING)     \
  COLUMN(7, bAppid, FIELD_TYPE_STRING)        \
  COLUMN(8, bLogoUrl, FIELD_TYPE_STRING)      \
  COLUMN(9, bLogo, FIELD_TYPE_STRING)         \
  COLUMN(10, bWxqrcodeUrl, FIELD_TYPE_STRING) \
  COLUMN(11, bWxqrcode, FIELD_TYPE_STRING)    \
  COLUMN(12, created_at, FIELD_TYPE_DATETIME) \
  COLUMN(13, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(BusinessCol, PELK_BUSINESS_COLUMNS)
