// What a column of the local schema can hold, from its declared type: a
// strict server (MySQL) refuses or cuts more, and SQLite stores it whole. The
// record field that carries the value narrows it: an unsigned field has no
// negative values, whatever the column's type.
#pragma once

#include "platform/win/types.h"

struct PELK_COLUMN_LIMIT {
  bool text = false;
  int maxChars = 0;  // text: characters
  LONGLONG min = 0;  // number
  LONGLONG max = 0;
};

// FALSE when the schema has no such column or its type bounds nothing here
// (dates, floats).
BOOL PelkColumnLimit(LPCTSTR table, LPCTSTR column, PELK_COLUMN_LIMIT& limit);
