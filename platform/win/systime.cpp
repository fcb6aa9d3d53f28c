// Calendar arithmetic is done on day numbers so FILETIME covers its whole
// range (1601..30827), not only what time_t and the C library accept.
#include "platform/win/systime.h"

#include <cerrno>

namespace {

// Converts between broken-down dates, Unix seconds and FILETIME ticks of 100 ns. The SYSTEMTIME
// and FILETIME conversions go through a day number counted from 1970, then seconds, then ticks
// moved to the 1601 origin. Whatever needs the time zone asks the C library instead. Local and UTC
// variants share one helper, which takes the library call as a function pointer. The Win32 calls
// report bad input through SetLastError and FALSE, the C runtime ones through -1 or an errno_t.
constexpr int64_t kTicksPerSecond = 10000000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDelta = 11644473600LL;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps the month formula free of leap years.
  y -= m <= 2;
  // Rounds down for negative years too. An era is 400 years, or 146097 days, after which the
  // calendar repeats.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months are numbered from March = 0 to February = 11. For 1970-01-01 the year becomes 1969, so
  // era is 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is
// January 1st; the year goes up by one for January and February, to 1970.
void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term serves the final day of an era:
  // for doe 146096 the quotient is 399, where it would otherwise be 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

bool IsLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table.
unsigned DaysInMonth(unsigned y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Offset of local time from UTC now, in seconds; FILETIME local conversions
// use the current offset, not the one in force at the converted time.
int64_t CurrentLocalOffset() {
  const time_t now = time(nullptr);
  struct tm lt {};
  // If the C library cannot tell, local time is treated as UTC.
  if (!localtime_r(&now, &lt)) return 0;
  return lt.tm_gmtoff;
}

void FillFromTm(const struct tm& t, WORD ms, LPSYSTEMTIME st) {
  st->wYear = static_cast<WORD>(t.tm_year + 1900);
  st->wMonth = static_cast<WORD>(t.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st->wDay = static_cast<WORD>(t.tm_mday);
  st->wHour = static_cast<WORD>(t.tm_hour);
  st->wMinute = static_cast<WORD>(t.tm_min);
  st->wSecond = static_cast<WORD>(t.tm_sec);
  st->wMilliseconds = ms;
}

void Now(struct timespec* ts) { clock_gettime(CLOCK_REALTIME, ts); }

void InvalidTm(struct tm* t) {
  t->tm_sec = t->tm_min = t->tm_hour = t->tm_mday = t->tm_mon = t->tm_year = -1;
  t->tm_wday = t->tm_yday = t->tm_isdst = -1;
}

// Dereferences t, so ToTm tests for null first.
bool InRange(const __time64_t* t) { return *t >= 0 && *t <= _MAX__TIME64_T; }

// The local and UTC forms of each function differ only in the C library call.
using BreakDown = struct tm* (*)(const time_t*, struct tm*);
using BuildUp = time_t (*)(struct tm*);

void FillNow(LPSYSTEMTIME st, BreakDown breakDown) {
  if (!st) return;
  struct timespec ts {};
  Now(&ts);
  struct tm t {};
  breakDown(&ts.tv_sec, &t);
  FillFromTm(t, static_cast<WORD>(ts.tv_nsec / 1000000), st);
}

__time64_t FromTm(struct tm* timeptr, BuildUp buildUp) {
  if (!timeptr) {
    errno = EINVAL;
    return -1;
  }
  // Works on a copy because the C library normalises the fields in place; the caller's struct
  // changes only on success.
  struct tm copy = *timeptr;
  const __time64_t t = buildUp(&copy);
  // Covers the library's own -1 as well as times before 1970, which are refused.
  if (t < 0 || t > _MAX__TIME64_T) return -1;
  *timeptr = copy;
  return t;
}

errno_t ToTm(struct tm* tmDest, const __time64_t* sourceTime, BreakDown breakDown) {
  if (!tmDest) return EINVAL;
  if (!sourceTime || !InRange(sourceTime)) {
    InvalidTm(tmDest);
    return EINVAL;
  }
  const time_t t = static_cast<time_t>(*sourceTime);
  if (!breakDown(&t, tmDest)) {
    InvalidTm(tmDest);
    return EINVAL;
  }
  return 0;
}

}  // namespace

namespace win {

FILETIME UnixTimeToFileTime(int64_t seconds, int64_t nanoseconds) {
  // Times before 1601 are clamped to 0. Second 0 becomes 116444736000000000 ticks.
  const int64_t ticks = (seconds + kEpochDelta) * kTicksPerSecond + nanoseconds / 100;
  return U64ToFileTime(ticks < 0 ? 0 : static_cast<ULONGLONG>(ticks));
}

int64_t FileTimeToUnixTime(const FILETIME& ft, int64_t* nanoseconds) {
  // Clearing the top bit keeps the signed value non-negative, so the nanoseconds are never
  // negative, even where the returned seconds are, before 1970.
  const auto ticks = static_cast<int64_t>(FileTimeToU64(ft) & 0x7FFFFFFFFFFFFFFFULL);
  if (nanoseconds) *nanoseconds = (ticks % kTicksPerSecond) * 100;
  return ticks / kTicksPerSecond - kEpochDelta;
}

}  // namespace win

void GetLocalTime(LPSYSTEMTIME lpSystemTime) { FillNow(lpSystemTime, localtime_r); }

void GetSystemTime(LPSYSTEMTIME lpSystemTime) { FillNow(lpSystemTime, gmtime_r); }

void GetSystemTimeAsFileTime(LPFILETIME lpFileTime) {
  if (!lpFileTime) return;
  struct timespec ts {};
  Now(&ts);
  *lpFileTime = win::UnixTimeToFileTime(ts.tv_sec, ts.tv_nsec);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME lpFileTime) {
  // The month is checked before DaysInMonth uses it. wDayOfWeek is ignored, and the year limit
  // keeps the ticks within 63 bits.
  if (!st || !lpFileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
      st->wDay < 1 || st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
      st->wSecond > 59 || st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t days = DaysFromCivil(st->wYear, st->wMonth, st->wDay);
  const int64_t seconds = days * 86400 + st->wHour * 3600 + st->wMinute * 60 + st->wSecond;
  const int64_t ticks = (seconds + kEpochDelta) * kTicksPerSecond + st->wMilliseconds * 10000LL;
  *lpFileTime = win::U64ToFileTime(static_cast<ULONGLONG>(ticks));
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME st) {
  // A set top bit would turn negative in the signed arithmetic below.
  if (!lpFileTime || !st || (lpFileTime->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto ticks = static_cast<int64_t>(win::FileTimeToU64(*lpFileTime));
  const int64_t seconds = ticks / kTicksPerSecond - kEpochDelta;
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division truncates towards zero, so times before 1970 need adjusting: second -1 gives day 0
  // and rest -1, which become day -1 and 86399, or 23:59:59 on 1969-12-31.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, &y, &m, &d);
  st->wYear = static_cast<WORD>(y);
  st->wMonth = static_cast<WORD>(m);
  st->wDay = static_cast<WORD>(d);
  // 1970-01-01 was a Thursday.
  st->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);
  st->wHour = static_cast<WORD>(rest / 3600);
  st->wMinute = static_cast<WORD>(rest % 3600 / 60);
  st->wSecond = static_cast<WORD>(rest % 60);
  st->wMilliseconds = static_cast<WORD>(ticks % kTicksPerSecond / 10000);
  return TRUE;
}

// Reads the input before writing, so both pointers may name the same FILETIME. A result before
// 1601 is refused and leaves the output untouched.
static BOOL ShiftFileTime(const FILETIME* in, LPFILETIME out, int64_t seconds) {
  if (!in || !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto ticks = static_cast<int64_t>(win::FileTimeToU64(*in)) + seconds * kTicksPerSecond;
  if (ticks < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *out = win::U64ToFileTime(static_cast<ULONGLONG>(ticks));
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
  return ShiftFileTime(lpFileTime, lpLocalFileTime, CurrentLocalOffset());
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime) {
  return ShiftFileTime(lpLocalFileTime, lpFileTime, -CurrentLocalOffset());
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  const ULONGLONG x = win::FileTimeToU64(*a), y = win::FileTimeToU64(*b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

BOOL SystemTimeToTzSpecificLocalTime(const _TIME_ZONE_INFORMATION* lpTimeZone,
                                     const SYSTEMTIME* lpUniversalTime, LPSYSTEMTIME lpLocalTime) {
  FILETIME ft;
  if (lpTimeZone) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // SystemTimeToFileTime also rejects a null lpUniversalTime, which is read again below.
  if (!lpLocalTime || !SystemTimeToFileTime(lpUniversalTime, &ft)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Unlike the FILETIME conversions this one applies the offset in force
  // at that moment (daylight saving included).
  const time_t secs = static_cast<time_t>(win::FileTimeToUnixTime(ft));
  struct tm lt {};
  if (!localtime_r(&secs, &lt)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The milliseconds come from the input, since the trip through time_t drops them.
  FillFromTm(lt, lpUniversalTime->wMilliseconds, lpLocalTime);
  return TRUE;
}

__time64_t _time64(__time64_t* timer) {
  const __time64_t now = static_cast<__time64_t>(time(nullptr));
  if (timer) *timer = now;
  return now;
}

__time64_t _mkgmtime64(struct tm* timeptr) { return FromTm(timeptr, timegm); }

__time64_t _mktime64(struct tm* timeptr) { return FromTm(timeptr, mktime); }

errno_t _localtime64_s(struct tm* tmDest, const __time64_t* sourceTime) {
  return ToTm(tmDest, sourceTime, localtime_r);
}

errno_t _gmtime64_s(struct tm* tmDest, const __time64_t* sourceTime) {
  return ToTm(tmDest, sourceTime, gmtime_r);
}

void _tzset() { tzset(); }
