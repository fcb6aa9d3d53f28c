// Helper kit: byte counts as text for people ("1.50 KB").
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Whole units of the next smaller size make the two decimals; a limit must be
// exceeded to move up, so 1024 bytes read "1024 Bytes".
CString QVFormatFileSize64(UINT64 bytes);
LPWSTR QVFormatFileSize64(UINT64 bytes, LPWSTR buffer, int size);
// Text form "%.2f" of the value in its unit ("1000.00 Bytes"); buffer form the
// value's whole part ("1 KB").
CString QVFormatFileSize32(UINT bytes);
LPWSTR QVFormatFileSize32(UINT bytes, LPWSTR buffer, int size);
