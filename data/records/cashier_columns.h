// The column table of CCashier: each column's bit number, the record member it
// holds and its value type, in table order. CashierCol names each column's bit;
// cashier_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

// This is only the list: whoever expands it passes a macro as COLUMN, which decides what the three
// arguments become. One edit here therefore changes the table and the bits together, but the named
// member must also exist in CCashier. A bit number may be used once only, since two columns
// sharing one could not be told apart in a mask. The numbers run from 0 to 40 without gaps, so the
// next free one is 41, and 63 is the last that fits a 64-bit mask. Notes between entries need the
// block form, because a line comment would swallow the joined lines after it.
#define PELK_CASHIER_COLUMNS(COLUMN)                                               \
  COLUMN(0, id, FIELD_TYPE_ID)                                                     \
  COLUMN(1, cRid, FIELD_TYPE_ID)                                                   \
  COLUMN(2, cBusinessId, FIELD_TYPE_ID)                                            \
  /* NOT NULL in the schema: 0 (not known here) is written as 0, never as null. */ \
  COLUMN(3, cStationId, FIELD_TYPE_UINT)                                           \
  COLUMN(4, cGuid, FIELD_TYPE_STRING)                                              \
  COLUMN(5, cName, FIELD_TYPE_STRING)                                              \
  COLUMN(6, cNumber, FIELD_TYPE_STRING)                                            \
  COLUMN(7, cPrintBillTemplateId, FIELD_TYPE_ID)                                   \
  COLUMN(8, cCustomBillPrint, FIELD_TYPE_ID)                                       \
  COLUMN(9, cRechargeBillTemplateId, FIELD_TYPE_ID)                                \
  COLUMN(10, cCustomRechargeBill, FIELD_TYPE_ID)                                   \
  COLUMN(11, cDescription, FIELD_TYPE_STRING)                                      \
  COLUMN(12, cEnableOrderMan, FIELD_TYPE_BOOL)                                     \
  COLUMN(13, cEnableProductMan, FIELD_TYPE_BOOL)                                   \
  COLUMN(14, cEnableCustomerMan, FIELD_TYPE_BOOL)                                  \
  COLUMN(15, cPassword, FIELD_TYPE_STRING)                                         \
  COLUMN(16, cCustomSync, FIELD_TYPE_BOOL)                                         \
  COLUMN(17, cSyncTime, FIELD_TYPE_DATETIME)                                       \
  COLUMN(18, cAutoSync, FIELD_TYPE_BOOL)                                           \
  COLUMN(19, cSyncOnLogout, FIELD_TYPE_BOOL)                                       \
  COLUMN(20, cAutoPrintRechargeBill, FIELD_TYPE_BOOL)                              \
  COLUMN(21, cAutoPrintCustomerPayBill, FIELD_TYPE_BOOL)                           \
  COLUMN(22, cUpdated, FIELD_TYPE_BOOL)                                            \
  COLUMN(23, created_at, FIELD_TYPE_DATETIME)                                      \
  COLUMN(24, updated_at, FIELD_TYPE_DATETIME)                                      \
  COLUMN(25, cEnablePosPay, FIELD_TYPE_BOOL)                                       \
  COLUMN(26, cEnableScanPay, FIELD_TYPE_BOOL)                                      \
  COLUMN(27, cEnableAlipay, FIELD_TYPE_BOOL)                                       \
  COLUMN(28, cEnableWxpay, FIELD_TYPE_BOOL)                                        \
  COLUMN(29, cEnableCustomerPay, FIELD_TYPE_BOOL)                                  \
  COLUMN(30, cEnableRecharge, FIELD_TYPE_BOOL)                                     \
  COLUMN(31, cEnableAddPoint, FIELD_TYPE_BOOL)                                     \
  COLUMN(32, cEnableReducePoint, FIELD_TYPE_BOOL)                                  \
  COLUMN(33, cEnablePushCard, FIELD_TYPE_BOOL)                                     \
  COLUMN(34, cEnableConsumeCard, FIELD_TYPE_BOOL)                                  \
  COLUMN(35, cEnableRoom, FIELD_TYPE_BOOL)                                         \
  COLUMN(36, cEnableAddCustomer, FIELD_TYPE_BOOL)                                  \
  COLUMN(37, cMsgNumber, FIELD_TYPE_STRING)                                        \
  COLUMN(38, cLoginMsvr, FIELD_TYPE_BOOL)                                          \
  COLUMN(39, cPrintOnline, FIELD_TYPE_BOOL)                                        \
  COLUMN(40, cMainStock, FIELD_TYPE_BOOL)

// InitCashier combines these names with & and ~, so CashierCol::id has to be the column's mask and
// not its bit number 0: ~0 keeps every bit and would leave id selected. By the numbers above,
// cStationId (3) has the mask 8 and cGuid (4) has 16, together 24. Bits 32 to 40,
// cEnableReducePoint to cMainStock, lie beyond a 32-bit integer. A variable that carries such a
// mask must be 64 bits wide, or it silently loses those nine columns.
PELK_COLUMN_BITS(CashierCol, PELK_CASHIER_COLUMNS)
