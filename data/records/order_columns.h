// The column table of COrder: each column's bit number, the record member it
// holds and its value type, in table order. OrderCol names each column's bit;
// order_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

// The first number of an entry is the column's bit in the masks; its place in the list is its
// place in the table. The two differ: oCustomerId has bit 3 but stands sixth, after oSalerId with
// bit 5, and oCustomerGuid follows with bit 43. Bits 0 to 58 are used once each, and a repeated
// number would make two columns indistinguishable in a mask, so a new column takes a free one from
// 59 up. COrder's assignment copies by this table, so a member left out of the list has to be
// copied by hand there.
#define PELK_ORDER_COLUMNS(COLUMN)                    \
  COLUMN(0, id, FIELD_TYPE_ID)                        \
  COLUMN(1, oRid, FIELD_TYPE_ID)                      \
  COLUMN(2, oBusinessId, FIELD_TYPE_ID)               \
  COLUMN(4, oCashierId, FIELD_TYPE_ID)                \
  COLUMN(5, oSalerId, FIELD_TYPE_ID)                  \
  COLUMN(3, oCustomerId, FIELD_TYPE_ID)               \
  COLUMN(43, oCustomerGuid, FIELD_TYPE_STRING)        \
  COLUMN(46, oCustomerNumber, FIELD_TYPE_STRING)      \
  COLUMN(6, oStationId, FIELD_TYPE_ID)                \
  COLUMN(44, oStationGuid, FIELD_TYPE_STRING)         \
  COLUMN(7, oDeliveryStationId, FIELD_TYPE_ID)        \
  COLUMN(45, oDeliveryStationGuid, FIELD_TYPE_STRING) \
  COLUMN(8, oIsOnline, FIELD_TYPE_BOOL)               \
  COLUMN(9, oIsTemp, FIELD_TYPE_BOOL)                 \
  COLUMN(10, oCancelable, FIELD_TYPE_BOOL)            \
  COLUMN(11, oIsComplete, FIELD_TYPE_BOOL)            \
  COLUMN(12, oType, FIELD_TYPE_STRING)                \
  COLUMN(13, oGuid, FIELD_TYPE_STRING)                \
  COLUMN(14, oNumber, FIELD_TYPE_STRING)              \
  COLUMN(15, oSubject, FIELD_TYPE_STRING)             \
  COLUMN(16, oStatus, FIELD_TYPE_STRING)              \
  COLUMN(17, oProductPrice, FIELD_TYPE_UINT)          \
  COLUMN(18, oPrice, FIELD_TYPE_UINT)                 \
  COLUMN(19, oPayKind, FIELD_TYPE_STRING)             \
  COLUMN(20, oPaidType, FIELD_TYPE_STRING)            \
  COLUMN(21, oIsPaid, FIELD_TYPE_BOOL)                \
  COLUMN(22, oPaymentId, FIELD_TYPE_ID)               \
  COLUMN(23, oPaidAmount, FIELD_TYPE_UINT)            \
  COLUMN(24, oOnlinePaidAmount, FIELD_TYPE_UINT)      \
  COLUMN(25, oCashPaidAmount, FIELD_TYPE_UINT)        \
  COLUMN(26, oCustomerPaidAmount, FIELD_TYPE_UINT)    \
  COLUMN(27, oCardPaidAmount, FIELD_TYPE_UINT)        \
  COLUMN(28, oPointPaidAmount, FIELD_TYPE_UINT)       \
  COLUMN(29, oPaidAt, FIELD_TYPE_DATETIME)            \
  COLUMN(30, oDeliveryType, FIELD_TYPE_STRING)        \
  COLUMN(31, oDeliveryPrice, FIELD_TYPE_UINT)         \
  COLUMN(32, oIsDelivery, FIELD_TYPE_BOOL)            \
  COLUMN(33, oDeliveryAt, FIELD_TYPE_DATETIME)        \
  COLUMN(34, oIsReceived, FIELD_TYPE_BOOL)            \
  COLUMN(35, oReceivedAt, FIELD_TYPE_DATETIME)        \
  COLUMN(36, oReceiver, FIELD_TYPE_STRING)            \
  COLUMN(37, oMobile, FIELD_TYPE_STRING)              \
  COLUMN(38, oAddress, FIELD_TYPE_STRING)             \
  COLUMN(39, oRemark, FIELD_TYPE_STRING)              \
  COLUMN(40, oModify, FIELD_TYPE_INT)                 \
  COLUMN(47, oCommitAt, FIELD_TYPE_DATETIME)          \
  COLUMN(41, oSyncAt, FIELD_TYPE_DATETIME)            \
  COLUMN(42, oIsCancel, FIELD_TYPE_BOOL)              \
  COLUMN(48, oStationName, FIELD_TYPE_STRING)         \
  COLUMN(50, oCashierNumber, FIELD_TYPE_STRING)       \
  COLUMN(49, oSalerNumber, FIELD_TYPE_STRING)         \
  COLUMN(51, oRoomId, FIELD_TYPE_ID)                  \
  COLUMN(52, oRoomName, FIELD_TYPE_STRING)            \
  COLUMN(53, oSaler, FIELD_TYPE_STRING)               \
  COLUMN(54, oPoint, FIELD_TYPE_UINT)                 \
  COLUMN(55, oServerId, FIELD_TYPE_ID)                \
  COLUMN(56, oHidden, FIELD_TYPE_BOOL)                \
  COLUMN(57, created_at, FIELD_TYPE_DATETIME)         \
  COLUMN(58, updated_at, FIELD_TYPE_DATETIME)

// Provides the names that order.cpp combines into its masks, such as OrderCol::oStatus for bit 16,
// which is 65536. Columns from oIsDelivery at bit 32 upward do not fit a 32-bit integer, so a
// variable holding these masks must be 64 bits wide. A 64-bit mask leaves room for five more
// columns, bits 59 to 63.
PELK_COLUMN_BITS(OrderCol, PELK_ORDER_COLUMNS)
