/*
 * Converts between seconds since 1970 and "YYYY-MM-DD hh:mm:ss" text, in local time or UTC, and
 * between IPv4 addresses and dotted text. Parsing goes through ParseDateTime except for the fast
 * path in QVGetGmDateTimeA, and the date output is laid out by Format. A date that fails to parse
 * gives 0, the same as the epoch itself, and a time that cannot be broken down comes out of Format
 * as all zeros.
 */
#include "database/date_time.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>

namespace {

LONGLONG ParseDateTime(LPCTSTR text, bool local) {
  if (!text) return 0;
  int y, mo, d, h, mi, s;
  // All six fields must be present: a date alone gives 0, while text after the seconds is ignored.
  if (swscanf(text, L"%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return 0;
  struct tm t;
  memset(&t, 0, sizeof(t));
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  time_t v;
  if (local) {
    // -1 lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    v = mktime(&t);
  } else {
    v = timegm(&t);
  }
  return v < 0 ? 0 : static_cast<LONGLONG>(v);
}

// Breaks the time down; false for a negative time or a failed conversion.
bool BreakDown(LONGLONG time, bool local, struct tm& t) {
  if (time < 0) return false;
  time_t v = static_cast<time_t>(time);
  // Format writes four year digits, so a year above 9999 counts as a failure.
  return (local ? localtime_r(&v, &t) : gmtime_r(&v, &t)) != nullptr && t.tm_year + 1900 <= 9999;
}

template <typename Ch>
Ch* Format(LONGLONG time, bool local, Ch* buffer) {
  struct tm t;
  int f[6] = {0, 0, 0, 0, 0, 0};
  if (BreakDown(time, local, t)) {
    f[0] = t.tm_year + 1900, f[1] = t.tm_mon + 1, f[2] = t.tm_mday;
    f[3] = t.tm_hour, f[4] = t.tm_min, f[5] = t.tm_sec;
  }
  static const int widths[6] = {4, 2, 2, 2, 2, 2};
  // The last separator is the terminator, so the loop writes 20 characters in all and needs no
  // extra step.
  static const char seps[6] = {'-', '-', ' ', ':', ':', '\0'};
  Ch* p = buffer;
  for (int i = 0; i < 6; ++i) {
    int v = f[i];
    for (int k = widths[i] - 1; k >= 0; --k) {
      p[k] = static_cast<Ch>('0' + v % 10);
      v /= 10;
    }
    p += widths[i];
    *p++ = static_cast<Ch>(seps[i]);
  }
  return buffer;
}

// Days from 1970-01-01 to the first of the month (proleptic Gregorian).
LONGLONG DaysFromCivil(LONGLONG y, unsigned m) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For January 1970, y is 1969, era 4 and doe 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

bool Digits(const char* p, int n, int& value) {
  value = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    value = value * 10 + (p[i] - '0');
  }
  return true;
}

}  // namespace

LONGLONG QVGetLocalDateTime(LPCTSTR text) { return ParseDateTime(text, true); }
LONGLONG QVGetGmDateTime(LPCTSTR text) { return ParseDateTime(text, false); }

LONGLONG QVGetGmDateTimeA(const char* text, size_t length) {
  // The database's own form is read straight; days, hours, minutes and
  // seconds count linearly as timegm normalises them, so only the month
  // needs to be in range. Anything else takes the general parse.
  int y, mo, d, h, mi, s;
  if (text && length >= 19 && Digits(text, 4, y) && text[4] == '-' && Digits(text + 5, 2, mo) &&
      text[7] == '-' && Digits(text + 8, 2, d) && text[10] == ' ' && Digits(text + 11, 2, h) &&
      text[13] == ':' && Digits(text + 14, 2, mi) && text[16] == ':' && Digits(text + 17, 2, s) && mo >= 1 &&
      mo <= 12) {
    // "1970-01-02 00:00:01" gives 0 + 2 - 1 = 1 day, so 86401; a 30 February rolls over into
    // March.
    const LONGLONG v =
        (DaysFromCivil(y, static_cast<unsigned>(mo)) + d - 1) * 86400LL + h * 3600LL + mi * 60LL + s;
    return v < 0 ? 0 : v;
  }
  if (!text) return 0;
  wchar_t wide[64];
  size_t n = 0;
  for (; n < length && n < 63; ++n) wide[n] = static_cast<unsigned char>(text[n]);
  wide[n] = L'\0';
  return ParseDateTime(wide, false);
}

LPSTR QVLocalDateTimeA(LONGLONG time, LPSTR buffer) { return Format(time, true, buffer); }
LPWSTR QVLocalDateTimeW(LONGLONG time, LPWSTR buffer) { return Format(time, true, buffer); }
CString QVLocalDateTimeS(LONGLONG time) {
  wchar_t buf[24];
  return CString(Format(time, true, buf));
}
LPSTR QVGmDateTimeA(LONGLONG time, LPSTR buffer) { return Format(time, false, buffer); }
LPWSTR QVGmDateTimeW(LONGLONG time, LPWSTR buffer) { return Format(time, false, buffer); }
CString QVGmDateTimeS(LONGLONG time) {
  wchar_t buf[24];
  return CString(Format(time, false, buf));
}

CString QVGmDateTimeOrNullS(LONGLONG time) {
  struct tm t;
  // Zero and times that cannot be broken down give a bare null, anything else a quoted literal.
  if (time == 0 || !BreakDown(time, false, t)) return CString(L"null");
  wchar_t buf[24];
  CString out(L"'");
  out += Format(time, false, buf);
  out += L"'";
  return out;
}

CString QVIntToObjectId(UINT id) {
  if (id == 0) return CString(L"null");
  wchar_t buf[16];
  swprintf(buf, 16, L"%u", id);
  return CString(buf);
}

// The result is in network byte order. The failure answer INADDR_NONE is also the value of
// 255.255.255.255.
ULONG QVInetAddrA(LPCSTR text) { return text ? static_cast<ULONG>(inet_addr(text)) : INADDR_NONE; }

ULONG QVInetAddr(LPCTSTR text) {
  if (!text) return INADDR_NONE;
  // Dotted addresses are ASCII; anything else makes the text no address.
  char buf[64];
  size_t i = 0;
  for (; text[i] && i < sizeof(buf) - 1; ++i)
    buf[i] = (text[i] > 0 && text[i] < 0x80) ? static_cast<char>(text[i]) : '?';
  // Text longer than the buffer is refused rather than parsed from its first 63 characters.
  if (text[i]) return INADDR_NONE;
  buf[i] = '\0';
  return static_cast<ULONG>(inet_addr(buf));
}

LPSTR QVInetNtoa(ULONG address, LPSTR buffer) {
  struct in_addr a;
  a.s_addr = address;
  // The caller's buffer must hold 16 bytes: the longest form has 15 characters, plus the
  // terminator.
  if (!inet_ntop(AF_INET, &a, buffer, 16)) buffer[0] = '\0';
  return buffer;
}
