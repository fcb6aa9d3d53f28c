/*
 * Exercises CString and CStringA through slicing, searching, editing, direct buffer access,
 * formatting, conversion and comparison, then the CRT-style functions for numbers, bounded copies
 * and tokens. Many tests are tables whose calls run while the table is built, with a loop that
 * names the failing row. Others change one string step by step, so each line depends on the text
 * left by the line before and cannot be moved. Expected narrow text is in GBK bytes, which holds
 * only while the ANSI code page is 936.
 */
#include "platform/win/cstring.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/tchar.h"

// Readable failure messages for CString values.
void PrintTo(const CString& s, std::ostream* os) { *os << '"' << win::ToUtf8(s.view()) << '"'; }

namespace {

TEST(CString, MidLeftRightClampLikeMfc) {
  const CString s(L"hello");
  struct Row {
    CString got;
    const wchar_t* want;
  };
  // A negative start counts as 0 without shortening the count, so Mid(-2, 3) is "hel"; a negative
  // count or a start past the end gives an empty string. The INT_MAX rows would overflow if start
  // and count were simply added as int. The Span functions take a set of characters:
  // SpanIncluding(L"leh") stops at 'o', and SpanExcluding(L"lo") stops at the first 'l'.
  const Row rows[] = {
      {s.Mid(1, 3), L"ell"},
      {s.Mid(-2, 3), L"hel"},
      {s.Mid(3, 100), L"lo"},
      {s.Mid(10, 2), L""},
      {s.Mid(2, -1), L""},
      {s.Mid(1, INT_MAX), L"ello"},
      {s.Mid(INT_MAX, INT_MAX), L""},
      {s.Mid(2), L"llo"},
      {s.Mid(-1), L"hello"},
      {s.Mid(9), L""},
      {s.Left(-1), L""},
      {s.Left(99), L"hello"},
      {s.Left(2), L"he"},
      {s.Right(2), L"lo"},
      {s.Right(99), L"hello"},
      {s.Right(-3), L""},
      {s.SpanIncluding(L"leh"), L"hell"},
      {s.SpanExcluding(L"lo"), L"he"},
      {s.SpanExcluding(L""), L"hello"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(rows[i].got, rows[i].want) << "row " << i;
}

TEST(CString, TokenizeSkipsDelimitersAndEndsWithMinusOne) {
  struct Row {
    const wchar_t* text;
    const wchar_t* delims;
    std::vector<std::wstring> tokens;
  };
  const Row rows[] = {
      {L"  a,,b ;c;", L" ,;", {L"a", L"b", L"c"}},
      {L"abc", L",", {L"abc"}},
      {L",,,", L",", {}},
      {L"", L",", {}},
      {L"a b", L"", {L"a b"}},  // no delimiters: the rest, then the end
  };
  for (const Row& r : rows) {
    const CString s(r.text);
    int pos = 0;
    std::vector<std::wstring> got;
    // pos is the cursor that Tokenize moves along, and it becomes -1 only on the call that finds
    // no further token, so the last token still arrives with another value. The limit of 10 ends
    // the loop if -1 never comes.
    for (CString tok = s.Tokenize(r.delims, pos); pos != -1 && got.size() < 10;
         tok = s.Tokenize(r.delims, pos)) {
      got.emplace_back(tok.GetString());
    }
    EXPECT_EQ(got, r.tokens) << r.text;
    EXPECT_EQ(pos, -1);
  }
}

TEST(CString, ReplaceRemoveInsertDeleteReturnMfcCounts) {
  CString s(L"aaaa");
  // Matches do not overlap: "aaaa" holds two of "aa", not three.
  EXPECT_EQ(s.Replace(L"aa", L"b"), 2);
  EXPECT_EQ(s, L"bb");
  s = L"aXa";
  EXPECT_EQ(s.Replace(L"a", L"aa"), 2);  // the replacement is not searched again
  EXPECT_EQ(s, L"aaXaa");
  // An empty search text, or replacing a character by itself, changes nothing and counts as 0; a
  // null replacement, used below, deletes the matches.
  EXPECT_EQ(s.Replace(L"", L"z"), 0);
  EXPECT_EQ(s.Replace(L'a', L'a'), 0);
  EXPECT_EQ(s.Replace(L'a', L'b'), 4);
  EXPECT_EQ(s.Replace(L"X", nullptr), 1);
  EXPECT_EQ(s, L"bbbb");
  s = L"abcabc";
  // The replacement points at "cabc" within s, so it must stay readable until the new text is
  // built: a + cabc + c, twice.
  EXPECT_EQ(s.Replace(L"b", s.GetString() + 2), 2);  // replacement text inside the string itself
  EXPECT_EQ(s, L"acabccacabcc");

  s = L"a-b-c";
  EXPECT_EQ(s.Remove(L'-'), 2);
  EXPECT_EQ(s, L"abc");
  // Positions are clamped to the text, so 10 appends and -3 inserts at the front. Insert and
  // Delete return the new length, while Replace and Remove return the number of changes.
  EXPECT_EQ(s.Insert(10, L"de"), 5);
  EXPECT_EQ(s.Insert(-3, L'>'), 6);
  EXPECT_EQ(s, L">abcde");
  // A negative index deletes from the front, here the '>'. A count past the end stops at the end,
  // and an index past the end removes nothing.
  EXPECT_EQ(s.Delete(-1, 1), 5);
  EXPECT_EQ(s.Delete(3, 100), 3);
  EXPECT_EQ(s.Delete(7, 1), 3);
  EXPECT_EQ(s, L"abc");
}

TEST(CString, FindFromIndex) {
  const CString s(L"abcabc");
  struct Row {
    int got;
    int want;
  };
  // Results count from the beginning of the string, not from the start index. A start equal to the
  // length is allowed, so an empty text is found at 6, but a start of 7 or -1 finds nothing.
  // FindOneOf takes a set: in "xc" only 'c' occurs, first at 2.
  const Row rows[] = {
      {s.Find(L'b'), 1},        {s.Find(L'b', 2), 4},      {s.Find(L'b', 6), -1},   {s.Find(L'b', -1), -1},
      {s.Find(L"bc", 2), 4},    {s.Find(L"", 6), 6},       {s.Find(L"x"), -1},      {s.Find(L"c", 7), -1},
      {s.ReverseFind(L'b'), 4}, {s.ReverseFind(L'z'), -1}, {s.FindOneOf(L"xc"), 2}, {s.FindOneOf(L""), -1},
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(rows[i].got, rows[i].want) << "row " << i;
}

TEST(CString, TrimWhitespaceCharAndSet) {
  struct Row {
    // Held by value because the strings trimmed in the rows are temporaries that are gone once the
    // table is built.
    CString got;
    const wchar_t* want;
  };
  // The argument is a set of characters, not a prefix or suffix, so "xy" strips both "xx" and "xy"
  // around "hi". An empty set trims nothing, not even spaces.
  const Row rows[] = {
      {CString(L"\t a b \r\n").Trim(), L"a b"},   {CString(L"  a ").TrimLeft(), L"a "},
      {CString(L"  a ").TrimRight(), L"  a"},     {CString(L"xxhixy").Trim(L"xy"), L"hi"},
      {CString(L"xxhix").TrimLeft(L'x'), L"hix"}, {CString(L"xxhix").TrimRight(L'x'), L"xxhi"},
      {CString(L"xyx").Trim(L"xy"), L""},         {CString(L" a ").TrimRight(L""), L" a "},
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(rows[i].got, rows[i].want) << "row " << i;
}

TEST(CString, BufferAccess) {
  CString s(L"hello world");
  // Asks for room for 20 characters. Writing through the pointer does not update the length;
  // ReleaseBuffer does that afterwards.
  wchar_t* p = s.GetBuffer(20);
  wcscpy(p, L"abc");
  s.ReleaseBuffer();  // -1: up to the terminator
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s, L"abc");

  p = s.GetBuffer(1);  // smaller than the text: the text stays
  EXPECT_STREQ(p, L"abc");
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, L"ab");

  // Sets the length to 4 and keeps "ab", so only the two new positions have to be filled.
  p = s.GetBufferSetLength(4);
  p[2] = L'c';
  p[3] = L'd';
  s.ReleaseBuffer(4);
  EXPECT_EQ(s, L"abcd");

  p = s.GetBuffer(MAX_PATH);
  std::fill(p, p + MAX_PATH, L'z');  // filled to the end, no terminator written
  // With no terminator written, the search for one must still end at MAX_PATH characters.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), MAX_PATH);
}

TEST(CString, FormatAcceptsItselfAsArgument) {
  CString s(L"ab");
  // The arguments refer to the text of s itself, so the result has to be complete before s is
  // overwritten.
  s.Format(L"%s-%s-%d", s, s.GetString(), 7);
  EXPECT_EQ(s, L"ab-ab-7");
  s.AppendFormat(L"|%s", s);
  EXPECT_EQ(s, L"ab-ab-7|ab-ab-7");
  CStringA a;
  // In a narrow format %S takes wide text and converts it to the ANSI code page; %I64d reads a
  // 64-bit integer.
  a.Format("%S:%I64d", L"中", INT64_MAX);
  EXPECT_EQ(a, "\xD6\xD0:9223372036854775807");
}

TEST(CString, ConversionsUseTheAnsiCodePage) {
  const CString wide(L"中文");
  const CStringA narrow(wide);
  EXPECT_EQ(narrow, "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(CString(narrow), L"中文");
  EXPECT_EQ(CString("\xD6\xD0"), L"中");
  CString s(L"x");
  s += "\xCE\xC4";
  EXPECT_EQ(s, L"x文");
}

TEST(CString, NarrowCaseMappingKeepsDoubleByteCharactersWhole) {
  CStringA s(
      "\x81\x61"
      "ab");  // a GBK character whose trail byte is 'a'
  // Case mapping has to step by character: changing every byte would turn the trail byte 61 into
  // 41 and so make a different character.
  s.MakeUpper();
  EXPECT_EQ(s,
            "\x81\x61"
            "AB");
  s = "\xD6\xD0"
      "A";
  s.MakeLower();
  EXPECT_EQ(s,
            "\xD6\xD0"
            "a");
  s = "a\xD6\xD0"
      "b";
  // Reversal keeps each pair in order; reversing bytes would give D0 D6.
  s.MakeReverse();
  EXPECT_EQ(s,
            "b\xD6\xD0"
            "a");
  CString w(L"aBc");
  EXPECT_EQ(w.MakeUpper(), L"ABC");
  EXPECT_EQ(w.MakeReverse(), L"CBA");
}

TEST(CString, ComparisonsOperatorsAndContainers) {
  const CString a(L"abc");
  EXPECT_TRUE(a == L"abc");
  EXPECT_TRUE(L"abc" == a);
  EXPECT_TRUE(a != L"abd");
  EXPECT_LT(a.Compare(L"abd"), 0);
  EXPECT_EQ(a.CompareNoCase(L"ABC"), 0);
  EXPECT_GT(a.CompareNoCase(L"ABB"), 0);
  EXPECT_EQ(a + L"d" + L'e' + CString(L"f"), L"abcdef");
  EXPECT_EQ(L"<" + a, L"<abc");
  // An index past the end yields the null character.
  EXPECT_EQ(a.GetAt(99), L'\0');
  EXPECT_EQ(a[1], L'b');
  EXPECT_EQ(CString(L'-', 3), L"---");
  EXPECT_EQ(CString(L"abcdef", 2), L"ab");
  EXPECT_TRUE(CString(nullptr).IsEmpty());

  std::unordered_map<CString, int> hashed{{a, 1}};
  std::map<CString, int> ordered{{CString(L"b"), 2}, {a, 1}};
  // The key is a separate object with equal text, so hash and equality must both work on content.
  // If it were not found, operator[] would insert 0 and the check would fail.
  EXPECT_EQ(hashed[CString(L"abc")], 1);
  EXPECT_EQ(ordered.begin()->first, L"abc");
}

TEST(CStringCrt, NumbersFromText) {
  struct Row {
    long long got;
    long long want;
  };
  // Out-of-range values stop at the limit of the result type, but "-1" read as unsigned wraps to
  // 4294967295, the same value that 4294967296 saturates to. Parsing ends at the first unusable
  // character, and null gives 0. The unsigned 64-bit maximum is halved so that it fits the signed
  // column.
  const Row rows[] = {
      {_wtol(L"99999999999"), 2147483647},  // LONG is 32-bit and saturates
      {_wtol(L"-99999999999"), -2147483647 - 1},
      {_wtoi(L"  -5x"), -5},
      {_ttoi(L"abc"), 0},
      {_wtoi64(L" -9223372036854775808"), INT64_MIN},
      {_atoi64("123abc"), 123},
      {_ttoi64(nullptr), 0},
      {_tcstol(L"7fffffff1", nullptr, 16), 2147483647},
      {_tcstoul(L"-1", nullptr, 10), 4294967295},
      {_tcstoul(L"4294967296", nullptr, 10), 4294967295},
      {static_cast<long long>(_tcstoui64(L"18446744073709551615", nullptr, 10) >> 1), INT64_MAX},
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(rows[i].got, rows[i].want) << "row " << i;
}

TEST(CStringCrt, NumbersToText) {
  // The longest result here is 64 binary digits plus the terminator, which makes 65 characters.
  wchar_t w[72];
  char n[72];
  EXPECT_STREQ(_itow(-12, w, 10), L"-12");
  EXPECT_STREQ(_itow(-1, w, 16), L"ffffffff");  // only radix 10 is signed
  EXPECT_STREQ(_i64tow(-1, w, 16), L"ffffffffffffffff");
  EXPECT_STREQ(_i64tow(INT64_MIN, w, 10), L"-9223372036854775808");
  EXPECT_STREQ(_ui64tow(UINT64_MAX, w, 2), std::wstring(64, L'1').c_str());
  EXPECT_STREQ(_i64toa(1234567890123ll, n, 10), "1234567890123");
  // 255 is 7 * 36 + 3, hence "73".
  EXPECT_STREQ(_itoa(255, n, 36), "73");
}

TEST(CStringCrt, SecureCopiesNeverOverrun) {
  wchar_t buf[6];
  std::fill(std::begin(buf), std::end(buf), L'#');
  // Steps run in order on the same buffer of 4 characters (2 canaries after it).
  struct Step {
    // Stored as a callable so that each step runs just before its own check; direct calls would
    // all run before the first comparison.
    std::function<errno_t()> call;
    errno_t want;
    const wchar_t* text;
  };
  // Four characters hold three and a terminator. Too long a text or a null source empties the
  // buffer, while _TRUNCATE keeps what fits and reports STRUNCATE. The first append needs the "ab"
  // left by the step before it.
  const Step steps[] = {
      {[&] { return wcscpy_s(buf, 4, L"abc"); }, 0, L"abc"},
      {[&] { return wcscpy_s(buf, 4, L"abcd"); }, ERANGE, L""},
      {[&] { return wcsncpy_s(buf, 4, L"abcdef", _TRUNCATE); }, STRUNCATE, L"abc"},
      {[&] { return wcsncpy_s(buf, 4, L"abcdef", 2); }, 0, L"ab"},
      {[&] { return wcscat_s(buf, 4, L"c"); }, 0, L"abc"},
      {[&] { return wcscat_s(buf, 4, L"d"); }, ERANGE, L""},
      {[&] { return wcscpy_s(buf, 4, nullptr); }, EINVAL, L""},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(steps[i].call(), steps[i].want) << "step " << i;
    EXPECT_STREQ(buf, steps[i].text) << "step " << i;
  }
  EXPECT_EQ(buf[4], L'#');
  EXPECT_EQ(buf[5], L'#');

  char a[4];
  EXPECT_EQ(strcpy_s(a, "abc"), 0);  // array form knows the size
  // The array is already full with "abc", so appending fails and clears it.
  EXPECT_EQ(strcat_s(a, "d"), ERANGE);
  EXPECT_STREQ(a, "");
}

TEST(CStringCrt, CaseInsensitiveCompareAndTokens) {
  EXPECT_EQ(_stricmp("ABC_", "abc_"), 0);
  EXPECT_LT(_stricmp("a", "B"), 0);
  EXPECT_LT(_stricmp("_", "A"), 0);  // compares lower case, as Windows does: '_' < 'a'
  // Only the first three characters are compared, so the differing fourth does not matter.
  EXPECT_EQ(_strnicmp("abcX", "ABCy", 3), 0);
  EXPECT_EQ(_wcsicmp(L"Hello", L"hELLO"), 0);
  EXPECT_EQ(_tcsnicmp(L"ab", L"AC", 1), 0);
  wchar_t text[] = L"a, b,,c";
  std::vector<std::wstring> tokens;
  // _tcstok writes terminators into the text, which must therefore be a writable array. Passing
  // null continues after the previous token, and a run of delimiters such as ",," gives no empty
  // token.
  for (wchar_t* t = _tcstok(text, L", "); t != nullptr; t = _tcstok(nullptr, L", ")) tokens.emplace_back(t);
  EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

}  // namespace
