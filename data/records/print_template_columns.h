// The column table of CPrintTemplate: each column's bit number, the record member it
// holds and its value type, in table order. PrintTemplateCol names each column's bit;
// print_template_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_PRINT_TEMPLATE_COLUMNS(COLUMN)   \
  COLUMN(0, id, FIELD_TYPE_ID)                \
  COLUMN(1, ptBusinessId, FIELD_TYPE_ID)      \
  COLUMN(2, ptStationId, FIELD_TYPE_ID)       \
  COLUMN(3, ptName, FIELD_TYPE_STRING)        \
  COLUMN(4, ptGuid, FIELD_TYPE_STRING)        \
  COLUMN(5, ptType, FIELD_TYPE_STRING)        \
  COLUMN(6, ptDescription, FIELD_TYPE_STRING) \
  COLUMN(7, ptPrinter, FIELD_TYPE_STRING)     \
  COLUMN(8, ptPageSize, FIELD_TYPE_INT)       \
  COLUMN(9, ptIsCustomPage, FIELD_TYPE_BOOL)  \
  COLUMN(10, ptPageWidth, FIELD_TYPE_INT)     \
  COLUMN(11, ptPageHeight, FIELD_TYPE_INT)    \
  COLUMN(12, ptFontFace, FIELD_TYPE_STRING)   \
  COLUMN(13, ptFontSize, FIELD_TYPE_INT)      \
  COLUMN(14, ptPageSpace, FIELD_TYPE_INT)     \
  COLUMN(15, ptRowSpace, FIELD_TYPE_INT)      \
  COLUMN(16, ptColumnSpace, FIELD_TYPE_INT)   \
  COLUMN(17, ptBarcodePen, FIELD_TYPE_FLOAT)  \
  COLUMN(18, ptTemplate, FIELD_TYPE_STRING)   \
  COLUMN(19, created_at, FIELD_TYPE_DATETIME) \
  COLUMN(20, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(PrintTemplateCol, PELK_PRINT_TEMPLATE_COLUMNS)
