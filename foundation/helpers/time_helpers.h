// Time texts: times are signed 64-bit seconds since 1970-01-01 00:00:00 UTC.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/systime.h"
#include "platform/win/types.h"

// The time broken down in UTC (utc set) or local time, formatted with the C
// library's time format (at most 63 characters).
LPCTSTR PELKFormatDateTime(__time64_t time, LPCTSTR format, CString& result, BOOL utc);
// The 8-bit form writes into the caller's buffer of 64 bytes.
LPSTR PELKFormatDateTimeA(__time64_t time, LPCSTR format, LPSTR buffer, BOOL utc);

// "yyyy-mm-dd hh:mm:ss" (each field up to its number of digits) as UTC or local
// time; 0 for a null or unreadable text or a time before 1970.
__time64_t PELKStrToTime(LPCTSTR text, BOOL utc);
__time64_t PELKStrToTimeA(LPCSTR text, BOOL utc);
