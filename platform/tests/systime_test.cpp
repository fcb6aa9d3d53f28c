/*
 * Checks time conversions against fixed dates and the current clock, then the form and uniqueness
 * of new GUIDs. MakeTm builds the calendar input for the C runtime functions, and the FILETIME
 * tests convert there and back to show that nothing is lost. Local time is expected to be UTC+8
 * throughout, so the expected values differ from UTC by exactly 8 hours.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "platform/win/guid.h"
#include "platform/win/systime.h"

namespace {

// Takes calendar numbers and stores them in the offsets struct tm uses: 2024 becomes 124 and
// January 0. Values out of range pass through unchanged, which lets a test ask for 32 January. The
// -1 leaves daylight saving for the conversion to decide.
struct tm MakeTm(int year, int mon, int day, int hour = 0, int min = 0, int sec = 0) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = mon - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  t.tm_isdst = -1;
  return t;
}

}  // namespace

TEST(SysTimeTest, MkGmTimeOfKnownDates) {
  const struct {
    struct tm t;
    __time64_t want;
  } cases[] = {
      {MakeTm(1970, 1, 1), 0},
      {MakeTm(2000, 2, 29, 12), 951825600},
      {MakeTm(2038, 1, 19, 3, 14, 8), 2147483648LL},  // past the 32-bit limit
      {MakeTm(2100, 3, 1), 4107542400LL},
      {MakeTm(2024, 1, 32), 1706745600},  // normalised to 1 February
      {MakeTm(3000, 12, 31, 23, 59, 59), _MAX__TIME64_T},
      {MakeTm(3001, 1, 1), -1},
      {MakeTm(1969, 12, 31, 23, 59, 59), -1},
  };
  // Each case is copied because the call takes a writable struct and normalises it in place, as
  // the check after the loop shows.
  for (auto c : cases) {
    EXPECT_EQ(_mkgmtime64(&c.t), c.want) << c.t.tm_year + 1900;
  }
  struct tm t = MakeTm(2024, 1, 32);
  _mkgmtime64(&t);
  EXPECT_EQ(t.tm_mon, 1);
  EXPECT_EQ(t.tm_mday, 1);
  EXPECT_EQ(_mkgmtime64(nullptr), -1);
}

TEST(SysTimeTest, LocalTimeIsShanghai) {
  struct tm t = MakeTm(2024, 6, 1, 8);
  EXPECT_EQ(_mktime64(&t), 1717200000);  // 00:00 UTC
  struct tm out {};
  const __time64_t when = 1717200000;
  EXPECT_EQ(_localtime64_s(&out, &when), 0);
  EXPECT_EQ(out.tm_hour, 8);
  EXPECT_EQ(_gmtime64_s(&out, &when), 0);
  EXPECT_EQ(out.tm_hour, 0);
  // 1970-01-01 00:00 local is before the epoch in UTC+8.
  struct tm early = MakeTm(1970, 1, 1);
  EXPECT_EQ(_mktime64(&early), -1);
  // One value below and one above the accepted range. Besides returning EINVAL, the call must
  // overwrite the earlier good result, which is why tm_year is expected to be -1.
  const __time64_t bad[] = {-1, _MAX__TIME64_T + 1};
  for (__time64_t b : bad) {
    EXPECT_EQ(_localtime64_s(&out, &b), EINVAL);
    EXPECT_EQ(out.tm_year, -1);
  }
  EXPECT_EQ(_localtime64_s(&out, nullptr), EINVAL);
  EXPECT_EQ(_localtime64_s(nullptr, &when), EINVAL);
}

TEST(SysTimeTest, FileTimeConversions) {
  // SYSTEMTIME lists the day of the week before the day of the month. Ticks are 100 ns units since
  // 1601, so 4 January 1970 is the Unix epoch plus 3 days of 864000000000 ticks.
  const struct {
    SYSTEMTIME st;
    ULONGLONG ticks;
  } cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 0, 4, 0, 0, 0, 0}, 116444736000000000ULL + 3 * 864000000000ULL},  // a Sunday
      {{2024, 2, 4, 29, 13, 45, 30, 250}, 133536879302500000ULL},
      {{2500, 12, 5, 31, 23, 59, 59, 999}, 284012351999990000ULL},
  };
  for (const auto& c : cases) {
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
    EXPECT_EQ(win::FileTimeToU64(ft), c.ticks) << c.st.wYear;
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(memcmp(&back, &c.st, sizeof back), 0) << c.st.wYear << " (day of week included)";
  }
  // No leap day in 2023, a month 13, a year before the 1601 start, and an hour 24. They are to be
  // refused, not normalised as _mkgmtime64 does.
  const SYSTEMTIME invalid[] = {{2023, 2, 0, 29, 0, 0, 0, 0},
                                {2024, 13, 0, 1, 0, 0, 0, 0},
                                {1600, 12, 0, 31, 0, 0, 0, 0},
                                {2024, 1, 0, 1, 24, 0, 0, 0}};
  for (const auto& st : invalid) {
    FILETIME ft;
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
  }
  // Local FILETIME is 8 hours ahead in Shanghai, and back.
  const FILETIME utc = win::UnixTimeToFileTime(1717200000);
  FILETIME local, again;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(win::FileTimeToU64(local) - win::FileTimeToU64(utc), 8ULL * 3600 * 10000000);
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &again));
  EXPECT_EQ(CompareFileTime(&again, &utc), 0);
  EXPECT_EQ(CompareFileTime(&utc, &local), -1);
  EXPECT_EQ(win::FileTimeToUnixTime(utc), 1717200000);
}

TEST(SysTimeTest, CurrentTimes) {
  SYSTEMTIME local, utc;
  GetLocalTime(&local);
  GetSystemTime(&utc);
  FILETIME lf, uf;
  ASSERT_TRUE(SystemTimeToFileTime(&local, &lf));
  ASSERT_TRUE(SystemTimeToFileTime(&utc, &uf));
  // The clock is read twice, so the two times may fall on either side of a second, hence the
  // tolerance of 2 seconds below.
  const auto diff = static_cast<int64_t>(win::FileTimeToU64(lf) - win::FileTimeToU64(uf)) / 10000000;
  EXPECT_NEAR(static_cast<double>(diff), 8 * 3600, 2);
  EXPECT_LT(local.wMilliseconds, 1000);
  EXPECT_NEAR(static_cast<double>(_time64(nullptr)), static_cast<double>(win::FileTimeToUnixTime(uf)), 2);
  SYSTEMTIME converted;
  ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &converted));
  EXPECT_EQ(converted.wHour, local.wHour);
}

TEST(GuidTest, FormAndUniqueness) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 1000; ++i) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    EXPECT_EQ(g.Data3 >> 12, 4) << "random version";
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80) << "RFC 4122 variant";
    // The text is 38 characters plus the terminator, and the returned length counts both. With
    // room for only 38 the call returns 0, as checked further down.
    wchar_t text[39];
    ASSERT_EQ(StringFromGUID2(g, text, 39), 39);
    const std::wstring s = text;
    ASSERT_EQ(s.size(), 38u);
    EXPECT_EQ(s.front(), L'{');
    EXPECT_EQ(s.back(), L'}');
    EXPECT_EQ(s.find_first_not_of(L"{}-0123456789ABCDEF"), std::wstring::npos) << "upper case";
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 1000u);
  // Every byte differs, so a swapped or misplaced one would show in the text. Data4 is split after
  // its second byte.
  GUID a{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}}, b = a;
  wchar_t text[39];
  StringFromGUID2(a, text, 39);
  EXPECT_STREQ(text, L"{01020304-0506-0708-090A-0B0C0D0E0F10}");
  EXPECT_EQ(StringFromGUID2(a, text, 38), 0);
  EXPECT_TRUE(a == b);
  // Changes only the last byte, which a comparison that stops early would miss.
  b.Data4[7] = 0;
  EXPECT_FALSE(IsEqualGUID(a, b));
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}
