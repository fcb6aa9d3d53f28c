// Joining a condition to a statement's WHERE clause.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Appends " AND text " or " WHERE text " after a statement that has or has
// not a WHERE clause yet; nothing for an empty text.
void PelkAppendCondition(CString& sql, LPCTSTR text);
