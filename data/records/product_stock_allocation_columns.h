// The column table of CProductStockAllocation: each column's bit number, the record member it
// holds and its value type, in table order. ProductStockAllocationCol names each column's bit;
// product_stock_allocation_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_PRODUCT_STOCK_ALLOCATION_COLUMNS(COLUMN) \
  COLUMN(0, id, FIELD_TYPE_ID)                        \
  COLUMN(1, psaRid, FIELD_TYPE_ID)                    \
  COLUMN(2, psaBusinessId, FIELD_TYPE_ID)             \
  COLUMN(3, psaProductId, FIELD_TYPE_ID)              \
  COLUMN(4, psaStationId, FIELD_TYPE_ID)              \
  COLUMN(5, psaProductGuid, FIELD_TYPE_STRING)        \
  COLUMN(6, psaProductName, FIELD_TYPE_STRING)        \
  COLUMN(7, psaProvider, FIELD_TYPE_STRING)           \
  COLUMN(8, psaBatchNumber, FIELD_TYPE_STRING)        \
  COLUMN(9, psaType, FIELD_TYPE_INT)                  \
  COLUMN(10, psaCount, FIELD_TYPE_INT)                \
  COLUMN(11, psaAllocaAt, FIELD_TYPE_DATETIME)        \
  COLUMN(12, psaIsDelivery, FIELD_TYPE_BOOL)          \
  COLUMN(13, psaDeliveryUid, FIELD_TYPE_ID)           \
  COLUMN(14, psaDeliveryGuid, FIELD_TYPE_STRING)      \
  COLUMN(15, psaDeliveryUser, FIELD_TYPE_STRING)      \
  COLUMN(16, psaDeliveryAt, FIELD_TYPE_DATETIME)      \
  COLUMN(17, psaIsReceived, FIELD_TYPE_BOOL)          \
  COLUMN(18, psaReceivedUid, FIELD_TYPE_ID)           \
  COLUMN(19, psaReceivedGuid, FIELD_TYPE_STRING)      \
  COLUMN(20, psaReceiver, FIELD_TYPE_STRING)          \
  COLUMN(21, psaReceivedAt, FIELD_TYPE_DATETIME)      \
  COLUMN(22, pModify, FIELD_TYPE_BOOL)                \
  COLUMN(23, pSyncAt, FIELD_TYPE_DATETIME)            \
  COLUMN(24, created_at, FIELD_TYPE_DATETIME)         \
  COLUMN(25, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(ProductStockAllocationCol, PELK_PRODUCT_STOCK_ALLOCATION_COLUMNS)
