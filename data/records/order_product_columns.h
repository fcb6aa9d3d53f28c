// The column table of COrderProduct: each column's bit number, the record member it
// holds and its value type, in table order. OrderProductCol names each column's bit;
// order_product_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

// Each use passes a macro as COLUMN, which is expanded once per row with the bit number, member
// and type. The numbers run from 0 to 48 without gaps, so a mask with one bit per column does not
// fit in 32 bits. The type must suit the member: BOOL rows name int members, DATETIME rows
// LONGLONG and LONG rows LONG. opPickupStationId is typed UINT, unlike the other UINT ids, which
// use FIELD_TYPE_ID. Inside the list only block comments work, because a line comment ending in a
// backslash would swallow the next row.
#define PELK_ORDER_PRODUCT_COLUMNS(COLUMN)           \
  COLUMN(0, id, FIELD_TYPE_ID)                       \
  COLUMN(1, opGuid, FIELD_TYPE_STRING)               \
  COLUMN(2, opRid, FIELD_TYPE_ID)                    \
  COLUMN(3, opBusinessId, FIELD_TYPE_ID)             \
  COLUMN(4, opCustomerId, FIELD_TYPE_ID)             \
  COLUMN(5, opCustomerGuid, FIELD_TYPE_STRING)       \
  COLUMN(6, opOrderId, FIELD_TYPE_ID)                \
  COLUMN(7, opProductId, FIELD_TYPE_ID)              \
  COLUMN(8, opProductGuid, FIELD_TYPE_STRING)        \
  COLUMN(9, opParentId, FIELD_TYPE_ID)               \
  COLUMN(10, opEmployeeId, FIELD_TYPE_ID)            \
  COLUMN(11, opEmployeeGuid, FIELD_TYPE_STRING)      \
  COLUMN(12, opMealId, FIELD_TYPE_INT)               \
  COLUMN(13, opName, FIELD_TYPE_STRING)              \
  COLUMN(14, opAttribute, FIELD_TYPE_STRING)         \
  COLUMN(15, opAttributeFee, FIELD_TYPE_LONG)        \
  COLUMN(16, opRemark, FIELD_TYPE_STRING)            \
  COLUMN(17, opEnableWeight, FIELD_TYPE_BOOL)        \
  COLUMN(18, opWeights, FIELD_TYPE_UINT)             \
  COLUMN(19, opWeightUnit, FIELD_TYPE_STRING)        \
  COLUMN(20, opOtherFee, FIELD_TYPE_LONG)            \
  COLUMN(21, opStatus, FIELD_TYPE_STRING)            \
  COLUMN(22, opIsConfirm, FIELD_TYPE_BOOL)           \
  COLUMN(23, opIsComplete, FIELD_TYPE_BOOL)          \
  COLUMN(24, opCount, FIELD_TYPE_UINT)               \
  COLUMN(25, opProductPrice, FIELD_TYPE_UINT)        \
  COLUMN(26, opPrice, FIELD_TYPE_UINT)               \
  COLUMN(27, opTotalPrice, FIELD_TYPE_UINT)          \
  COLUMN(28, opUnit, FIELD_TYPE_STRING)              \
  COLUMN(29, opDeliveryAmount, FIELD_TYPE_UINT)      \
  COLUMN(30, opIsPaid, FIELD_TYPE_BOOL)              \
  COLUMN(31, opPaidAmount, FIELD_TYPE_UINT)          \
  COLUMN(32, opPaidCount, FIELD_TYPE_UINT)           \
  COLUMN(33, opPaidAt, FIELD_TYPE_DATETIME)          \
  COLUMN(34, opIsStockout, FIELD_TYPE_BOOL)          \
  COLUMN(35, opStockoutAt, FIELD_TYPE_DATETIME)      \
  COLUMN(36, opPickupAddress, FIELD_TYPE_STRING)     \
  COLUMN(37, opPickupStationId, FIELD_TYPE_UINT)     \
  COLUMN(38, opPickupStationGuid, FIELD_TYPE_STRING) \
  COLUMN(39, opIsDelivery, FIELD_TYPE_BOOL)          \
  COLUMN(40, opDeliveryAt, FIELD_TYPE_DATETIME)      \
  COLUMN(41, opPackageNumber, FIELD_TYPE_STRING)     \
  COLUMN(42, opIsReceived, FIELD_TYPE_BOOL)          \
  COLUMN(43, opReceivedAt, FIELD_TYPE_DATETIME)      \
  COLUMN(44, opIsReturn, FIELD_TYPE_BOOL)            \
  COLUMN(45, opReturnAt, FIELD_TYPE_DATETIME)        \
  COLUMN(46, opEmployee, FIELD_TYPE_STRING)          \
  COLUMN(47, created_at, FIELD_TYPE_DATETIME)        \
  COLUMN(48, updated_at, FIELD_TYPE_DATETIME)

// The bit names come from the same rows as the field table, so changing a number in the list moves
// both together; opOrderId, for instance, belongs to bit 6. The members order, viewRow and
// viewItem have no row, and so no bit.
PELK_COLUMN_BITS(OrderProductCol, PELK_ORDER_PRODUCT_COLUMNS)
