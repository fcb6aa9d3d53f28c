// The column table of CRoom: each column's bit number, the record member it
// holds and its value type, in table order. RoomCol names each column's bit;
// room_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

// This list also decides what a copied CRoom carries, because the copy constructor and assignment
// go through the table built from it; viewItem has no entry and is therefore not copied. A new
// column needs a CRoom member of the same name and a number of its own, and if it belongs to the
// order or the guests, also a line in CopyOrder, ChangeFrom and EndOrder along with its mask bit.
// Notes between the entries must be block comments, since the lines are joined into one.
#define PELK_ROOM_COLUMNS(COLUMN)                                                  \
  COLUMN(0, id, FIELD_TYPE_ID)                                                     \
  COLUMN(1, rRid, FIELD_TYPE_ID)                                                   \
  COLUMN(2, rBusinessId, FIELD_TYPE_ID)                                            \
  /* NOT NULL in the schema: 0 (not known here) is written as 0, never as null. */ \
  COLUMN(3, rStationId, FIELD_TYPE_UINT)                                           \
  COLUMN(4, rOrderId, FIELD_TYPE_ID)                                               \
  COLUMN(5, rOrderNumber, FIELD_TYPE_STRING)                                       \
  COLUMN(6, rEmployeeId, FIELD_TYPE_ID)                                            \
  COLUMN(7, rEmployeeName, FIELD_TYPE_STRING)                                      \
  COLUMN(8, rName, FIELD_TYPE_STRING)                                              \
  COLUMN(9, rDisplay, FIELD_TYPE_STRING)                                           \
  COLUMN(10, rDescription, FIELD_TYPE_STRING)                                      \
  COLUMN(11, rPeopleLimit, FIELD_TYPE_INT)                                         \
  COLUMN(12, rMinConsumeFee, FIELD_TYPE_INT)                                       \
  COLUMN(13, rStatusCode, FIELD_TYPE_INT)                                          \
  COLUMN(14, rStatus, FIELD_TYPE_STRING)                                           \
  COLUMN(15, rCancelable, FIELD_TYPE_BOOL)                                         \
  COLUMN(16, rIsReserved, FIELD_TYPE_BOOL)                                         \
  COLUMN(17, rIsOpen, FIELD_TYPE_BOOL)                                             \
  COLUMN(18, rInService, FIELD_TYPE_BOOL)                                          \
  COLUMN(19, rInPay, FIELD_TYPE_BOOL)                                              \
  COLUMN(20, rUsername, FIELD_TYPE_STRING)                                         \
  COLUMN(21, rMobile, FIELD_TYPE_STRING)                                           \
  COLUMN(22, rPeopleCount, FIELD_TYPE_INT)                                         \
  COLUMN(23, rReservedAt, FIELD_TYPE_DATETIME)                                     \
  COLUMN(24, rServiceAt, FIELD_TYPE_DATETIME)                                      \
  COLUMN(25, rRemark, FIELD_TYPE_STRING)                                           \
  COLUMN(26, rModify, FIELD_TYPE_BOOL)                                             \
  COLUMN(27, created_at, FIELD_TYPE_DATETIME)                                      \
  COLUMN(28, updated_at, FIELD_TYPE_DATETIME)

// The status columns and their flags sit side by side at bits 13 to 19. SetStatus(0) marks all
// seven, which adds 1040384 to the mask, while SetStatus(1) marks bits 13, 14 and 16, or 8192 +
// 16384 + 65536 = 90112.
PELK_COLUMN_BITS(RoomCol, PELK_ROOM_COLUMNS)
