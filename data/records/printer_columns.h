// The column table of CPelkPrinter: each column's bit number, the record member it
// holds and its value type, in table order. PelkPrinterCol names each column's bit;
// printer_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_PRINTER_COLUMNS(COLUMN)                                               \
  COLUMN(0, id, FIELD_TYPE_ID)                                                     \
  COLUMN(1, pRid, FIELD_TYPE_ID)                                                   \
  COLUMN(2, pBusinessId, FIELD_TYPE_ID)                                            \
  /* NOT NULL in the schema: 0 (not known here) is written as 0, never as null. */ \
  COLUMN(3, pStationId, FIELD_TYPE_UINT)                                           \
  COLUMN(4, pTemplateId, FIELD_TYPE_UINT)                                          \
  COLUMN(5, pCategoryId, FIELD_TYPE_ID)                                            \
  COLUMN(6, pStationGuid, FIELD_TYPE_STRING)                                       \
  COLUMN(7, pGuid, FIELD_TYPE_STRING)                                              \
  COLUMN(8, pName, FIELD_TYPE_STRING)                                              \
  COLUMN(9, pType, FIELD_TYPE_STRING)                                              \
  COLUMN(10, pCategory, FIELD_TYPE_STRING)                                         \
  COLUMN(11, pDeviceName, FIELD_TYPE_STRING)                                       \
  COLUMN(12, pDescription, FIELD_TYPE_STRING)                                      \
  COLUMN(13, pCustomPrint, FIELD_TYPE_BOOL)                                        \
  COLUMN(14, pEnable, FIELD_TYPE_BOOL)                                             \
  COLUMN(15, pDelete, FIELD_TYPE_BOOL)                                             \
  COLUMN(16, pModify, FIELD_TYPE_BOOL)                                             \
  COLUMN(17, created_at, FIELD_TYPE_DATETIME)                                      \
  COLUMN(18, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(PelkPrinterCol, PELK_PRINTER_COLUMNS)
