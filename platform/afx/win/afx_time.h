// CTime: a point in time as seconds since 1970 (UTC), read and written in
// local time, as the date-time picker exchanges it.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/systime.h"

class CTime {
 public:
  CTime() = default;
  CTime(__time64_t time) : m_time(time) {}  // NOLINT: converts like the original
  // Local time; nDST < 0 lets the C library decide on daylight saving.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
  explicit CTime(const SYSTEMTIME& st, int nDST = -1);

  static CTime WINAPI GetCurrentTime();

  __time64_t GetTime() const { return m_time; }
  // FALSE for a time the C library cannot break down.
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;
  int GetYear() const { return Local().tm_year + 1900; }
  int GetMonth() const { return Local().tm_mon + 1; }
  int GetDay() const { return Local().tm_mday; }
  int GetHour() const { return Local().tm_hour; }
  int GetMinute() const { return Local().tm_min; }
  int GetSecond() const { return Local().tm_sec; }
  int GetDayOfWeek() const { return Local().tm_wday + 1; }  // 1 = Sunday
  // strftime-style format in local time.
  CString Format(LPCWSTR pszFormat) const;

  bool operator==(const CTime& other) const { return m_time == other.m_time; }
  bool operator!=(const CTime& other) const { return m_time != other.m_time; }
  bool operator<(const CTime& other) const { return m_time < other.m_time; }
  bool operator>(const CTime& other) const { return m_time > other.m_time; }
  bool operator<=(const CTime& other) const { return m_time <= other.m_time; }
  bool operator>=(const CTime& other) const { return m_time >= other.m_time; }

 private:
  struct tm Local() const;
  __time64_t m_time = 0;
};
