// Sorting collates as the program's Chinese locale does: Han characters by
// pinyin, letters in dictionary order, with the flags' relaxations.
#include "platform/ui/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/theme.h"

namespace {

TEST(CollationTest, ChineseNamesSortByPinyin) {
  // In code-point order 鱼 (U+9C7C) < 鲜 (U+9C9C) < 麻 (U+9EBB): random to a cashier.
  std::vector<std::wstring> names = {L"鱼香肉丝", L"麻婆豆腐", L"鲜榨橙汁", L"豆浆", L"酸梅汤"};
  // The sort needs a strict order, so equal names must answer false: the test is below 0, not at
  // most 0.
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return lstrcmpW(a.c_str(), b.c_str()) < 0; });
  // The first syllables are dou, ma, suan, xian, yu. By code point 麻 would come last instead of
  // second.
  const std::vector<std::wstring> pinyin = {L"豆浆", L"麻婆豆腐", L"酸梅汤", L"鲜榨橙汁", L"鱼香肉丝"};
  EXPECT_EQ(names, pinyin);
}

TEST(CollationTest, CompareStringAnswersByTheFlags) {
  // The length applies to a alone; b is always passed as null-terminated. The expected values are
  // the CSTR_ constants, in which equal is 2 and 0 means failure, so they can't be read as a
  // signed result like that of lstrcmp.
  struct Case {
    LCID locale;
    DWORD flags;
    const wchar_t* a;
    int aLength;
    const wchar_t* b;
    int expected;
  };
  // Several rows pair up to show what one flag changes. As text item10 sorts before item9 because
  // 1 < 9; with SORT_DIGITSASNUMBERS it sorts after, because 10 > 9. An accent counts until
  // NORM_IGNORENONSPACE drops it.
  const Case cases[] = {
      {LOCALE_USER_DEFAULT, 0, L"apple", -1, L"Apple", CSTR_LESS_THAN},   // lower case first, as Windows
      {LOCALE_USER_DEFAULT, 0, L"Apple", -1, L"banana", CSTR_LESS_THAN},  // letters before case
      {LOCALE_USER_DEFAULT, NORM_IGNORECASE, L"apple", -1, L"APPLE", CSTR_EQUAL},
      {LOCALE_USER_DEFAULT, NORM_IGNORENONSPACE | NORM_IGNORECASE, L"café", -1, L"CAFE", CSTR_EQUAL},
      {LOCALE_INVARIANT, 0, L"café", -1, L"cafe", CSTR_GREATER_THAN},
      {LOCALE_USER_DEFAULT, NORM_IGNORESYMBOLS, L"a-b", -1, L"ab", CSTR_EQUAL},
      {LOCALE_USER_DEFAULT, SORT_DIGITSASNUMBERS, L"item10", -1, L"item9", CSTR_GREATER_THAN},
      {LOCALE_USER_DEFAULT, 0, L"item10", -1, L"item9", CSTR_LESS_THAN},
      {LOCALE_USER_DEFAULT, 0, L"abcdef", 3, L"abc", CSTR_EQUAL},  // a length counts characters
      {LOCALE_USER_DEFAULT, 0, L"", -1, L"a", CSTR_LESS_THAN},
      {0x0804, 0, L"张三", -1, L"李四", CSTR_GREATER_THAN},  // zhang after li
      {LOCALE_INVARIANT, 0, L"b", -1, L"a", CSTR_GREATER_THAN},
      {LOCALE_USER_DEFAULT, 0, L"\U00020000", -1, L"a", CSTR_GREATER_THAN},  // Han beyond the BMP
      {LOCALE_USER_DEFAULT, 0, L"可乐", -1, L"Cola", CSTR_GREATER_THAN},     // letters before Han
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareStringW(c.locale, c.flags, c.a, c.aLength, c.b, -1), c.expected)
        << c.flags << " " << testing::PrintToString(std::wstring(c.a)) << " ~ "
        << testing::PrintToString(std::wstring(c.b));
  }
}

TEST(CollationTest, RefusesWhatItCannotCompare) {
  // Cleared first, so that the code read below must come from the failing call and not from an
  // earlier one.
  SetLastError(0);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, nullptr, -1, L"a", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // Minus one marks a null-terminated string; minus two is refused rather than taken the same way.
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, L"a", -2, L"a", -1), 0);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0x80000000, L"a", -1, L"a", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  // lstrcmp puts a null string first instead.
  EXPECT_LT(lstrcmpW(nullptr, L""), 0);
  EXPECT_EQ(lstrcmpW(nullptr, nullptr), 0);
  EXPECT_GT(lstrcmpiW(L"b", nullptr), 0);
  EXPECT_EQ(lstrcmpiW(L"Hello", L"hELLO"), 0);
}

TEST(ThemeTest, GtkFontNamesGiveTheBodySize) {
  struct Case {
    const wchar_t* name;
    int pixels;
  };
  // The expected pixels are the points times 4/3, rounded: 11 gives 14.67, so 15, and 10.5 gives
  // 14. A name without a usable number gives 0, and a space after the number does no harm.
  const Case cases[] = {{L"Cantarell 11", 15},
                        {L"Noto Sans CJK SC Bold 10.5", 14},
                        {L"Sans 12", 16},
                        {L"Sans", 0},
                        {L"", 0},
                        {L"Sans 0", 0},
                        {L"Sans twelve", 0},
                        {L"Sans 12 ", 16}};
  for (const Case& c : cases) EXPECT_EQ(ui::GtkFontNamePixels(c.name), c.pixels) << c.name;
}

}  // namespace
