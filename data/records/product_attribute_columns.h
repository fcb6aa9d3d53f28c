// The column table of CProductAttribute: each column's bit number, the record member it
// holds and its value type, in table order. ProductAttributeCol names each column's bit;
// product_attribute_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_PRODUCT_ATTRIBUTE_COLUMNS(COLUMN) \
  COLUMN(0, id, FIELD_TYPE_ID)                 \
  COLUMN(1, paBusinessId, FIELD_TYPE_ID)       \
  COLUMN(2, paProductId, FIELD_TYPE_ID)        \
  COLUMN(3, paDelete, FIELD_TYPE_BOOL)         \
  COLUMN(4, paName, FIELD_TYPE_STRING)         \
  COLUMN(5, paDisplay, FIELD_TYPE_STRING)      \
  COLUMN(6, paSelectable, FIELD_TYPE_BOOL)     \
  COLUMN(7, paIndex, FIELD_TYPE_INT)           \
  COLUMN(8, created_at, FIELD_TYPE_DATETIME)   \
  COLUMN(9, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(ProductAttributeCol, PELK_PRODUCT_ATTRIBUTE_COLUMNS)
