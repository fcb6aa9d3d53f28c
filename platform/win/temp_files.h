// The temp folder and unique temporary file names.
#pragma once

#include "platform/win/types.h"

// The temp folder (TMPDIR or /tmp) with a trailing '/'. Returns the length,
// or the size needed (terminator included) when nBufferLength is too small.
DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);
// "<path>/<prefix up to 3 characters><hex>.tmp"; with uUnique 0 a free
// number is chosen and the empty file is created. lpTempFileName holds MAX_PATH.
// Returns the number used, 0 on failure.
UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName);

inline DWORD GetTempPath(DWORD n, LPWSTR b) { return GetTempPathW(n, b); }
inline UINT GetTempFileName(LPCWSTR p, LPCWSTR pre, UINT u, LPWSTR out) {
  return GetTempFileNameW(p, pre, u, out);
}
