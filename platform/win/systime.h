// Calendar time, FILETIME and the C runtime's 64-bit time functions.
//
// Local time follows the TZ environment, as the C library does.
#pragma once

#include <ctime>

#include "platform/win/types.h"

typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;

// 100-nanosecond intervals since 1601-01-01 UTC.
typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

struct _TIME_ZONE_INFORMATION;

typedef int64_t __time64_t;
typedef int errno_t;

// The latest time the 64-bit C runtime functions accept: 3000-12-31 23:59:59 UTC.
#define _MAX__TIME64_T 32535215999LL

void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTimeAsFileTime(LPFILETIME lpFileTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);
// Only the current time zone (null) is supported.
BOOL SystemTimeToTzSpecificLocalTime(const _TIME_ZONE_INFORMATION* lpTimeZone,
                                     const SYSTEMTIME* lpUniversalTime, LPSYSTEMTIME lpLocalTime);

__time64_t _time64(__time64_t* timer);
__time64_t _mkgmtime64(struct tm* timeptr);
__time64_t _mktime64(struct tm* timeptr);
errno_t _localtime64_s(struct tm* tmDest, const __time64_t* sourceTime);
errno_t _gmtime64_s(struct tm* tmDest, const __time64_t* sourceTime);
void _tzset();

namespace win {

// FILETIME as one 64-bit count, and back.
inline ULONGLONG FileTimeToU64(const FILETIME& ft) {
  return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
inline FILETIME U64ToFileTime(ULONGLONG v) {
  return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

// Seconds and nanoseconds since 1970 (UTC) to FILETIME and back.
FILETIME UnixTimeToFileTime(int64_t seconds, int64_t nanoseconds = 0);
int64_t FileTimeToUnixTime(const FILETIME& ft, int64_t* nanoseconds = nullptr);

}  // namespace win
