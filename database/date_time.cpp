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

}  // namespace

LONGLONG QVGetLocalDateTime(LPCTSTR text) { return ParseDateTime(text, true); }
LONGLONG QVGetGmDateTime(LPCTSTR text) { return ParseDateTime(text, false); }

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

ULONG QVInetAddrA(LPCSTR text) { return text ? static_cast<ULONG>(inet_addr(text)) : INADDR_NONE; }

ULONG QVInetAddr(LPCTSTR text) {
  if (!text) return INADDR_NONE;
  // Dotted addresses are ASCII; anything else makes the text no address.
  char buf[64];
  size_t i = 0;
  for (; text[i] && i < sizeof(buf) - 1; ++i)
    buf[i] = (text[i] > 0 && text[i] < 0x80) ? static_cast<char>(text[i]) : '?';
  if (text[i]) return INADDR_NONE;
  buf[i] = '\0';
  return static_cast<ULONG>(inet_addr(buf));
}

LPSTR QVInetNtoa(ULONG address, LPSTR buffer) {
  struct in_addr a;
  a.s_addr = address;
  if (!inet_ntop(AF_INET, &a, buffer, 16)) buffer[0] = '\0';
  return buffer;
}
