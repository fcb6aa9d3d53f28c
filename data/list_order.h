// The order of a listing: the chosen column, then the row id, so that rows
// sharing the column's value come in one order on every page.
#pragma once

#include "data/data_manager.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Appends nothing and answers false when order names no column of the
// table. Every record's first column is its row id. A name column (a text
// column whose name ends in "name") sorts as the window layer's lists
// collate, Chinese by pinyin after letters and digits, not by code point.
bool PelkAppendOrder(CString& sql, LPCTSTR alias, const tagFILED_DEFINE* fields, ULONGLONG order,
                     BOOL ascending, PELK_DB_DIALECT dialect);

// Whether the column holds a name people read, sorted by PelkAppendOrder
// in the program's collation.
bool PelkIsNameColumn(const tagFILED_DEFINE& column);
