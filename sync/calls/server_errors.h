// The cloud's server codes: the shared result code and the message of each.
// A reply's "errCode" becomes a result through this table.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// One row of the server code table: server code, result code, message.
struct tagSERVER_ERROR {
  LONG lServerCode;
  DWORD dwResult;
  LPCWSTR lpszMessage;
};

// 35 rows, then an end row with server code -1: every walk stops at the first
// negative code. Code 30009 has two rows; a later row wins.
inline constexpr int kServerErrorRows = 35;
extern const tagSERVER_ERROR g_serverErrors[kServerErrorRows + 1];

// The result of a server code, 1 for a code the table lacks; 8 and 26 also
// mark the token of uid expired.
DWORD PelkConvertResponse(UINT uid, LONG errCode);
// The message of the server code, or of the result code, into text; text
// keeps what it held when no row has it. Returns text's buffer.
const wchar_t* PelkErrorCodeMessage(LONG errCode, CString& text);
const wchar_t* PelkResultMessage(DWORD result, CString& text);

// Whether a server code refuses the request itself, for good: not one that
// tells of a passing trouble (the token or the log-in, the server's own
// failure, its network), after which the same request may well go through.
bool PelkIsRefusal(LONG serverCode);
// The cloud failed in itself (an exception, an internal or network error):
// what it did with the request is not known.
bool PelkIsCloudFailure(LONG serverCode);
