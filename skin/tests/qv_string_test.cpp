// Skin strings: shared buffers, copy before write, the shared empty buffer,
// the text operations, formatting and resource strings; the text helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/resources.h"
#include "skin/toolkit/qv_codeconv.h"
#include "skin/toolkit/qv_module.h"
#include "skin/toolkit/qv_string.h"

namespace {

// Red is the lowest byte, as in a COLORREF: Rgb(255, 128, 0) is 0x0080FF.
constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

// Built from the stored length, so text behind an embedded zero is compared too.
std::wstring Text(const CQVString& s) {
  return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength()));
}

TEST(QvStringTest, CopiesShareAndWritesCopyFirst) {
  // Length, capacity and reference count therefore have to be kept outside the string object.
  static_assert(sizeof(CQVString) == sizeof(void*), "a string is one pointer");
  CQVString a(L"shared");
  CQVString b(a);
  // Equal addresses, not just equal text, prove that the buffer is shared.
  EXPECT_EQ(a.GetString(), b.GetString());
  EXPECT_EQ(a.GetRefCount(), 2);

  // Every writing operation leaves the other sharer as it was.
  struct Case {
    const char* name;
    void (*write)(CQVString&);
  };
  const Case cases[] = {
      {"Replace", [](CQVString& s) { s.Replace(L's', L'S'); }},
      {"AppendChars", [](CQVString& s) { s.AppendChars(1, L"!"); }},
      {"TrimLeftChars", [](CQVString& s) { s.TrimLeftChars(L"s"); }},
      {"Format", [](CQVString& s) { s.Format(L"%d", 42); }},
      {"GetWritableBuffer", [](CQVString& s) { s.GetWritableBuffer(10)[0] = L'X'; }},
      {"Assign", [](CQVString& s) { s.Assign(L"other"); }},
  };
  // Each writer joins as a third sharer and has to leave the buffer when it writes. Its own buffer
  // goes at the end of the turn, so the count of 2 after the loop shows that no operation kept a
  // reference or gave one back twice.
  for (const auto& c : cases) {
    CQVString writer(a);
    c.write(writer);
    EXPECT_EQ(Text(a), L"shared") << c.name;
    EXPECT_NE(writer.GetString(), a.GetString()) << c.name;
  }
  EXPECT_EQ(a.GetRefCount(), 2);
}

TEST(QvStringTest, EmptyStringsUseTheOneSharedBuffer) {
  CQVString a;
  CQVString b(a);
  CQVString c(L"");
  CQVString d(L"x");
  // Clear drops the private buffer and returns to the shared one, unlike the assignment of an
  // empty string below.
  d.Clear();
  CQVString e(L"abc");
  e.Assign(CQVString());  // a shared buffer emptied by assignment goes back to the shared one...
  const wchar_t* empty = a.GetString();
  for (const CQVString* s : {&b, &c, &d}) {
    EXPECT_EQ(s->GetString(), empty);
    // -1 marks the shared empty buffer. It is not counted: b is a copy of a, and the value has not
    // moved.
    EXPECT_EQ(s->GetRefCount(), -1);
  }
  // Asking for a length of 0 succeeds without allocating anything.
  EXPECT_EQ(a.InitBuffer(0), 1);
  EXPECT_EQ(a.GetString(), empty);
  // ...while a private buffer emptied by assignment stays, with length 0.
  EXPECT_EQ(e.GetLength(), 0);
  EXPECT_EQ(e.GetRefCount(), 1);
}

TEST(QvStringTest, PopPathHead) {
  // The text is cut at the first separator of either kind, and that separator is dropped. With
  // none, the whole text is the head. A leading separator gives an empty head and leaves the text
  // as it was, so a loop over a path has to stop at an empty head, not wait for an empty rest.
  struct Case {
    const wchar_t* text;
    const wchar_t* head;
    const wchar_t* rest;
  } const cases[] = {
      {L"a\\b/c", L"a", L"b/c"}, {L"abc", L"abc", L""}, {L"\\abc", L"", L"\\abc"},
      {L"", L"", L""},           {L"a/", L"a", L""},
  };
  for (const auto& c : cases) {
    CQVString s(c.text);
    EXPECT_EQ(Text(s.PopPathHead()), c.head) << c.text;
    EXPECT_EQ(Text(s), c.rest) << c.text;
  }
}

