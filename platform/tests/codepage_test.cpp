/*
 * Checks text conversion between wide characters and code pages at several levels: the
 * MultiByteToWideChar and WideCharToMultiByte calls, the win:: helpers, and the CT2A and CA2T
 * family of conversion objects. Expected results are written out as bytes or code points, so a
 * conversion is compared with fixed data and not just with its own inverse. The tests share the
 * process-wide ANSI code page and expect 936 on entry; the one that changes it sets it back,
 * because CP_ACP rows and conversion objects without a code page depend on it. The closing tests
 * convert on other threads, even while a thread is being torn down.
 */
#include "platform/win/codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/format.h"

namespace {

// One text in both forms, checked in both directions, so only pairs that convert without loss
// belong here. Neither form may contain an embedded null, because the lengths come from wcslen and
// strlen.
struct RoundTrip {
  UINT cp;
  const wchar_t* wide;
  const char* bytes;
};

TEST(CodePage, AssignAsciiTakesOnlyAllAsciiText) {
  struct Case {
    const wchar_t* text;
    bool ascii;
  };
  // Long texts go by blocks of characters: one wide character in a block or in the rest after them.
  for (const Case& c : {Case{L"", true}, Case{L"SELECT 1", true}, Case{L"\x7F", true}, Case{L"ab\x80", false},
                        Case{L"\u4E2D", false}, Case{L"SELECT name FROM pelkProduct WHERE pid=?", true},
                        Case{L"SELECT name FROM \u4E2D WHERE pid=?", false},
                        Case{L"SELECT name FROM pelkProduct WHERE \x80", false}}) {
    // Starts non-empty so that accepted text has to replace the old content, not follow it; L""
    // must leave an empty string. After a refusal the content is not checked.
    std::string out = "a longer text that was there before";
    EXPECT_EQ(win::AssignAscii(out, c.text), c.ascii) << c.text;
    if (c.ascii) {
      EXPECT_EQ(out, std::string(c.text, c.text + wcslen(c.text))) << c.text;
    }
  }
}

TEST(CodePage, CharBytesTakesOnlyRealTrailBytes) {
  struct Case {
    const char* text;
    UINT cp;
    size_t bytes;
  };
  // A result of 2 needs a lead byte and a trail byte that the given code page accepts; the
  // terminator gives 0. In 936, 0x81 followed by '@' (0x40) is a pair, but followed by '/' (0x2F)
  // it counts alone. Code page 950 has a gap in its trail bytes, so 0xA4 0x80 gives 1, and 1252
  // has no lead bytes at all.
  for (const Case& c :
       {Case{"", 936, 0}, Case{"a", 936, 1}, Case{"\xD6\xD0", 936, 2}, Case{"\x81@", 936, 2},
        Case{"\x81/", 936, 1}, Case{"\x81\x7F", 936, 1}, Case{"\x81", 936, 1}, Case{"\xA4\x40", 950, 2},
        Case{"\xA4\x80", 950, 1}, Case{"\x82\xA0", 932, 2}, Case{"\x81/", 1252, 1}}) {
    EXPECT_EQ(win::CharBytes(c.text, c.cp), c.bytes) << c.text << " in " << c.cp;
  }
}

TEST(CodePage, RoundTripsWithTerminatorCounted) {
  const RoundTrip rows[] = {
      {CP_UTF8, L"中文", "\xE4\xB8\xAD\xE6\x96\x87"},
      {CP_UTF8, L"a\U0001F600", "a\xF0\x9F\x98\x80"},
      {936, L"中文", "\xD6\xD0\xCE\xC4"},
      {CP_ACP, L"中文abc",
       "\xD6\xD0\xCE\xC4"
       "abc"},
      {936, L"ab\u4E2Dc",
       "ab\xD6\xD0"
       "c"},  // an ASCII run before and after a wide character
      {936, L"plain", "plain"},
      {CP_UTF8, L"", ""},
  };
  for (const RoundTrip& r : rows) {
    // A source length of -1 makes the calls convert and count the terminator, hence the +1 on both
    // sides. For the two-character UTF-8 row that means wlen 3 and blen 7; for the same text in
    // 936, blen is 5.
    const int wlen = static_cast<int>(wcslen(r.wide)) + 1;
    const int blen = static_cast<int>(strlen(r.bytes)) + 1;
    // With no buffer and size 0 the call only reports the size it needs. The next call gets a
    // buffer of just that size, so a report that is one too small would show up there.
    EXPECT_EQ(MultiByteToWideChar(r.cp, 0, r.bytes, -1, nullptr, 0), wlen) << r.bytes;
    std::vector<wchar_t> w(wlen);
    ASSERT_EQ(MultiByteToWideChar(r.cp, 0, r.bytes, -1, w.data(), wlen), wlen);
    EXPECT_STREQ(w.data(), r.wide);

    EXPECT_EQ(WideCharToMultiByte(r.cp, 0, r.wide, -1, nullptr, 0, nullptr, nullptr), blen);
    std::vector<char> b(blen);
    ASSERT_EQ(WideCharToMultiByte(r.cp, 0, r.wide, -1, b.data(), blen, nullptr, nullptr), blen);
    EXPECT_STREQ(b.data(), r.bytes);

    // The string helpers leave the terminator out of the result; an extra null at the end would
    // make these comparisons fail.
    EXPECT_EQ(win::FromCodePage(r.bytes, r.cp), r.wide);
    EXPECT_EQ(win::ToCodePage(r.wide, r.cp), r.bytes);
  }
}

TEST(CodePage, ExplicitLengthHasNoTerminator) {
  wchar_t w[4] = {L'#', L'#', L'#', L'#'};
  // Only the two bytes asked for are converted and no terminator is added, so the caller has to
  // add one before using the buffer as a string.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 2, w, 4), 2);
  EXPECT_EQ(w[2], L'#');
}

TEST(CodePage, InvalidInputIsReplacedOrRejected) {
  struct Row {
    UINT cp;
    std::string bytes;
    std::wstring replaced;
  };
  // The number of replacements depends on where decoding can resume. E4 B8 is a valid start cut
  // short and gives one; C0 can never start a sequence, so C0 and AF give one each; A0 may not
  // follow ED, so all three bytes fail singly. Code page 936 substitutes '?' instead of U+FFFD.
  const Row rows[] = {
      {CP_UTF8,
       "a\xFF"
       "b",
       L"a\xFFFD"
       L"b"},
      {CP_UTF8, "a\xE4\xB8", L"a\xFFFD"},                // truncated sequence: one replacement
      {CP_UTF8, "\xC0\xAF", L"\xFFFD\xFFFD"},            // overlong form
      {CP_UTF8, "\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},  // encoded surrogate
      {936, "a\x81", L"a?"},                             // lone lead byte
  };
  for (const Row& r : rows) {
    const int cb = static_cast<int>(r.bytes.size());
    std::vector<wchar_t> w(16);
    const int n = MultiByteToWideChar(r.cp, 0, r.bytes.data(), cb, w.data(), 16);
    EXPECT_EQ(std::wstring(w.data(), n > 0 ? n : 0), r.replaced);

    // Cleared so that an error left by an earlier row cannot satisfy the check below.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(r.cp, MB_ERR_INVALID_CHARS, r.bytes.data(), cb, w.data(), 16), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
  }
}

// Code page 936 splits text as win::CharBytes does: a lead byte and a trail
// byte are one character, defined or not; a lead byte before anything else is
// a broken character of its own and the next byte stands alone.
TEST(CodePage, Gbk936DecodesEveryLeadAndTrailPairAsOneCharacter) {
  struct Row {
    std::string bytes;
    std::wstring text;
  };
  // An undefined pair becomes U+30FB, while a broken lead byte becomes '?'. The last row reads 2E
  // as '.', A4 5C as U+30FB, 5B as '[', A4 A4 as U+3044, and the final A4 as '?'.
  const Row rows[] = {
      {"\xA9\x5B", L"\x30FB"},    // undefined pair: no '[' of its own
      {"\xA4\x5C.", L"\x30FB."},  // undefined pair whose trail byte is '\\'
      {"\xB0\xA1[", L"\u554A["},  // defined pair
      {"\x81\x7F", L"?\x7F"},     // 0x7F is no trail byte
      {"\x81/", L"?/"},           // nor is '/'
      {"\xFE", L"?"},             // lead byte at the end
      {"\x80\xFF", L"\x20AC?"},   // single bytes
      {"\x2E\xA4\x5C\x5B\xA4\xA4\xA4", L".\x30FB[\u3044?"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(win::FromCodePage(r.bytes, 936), r.text) << r.bytes;
    SetLastError(0);
    // The strict call must fail exactly when the lenient text holds a replacement. This works only
    // while no row contains a genuine '?' or U+30FB.
    EXPECT_EQ(MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, r.bytes.data(), static_cast<int>(r.bytes.size()),
                                  nullptr, 0) == 0,
              r.text.find_first_of(L"?\x30FB") != std::wstring::npos)
        << r.bytes;
  }
  // Every lead byte before every second byte, followed by 'z'.
  int wrongPairs = 0;
  std::string firstWrong;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    // Starts at 1 because CharBytes reads a null-terminated string, where 0 would be the end of
    // the text.
    for (int second = 1; second <= 0xFF; ++second) {
      const std::string bytes = {static_cast<char>(lead), static_cast<char>(second), 'z'};
      const std::wstring text = win::FromCodePage(bytes, 936);
      // The 'z' shows whether decoding got back in step. A pair must give two characters ending in
      // 'z'; a broken one gives three, as 81 2F 7A gives "?/z". A second byte from 0x80 up is not
      // compared, since its character need not equal its byte value.
      const bool ok = win::CharBytes(bytes.c_str(), 936) == 2
                          ? text.size() == 2 && text[1] == L'z'
                          : text.size() == 3 && text[0] == L'?' && text[2] == L'z' &&
                                (second >= 0x80 || text[1] == static_cast<wchar_t>(second));
      // Every wrong pair is counted, but only the first eight are listed, which keeps the single
      // failure message short.
      if (!ok && ++wrongPairs <= 8) {
        char pair[8];
        std::snprintf(pair, sizeof(pair), " %02X%02X", lead, second);
        firstWrong += pair;
      }
    }
  }
  EXPECT_EQ(wrongPairs, 0) << "first:" << firstWrong;
}

TEST(CodePage, UnmappableCharactersUseTheDefaultChar) {
  const wchar_t text[] = L"a\U0001F600b";  // no emoji in GBK
  char out[16];
  BOOL used = FALSE;
  int n = WideCharToMultiByte(936, 0, text, -1, out, sizeof(out), nullptr, &used);
  // Three characters and the terminator: the emoji is replaced by one default character.
  EXPECT_EQ(n, 4);
  EXPECT_STREQ(out, "a?b");
  EXPECT_TRUE(used);
  n = WideCharToMultiByte(936, 0, text, -1, out, sizeof(out), "*", &used);
  EXPECT_STREQ(out, "a*b");

  // A lone surrogate has no UTF-8 form, so U+FFFD is written as EF BF BD: 1 + 3 + 1 bytes with the
  // terminator. WC_ERR_INVALID_CHARS turns the same input into a failure.
  const wchar_t surrogate[] = {L'x', static_cast<wchar_t>(0xD800), 0};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, surrogate, -1, out, sizeof(out), nullptr, nullptr), 5);
  EXPECT_STREQ(out, "x\xEF\xBF\xBD");
  SetLastError(0);
  EXPECT_EQ(
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, surrogate, -1, out, sizeof(out), nullptr, nullptr),
      0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(CodePage, BadArgumentsAndSmallBuffersFail) {
  wchar_t w[3] = {L'#', L'#', L'#'};
  char b[3] = {'#', '#', '#'};
  struct Row {
    int result;
    DWORD error;  // braced lists evaluate in order: this is the error of the call before it
    DWORD want;
  };
  // Both texts in the buffer-size rows need 5 units with the terminator, against 3 available. In
  // the last row "a" would fit, so its error comes from passing a default character with CP_UTF8.
  const Row rows[] = {
      {MultiByteToWideChar(CP_UTF8, 0, "abcd", -1, w, 3), GetLastError(), ERROR_INSUFFICIENT_BUFFER},
      {MultiByteToWideChar(CP_UTF8, 0, "abcd", 0, w, 3), GetLastError(), ERROR_INVALID_PARAMETER},
      {MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, w, 3), GetLastError(), ERROR_INVALID_PARAMETER},
      {MultiByteToWideChar(12345, 0, "abcd", -1, w, 3), GetLastError(), ERROR_INVALID_PARAMETER},
      {WideCharToMultiByte(936, 0, L"中文", -1, b, 3, nullptr, nullptr), GetLastError(),
       ERROR_INSUFFICIENT_BUFFER},
      {WideCharToMultiByte(CP_UTF8, 0, L"a", -1, b, 3, "?", nullptr), GetLastError(),
       ERROR_INVALID_PARAMETER},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(rows[i].result, 0) << "row " << i;
    EXPECT_EQ(rows[i].error, rows[i].want) << "row " << i;
  }
  EXPECT_EQ(w[0], L'#');  // a too-small buffer is left untouched
  EXPECT_EQ(b[0], '#');
}

