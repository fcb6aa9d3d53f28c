// The order of a listing: the chosen column, then the row id, so that rows
// sharing the column's value come in one order on every page.
#pragma once

#include "database/field_define.h"
#include "database/sql_builder.h"
#include "platform/win/cstring.h"

// Appends nothing and answers false when order names no column of the
// table. Every record's first column is its row id.
inline bool PelkAppendOrder(CString& sql, LPCTSTR alias, const tagFILED_DEFINE* fields, ULONGLONG order,
                            BOOL ascending) {
  if (QVOrderBy2(sql, alias, fields, order, ascending) <= 0) return false;
  if (order & fields[0].bit) return true;
  sql += L",";
  if (alias && *alias) sql.AppendFormat(L"%s.", alias);
  sql += fields[0].name;
  sql += ascending ? L" ASC " : L" DESC ";
  return true;
}
