// The column table of CChatMessage: each column's bit number, the record member it
// holds and its value type, in table order. ChatMessageCol names each column's bit;
// chat_message_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

// Table position and bit number are separate things here: mfromid stands third but has bit 34, and
// mread stands seventeenth with bit 2. A position in the table therefore cannot be turned into a
// mask, and sorting the entries by bit would change the table order. The numbers 0 to 38 are each
// used once, so a new column takes 39 wherever it is placed. mfilepath has no entry because
// GetFilePath rebuilds it from mfolder and mfilename.
#define PELK_CHAT_MESSAGE_COLUMNS(COLUMN)       \
  COLUMN(0, id, FIELD_TYPE_ID)                  \
  COLUMN(1, mguid, FIELD_TYPE_STRING)           \
  COLUMN(34, mfromid, FIELD_TYPE_ID)            \
  COLUMN(4, mfrom, FIELD_TYPE_STRING)           \
  COLUMN(5, mfromnick, FIELD_TYPE_STRING)       \
  COLUMN(6, mfromdevice, FIELD_TYPE_STRING)     \
  COLUMN(7, mtokind, FIELD_TYPE_INT)            \
  COLUMN(8, mto, FIELD_TYPE_STRING)             \
  COLUMN(35, mtocid, FIELD_TYPE_ID)             \
  COLUMN(36, mtogid, FIELD_TYPE_ID)             \
  COLUMN(9, mtonick, FIELD_TYPE_STRING)         \
  COLUMN(10, mpeer, FIELD_TYPE_STRING)          \
  COLUMN(11, mpeercode, FIELD_TYPE_STRING)      \
  COLUMN(12, mpeernick, FIELD_TYPE_STRING)      \
  COLUMN(14, maddat, FIELD_TYPE_DATETIME)       \
  COLUMN(15, msendat, FIELD_TYPE_DATETIME)      \
  COLUMN(2, mread, FIELD_TYPE_BOOL)             \
  COLUMN(3, msend, FIELD_TYPE_BOOL)             \
  COLUMN(32, mcancel, FIELD_TYPE_BOOL)          \
  COLUMN(33, mkf, FIELD_TYPE_BOOL)              \
  COLUMN(13, mstatus, FIELD_TYPE_INT)           \
  COLUMN(16, mtype, FIELD_TYPE_STRING)          \
  COLUMN(17, mcustomtype, FIELD_TYPE_STRING)    \
  COLUMN(18, mtitle, FIELD_TYPE_STRING)         \
  COLUMN(19, mmime, FIELD_TYPE_STRING)          \
  COLUMN(20, mcontent, FIELD_TYPE_STRING)       \
  COLUMN(21, mstyle, FIELD_TYPE_STRING)         \
  COLUMN(22, misfile, FIELD_TYPE_BOOL)          \
  COLUMN(23, mfilename, FIELD_TYPE_STRING)      \
  COLUMN(24, mlocalfilename, FIELD_TYPE_STRING) \
  COLUMN(25, mfolder, FIELD_TYPE_STRING)        \
  COLUMN(26, murl, FIELD_TYPE_STRING)           \
  COLUMN(27, mthumburl, FIELD_TYPE_STRING)      \
  COLUMN(28, msize, FIELD_TYPE_INT64)           \
  COLUMN(29, mduration, FIELD_TYPE_UINT)        \
  COLUMN(30, mprovider, FIELD_TYPE_STRING)      \
  COLUMN(31, mfileid, FIELD_TYPE_STRING)        \
  COLUMN(37, created_at, FIELD_TYPE_DATETIME)   \
  COLUMN(38, updated_at, FIELD_TYPE_DATETIME)

// mread, bit 2, has the mask 4; mcancel, bit 32, has 4294967296, which no longer fits 32 bits.
// Masks made from these names need a 64-bit type.
PELK_COLUMN_BITS(ChatMessageCol, PELK_CHAT_MESSAGE_COLUMNS)