TEST(QvStringTest, ExpandNewlines) {
  // The escape is two characters, a backslash and an n, and CR LF is two as well, so the length
  // stays 6.
  CQVString s(L"a\\nb\\n");
  EXPECT_EQ(s.ExpandNewlines(), 2);
  EXPECT_EQ(Text(s), L"a\r\nb\r\n");

  // Without an escape nothing is copied; an escape after an embedded zero counts.
  CQVString plain(L"plain");
  CQVString sharer(plain);
  EXPECT_EQ(plain.ExpandNewlines(), 0);
  EXPECT_EQ(plain.GetString(), sharer.GetString());

  CQVString embedded;
  // The explicit 5 is needed because a plain literal would end at the embedded zero.
  embedded.AppendChars(5, std::wstring(L"x\0\\n!", 5).c_str());
  EXPECT_EQ(embedded.ExpandNewlines(), 1);
  EXPECT_EQ(Text(embedded), std::wstring(L"x\0\r\n!", 5));
}

TEST(QvStringTest, SubstringAndPrefixBounds) {
  const CQVString s(L"abcdef");
  // A negative start counts as 0 and the count is not shortened for it: (-3, 2) gives "ab". A
  // count past the end is cut, so (4, 10) gives "ef". A negative count, or a start at or behind
  // the end, gives an empty string.
  struct Case {
    int start, count;
    const wchar_t* expected;
  } const subs[] = {{-3, 2, L"ab"}, {2, -1, L""}, {4, 10, L"ef"}, {6, 1, L""}, {9, 1, L""}, {1, 3, L"bcd"}};
  for (const auto& c : subs) {
    EXPECT_EQ(Text(s.Substring(c.start, c.count)), c.expected) << c.start << "," << c.count;
  }
  EXPECT_EQ(Text(s.SubstringFrom(3)), L"def");
  struct PrefixCase {
    int n;
    const wchar_t* expected;
  } const prefixes[] = {{-1, L""}, {0, L""}, {2, L"ab"}, {6, L"abcdef"}, {60, L"abcdef"}};
  for (const auto& c : prefixes) EXPECT_EQ(Text(s.Prefix(c.n)), c.expected) << c.n;
  // The whole string is shared, not copied.
  EXPECT_EQ(s.Prefix(60).GetString(), s.GetString());
}

TEST(QvStringTest, SmallOperations) {
  CQVString s(L"  x\\y\\z \t\r\n");
  // TrimRight takes spaces, tabs and line ends, and leaves the front alone.
  s.TrimRight();
  EXPECT_EQ(Text(s), L"  x\\y\\z");
  s.TrimLeftChars(L" ");
  EXPECT_EQ(Text(s), L"x\\y\\z");
  // A null set trims nothing: the last backslash of "x\y\z" is still at index 3. Forward slashes
  // are not looked for.
  s.TrimLeftChars(nullptr);
  EXPECT_EQ(s.FindLastBackslash(), 3);
  EXPECT_EQ(CQVString(L"a/b").FindLastBackslash(), -1);
  // Replace returns how many characters it changed, and putting a character in place of itself
  // counts as none.
  EXPECT_EQ(s.Replace(L'\\', L'\\'), 0);
  EXPECT_EQ(s.Replace(L'\\', L'/'), 2);
  EXPECT_EQ(Text(CQVString::Concat(s, L"!")), L"x/y/z!");
  EXPECT_EQ(Text(CQVString::Concat(L"\r\n", s)), L"\r\nx/y/z");

  // Appending grows to the exact length; a BSTR keeps its embedded zero.
  CQVString grown(L"ab");
  // 2 + 3 characters give a capacity of exactly 5, so each further append may have to allocate
  // again.
  grown.AppendChars(3, L"cde");
  EXPECT_EQ(grown.GetCapacity(), 5);
  BSTR b = SysAllocStringLen(L"a\0b", 3);
  CQVString fromBstr;
  fromBstr.AssignBstr(b);
  // Freed before the check, so the string has to hold its own copy.
  SysFreeString(b);
  EXPECT_EQ(Text(fromBstr), std::wstring(L"a\0b", 3));
  EXPECT_EQ(Text(CQVString("ansi")), L"ansi");
}

