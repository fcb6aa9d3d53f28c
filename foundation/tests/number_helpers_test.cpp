/*
 * Checks the helpers that turn numbers, money and times into text and back, mostly through tables
 * of input and expected result. Money is held as whole fen, and the parsers differ in what they do
 * with digits below one fen: round, cut or refuse. Results that depend on the clock are made
 * repeatable by a fixed time zone for the suite and by a replaceable clock, which is taken out
 * again after each test of the number suite.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <cwctype>
#include <set>
#include <string>

#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/time_helpers.h"
#include "platform/win/codepage.h"

namespace {

// Local times below are China Standard Time, as the test program runs under it.
void FixZone() {
  // The 1 overwrites a zone inherited from the environment, and tzset makes the C library read it
  // again. The setting holds for the whole process, not just for one suite.
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
}

// 2015-06-01 08:30:05 in Shanghai.
INT64 FixedClock() { return 1433118605; }

class NumberHelpers : public testing::Test {
 protected:
  static void SetUpTestSuite() { FixZone(); }
  // A clock left in place would freeze the time for whichever test runs next.
  void TearDown() override { PELKSetNumberClock(nullptr); }
};

}  // namespace

TEST_F(NumberHelpers, UniqueNumberLayout) {
  PELKSetNumberClock(FixedClock);
  CString number;
  CNumberUtil::CreateUniqueNumber(number, 12, PELK_NUMBER_ORDER);
  ASSERT_EQ(number.GetLength(), 16);
  // The digits are the type 10, the date 150601 and the second of the local day: 8 * 3600 + 30 *
  // 60 + 5 = 30605. Three more digits fill the number up to 16.
  EXPECT_EQ(std::wstring(number).substr(0, 13), L"1015060130605");
  int random = std::stoi(std::wstring(number).substr(13));
  EXPECT_GE(random, 0);
  EXPECT_LE(random, 998);
  // Sixteen digits and the terminator.
  wchar_t buf[17];
  EXPECT_EQ(std::wstring(CNumberUtil::CreateUniqueNumber(buf, 0, PELK_NUMBER_PAYMENT)).substr(0, 2), L"20");
}

TEST_F(NumberHelpers, NumbersInOneSecondDiffer) {
  PELKSetNumberClock(FixedClock);
  std::set<std::wstring> seen;
  // With the clock frozen only the last three digits can differ. Independent draws from 999 values
  // would almost surely collide within 200 numbers, so this holds only if the helper avoids
  // repeats itself.
  for (int i = 0; i < 200; ++i) {
    CString n;
    CNumberUtil::CreateUniqueNumber(n, 0, PELK_NUMBER_ORDER);
    EXPECT_TRUE(seen.insert(std::wstring(n)).second) << i;
  }
}

TEST_F(NumberHelpers, ParseAndTypeTests) {
  CNumberUtil util;
  EXPECT_EQ(util.ParseNumber(L"101506013060512"), 0);  // 15 characters
  EXPECT_EQ(util.m_nType, 0);
  struct Case {
    LPCWSTR number;
    int type;
    bool order, user, card;
  };
  // Type 20 parses but belongs to none of the three kinds. A prefix that is no number still counts
  // as parsed, with type 0, so the return value alone does not vouch for the type.
  const Case cases[] = {{L"2015060130605123", 20, false, false, false},
                        {L"1015060130605123", 10, true, false, false},
                        {L"9015060130605123", 90, false, true, false},
                        {L"4015060130605123", 40, false, false, true},
                        {L"ab15060130605123", 0, false, false, false}};
  for (const Case& c : cases) {
    CNumberUtil u;
    EXPECT_EQ(u.ParseNumber(c.number), 1);
    EXPECT_EQ(u.m_nType, c.type);
    EXPECT_EQ(!!u.IsOrderNumber(), c.order);
    EXPECT_EQ(!!u.IsUserNumber(), c.user);
    EXPECT_EQ(!!u.IsCardNumber(), c.card);
    EXPECT_STREQ(u.m_strRandom, L"123");
  }
  CNumberUtil copy = util;
  EXPECT_EQ(copy.m_nType, util.m_nType);
}

TEST_F(NumberHelpers, GuidText) {
  CString a, b;
  PELKCreateGuid(a);
  PELKCreateGuid(b);
  ASSERT_EQ(a.GetLength(), 32);
  EXPECT_NE(std::wstring(a), std::wstring(b));
  std::wstring s(a);
  for (size_t i = 0; i < s.size(); ++i) {
    // Without separators the groups of 8, 4, 4, 4 and 12 digits put the third one at characters 12
    // to 15.
    bool third = i >= 12 && i < 16;  // the third group is written in lower case
    EXPECT_TRUE(iswdigit(s[i]) || (third ? (s[i] >= L'a' && s[i] <= L'f') : (s[i] >= L'A' && s[i] <= L'F')))
        << i << " in " << std::string(s.begin(), s.end());
  }
  wchar_t buf[33];
  EXPECT_EQ(wcslen(PELKCreateGuid(buf)), 32u);
}

TEST_F(NumberHelpers, FormatAndRand) {
  CString s;
  EXPECT_STREQ(PELKFormat(-5, s), L"-5");
  // This value is above the signed 32-bit range, so a signed conversion would print a negative
  // number.
  EXPECT_STREQ(PELKFormat(4000000000u, s), L"4000000000");
  EXPECT_STREQ(PELKFormat(static_cast<UINT64>(18446744073709551615ull), s), L"18446744073709551615");
  EXPECT_STREQ(PELKFormat(static_cast<INT64>(-9000000000ll), s), L"-9000000000");
  EXPECT_STREQ(PELKFormat(1.5f, s), L"1.500000");
  EXPECT_STREQ(PELKFormat(7, s, L"%03d"), L"007");
  EXPECT_STREQ(PELKIntToString(-12), L"-12");
  // The upper bound is exclusive, so 5 is the only possible value here; the empty range (3, 3)
  // below gives its lower bound.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(PELKRand(5, 6), 5);
  std::set<int> values;
  for (int i = 0; i < 200; ++i) {
    int r = PELKRand(0, 1000);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 1000);
    values.insert(r);
  }
  EXPECT_GT(values.size(), 100u);  // not one value per tick
  EXPECT_EQ(PELKRand(3, 3), 3);
}

TEST(MoneyHelpers, FormatPrice) {
  // -5 has a whole part of 0, so the minus sign cannot come from that part. INT32_MIN has no
  // positive counterpart in 32 bits, so its magnitude needs a wider or unsigned type.
  const std::pair<LONG, LPCWSTR> cases[] = {
      {0, L"0.00"}, {100, L"1.00"},   {7, L"0.07"},   {12345, L"123.45"},
      {5, L"0.05"}, {-150, L"-1.50"}, {-5, L"-0.05"}, {INT32_MIN, L"-21474836.48"}};
  for (auto& [fen, text] : cases) {
    CString s;
    EXPECT_STREQ(PELKFormatPrice(fen, s), text) << fen;
  }
  CString s;
  EXPECT_STREQ(PELKFormatPrice2(12345, s),
               L"\uFFE5"
               L"123.45");
  EXPECT_STREQ(PELKFormatPrice3(12345, s), L"123.45\u5143");
}

TEST(MoneyHelpers, StringToPrice) {
  // Halves round up: 0.005 is half a fen and gives 1, 0.0049 gives 0. Reading stops at the first
  // character that does not fit, and text without a number gives 0. 16777217 is 2^24 + 1, the
  // first whole number a float cannot hold. A refused amount also gives 0, so callers cannot tell
  // it from a real zero.
  const std::pair<LPCWSTR, DWORD> cases[] = {
      {L"12.345", 1235},
      {L"19.99", 1999},
      {L"0.005", 1},
      {L"0.0049", 0},
      {L"", 0},
      {L"3", 300},
      {L"  +2.5x", 250},
      {L"1e2", 10000},
      {L".5", 50},
      {L"abc", 0},
      // Exact beyond single precision.
      {L"167772.17", 16777217},
      {L"21474836.47", 2147483647u},
      // Refused: negative or beyond the money range.
      {L"-1.50", 0},
      {L"21474836.48", 0},
      {L"1e30", 0},
  };
  for (auto& [text, fen] : cases) EXPECT_EQ(PELKStringToPrice(text), fen) << std::wstring(text).size();
  EXPECT_EQ(PELKStringToPrice(nullptr), 0u);
}

TEST(MoneyHelpers, ParsePriceUnderBothRules) {
  struct Case {
    const wchar_t* text;
    DWORD rounded;
    DWORD cut;
  };
  // 21474836.475 is 2147483647.5 fen: rounding reaches 2147483648, one past the limit, and is
  // refused as 0, while cutting stays at 2147483647.
  const Case cases[] = {
      {L"88.5", 8850, 8850},
      {L"12.345", 1235, 1234},
      {L"0.005", 1, 0},
      {L"0.004", 0, 0},
      {L"19.999", 2000, 1999},
      {L"100", 10000, 10000},
      {L"1.23456e1", 1235, 1234},
      // Rounding may carry past the money range where cutting stays inside it.
      {L"21474836.475", 0, 2147483647u},
      {L"-0.005", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PELKParsePrice(c.text, PELK_PRICE_ROUND), c.rounded) << win::ToUtf8(c.text);
    EXPECT_EQ(PELKParsePrice(c.text, PELK_PRICE_CUT), c.cut) << win::ToUtf8(c.text);
  }
}

// A typed amount is taken whole or not at all: what PELKParsePrice would
// round, cut or read past is refused, with why.
TEST(MoneyHelpers, ReadPriceStrictly) {
  struct Case {
    const wchar_t* text;
    PELK_PRICE_READ read;
    DWORD fen;
  };
  // Blanks around the amount are accepted, blanks inside are not, and an empty text counts as 0.
  // Size is reported ahead of form: 99999999999.999 has three decimals yet comes back as too
  // large, while 12.345 is not an amount.
  const Case cases[] = {
      {L"", PELK_PRICE_TAKEN, 0},
      {L" 12.3 ", PELK_PRICE_TAKEN, 1230},
      {L"5.", PELK_PRICE_TAKEN, 500},
      {L".05", PELK_PRICE_TAKEN, 5},
      {L"99999.99", PELK_PRICE_TAKEN, 9999999},
      {L"0021474836.47", PELK_PRICE_TAKEN, 2147483647u},
      {L"21474836.48", PELK_PRICE_TOO_LARGE, 0},
      {L"99999999999", PELK_PRICE_TOO_LARGE, 0},
      {L"99999999999.999", PELK_PRICE_TOO_LARGE, 0},
      {L"12.345", PELK_PRICE_NOT_AMOUNT, 0},
      {L"-5", PELK_PRICE_NOT_AMOUNT, 0},
      {L"+5", PELK_PRICE_NOT_AMOUNT, 0},
      {L"1e2", PELK_PRICE_NOT_AMOUNT, 0},
      {L"12a", PELK_PRICE_NOT_AMOUNT, 0},
      {L".", PELK_PRICE_NOT_AMOUNT, 0},
      {L"1 2", PELK_PRICE_NOT_AMOUNT, 0},
  };
  for (const Case& c : cases) {
    DWORD fen = 0;
    EXPECT_EQ(PELKReadPrice(c.text, fen), c.read) << win::ToUtf8(c.text);
    EXPECT_EQ(fen, c.fen) << win::ToUtf8(c.text);
  }
  // Starting from 7 shows that a null text really writes 0 instead of leaving the output as it
  // was.
  DWORD fen = 7;
  EXPECT_EQ(PELKReadPrice(nullptr, fen), PELK_PRICE_TAKEN);
  EXPECT_EQ(fen, 0u);
}

TEST(MoneyHelpers, FloatToPrice) {
  // The argument is already in fen, so it is only rounded, not multiplied by 100.
  EXPECT_EQ(PELKFloatToPrice(1234.5f), 1235u);
  EXPECT_EQ(PELKFloatToPrice(1234.49f), 1234u);
  EXPECT_EQ(PELKFloatToPrice(-3.0f), 0u);
  EXPECT_EQ(PELKFloatToPrice(1e12f), 0u);
}

class TimeHelpers : public testing::Test {
 protected:
  static void SetUpTestSuite() { FixZone(); }
};

TEST_F(TimeHelpers, FormatDateTime) {
  CString s;
  // The last argument picks UTC when TRUE and local time when FALSE; the same instant reads 08:00
  // in one and 16:00 in the other.
  EXPECT_STREQ(PELKFormatDateTime(0, L"%Y-%m-%d %H:%M:%S", s, TRUE), L"1970-01-01 00:00:00");
  EXPECT_STREQ(PELKFormatDateTime(1433145600, L"%Y-%m-%d %H:%M:%S", s, FALSE), L"2015-06-01 16:00:00");
  EXPECT_STREQ(PELKFormatDateTime(1433145600, L"最后同步：%m/%d %H:%M", s, TRUE), L"最后同步：06/01 08:00");
  char buf[64];
  EXPECT_STREQ(PELKFormatDateTimeA(1433145600, "%Y/%m/%d", buf, TRUE), "2015/06/01");
}

TEST_F(TimeHelpers, StrToTime) {
  struct Case {
    const char* text;
    BOOL utc;
    __time64_t time;
  };
  // 0 stands for the epoch itself and also for text that is empty, lacks the time of day or lies
  // before 1970.
  const Case cases[] = {
      {"1970-01-01 00:00:00", TRUE, 0},
      {"2015-06-01 08:00:00", TRUE, 1433145600},
      {"2015-06-01 16:00:00", FALSE, 1433145600},
      {"", TRUE, 0},
      {"2015-06-01", TRUE, 0},
      {"1969-12-31 23:59:59", TRUE, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PELKStrToTimeA(c.text, c.utc), c.time) << c.text;
    // Widening byte by byte is enough because the texts are plain ASCII.
    std::wstring w(c.text, c.text + strlen(c.text));
    EXPECT_EQ(PELKStrToTime(w.c_str(), c.utc), c.time) << c.text;
  }
  EXPECT_EQ(PELKStrToTimeA(nullptr, TRUE), 0);
}
