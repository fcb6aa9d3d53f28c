// The column table of COrderDinner: each column's bit number, the record member it
// holds and its value type, in table order. OrderDinnerCol names each column's bit;
// order_dinner_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_ORDER_DINNER_COLUMNS(COLUMN)       \
  COLUMN(0, id, FIELD_TYPE_ID)                  \
  COLUMN(1, odBusinessId, FIELD_TYPE_ID)        \
  COLUMN(2, odOrderId, FIELD_TYPE_ID)           \
  COLUMN(3, odOrderNumber, FIELD_TYPE_STRING)   \
  COLUMN(4, odEmployeeId, FIELD_TYPE_ID)        \
  COLUMN(5, odEmployeeName, FIELD_TYPE_STRING)  \
  COLUMN(6, odPeopleCount, FIELD_TYPE_UINT)     \
  COLUMN(7, odSeqNumber, FIELD_TYPE_STRING)     \
  COLUMN(8, odRoomCount, FIELD_TYPE_UINT)       \
  COLUMN(9, odRoomName, FIELD_TYPE_STRING)      \
  COLUMN(10, odCustomer, FIELD_TYPE_STRING)     \
  COLUMN(11, odMobile, FIELD_TYPE_STRING)       \
  COLUMN(12, odReservedAt, FIELD_TYPE_DATETIME) \
  COLUMN(13, odServiceAt, FIELD_TYPE_DATETIME)  \
  COLUMN(14, odRemark, FIELD_TYPE_STRING)       \
  COLUMN(15, created_at, FIELD_TYPE_DATETIME)   \
  COLUMN(16, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(OrderDinnerCol, PELK_ORDER_DINNER_COLUMNS)
