// Escaping of text values placed between single quotes in SQL. The active
// back end installs its hooks when it is selected; without a hook nothing
// is escaped and the callers build no statement (fail closed).
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Writes the escaped form of `text` (never null, never empty) into `escaped`;
// FALSE when the value cannot be escaped.
typedef BOOL (*QVESCAPE_FUNC)(LPCTSTR text, CString& escaped);

void QVSetEscapeString(QVESCAPE_FUNC hook);
void QVSetEscapeLargeString(QVESCAPE_FUNC hook);
// TRUE when a back end's escape hook is installed.
BOOL QVHasEscape();

// A null or empty text gives an empty text (TRUE). Without a hook, or when
// the hook fails, FALSE and `escaped` is left empty.
BOOL QVEscapeString(LPCTSTR text, CString& escaped);
BOOL QVEscapeLargeString(LPCTSTR text, CString& escaped);

// Standard SQL quoting: every "'" doubled, nothing else changed.
BOOL QVEscapeDoubleQuotes(LPCTSTR text, CString& escaped);
