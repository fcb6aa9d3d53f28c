// The limit and offset of a listing, in the dialect of the back end.
#pragma once

#include "data/data_manager.h"
#include "platform/win/cstring.h"

inline void PelkAppendLimit(CString& sql, int limit, int offset, PELK_DB_DIALECT dialect) {
  if (limit > 0) {
    sql.AppendFormat(L" limit %u ", static_cast<UINT>(limit));
  } else if (offset > 0) {
    // An offset needs a limit clause in both dialects: "no limit" is spelt out.
    sql += dialect == PELK_DIALECT_MYSQL ? L" limit 18446744073709551615 " : L" limit -1 ";
  }
  if (offset > 0) sql.AppendFormat(L" offset %u ", static_cast<UINT>(offset));
}