TEST(CodePage, AnsiCodePageIsAProcessSetting) {
  EXPECT_EQ(GetACP(), 936u);
  // An unknown code page is refused and the current one stays in force.
  EXPECT_FALSE(win::SetAnsiCodePage(12345));
  EXPECT_EQ(GetACP(), 936u);
  ASSERT_TRUE(win::SetAnsiCodePage(CP_UTF8));
  EXPECT_EQ(win::ToAnsi(L"中"), "\xE4\xB8\xAD");
  // %S in a wide format takes narrow text and decodes it with the ANSI code page, so it follows
  // the change too.
  EXPECT_EQ(win::Format(L"%S", "\xE4\xB8\xAD"), L"中");
  // Restores the setting that other tests rely on.
  ASSERT_TRUE(win::SetAnsiCodePage(936));
  EXPECT_EQ(win::ToAnsi(L"中"), "\xD6\xD0");
  EXPECT_EQ(win::FromAnsi("\xD6\xD0"), L"中");
}

TEST(CodePage, ConversionObjects) {
  EXPECT_STREQ(CT2A(L"中文", CP_UTF8), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_STREQ(CT2A(L"中文"), "\xD6\xD0\xCE\xC4");
  EXPECT_STREQ(CA2T("\xD6\xD0\xCE\xC4"), L"中文");
  EXPECT_STREQ(CA2W("\xE4\xB8\xAD", CP_UTF8), L"中");
  EXPECT_STREQ(CW2T(L"x"), L"x");
  // A null source stays null instead of becoming an empty string.
  EXPECT_EQ(static_cast<const char*>(CT2A(nullptr)), nullptr);
  EXPECT_EQ(static_cast<const wchar_t*>(CA2T(nullptr)), nullptr);
}

TEST(CodePage, ThreadsConvertIndependently) {
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    // Each thread writes only its own element of failures, so no lock is needed; t is captured by
    // value because the loop goes on changing it.
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 2000; ++i) {
        if (win::ToCodePage(L"中文", 936) != "\xD6\xD0\xCE\xC4" ||
            win::FromCodePage("\xD6\xD0", 936) != L"中") {
          ++failures[t];
        }
      }
    });
  }
  // The counts may be read only after every thread has been joined.
  for (auto& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

// An object of a thread that converts text in its destructor, after the
// thread's conversion handles are gone (as a static object that logs does).
struct LateConverter {
  // Must point to a string that outlives the thread, since it is written during thread exit; null
  // makes the destructor do nothing.
  std::string* out = nullptr;
  ~LateConverter() {
    if (out) *out = win::ToCodePage(L"\u4E2D", 936);
  }
};

TEST(CodePage, ConvertsAfterTheThreadsHandlesAreGone) {
  std::string late;
  std::thread([&late] {
    thread_local LateConverter converter;  // made before the handles, so gone after them
    converter.out = &late;
    // This conversion makes the thread's handles after the converter exists. Without it the
    // destructor would run the thread's first conversion, and the case under test would not arise.
    EXPECT_EQ(win::ToCodePage(L"a", 936), "a");
  }).join();
  // join() returns after the thread's thread_local destructors have run, so the late result is
  // complete here.
  EXPECT_EQ(late, "\xD6\xD0");
}

}  // namespace
