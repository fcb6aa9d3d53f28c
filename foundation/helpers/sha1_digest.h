// SHA-1 digest of a text's ANSI (code page 936 by default) bytes.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// 40 upper-case hexadecimal digits; empty when the digest cannot be computed.
CString SHA1(LPCTSTR text);
