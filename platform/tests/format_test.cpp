/*
 * Pins the printf-style functions to Windows rules where the host C library differs, such as which
 * text width %s and %S take, how wide l is, and what a bounded buffer holds when the text does not
 * fit. The table tests call the engine directly and compare whole strings. The buffer tests fill
 * the buffer with # first, so a missing terminator or a write past the limit can be seen.
 */
#include "platform/win/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/cstring.h"

namespace {

// The unchecked engine, so that the cases can pass what the checked
// win::Format refuses at compile time.
constexpr auto W = &win::detail::wformat;
constexpr auto N = &win::detail::nformat;

// The got strings are made while the table is being built, so formatting is over before the loop
// compares anything. The index in a failure message is the only link back to the row.
template <class C>
struct Case {
  std::basic_string<C> got;
  const C* want;
};

TEST(FormatWide, WindowsRules) {
  const char gbk[] = "\xD6\xD0\xCE\xC4";  // 中文 in code page 936, the default ANSI code page
  // Short sizes keep the low bits: 70000 - 65536 gives 4464 for %hd, and 300 - 256 gives 44 for
  // %hhd. A negative star width means left-justify, while a negative star precision counts as none
  // given. The double nearest 2.005 lies just below it, hence 2.00. Pointers are 16 capital hex
  // digits without a prefix, and an unknown conversion is copied as it stands.
  const std::vector<Case<wchar_t>> cases = {
      {W(L"%s|%S|%hs|%ls|%ws", L"wide", "narrow", "hs", L"ls", L"ws"), L"wide|narrow|hs|ls|ws"},
      {W(L"%S", gbk), L"中文"},
      {W(L"%.1S|%.3S", gbk, gbk), L"中|中文"},
      {W(L"%c%C%hc%lc", L'中', 'a', 'b', L'文'), L"中ab文"},
      {W(L"[%s][%S]", static_cast<const wchar_t*>(nullptr), static_cast<const char*>(nullptr)),
       L"[(null)][(null)]"},
      {W(L"%I64u", UINT64_MAX), L"18446744073709551615"},
      {W(L"%I64d", INT64_MIN), L"-9223372036854775808"},
      {W(L"%I64x|%I64X", 0xABCDEF0123ull, 0xABCDEF0123ull), L"abcdef0123|ABCDEF0123"},
      {W(L"%lld|%llu", -5ll, 5ull), L"-5|5"},
      // l is 32-bit: the high half of a 64-bit slot is not read.
      {W(L"%ld|%lu|%ld|%lx", LONG(-1), DWORD(0xFFFFFFFF), DWORD(0xFFFFFFFF), LONG(-1)),
       L"-1|4294967295|-1|ffffffff"},
      {W(L"%I32d|%hd|%hu|%hhd", -7, 70000, 70000, 300), L"-7|4464|4464|44"},
      {W(L"%Iu|%Id|%zu", SIZE_MAX, intptr_t(-3), size_t(42)), L"18446744073709551615|-3|42"},
      {W(L"%d %i %u %o", -12, 12, 4294967295u, 8), L"-12 12 4294967295 10"},
      {W(L"%08.3f", 3.14159), L"0003.142"},
      {W(L"%-5d|%5d|%05d|%+d|% d", 42, 42, -42, 5, 5), L"42   |   42|-0042|+5| 5"},
      {W(L"%*d|%-*d|%*d|", 6, 42, 4, 7, -4, 7), L"    42|7   |7   |"},
      {W(L"%.*s|%.*s", 3, L"abcdef", -1, L"ab"), L"abc|ab"},
      {W(L"%x|%X|%#x|%#o", 255, 255, 255, 8), L"ff|FF|0xff|010"},
      {W(L"%.3d|%.0d|", 7, 0), L"007||"},
      {W(L"%e|%E|%g|%G", 12345.678, 12345.678, 12345.678, 0.00001),
       L"1.234568e+04|1.234568E+04|12345.7|1E-05"},
      {W(L"%.2f|%10.4f|%-8.1f|", 2.005, -1.5, 9.99), L"2.00|   -1.5000|10.0    |"},
      {W(L"%p", reinterpret_cast<void*>(0x1234ABCD)), L"000000001234ABCD"},
      {W(L"[%20p]", reinterpret_cast<void*>(0xFF)), L"[    00000000000000FF]"},
      {W(L"100%%"), L"100%"},
      {W(L"%5s|%-5s|%05s|%3c|", L"ab", L"ab", L"ab", L'x'), L"   ab|ab   |000ab|  x|"},
      {W(L"%y|%"), L"%y|%"},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// The pointer still has to be consumed as an argument; otherwise %d would read it instead of the
// 5.
TEST(FormatWide, PercentNWritesNothing) {
  int target = 123;
  EXPECT_EQ(W(L"ab%ncd%d", &target, 5), L"abcd5");
  EXPECT_EQ(target, 123);
}

TEST(FormatNarrow, WindowsRules) {
  // Here %s is narrow and %S wide, the reverse of the wide form, and wide arguments come out in
  // the ANSI code page. With %.3S the second character would need bytes 3 and 4, so just the first
  // 2 bytes are written. 2.25 is an exact tie and rounds to the even digit, 2.2.
  const std::vector<Case<char>> cases = {
      {N("%s|%S|%ls|%hs|%hS", "n", L"w", L"l", "h", "hS"), "n|w|l|h|hS"},
      {N("%S", L"中文"), "\xD6\xD0\xCE\xC4"},
      // Precision counts bytes and never splits a double-byte character.
      {N("%.3S|%.4S", L"中文", L"中文"), "\xD6\xD0|\xD6\xD0\xCE\xC4"},
      {N("%c%C%lc", 'a', L'b', L'中'), "ab\xD6\xD0"},
      {N("%s", static_cast<const char*>(nullptr)), "(null)"},
      {N("%ld|%I64d|%I64u", LONG(-1), INT64_MIN, UINT64_MAX), "-1|-9223372036854775808|18446744073709551615"},
      {N("%-4s|%4.1f|%#X", "a", 2.25, 255u), "a   | 2.2|0XFF"},
      {N("%p", reinterpret_cast<void*>(0x10)), "0000000000000010"},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// The string objects are passed without a cast, and each must match the width its conversion
// expects in that format, which is why the two calls swap %s and %S.
TEST(FormatWide, CStringAndConversionObjectsPassTheirText) {
  const CString wide(L"ab");
  const CStringA narrow("cd");
  EXPECT_EQ(win::Format(L"%s-%S-%d", wide, narrow, 3), L"ab-cd-3");
  EXPECT_EQ(win::Format("%s-%S", narrow, wide), "cd-ab");
  wchar_t buf[16];
  EXPECT_EQ(_snwprintf(buf, 16, L"%s%s", wide, L"!"), 3);
  EXPECT_STREQ(buf, L"ab!");
}

// Buffer results as Windows gives them, checked with a canary past `count`.
TEST(FormatBuffer, LegacyBoundedWritesAtMostCount) {
  struct Row {
    const wchar_t* arg;
    int result;
    const wchar_t* text;  // characters expected in the buffer
    bool terminated;
  };
  const Row rows[] = {
      {L"1234", 4, L"1234", true},
      {L"12345", 5, L"12345", false},  // exactly fits: no terminator
      {L"123456", -1, L"12345", false},
  };
  for (const Row& r : rows) {
    // The array is longer than the count of 5 passed below, so the canary at index 5 is still
    // inside it.
    wchar_t buf[8];
    std::fill(std::begin(buf), std::end(buf), L'#');
    EXPECT_EQ(_snwprintf(buf, 5, L"%s", r.arg), r.result) << r.arg;
    const size_t n = wcslen(r.text);
    // Compared by length, since two of the rows leave the text without a terminator.
    EXPECT_EQ(std::wstring(buf, n), r.text);
    if (r.terminated) {
      EXPECT_EQ(buf[n], L'\0');
    }
    EXPECT_EQ(buf[5], L'#') << "wrote past count for " << r.arg;
  }
  // A null buffer with count 0 measures: the result is the length without the terminator.
  EXPECT_EQ(_snwprintf(nullptr, 0, L"%d", 12345), 5);
  char narrow[6];
  std::fill(std::begin(narrow), std::end(narrow), '#');
  EXPECT_EQ(_snprintf(narrow, 4, "%d", 123456), -1);
  EXPECT_EQ(std::string(narrow, 6), "1234##");
}

TEST(FormatBuffer, SecureFormsAlwaysTerminate) {
  wchar_t buf[8];
  // Each case refills the buffer, so text left by the one before cannot satisfy a check.
  auto reset = [&] { std::fill(std::begin(buf), std::end(buf), L'#'); };

  reset();
  // _TRUNCATE keeps what fits: 5 characters and the terminator in 6 places, with -1 to report the
  // cut.
  EXPECT_EQ(_snwprintf_s(buf, 6, _TRUNCATE, L"%s", L"1234567"), -1);
  EXPECT_STREQ(buf, L"12345");
  EXPECT_EQ(buf[6], L'#');

  reset();
  EXPECT_EQ(_snwprintf_s(buf, 6, _TRUNCATE, L"%d", 42), 2);
  EXPECT_STREQ(buf, L"42");

  reset();
  EXPECT_EQ(_snwprintf_s(buf, 6, 3, L"%s", L"12345"), -1);  // cut to count
  EXPECT_STREQ(buf, L"123");

  reset();
  // Seven characters and a terminator need 8 places. The count of 10 does not ask for a cut below
  // the size of 6, so the result is empty rather than shortened.
  EXPECT_EQ(_snwprintf_s(buf, 6, 10, L"%s", L"1234567"), -1);  // does not fit: emptied
  EXPECT_STREQ(buf, L"");
  EXPECT_EQ(buf[6], L'#');

  reset();
  EXPECT_EQ(swprintf_s(buf, L"%s", L"1234567"), 7);  // array form, exactly fits with terminator
  EXPECT_STREQ(buf, L"1234567");
  EXPECT_EQ(swprintf_s(buf, L"%s", L"12345678"), -1);
  EXPECT_STREQ(buf, L"");

  char narrow[4];
  // Four digits need 5 places with the terminator, one more than the array has.
  EXPECT_EQ(sprintf_s(narrow, "%d", 1234), -1);
  EXPECT_STREQ(narrow, "");
  EXPECT_EQ(_snprintf_s(narrow, _TRUNCATE, "%s", "abcdef"), -1);
  EXPECT_STREQ(narrow, "abc");
}

TEST(FormatBuffer, User32FormCutsAt1024AndMeasureCounts) {
  // Longer than the 1024 limit, so the canary just past it can be read.
  std::vector<wchar_t> buf(1100, L'#');
  const std::wstring big(2000, L'x');
  EXPECT_EQ(wsprintfW(buf.data(), L"%s", big.c_str()), 1023);
  EXPECT_EQ(buf[1023], L'\0');
  EXPECT_EQ(buf[1024], L'#');
  EXPECT_EQ(_scwprintf(L"%s-%d", L"abc", 100), 7);
}

}  // namespace
