// The column table of CProductCategoryMap: each column's bit number, the record member it
// holds and its value type, in table order. ProductCategoryMapCol names each column's bit;
// product_category_map_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_PRODUCT_CATEGORY_MAP_COLUMNS(COLUMN) \
  COLUMN(0, id, FIELD_TYPE_ID)                    \
  COLUMN(1, pcmBusinessId, FIELD_TYPE_ID)         \
  COLUMN(2, pcmCategoryId, FIELD_TYPE_ID)         \
  COLUMN(3, pcmProductId, FIELD_TYPE_ID)          \
  COLUMN(4, pcmIndex, FIELD_TYPE_INT)             \
  COLUMN(5, pcmDelete, FIELD_TYPE_BOOL)           \
  COLUMN(6, pcmModify, FIELD_TYPE_BOOL)           \
  COLUMN(7, pcmSyncAt, FIELD_TYPE_DATETIME)       \
  COLUMN(8, created_at, FIELD_TYPE_DATETIME)      \
  COLUMN(9, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(ProductCategoryMapCol, PELK_PRODUCT_CATEGORY_MAP_COLUMNS)
