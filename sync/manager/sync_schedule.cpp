/*
 * Turns a stored time of day into local timestamps and compares them with the caller's clock. A
 * daily hit in IsDue writes m_tFiredFor, so repeated checks must go to the same object or the
 * daily run starts again.
 */
#include "sync/manager/sync_schedule.h"

#include <ctime>
#include <initializer_list>

namespace {

// The daily window: the checks after the daily time up to one hour later.
constexpr __int64 kDailyWindow = 3599;

// mktime normalises the fields: on the 1st, dayOffset -1 gives day 0, which becomes the last day
// of the month before. The -1 in tm_isdst makes it work out daylight saving for the resulting
// date.
__int64 LocalDayAt(__int64 now, int dayOffset, int hour, int minute, int second) {
  time_t t = static_cast<time_t>(now);
  struct tm local {};
  localtime_r(&t, &local);
  local.tm_mday += dayOffset;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return static_cast<__int64>(mktime(&local));
}

}  // namespace

void CSyncSchedule::SetDailyTime(__int64 dailyTime) {
  time_t t = static_cast<time_t>(dailyTime);
  struct tm local {};
  localtime_r(&t, &local);
  m_nHour = local.tm_hour;
  m_nMinute = local.tm_min;
  m_nSecond = local.tm_sec;
}

__int64 CSyncSchedule::TodayDailyTime(__int64 now) const {
  return LocalDayAt(now, 0, m_nHour, m_nMinute, m_nSecond);
}

bool CSyncSchedule::IsDue(int syncType, __int64 now, __int64 lastSync, int intervalSeconds) {
  if (syncType != SYNC_TYPE_DAILY) return now - lastSync > intervalSeconds;
  // Yesterday's window still runs past midnight for a daily time after 23:00.
  for (int offset : {0, -1}) {
    const __int64 t = LocalDayAt(now, offset, m_nHour, m_nMinute, m_nSecond);
    const __int64 d = now - t;
    // Daily time 23:30, check at 00:10: today's time gives a negative d, yesterday's gives 2400,
    // which is inside 1 to 3599.
    if (d >= 1 && d <= kDailyWindow && m_tFiredFor != t) {
      m_tFiredFor = t;
      return true;
    }
  }
  return false;
}

__int64 CSyncSchedule::NextSyncTime(int syncType, __int64 now, __int64 lastSync, int intervalSeconds) const {
  if (syncType == SYNC_TYPE_DAILY) return TodayDailyTime(now);
  return lastSync + intervalSeconds;
}

int CSyncSchedule::IsDailyFired(__int64 now) const { return m_tFiredFor == TodayDailyTime(now) ? 1 : 0; }
