// The column table of CCustomerCard: each column's bit number, the record member it
// holds and its value type, in table order. CustomerCardCol names each column's bit;
// customer_card_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_CUSTOMER_CARD_COLUMNS(COLUMN)     \
  COLUMN(0, id, FIELD_TYPE_ID)                 \
  COLUMN(1, ccBusinessId, FIELD_TYPE_ID)       \
  COLUMN(2, ccCardId, FIELD_TYPE_ID)           \
  COLUMN(3, ccGuid, FIELD_TYPE_STRING)         \
  COLUMN(4, ccCustomerId, FIELD_TYPE_ID)       \
  COLUMN(5, ccOrderId, FIELD_TYPE_ID)          \
  COLUMN(6, ccType, FIELD_TYPE_STRING)         \
  COLUMN(7, ccCode, FIELD_TYPE_STRING)         \
  COLUMN(8, ccStatus, FIELD_TYPE_STRING)       \
  COLUMN(9, ccUsable, FIELD_TYPE_BOOL)         \
  COLUMN(10, ccIsGiving, FIELD_TYPE_BOOL)      \
  COLUMN(11, ccIsOutdate, FIELD_TYPE_BOOL)     \
  COLUMN(12, ccIsDelete, FIELD_TYPE_BOOL)      \
  COLUMN(13, ccDeleteAt, FIELD_TYPE_DATETIME)  \
  COLUMN(14, ccIsConsume, FIELD_TYPE_BOOL)     \
  COLUMN(15, ccConsumeAt, FIELD_TYPE_DATETIME) \
  COLUMN(16, ccBeginTime, FIELD_TYPE_DATETIME) \
  COLUMN(17, ccEndTime, FIELD_TYPE_DATETIME)   \
  COLUMN(18, ccRepeatCount, FIELD_TYPE_INT)    \
  COLUMN(19, ccConsumeCount, FIELD_TYPE_INT)   \
  COLUMN(20, ccModify, FIELD_TYPE_BOOL)        \
  COLUMN(21, ccSyncAt, FIELD_TYPE_DATETIME)    \
  COLUMN(22, created_at, FIELD_TYPE_DATETIME)  \
  COLUMN(23, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(CustomerCardCol, PELK_CUSTOMER_CARD_COLUMNS)