TEST(QvStringTest, FormatByTheWindowsRules) {
  const std::wstring big(5000, L'z');
  // The functions are plain pointers and can capture nothing, so the long text comes in as an
  // argument.
  struct Case {
    const char* name;
    std::wstring (*run)(const std::wstring& big);
    std::wstring expected;
  } const cases[] = {
      {"null %s",
       [](const std::wstring&) {
         CQVString s;
         // The cast makes the variable argument a real pointer of full width.
         s.Format(L"[%s]", static_cast<const wchar_t*>(nullptr));
         return Text(s);
       },
       L"[(null)]"},
      {"%.3s",
       [](const std::wstring&) {
         CQVString s;
         s.Format(L"%.3s", L"abcdef");
         return Text(s);
       },
       L"abc"},
      {"%I64d",
       [](const std::wstring&) {
         CQVString s;
         // The number needs more than 32 bits, and the 7 after it comes out wrong if the argument
         // is read at the wrong size.
         s.Format(L"%I64d|%d", static_cast<__int64>(-9000000000LL), 7);
         return Text(s);
       },
       L"-9000000000|7"},
      {"%S",
       [](const std::wstring&) {
         CQVString s;
         // In a wide format %S takes narrow text, while %s and %c take wide.
         s.Format(L"%S-%s-%c", "narrow", L"wide", L'c');
         return Text(s);
       },
       L"narrow-wide-c"},
      {"%f",
       [](const std::wstring&) {
         CQVString s;
         // The width of 8 includes the point and is filled with zeros: "3.14" becomes "00003.14".
         s.Format(L"%08.2f|%e", 3.14159, 1.0);
         return Text(s);
       },
       L"00003.14|1.000000e+00"},
      {"5000 characters",
       [](const std::wstring& z) {
         CQVString s;
         s.Format(L"%s", z.c_str());
         return Text(s);
       },
       big},
      {"own text as argument",
       [](const std::wstring&) {
         CQVString s(L"self");
         // Both arguments point into the string's own buffer, so it must stay alive until the new
         // text is complete.
         s.Format(L"%s+%s", s.GetString(), s.GetString());
         return Text(s);
       },
       L"self+self"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(big), c.expected) << c.name;

  // A null %s reserves six characters.
  CQVString measured;
  measured.Format(L"%s", static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(measured.GetCapacity(), 6);
}

TEST(QvStringTest, FormatRetriesWhenTheEstimateFallsShort) {
  // A character with a wide field is estimated at 2 but prints 40.
  CQVString s;
  s.Format(L"%40c|", L'x');
  // The bar brings the output to 41 characters, and all of them must be there.
  EXPECT_EQ(Text(s), std::wstring(39, L' ') + L"x|");
}

TEST(QvStringTest, ResourceStrings) {
  HMODULE exe = GetModuleHandleW(nullptr);
  const std::wstring long255(255, L'r');
  const std::wstring long600(600, L'q');
  win::AddString(exe, 101, L"hundred and one");
  win::AddString(exe, 102, long255.c_str());
  win::AddString(exe, 103, long600.c_str());

  // A pointer made from an id is not read as text: the constructor loads the string with that id.
  // An unknown id gives an empty string.
  EXPECT_EQ(Text(CQVString(MAKEINTRESOURCEW(101))), L"hundred and one");
  EXPECT_TRUE(CQVString(MAKEINTRESOURCEW(104)).IsEmpty());

  // 255 characters fill the first 256-unit attempt; the 512 one takes them.
  CQVString s;
  EXPECT_TRUE(s.LoadResourceString(exe, 102));
  EXPECT_EQ(Text(s), long255);
  // Text that fills a buffer can't be told from text that was cut, so the larger attempt is
  // needed. 511 is its 512 units less the terminating zero.
  EXPECT_EQ(s.GetCapacity(), 511);
  EXPECT_TRUE(s.LoadResourceString(exe, 103));
  EXPECT_EQ(Text(s), long600);
  EXPECT_FALSE(s.LoadResourceString(exe, 104));

  // An id names the executable's text, never the skin library's own.
  HMODULE skin = QvGetSkinModule();
  EXPECT_EQ(GetModuleHandleW(L"qvskinm12u.dll"), skin);
  win::AddString(skin, 105, L"library text");
  EXPECT_TRUE(CQVString(MAKEINTRESOURCEW(105)).IsEmpty());
  EXPECT_TRUE(s.LoadResourceString(skin, 105));
  EXPECT_EQ(Text(s), L"library text");
  // The strings were added to the modules and would outlast this test. The checks above are all
  // EXPECT, so a failed one still reaches this clean-up.
  win::RemoveResources(skin);
  win::RemoveResources(exe);
}

TEST(QvTextHelpersTest, ParseHexColor) {
  // With eight digits the first pair is skipped, and the colour is the last six. Bad digits are
  // not refused: "zz" gives 0xEF, the low byte of -1 * 16 - 1.
  struct Case {
    const char* text;
    COLORREF expected;
  } const cases[] = {
      {"FF8000", Rgb(255, 128, 0)},
      {"80FF8000", Rgb(255, 128, 0)},
      {"00ff00", Rgb(0, 255, 0)},
      {"zz0000", Rgb(0xEF, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(QvParseHexColor(c.text), c.expected) << c.text;
}

TEST(QvTextHelpersTest, HexToBytes) {
  // The bytes are set against the end of the buffer, with zeros in front, and the result is the
  // index of the first one. An odd digit stands alone in the first byte: "abc" in 4 bytes is 0, 0,
  // 0x0A, 0xBC and returns 2. With too many digits the leading ones are kept.
  struct Case {
    const char* digits;
    int outLength;
    int first;
    std::vector<BYTE> bytes;
  } const cases[] = {
      {"abc", 2, 0, {0x0A, 0xBC}},
      {"abc", 4, 2, {0, 0, 0x0A, 0xBC}},
      {"zz", 1, 0, {0xEF}},
      {"0102030405", 2, 0, {0x01, 0x02}},  // more digits than room: nothing past the buffer
  };
  for (const auto& c : cases) {
    // One byte more than the function is told about, to catch a write past the end. The 0x55
    // filling also proves that the leading zeros are written.
    std::vector<BYTE> out(static_cast<size_t>(c.outLength) + 1, 0x55);
    EXPECT_EQ(QvHexToBytes(c.digits, static_cast<int>(std::strlen(c.digits)), out.data(), c.outLength),
              c.first)
        << c.digits;
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + c.outLength), c.bytes) << c.digits;
    EXPECT_EQ(out.back(), 0x55) << c.digits;
  }
}

TEST(QvTextHelpersTest, CodeConvRoundTrips) {
  struct Case {
    UINT codePage;
    const wchar_t* text;
    const wchar_t* back;  // after ToMultiByte and ToWide
  } const cases[] = {
      {0, L"收银 ok", L"收银 ok"},
      {65001, L"收银 ok €", L"收银 ok €"},
      {0, L"a\u0E01b", L"a?b"},  // Thai has no GBK form: the default character
  };
  for (const auto& c : cases) {
    CQVCodeConv conv(c.codePage);
    char* multi = conv.ToMultiByte(c.text);
    ASSERT_NE(multi, nullptr);
    wchar_t* wide = conv.ToWide(multi);
    ASSERT_NE(wide, nullptr);
    EXPECT_STREQ(wide, c.back) << c.codePage;
    // ToMultiByte and ToWide each return a new array that the caller has to delete.
    delete[] multi;
    delete[] wide;
  }
  CQVCodeConv utf8(65001);
  EXPECT_EQ(utf8.ToWide(nullptr), nullptr);
  // Texts read through SetText and the getters stay with the converter and are not deleted here.
  utf8.SetText(L"é");
  EXPECT_STREQ(utf8.GetMultiByte(), "\xC3\xA9");
  EXPECT_STREQ(utf8.GetWide(), L"é");
}

}  // namespace
