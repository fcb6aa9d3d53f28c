/*
 * Does Gregorian calendar arithmetic on SYSTEMTIME values. Month lengths are the base: the day
 * count, the weekday and both Add functions build on them. The Add functions work on local copies
 * and store the date only after the range check, so a false result leaves st unchanged; the time
 * of day is not touched.
 */
#include "platform/ui/controls/date_math.h"

#include <tuple>

namespace ui::controls {
namespace {

constexpr int kMinYear = 1601;
constexpr int kMaxYear = 30827;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days since 1601-01-01 (day 0, a Monday).
long long DayNumber(int year, int month, int day) {
  const long long y = year - 1601;
  // Here y counts completed years, and starting at 1601 lines the divisions up with the leap-year
  // cycle: 1605 gives 4 * 365 + 1 = 1461, the extra day being that of 1604.
  long long days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsValidSystemTime(const SYSTEMTIME& st) {
  return st.wYear >= kMinYear && st.wYear <= kMaxYear && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
         st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
         st.wMilliseconds < 1000;
}

int DayOfWeek(int year, int month, int day) {
  // Adding 1 makes Sunday 0 and Monday 1, as wDayOfWeek expects.
  return static_cast<int>((DayNumber(year, month, day) + 1) % 7);  // 1601-01-01 was a Monday
}

bool AddDays(SYSTEMTIME& st, int days) {
  int year = st.wYear;
  int month = st.wMonth;
  int day = st.wDay + days;
  while (day < 1) {
    if (--month < 1) {
      month = 12;
      --year;
    }
    // The month steps back first, so the length added is that of the month being entered: 1 March
    // 2024 less one day goes from 0 to 29 February.
    day += DaysInMonth(year, month);
  }
  while (day > DaysInMonth(year, month)) {
    day -= DaysInMonth(year, month);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  if (year < kMinYear || year > kMaxYear) return false;
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wDayOfWeek = static_cast<WORD>(DayOfWeek(year, month, day));
  return true;
}

bool AddMonths(SYSTEMTIME& st, int months) {
  // Counts months from zero so that division splits them cleanly: December 2023 plus 1 is 24288,
  // which gives year 2024 and remainder 0, January.
  const int index = st.wYear * 12 + (st.wMonth - 1) + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  if (year < kMinYear || year > kMaxYear) return false;
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  // 31 January 2024 plus one month becomes 29 February, and going back a month then gives 29
  // January, not 31.
  if (st.wDay > DaysInMonth(year, month)) st.wDay = static_cast<WORD>(DaysInMonth(year, month));
  st.wDayOfWeek = static_cast<WORD>(DayOfWeek(year, month, st.wDay));
  return true;
}

int CompareDate(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  const auto ka = std::tie(a.wYear, a.wMonth, a.wDay);
  const auto kb = std::tie(b.wYear, b.wMonth, b.wDay);
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

int CompareDateTime(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  // Milliseconds are left out, so times within the same second compare equal.
  const auto ka = std::tie(a.wYear, a.wMonth, a.wDay, a.wHour, a.wMinute, a.wSecond);
  const auto kb = std::tie(b.wYear, b.wMonth, b.wDay, b.wHour, b.wMinute, b.wSecond);
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

}  // namespace ui::controls
