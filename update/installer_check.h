// Checks on the downloaded installer: its digest and its file name.
#pragma once

#include "platform/win/cstring.h"

namespace upc {

// True for exactly 64 hexadecimal digits.
bool IsSha256Text(const CString& text);
// The file's SHA-256 as 64 lower-case hex digits; empty when it cannot be read.
CString Sha256OfFile(LPCWSTR path);
// True when the file's digest equals the expected one (hex, any case).
bool FileMatchesSha256(LPCWSTR path, const CString& expected);
// The last component of a name from outside, so the file stays in its
// folder; empty when nothing usable is left ("", ".", "..").
CString SafeBaseName(const CString& name);

}  // namespace upc
