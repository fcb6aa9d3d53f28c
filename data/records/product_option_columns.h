// The column table of CProductOption: each column's bit number, the record member it
// holds and its value type, in table order. ProductOptionCol names each column's bit;
// product_option_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_PRODUCT_OPTION_COLUMNS(COLUMN)  \
  COLUMN(0, id, FIELD_TYPE_ID)               \
  COLUMN(1, poBusinessId, FIELD_TYPE_ID)     \
  COLUMN(2, poProductId, FIELD_TYPE_ID)      \
  COLUMN(3, poAttributeId, FIELD_TYPE_ID)    \
  COLUMN(4, poDelete, FIELD_TYPE_BOOL)       \
  COLUMN(5, poName, FIELD_TYPE_STRING)       \
  COLUMN(6, poValue, FIELD_TYPE_STRING)      \
  COLUMN(7, poPrice, FIELD_TYPE_INT)         \
  COLUMN(8, created_at, FIELD_TYPE_DATETIME) \
  COLUMN(9, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(ProductOptionCol, PELK_PRODUCT_OPTION_COLUMNS)
