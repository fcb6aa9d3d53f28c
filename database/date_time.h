// Date-time text of the database ("YYYY-MM-DD hh:mm:ss") and row-id helpers.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Seconds since 1970 from date-time text, read as local time or as UTC.
// Null text, text without all six numbers, or a time before 1970 give 0.
LONGLONG QVGetLocalDateTime(LPCTSTR text);
LONGLONG QVGetGmDateTime(LPCTSTR text);
// QVGetGmDateTime of UTF-8 text as a back end hands it out (not terminated).
LONGLONG QVGetGmDateTimeA(const char* text, size_t length);

// "%04d-%02d-%02d %02d:%02d:%02d"; "0000-00-00 00:00:00" when the time
// cannot be broken down. Buffers hold at least 20 characters.
LPSTR QVLocalDateTimeA(LONGLONG time, LPSTR buffer);
LPWSTR QVLocalDateTimeW(LONGLONG time, LPWSTR buffer);
CString QVLocalDateTimeS(LONGLONG time);
LPSTR QVGmDateTimeA(LONGLONG time, LPSTR buffer);
LPWSTR QVGmDateTimeW(LONGLONG time, LPWSTR buffer);
CString QVGmDateTimeS(LONGLONG time);
// "null" for 0 or a time that cannot be broken down, else the quoted UTC text.
CString QVGmDateTimeOrNullS(LONGLONG time);

// "%u" of the id, or "null" for 0.
CString QVIntToObjectId(UINT id);

// inet_addr of dotted text (network order); INADDR_NONE for no address.
ULONG QVInetAddrA(LPCSTR text);
ULONG QVInetAddr(LPCTSTR text);
// Dotted text of an address (network order) into a buffer of at least 16 bytes.
LPSTR QVInetNtoa(ULONG address, LPSTR buffer);
