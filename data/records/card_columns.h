// The column table of CCard: each column's bit number, the record member it
// holds and its value type, in table order. CardCol names each column's bit;
// card_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_CARD_COLUMNS(COLUMN)             \
  COLUMN(0, id, FIELD_TYPE_ID)                \
  COLUMN(1, cBusinessId, FIELD_TYPE_ID)       \
  COLUMN(2, cKind, FIELD_TYPE_STRING)         \
  COLUMN(3, cDelete, FIELD_TYPE_BOOL)         \
  COLUMN(4, cIsOutdate, FIELD_TYPE_BOOL)      \
  COLUMN(5, cStatus, FIELD_TYPE_STRING)       \
  COLUMN(6, cType, FIELD_TYPE_STRING)         \
  COLUMN(7, cTitle, FIELD_TYPE_STRING)        \
  COLUMN(8, cSubtitle, FIELD_TYPE_STRING)     \
  COLUMN(9, cColor, FIELD_TYPE_STRING)        \
  COLUMN(10, cNotice, FIELD_TYPE_STRING)      \
  COLUMN(11, cDescription, FIELD_TYPE_STRING) \
  COLUMN(12, cQuantity, FIELD_TYPE_INT)       \
  COLUMN(13, cCanShare, FIELD_TYPE_BOOL)      \
  COLUMN(14, cCanGiveFriend, FIELD_TYPE_BOOL) \
  COLUMN(15, cGetLimit, FIELD_TYPE_INT)       \
  COLUMN(16, cDetail, FIELD_TYPE_STRING)      \
  COLUMN(17, cGiftName, FIELD_TYPE_STRING)    \
  COLUMN(18, cLeastCost, FIELD_TYPE_INT)      \
  COLUMN(19, cReduceCost, FIELD_TYPE_INT)     \
  COLUMN(20, cDiscount, FIELD_TYPE_INT)       \
  COLUMN(21, cBalance, FIELD_TYPE_INT)        \
  COLUMN(22, cDateTpye, FIELD_TYPE_INT)       \
  COLUMN(23, cDateBegin, FIELD_TYPE_DATETIME) \
  COLUMN(24, cDateEnd, FIELD_TYPE_DATETIME)   \
  COLUMN(25, cFiexdTerm, FIELD_TYPE_INT)      \
  COLUMN(26, cFiexdBeginTerm, FIELD_TYPE_INT) \
  COLUMN(27, cGuid, FIELD_TYPE_STRING)        \
  COLUMN(28, cModify, FIELD_TYPE_BOOL)        \
  COLUMN(29, cSyncAt, FIELD_TYPE_DATETIME)    \
  COLUMN(30, created_at, FIELD_TYPE_DATETIME) \
  COLUMN(31, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(CardCol, PELK_CARD_COLUMNS)
