// When an automatic sync run is due: once a day in the hour after the daily
// time, or when the interval has passed since the last run.
#pragma once

#include "platform/win/types.h"

enum E_SYNC_TYPE { SYNC_TYPE_INTERVAL = 0, SYNC_TYPE_DAILY = 1 };

class CSyncSchedule {
 public:
  // The local time of day of dailyTime becomes the daily time.
  void SetDailyTime(__int64 dailyTime);
  int Hour() const { return m_nHour; }
  int Minute() const { return m_nMinute; }
  int Second() const { return m_nSecond; }

  // Today's (local) date at the daily time.
  __int64 TodayDailyTime(__int64 now) const;
  // Whether the check at now starts a run. Daily: in the hour after a daily
  // time (yesterday's too, for a time late in the evening) not yet fired for,
  // which is then remembered. Interval: more than intervalSeconds after lastSync.
  bool IsDue(int syncType, __int64 now, __int64 lastSync, int intervalSeconds);
  // Daily: today's daily time (also once passed); interval: lastSync plus the interval.
  __int64 NextSyncTime(int syncType, __int64 now, __int64 lastSync, int intervalSeconds) const;
  int IsDailyFired(__int64 now) const;

 private:
  int m_nHour = 1;
  int m_nMinute = 0;
  int m_nSecond = 0;
  __int64 m_tFiredFor = 0;  // the daily time the last daily run was started for
};
