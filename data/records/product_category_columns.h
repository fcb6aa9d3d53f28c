// The column table of CProductCategory: each column's bit number, the record member it
// holds and its value type, in table order. ProductCategoryCol names each column's bit;
// product_category_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_PRODUCT_CATEGORY_COLUMNS(COLUMN)  \
  COLUMN(0, id, FIELD_TYPE_ID)                 \
  COLUMN(1, rid, FIELD_TYPE_ID)                \
  COLUMN(2, pcBusinessId, FIELD_TYPE_ID)       \
  COLUMN(3, pcParentId, FIELD_TYPE_ID)         \
  COLUMN(4, pcType, FIELD_TYPE_INT)            \
  COLUMN(5, pcName, FIELD_TYPE_STRING)         \
  COLUMN(6, pcColor, FIELD_TYPE_STRING)        \
  COLUMN(7, pcIndex, FIELD_TYPE_INT)           \
  COLUMN(8, pcDisable, FIELD_TYPE_BOOL)        \
  COLUMN(9, pcHidden, FIELD_TYPE_BOOL)         \
  COLUMN(10, pcDescription, FIELD_TYPE_STRING) \
  COLUMN(11, pcDelete, FIELD_TYPE_BOOL)        \
  COLUMN(12, pcModify, FIELD_TYPE_BOOL)        \
  COLUMN(13, pcSyncAt, FIELD_TYPE_DATETIME)    \
  COLUMN(14, created_at, FIELD_TYPE_DATETIME)  \
  COLUMN(15, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(ProductCategoryCol, PELK_PRODUCT_CATEGORY_COLUMNS)
