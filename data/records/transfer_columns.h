// The column table of CTransfer: each column's bit number, the record member it
// holds and its value type, in table order. TransferCol names each column's bit;
// transfer_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

// Each row is passed to whatever macro the user of the list names, so a column added here reaches
// both the bits below and the field table. The first argument is a bit number: ftStatus has 7,
// which as a mask is 1 << 7 = 128. The numbers run from 0 to 26 without gaps; a new column takes
// 27, and a number used twice would make two columns share one bit. Notes inside the list need the
// block form, because a line comment ending in a backslash would swallow the rows after it.
#define PELK_TRANSFER_COLUMNS(COLUMN)                                              \
  COLUMN(0, id, FIELD_TYPE_ID)                                                     \
  /* NOT NULL in the schema: 0 (not known here) is written as 0, never as null. */ \
  COLUMN(1, ftBusinessId, FIELD_TYPE_UINT)                                         \
  COLUMN(2, ftUserId, FIELD_TYPE_UINT)                                             \
  COLUMN(3, ftRetry, FIELD_TYPE_UINT)                                              \
  COLUMN(4, ftIsSend, FIELD_TYPE_BOOL)                                             \
  COLUMN(5, ftKind, FIELD_TYPE_STRING)                                             \
  COLUMN(6, ftGuid, FIELD_TYPE_STRING)                                             \
  COLUMN(7, ftStatus, FIELD_TYPE_STRING)                                           \
  COLUMN(8, ftError, FIELD_TYPE_STRING)                                            \
  COLUMN(9, ftPriority, FIELD_TYPE_UINT)                                           \
  COLUMN(10, ftProtocol, FIELD_TYPE_STRING)                                        \
  COLUMN(11, ftUrl, FIELD_TYPE_STRING)                                             \
  COLUMN(12, ftUser, FIELD_TYPE_STRING)                                            \
  COLUMN(13, ftPwd, FIELD_TYPE_STRING)                                             \
  COLUMN(14, ftMime, FIELD_TYPE_STRING)                                            \
  COLUMN(15, ftFileName, FIELD_TYPE_STRING)                                        \
  COLUMN(16, ftLocalFileName, FIELD_TYPE_STRING)                                   \
  COLUMN(17, ftLocalFolder, FIELD_TYPE_STRING)                                     \
  COLUMN(18, ftFileSize, FIELD_TYPE_INT64)                                         \
  COLUMN(19, ftCurrentSize, FIELD_TYPE_INT64)                                      \
  COLUMN(20, ftTaskData, FIELD_TYPE_STRING)                                        \
  COLUMN(21, ftReqKind, FIELD_TYPE_UINT)                                           \
  COLUMN(22, ftNotifyEvent, FIELD_TYPE_UINT)                                       \
  COLUMN(23, ftNotifyData1, FIELD_TYPE_INT64)                                      \
  COLUMN(24, ftNotifyData2, FIELD_TYPE_INT64)                                      \
  COLUMN(25, created_at, FIELD_TYPE_DATETIME)                                      \
  COLUMN(26, updated_at, FIELD_TYPE_DATETIME)

// These names go into a record's m_ullMask and m_ullWhere, combined with | and taken out with & ~.
// The expansion has to stay below the list, which must be defined first.
PELK_COLUMN_BITS(TransferCol, PELK_TRANSFER_COLUMNS)
