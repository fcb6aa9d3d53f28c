// The column table of CNotify: each column's bit number, the record member it
// holds and its value type, in table order. NotifyCol names each column's bit;
// notify_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_NOTIFY_COLUMNS(COLUMN)           \
  COLUMN(0, id, FIELD_TYPE_ID)                \
  COLUMN(1, bid, FIELD_TYPE_ID)               \
  COLUMN(2, oid, FIELD_TYPE_ID)               \
  COLUMN(3, nType, FIELD_TYPE_INT)            \
  COLUMN(4, nLevel, FIELD_TYPE_INT)           \
  COLUMN(5, nCode, FIELD_TYPE_INT)            \
  COLUMN(6, nRead, FIELD_TYPE_BOOL)           \
  COLUMN(7, nDownload, FIELD_TYPE_BOOL)       \
  COLUMN(8, nFrom, FIELD_TYPE_STRING)         \
  COLUMN(9, nFromNumber, FIELD_TYPE_STRING)   \
  COLUMN(10, nTitle, FIELD_TYPE_STRING)       \
  COLUMN(11, nContent, FIELD_TYPE_STRING)     \
  COLUMN(12, nSendAt, FIELD_TYPE_DATETIME)    \
  COLUMN(13, created_at, FIELD_TYPE_DATETIME) \
  COLUMN(14, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(NotifyCol, PELK_NOTIFY_COLUMNS)
