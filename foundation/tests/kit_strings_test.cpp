/*
 * Checks the string, parameter, hex, conversion and escaping helpers with short inputs whose
 * results can be worked out by hand. Much of it pins down the edges: what null and empty text
 * give, what a return value counts, and what happens when the output buffer is too small. Some
 * helpers return memory allocated with new[], and the tests free it as any caller must.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "foundation/kit/hex_helpers.h"
#include "foundation/kit/param_helpers.h"
#include "foundation/kit/string_helpers.h"
#include "foundation/kit/text_convert.h"
#include "foundation/kit/text_escape.h"
#include "platform/win/codepage.h"

TEST(KitStrings, BoundedCopyAlwaysTerminates) {
  wchar_t buf[8];
  EXPECT_STREQ(QVWcsncpy(buf, L"abcdef", 4), L"abc");
  // Filled with non-zero characters, so a missing terminator would show in the comparison.
  char nbuf[3] = {'x', 'x', 'x'};
  EXPECT_STREQ(QVStrncpy(nbuf, "abcdef", 3), "ab");
  EXPECT_STREQ(QVWcsncpy(buf, nullptr, 4), L"");
}

TEST(KitStrings, NumericAndEmptyTests) {
  EXPECT_TRUE(QVIsNumericW(L"0123"));
  EXPECT_FALSE(QVIsNumericW(L"12a"));
  // Empty text counts as numeric but null does not, so a true result does not promise that there
  // is a digit.
  EXPECT_TRUE(QVIsNumericW(L""));
  EXPECT_FALSE(QVIsNumericA(nullptr));
  EXPECT_TRUE(QVIsEmptyString(static_cast<LPCWSTR>(nullptr)));
  EXPECT_FALSE(QVIsEmptyString(L"a"));
}

TEST(KitStrings, ReplaceCountsEveryOccurrence) {
  wchar_t out[32];
  EXPECT_EQ(QVStrReplaceW(out, L"aXbXc", L"X", L"YY"), 2);
  EXPECT_STREQ(out, L"aYYbYYc");
  char nout[16];
  EXPECT_EQ(QVStrReplaceA(nout, "aaaa", "aa", "b"), 2);  // not overlapping
  EXPECT_STREQ(nout, "bb");
}

TEST(KitStrings, SearchFindsMatchAfterPartialOne) {
  // A partial match must not hide a full one that starts inside it.
  LPCWSTR text = L"aab";
  EXPECT_EQ(QVFindSubString(text, L"ab", TRUE), text + 1);
  EXPECT_EQ(QVFindSubString(L"xyz", L"ab", TRUE), nullptr);
  // Without the case flag case is ignored both ways.
  LPCWSTR mixed = L"Hello World";
  EXPECT_EQ(QVFindSubString(mixed, L"WORLD", FALSE), mixed + 6);
  EXPECT_EQ(QVFindSubString(mixed, L"world", FALSE), mixed + 6);
  EXPECT_EQ(QVFindSubString(mixed, L"world", TRUE), nullptr);
}

TEST(KitStrings, SpecifiedWordStandsAlone) {
  LPCWSTR text = L"username=a name=b";
  // The first name, at index 4, follows the r of user and is not a word of its own. The one at
  // index 11 stands between a space and an equals sign.
  EXPECT_EQ(QVFindSpecifiedWord(text, L"name", TRUE, L" ", L"="), text + 11);
}

TEST(KitStrings, NextWord) {
  LPCWSTR s = nullptr, e = nullptr;
  LPCWSTR text = L"  ab cd";
  EXPECT_EQ(QVFindNextWord(text, &s, &e, L" "), 1);
  EXPECT_EQ(s, text + 2);
  // The end pointer rests on the last character of the word, not behind it, so the length is e - s
  // + 1.
  EXPECT_EQ(e, text + 3);
  // Without a word both pointers are reset, so the values of the call before do not linger.
  EXPECT_EQ(QVFindNextWord(L"   ", &s, &e, L" "), 0);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(e, nullptr);
}

TEST(KitStrings, Trims) {
  wchar_t t1[] = L"ab  ";
  // A trim that removes something returns the new end of the text, here index 2. The second call
  // finds nothing to remove and returns null, so null is no error.
  EXPECT_EQ(QVTrimRightW(t1), t1 + 2);
  EXPECT_STREQ(t1, L"ab");
  EXPECT_EQ(QVTrimRightW(t1), nullptr);
  char t2[] = "  ab";
  EXPECT_STREQ(QVTrimLeftA(t2), "ab");
  wchar_t t3[] = L"xxaxx";
  QVTrimLeftW(t3, L'x');
  EXPECT_STREQ(t3, L"axx");
  wchar_t t4[] = L"a/\\";
  // The second argument is a set: characters from it are removed from the end in whatever order
  // they occur.
  EXPECT_NE(QVTrimRightW(t4, L"\\/"), nullptr);
  EXPECT_STREQ(t4, L"a");
  // An empty set leaves the text alone, yet returns the text itself and not null.
  EXPECT_EQ(QVTrimRightW(t4, L""), t4);
  wchar_t t5[] = L"abc123";
  EXPECT_STREQ(QVTrimRightDigitW(t5), L"abc");
  char t6[] = "123";
  EXPECT_STREQ(QVTrimRightDigitA(t6), "");
}

TEST(KitParams, NextParamSplitsPairs) {
  struct Case {
    LPCWSTR text;
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
  };
  const Case cases[] = {
      {L"a=1&b=2", {{L"a", L"1"}, {L"b", L"2"}}},
      // A key without a value keeps its own (empty) value and does not take the next pair's.
      {L"a&b=2", {{L"a", L""}, {L"b", L"2"}}},
      {L"a=&b=2", {{L"a", L""}, {L"b", L"2"}}},
      {L"a=x=y&&c=3", {{L"a", L"x=y"}, {L"c", L"3"}}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << static_cast<const void*>(c.text));
    std::vector<std::pair<std::wstring, std::wstring>> got;
    CString key, value;
    // The returned position is where the next call goes on, and null ends the loop, at once for
    // empty text. Only the first equals sign splits a pair, so a=x=y has the value x=y, and &&
    // adds no empty pair.
    for (LPCWSTR p = c.text; (p = QVGetNextParam(p, key, value, L" \t\r\n=&", L'='));)
      got.emplace_back(static_cast<LPCWSTR>(key), static_cast<LPCWSTR>(value));
    EXPECT_EQ(got, c.pairs);
  }
}

TEST(KitParams, ParamValue) {
  // Spaces around the equals sign are skipped, and quotes keep the space inside the value. Without
  // quotes, as in the next line, the value ends at the first space.
  EXPECT_STREQ(QVGetParamValueStr(L"name = \"a b\" x=1", L"name", TRUE, L'='), L"a b");
  EXPECT_STREQ(QVGetParamValueStr(L"name=abc def", L"name", TRUE, L'='), L"abc");
  EXPECT_STREQ(QVGetParamValueStr(L"username=x name=y", L"name", TRUE, L'='), L"y");
  EXPECT_STREQ(QVGetParamValueStr(L"Name=y", L"name", FALSE, L'='), L"y");
  EXPECT_STREQ(QVGetParamValueStr(L"other=1", L"name", TRUE, L'='), L"");
  EXPECT_EQ(QVGetParamValueInt(L"size=42", L"size", -1, TRUE, L'='), 42);
  // An empty value gives the default, not 0.
  EXPECT_EQ(QVGetParamValueInt(L"size=", L"size", -1, TRUE, L'='), -1);
}

TEST(KitParams, SplitLists) {
  int values[4];
  // The empty piece after the last comma counts as an item and converts to 0. By the same rule
  // empty text is one item, while a fifth item is dropped when there is room for four.
  EXPECT_EQ(QVConvertStringToInt32Array(L"1,2,", L',', values, 4), 3);
  EXPECT_EQ(values[2], 0);
  EXPECT_EQ(QVConvertStringToInt32Array(L"", L',', values, 4), 1);
  EXPECT_EQ(QVConvertStringToInt32Array(L"1,2,3,4,5", L',', values, 4), 4);
  LPWSTR texts[4];
  // The last argument is the index of the first item to keep, so a is skipped and the count covers
  // only b and c.
  ASSERT_EQ(QVConvertStringToStrArray(L"a,b,c", L',', texts, 4, 1), 2);
  EXPECT_STREQ(texts[0], L"b");
  EXPECT_STREQ(texts[1], L"c");
  // The texts belong to the caller, who frees each with delete[].
  for (int i = 0; i < 2; ++i) delete[] texts[i];
}

TEST(KitHex, HexAndBytes) {
  BYTE buf[4];
  // The digits are aligned to the end of the buffer and the front is zeroed. The result is the
  // index of the first byte taken from the text: abc fills two of four bytes, so 2, and empty text
  // fills none, so 4.
  EXPECT_EQ(QVHexStrToBinary(L"abc", 0, buf, 4), 2);
  const BYTE expected[] = {0x00, 0x00, 0x0A, 0xBC};
  EXPECT_EQ(std::memcmp(buf, expected, 4), 0);
  EXPECT_EQ(QVHexStrToBinary(L"", 0, buf, 4), 4);
  const BYTE bytes[] = {0x0A, 0xFF};
  char hex[5];
  EXPECT_STREQ(QVBinaryToHexStr(bytes, 2, hex, 5), "0aff");
  // Three characters would fit beside the terminator, but a byte is written as two digits or not
  // at all.
  char small[4];
  EXPECT_STREQ(QVBinaryToHexStr(bytes, 2, small, 4), "0a");
  EXPECT_EQ(QVHexCharToDword(L"1234abcd", 8), 0x1234ABCDu);
  // The text is in the order red, green, blue, while the number has red in its lowest byte, so
  // FF8000 becomes 0x0080FF. With eight digits the first two are ignored.
  EXPECT_EQ(QVStringToColor(L"FF8000"), 0x0080FFu);
  EXPECT_EQ(QVStringToColor(L"80FF8000"), 0x0080FFu);
  EXPECT_EQ(QVCompareBinaryAndHexStr(bytes, 2, "0AFF", 4), 0);
  EXPECT_EQ(QVHexCharToInt(L'g'), -1);
}

TEST(KitHex, ColorOfShortOrMalformedTextIsZero) {
  struct Case {
    LPCWSTR text;
    DWORD color;
  };
  // Fewer than six digits or a character that is not hex gives 0, so 0 may also mean unusable
  // text. With seven digits the first six are used.
  const Case cases[] = {
      {L"", 0},
      {L"12", 0},
      {L"FF800", 0},
      {L"FF80zz", 0},
      {L"80FF80g0", 0},
      {L"FF8000", 0x0080FF},
      {L"FF8000F", 0x0080FF},
      {L"80FF8000", 0x0080FF},
  };
  for (const Case& c : cases) {
    // On the heap, so a read past the text's end is caught under AddressSanitizer.
    std::vector<wchar_t> text(c.text, c.text + std::wcslen(c.text) + 1);
    EXPECT_EQ(QVStringToColor(text.data()), c.color) << win::ToUtf8(c.text);
  }
}

TEST(KitHex, FormatBinaryStaysInBuffer) {
  const BYTE bytes[] = {1, 2, 3, 4, 5};
  wchar_t buf[32];
  // Two bytes to a line give 4 + 1 + 4 + 1 + 2 = 12 characters; the terminator is not counted.
  EXPECT_EQ(QVFormatBinaryW(buf, 32, bytes, 5, 2), 12);
  EXPECT_STREQ(buf, L"0102\n0304\n05");
  char small[6];
  // Two bytes take four characters and the terminator a fifth. The third byte would need seven in
  // all, so it is left out whole.
  EXPECT_EQ(QVFormatBinaryA(small, 6, bytes, 5, 0), 4);
  EXPECT_STREQ(small, "0102");
}

TEST(KitConvert, CodePagesAndSizes) {
  // 中 is D6 D0 in the ANSI code page (936).
  char mbs[8];
  // The count includes the terminator: two bytes for the Chinese character, one for a and one for
  // the end. A null buffer, below, asks for this size without writing.
  EXPECT_EQ(QVWCSToMBS(mbs, L"中a", 8), 4);
  EXPECT_STREQ(mbs,
               "\xD6\xD0"
               "a");
  EXPECT_EQ(QVWCSToMBS(nullptr, L"中a", 0), 4);
  // Text that does not fit is not shortened: the call returns 0 and leaves an empty string, so no
  // half character remains.
  EXPECT_EQ(QVWCSToMBS(mbs, L"中a", 3), 0);
  EXPECT_STREQ(mbs, "");
  wchar_t wcs[8];
  EXPECT_EQ(QVMBSToWCS(wcs, "\xD6\xD0", 8), 2);
  EXPECT_STREQ(wcs, L"中");
  LPSTR utf8 = QVMbcsToUtf8("\xD6\xD0");
  ASSERT_NE(utf8, nullptr);
  EXPECT_STREQ(utf8, "\xE4\xB8\xAD");
  delete[] utf8;
  LPWSTR wide = QVUtf8ToUnicode("\xE4\xB8\xAD");
  ASSERT_NE(wide, nullptr);
  EXPECT_STREQ(wide, L"中");
  delete[] wide;
  EXPECT_EQ(QVUnicodeToUtf8(nullptr), nullptr);
}

TEST(KitEscape, JsonAndErrorTexts) {
  CString text(L"a\t\"b\\\x01");
  EXPECT_STREQ(EscapeHtmlContentInJson(text), L"a\\t\\\"b\\\\\\u0001");
  CString plain(L"plain");
  EXPECT_STREQ(EscapeHtmlContentInJson(plain), L"plain");
  CString msg;
  // A code without a system text gets a fallback that contains the number. For the known code
  // below, only the presence of some text is checked.
  EXPECT_STREQ(QVGetWindowsErrMsg(msg, 987654), L"Unknown error info : 987654");
  EXPECT_FALSE(QVGetWindowsErrMsg(msg, ERROR_FILE_NOT_FOUND)[0] == 0);
}
