// The column table of CDelivery: each column's bit number, the record member it
// holds and its value type, in table order. DeliveryCol names each column's bit;
// delivery_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_DELIVERY_COLUMNS(COLUMN)         \
  COLUMN(0, id, FIELD_TYPE_ID)                \
  COLUMN(2, bid, FIELD_TYPE_ID)               \
  COLUMN(1, rid, FIELD_TYPE_ID)               \
  COLUMN(3, oid, FIELD_TYPE_ID)               \
  COLUMN(4, opid, FIELD_TYPE_ID)              \
  COLUMN(5, eid, FIELD_TYPE_ID)               \
  COLUMN(6, dcid, FIELD_TYPE_ID)              \
  COLUMN(13, dTemp, FIELD_TYPE_BOOL)          \
  COLUMN(7, dBy, FIELD_TYPE_INT)              \
  COLUMN(8, dFee, FIELD_TYPE_INT)             \
  COLUMN(9, dNumber, FIELD_TYPE_STRING)       \
  COLUMN(10, dCompany, FIELD_TYPE_STRING)     \
  COLUMN(11, dName, FIELD_TYPE_STRING)        \
  COLUMN(12, dMobile, FIELD_TYPE_STRING)      \
  COLUMN(14, created_at, FIELD_TYPE_DATETIME) \
  COLUMN(15, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(DeliveryCol, PELK_DELIVERY_COLUMNS)
