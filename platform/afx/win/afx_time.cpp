/*
 * Converts between the stored count of seconds and local calendar fields, leaving time zone and
 * daylight saving to the C library.
 */
#include "platform/afx/win/afx_time.h"

#include <ctime>
#include <cwchar>

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  struct tm parts {};
  // struct tm counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2.
  parts.tm_year = nYear - 1900;
  parts.tm_mon = nMonth - 1;
  parts.tm_mday = nDay;
  parts.tm_hour = nHour;
  parts.tm_min = nMin;
  parts.tm_sec = nSec;
  parts.tm_isdst = nDST;
  // Fields out of range are carried over, so January 32 becomes February 1; a time that cannot be
  // represented is stored as -1.
  m_time = _mktime64(&parts);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

CTime WINAPI CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

struct tm CTime::Local() const {
  struct tm parts {};
  _localtime64_s(&parts, &m_time);
  return parts;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm parts {};
  if (_localtime64_s(&parts, &m_time) != 0) return FALSE;
  st = SYSTEMTIME{};
  st.wYear = static_cast<WORD>(parts.tm_year + 1900);
  st.wMonth = static_cast<WORD>(parts.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  st.wDay = static_cast<WORD>(parts.tm_mday);
  st.wHour = static_cast<WORD>(parts.tm_hour);
  st.wMinute = static_cast<WORD>(parts.tm_min);
  st.wSecond = static_cast<WORD>(parts.tm_sec);
  return TRUE;
}

CString CTime::Format(LPCWSTR pszFormat) const {
  const struct tm parts = Local();
  wchar_t buffer[256] = {0};
  // wcsftime returns 0 when the text and its terminator do not fit in 256 characters, so an
  // overlong result comes back empty, not cut.
  if (pszFormat == nullptr || std::wcsftime(buffer, 256, pszFormat, &parts) == 0) return CString();
  return CString(buffer);
}
