// The column table of CPayment: each column's bit number, the record member it
// holds and its value type, in table order. PaymentCol names each column's bit;
// payment_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_PAYMENT_COLUMNS(COLUMN)            \
  COLUMN(0, id, FIELD_TYPE_ID)                  \
  COLUMN(1, pRid, FIELD_TYPE_ID)                \
  COLUMN(2, pUserId, FIELD_TYPE_ID)             \
  COLUMN(3, pBusinessId, FIELD_TYPE_ID)         \
  COLUMN(4, pCustomerId, FIELD_TYPE_ID)         \
  COLUMN(5, pOrderId, FIELD_TYPE_ID)            \
  COLUMN(6, pNum, FIELD_TYPE_STRING)            \
  COLUMN(7, pCardNum, FIELD_TYPE_STRING)        \
  COLUMN(8, pOrderNum, FIELD_TYPE_STRING)       \
  COLUMN(9, pIsExpenses, FIELD_TYPE_BOOL)       \
  COLUMN(10, pType, FIELD_TYPE_STRING)          \
  COLUMN(11, pMethod, FIELD_TYPE_STRING)        \
  COLUMN(12, pCurrency, FIELD_TYPE_STRING)      \
  COLUMN(13, pTotalFee, FIELD_TYPE_UINT)        \
  COLUMN(14, pDeliveryFee, FIELD_TYPE_UINT)     \
  COLUMN(15, pCouponFee, FIELD_TYPE_UINT)       \
  COLUMN(16, pPaidTime, FIELD_TYPE_DATETIME)    \
  COLUMN(17, pNoReportEarning, FIELD_TYPE_BOOL) \
  COLUMN(18, pEnableRefund, FIELD_TYPE_BOOL)    \
  COLUMN(19, created_at, FIELD_TYPE_DATETIME)   \
  COLUMN(20, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(PaymentCol, PELK_PAYMENT_COLUMNS)
