// The column table of COrderProductAttribute: each column's bit number, the record member it
// holds and its value type, in table order. OrderProductAttributeCol names each column's bit;
// order_product_attribute_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_ORDER_PRODUCT_ATTRIBUTE_COLUMNS(COLUMN) \
  COLUMN(0, id, FIELD_TYPE_ID)                       \
  COLUMN(1, opaBusinessId, FIELD_TYPE_ID)            \
  COLUMN(2, opaProductId, FIELD_TYPE_ID)             \
  COLUMN(3, opaOrderProductId, FIELD_TYPE_ID)        \
  COLUMN(4, opaAttributeId, FIELD_TYPE_ID)           \
  COLUMN(5, opaOptionId, FIELD_TYPE_ID)

PELK_COLUMN_BITS(OrderProductAttributeCol, PELK_ORDER_PRODUCT_ATTRIBUTE_COLUMNS)
