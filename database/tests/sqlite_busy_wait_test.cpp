// The steps in which a blocked SQLite statement waits for another
// connection's lock.
#include <gtest/gtest.h>

#include "database/sqlite/sqlite_busy_wait.h"

TEST(SqliteBusyWaitTest, StepsGrowFromOneToFiftyMilliseconds) {
  struct Case {
    int count;
    DWORD step;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 5}, Case{8, 25}, Case{9, 50}, Case{300, 50}})
    EXPECT_EQ(c.step, SqliteBusyStepMs(c.count)) << c.count;
}

TEST(SqliteBusyWaitTest, GivesUpAfterThirtySecondsInAll) {
  unsigned long long waited = 0;
  int count = 0;
  for (DWORD step; (step = SqliteBusyStepMs(count)) != 0 && count < 100000; ++count) {
    EXPECT_LE(step, 50u);
    waited += step;
  }
  EXPECT_EQ(30000u, waited);
  EXPECT_EQ(0u, SqliteBusyStepMs(count + 1));  // stays given up
}
