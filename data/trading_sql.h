// Statement helpers of the trading records' own queries, on the calling
// thread's connection.
#pragma once

#include "data/data_manager.h"
#include "data/list_limit.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDBSmartQuery;

// A cursor on the first row, or null (no connection, no row, failed statement).
CDBSmartQuery* PelkOpenCursor(LPCTSTR sql, LPCTSTR method);
// 0 changed, 1 no connection, 5 no row changed, 11 failed.
DWORD PelkRunUpdate(LPCTSTR sql, LPCTSTR method);
// Appends " AND text " or " WHERE text " after a statement that has or has
// not a WHERE clause yet.
void PelkAppendCondition(CString& sql, LPCTSTR text);
