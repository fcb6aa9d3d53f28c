// The column table of CCustomer: each column's bit number, the record member it
// holds and its value type, in table order. CustomerCol names each column's bit;
// customer_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

// Table position and bit number agree here, from id at 0 to updated_at at 34, so a column appended
// at the end takes 35. A new column needs a member in CCustomer and a line in CCustomer::Init,
// which resets the fields one by one. The type is chosen apart from the C++ type: bcDisable and
// bcPoint are both int, but one is listed as BOOL and the other as INT, and bcBirth and
// bcModifyMask are both LONGLONG, listed as DATETIME and INT64.
#define PELK_CUSTOMER_COLUMNS(COLUMN)                    \
  COLUMN(0, id, FIELD_TYPE_ID)                           \
  COLUMN(1, bcBusinessId, FIELD_TYPE_ID)                 \
  COLUMN(2, bcNumber, FIELD_TYPE_STRING)                 \
  COLUMN(3, bcUsername, FIELD_TYPE_STRING)               \
  COLUMN(4, bcGuid, FIELD_TYPE_STRING)                   \
  COLUMN(5, bcDisable, FIELD_TYPE_BOOL)                  \
  COLUMN(6, bcPoint, FIELD_TYPE_INT)                     \
  COLUMN(7, bcAmount, FIELD_TYPE_INT)                    \
  COLUMN(8, bcDisplay, FIELD_TYPE_STRING)                \
  COLUMN(9, bcClass, FIELD_TYPE_STRING)                  \
  COLUMN(10, bcStatus, FIELD_TYPE_STRING)                \
  COLUMN(11, bcRegisterFrom, FIELD_TYPE_STRING)          \
  COLUMN(12, bcQQ, FIELD_TYPE_STRING)                    \
  COLUMN(13, bcMobile, FIELD_TYPE_STRING)                \
  COLUMN(14, bcEmail, FIELD_TYPE_STRING)                 \
  COLUMN(15, bcCountry, FIELD_TYPE_STRING)               \
  COLUMN(16, bcProvince, FIELD_TYPE_STRING)              \
  COLUMN(17, bcCity, FIELD_TYPE_STRING)                  \
  COLUMN(18, bcArea, FIELD_TYPE_STRING)                  \
  COLUMN(19, bcStreet, FIELD_TYPE_STRING)                \
  COLUMN(20, bcPostalCode, FIELD_TYPE_STRING)            \
  COLUMN(21, bcDescription, FIELD_TYPE_STRING)           \
  COLUMN(22, bcWeixin, FIELD_TYPE_STRING)                \
  COLUMN(23, bcWeixinSubscribe, FIELD_TYPE_BOOL)         \
  COLUMN(24, bcWeixinSubscribeTime, FIELD_TYPE_DATETIME) \
  COLUMN(25, bcWeixinOpenId, FIELD_TYPE_STRING)          \
  COLUMN(26, bcGender, FIELD_TYPE_INT)                   \
  COLUMN(27, bcBirth, FIELD_TYPE_DATETIME)               \
  COLUMN(28, rid, FIELD_TYPE_ID)                         \
  COLUMN(29, bcRegion, FIELD_TYPE_STRING)                \
  COLUMN(30, bcTemp, FIELD_TYPE_BOOL)                    \
  COLUMN(31, bcModify, FIELD_TYPE_BOOL)                  \
  COLUMN(32, bcModifyMask, FIELD_TYPE_INT64)             \
  COLUMN(33, created_at, FIELD_TYPE_DATETIME)            \
  COLUMN(34, updated_at, FIELD_TYPE_DATETIME)

// bcMobile (13) and bcEmail (14) have the masks 8192 and 16384, so 24576 selects both.
// bcModifyMask, created_at and updated_at use bits 32 to 34 and are lost if a mask is cut to 32
// bits.
PELK_COLUMN_BITS(CustomerCol, PELK_CUSTOMER_COLUMNS)
