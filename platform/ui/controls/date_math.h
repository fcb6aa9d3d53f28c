// Calendar arithmetic on SYSTEMTIME dates (proleptic Gregorian, years 1601 to
// 30827, as the file-time range allows).
#pragma once

#include "platform/win/systime.h"

namespace ui::controls {

int DaysInMonth(int year, int month);
// True when year, month, day, hour, minute, second and milliseconds are in range.
bool IsValidSystemTime(const SYSTEMTIME& st);
// 0 Sunday .. 6 Saturday.
int DayOfWeek(int year, int month, int day);
// The date moved by days (time of day kept), day of week set; false when it
// leaves the range.
bool AddDays(SYSTEMTIME& st, int days);
// The date moved by months, the day cut to the new month's length.
bool AddMonths(SYSTEMTIME& st, int months);
// Orders by date only (-1, 0, 1), or by date and time.
int CompareDate(const SYSTEMTIME& a, const SYSTEMTIME& b);
int CompareDateTime(const SYSTEMTIME& a, const SYSTEMTIME& b);

}  // namespace ui::controls
