// Keeps secrets out of log lines: values of password, token and secret
// columns in statements, and password members of connect strings, are
// replaced by "***".
#pragma once

#include <string>

#include "platform/win/types.h"

namespace qvdb {

// True for a column or key name that holds a secret (pwd, password, token, secret...).
bool IsSecretName(const wchar_t* name, size_t length);

// The statement with the literal values compared with, assigned to or
// inserted into secret columns replaced by '***'. `backslashEscapes` tells
// whether a backslash escapes the next character inside a quoted text.
std::wstring MaskStatement(LPCTSTR sql, bool backslashEscapes);

// A JSON connect string ({"pwd": ...}) or an ODBC one (PWD=...;) with the
// secret values replaced by ***. Text that is neither is masked whole.
std::wstring MaskConnectString(LPCTSTR connect);

}  // namespace qvdb
