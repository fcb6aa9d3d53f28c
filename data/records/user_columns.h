// The column table of CUser: each column's bit number, the record member it
// holds and its value type, in table order. UserCol names each column's bit;
// user_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

// The second argument must be the exact member name and the third must suit its C++ type.
// CUser::Clear relies on this: it treats the place of each FIELD_TYPE_STRING entry as a CString
// and empties it, so that type on an int member would corrupt the record. Flags such as uIsExpired
// and uModify are plain ints in the class although they are typed as BOOL here.
#define PELK_USER_COLUMNS(COLUMN)               \
  COLUMN(0, id, FIELD_TYPE_ID)                  \
  COLUMN(1, uBusinessId, FIELD_TYPE_ID)         \
  COLUMN(2, uUsername, FIELD_TYPE_STRING)       \
  COLUMN(3, uGuid, FIELD_TYPE_STRING)           \
  COLUMN(4, uEmployeeNumber, FIELD_TYPE_STRING) \
  COLUMN(5, uFirstName, FIELD_TYPE_STRING)      \
  COLUMN(6, uLastName, FIELD_TYPE_STRING)       \
  COLUMN(7, uAlogorithm, FIELD_TYPE_STRING)     \
  COLUMN(8, uSalt, FIELD_TYPE_STRING)           \
  COLUMN(9, uPassword, FIELD_TYPE_STRING)       \
  COLUMN(10, uEmail, FIELD_TYPE_STRING)         \
  COLUMN(11, uMobile, FIELD_TYPE_STRING)        \
  COLUMN(12, uPhone, FIELD_TYPE_STRING)         \
  COLUMN(13, uQQ, FIELD_TYPE_STRING)            \
  COLUMN(14, uWeixin, FIELD_TYPE_STRING)        \
  COLUMN(15, uAvatar, FIELD_TYPE_STRING)        \
  COLUMN(16, uCountry, FIELD_TYPE_STRING)       \
  COLUMN(17, uProvince, FIELD_TYPE_STRING)      \
  COLUMN(18, uCity, FIELD_TYPE_STRING)          \
  COLUMN(19, uArea, FIELD_TYPE_STRING)          \
  COLUMN(20, uStreet, FIELD_TYPE_STRING)        \
  COLUMN(21, uPostalCode, FIELD_TYPE_STRING)    \
  COLUMN(22, uAccessPwd, FIELD_TYPE_STRING)     \
  COLUMN(23, uAccessToken, FIELD_TYPE_STRING)   \
  COLUMN(24, uTokenType, FIELD_TYPE_STRING)     \
  COLUMN(25, uRefreshToken, FIELD_TYPE_STRING)  \
  COLUMN(26, uExpiresIn, FIELD_TYPE_INT)        \
  COLUMN(27, uIsExpired, FIELD_TYPE_BOOL)       \
  COLUMN(28, uGender, FIELD_TYPE_INT)           \
  COLUMN(29, uNick, FIELD_TYPE_STRING)          \
  COLUMN(30, uNumber, FIELD_TYPE_STRING)        \
  COLUMN(31, uFriend, FIELD_TYPE_INT)           \
  COLUMN(32, uOnline, FIELD_TYPE_INT)           \
  COLUMN(33, uStatus, FIELD_TYPE_INT)           \
  COLUMN(34, uModify, FIELD_TYPE_BOOL)          \
  COLUMN(35, uSyncAt, FIELD_TYPE_DATETIME)      \
  COLUMN(36, created_at, FIELD_TYPE_DATETIME)   \
  COLUMN(37, updated_at, FIELD_TYPE_DATETIME)

// The numbers reach 37, so a mask of these bits needs a 64-bit variable. uOnline, for example, is
// bit 32, or 4294967296; in 32 bits it and the five columns after it would be lost.
PELK_COLUMN_BITS(UserCol, PELK_USER_COLUMNS)
