/*
 * Converts between 64-bit times and texts, in wide and 8-bit forms that work alike. Formatting
 * breaks the time into fields first, and reading collects six fields that FromFields joins into a
 * time. The utc flag selects the zone in both directions, so a round trip needs the same flag
 * twice.
 */
#include "foundation/helpers/time_helpers.h"

#include <cstdio>
#include <cwchar>

namespace {

bool BreakDown(__time64_t time, BOOL utc, struct tm* out) {
  return (utc ? _gmtime64_s(out, &time) : _localtime64_s(out, &time)) == 0;
}

__time64_t FromFields(int year, int month, int day, int hour, int minute, int second, BOOL utc) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // The library decides whether daylight saving applies to a local time.
  t.tm_isdst = -1;
  __time64_t r = utc ? _mkgmtime64(&t) : _mktime64(&t);
  // The library's failure value of -1 also ends up as 0 here.
  return r < 0 ? 0 : r;
}

}  // namespace

LPCTSTR PELKFormatDateTime(__time64_t time, LPCTSTR format, CString& result, BOOL utc) {
  wchar_t buf[64] = {0};
  struct tm t {};
  if (format && BreakDown(time, utc, &t)) {
    // When the text does not fit, the buffer's content is undefined, so it is emptied.
    if (std::wcsftime(buf, 64, format, &t) == 0) buf[0] = 0;
  }
  result = buf;
  return result;
}

LPSTR PELKFormatDateTimeA(__time64_t time, LPCSTR format, LPSTR buffer, BOOL utc) {
  if (!buffer) return buffer;
  buffer[0] = 0;
  struct tm t {};
  if (format && BreakDown(time, utc, &t)) {
    if (std::strftime(buffer, 64, format, &t) == 0) buffer[0] = 0;
  }
  return buffer;
}

__time64_t PELKStrToTime(LPCTSTR text, BOOL utc) {
  if (!text) return 0;
  int y, mo, d, h, mi, s;
  // All six fields must be read; text behind the seconds is ignored.
  if (std::swscanf(text, L"%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return 0;
  return FromFields(y, mo, d, h, mi, s, utc);
}

__time64_t PELKStrToTimeA(LPCSTR text, BOOL utc) {
  if (!text) return 0;
  int y, mo, d, h, mi, s;
  if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return 0;
  return FromFields(y, mo, d, h, mi, s, utc);
}
