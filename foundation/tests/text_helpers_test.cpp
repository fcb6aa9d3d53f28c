/*
 * Pins down the exact results of the free helper functions: hashing, code page text, header
 * parameters, HTML escaping, size text, phone and e-mail checks, file lengths, paper sizes and
 * device units. The tests share no state, so their order does not matter. Text cases compare
 * against literal strings, the file test works on a real file in a temporary folder, and the unit
 * conversions run against a fake device instead of a printer.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "foundation/helpers/device_units.h"
#include "foundation/helpers/paper_sizes.h"
#include "foundation/helpers/sha1_digest.h"
#include "foundation/helpers/text_helpers.h"
#include "platform/win/codepage.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

TEST(Sha1Digest, AnsiBytesInUpperHex) {
  EXPECT_STREQ(SHA1(L"abc"), L"A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_STREQ(SHA1(L""), L"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  // 中文 is hashed as its code page 936 bytes D6 D0 CE C4, not as UTF-8.
  EXPECT_STREQ(SHA1(L"中文"), L"8F0302346E46AC79B63BCC762A6872FCD242DB4E");
  // A character outside the code page is hashed after its replacement.
  EXPECT_EQ(SHA1(L"\u0e01").GetLength(), 40);
}

TEST(TextHelpers, CodePageText) {
  CString s;
  // The same character arrives as three UTF-8 bytes and then as two bytes of code page 936, so the
  // last argument decides how the bytes are read. The buffer s is reused, and null input still
  // gives empty text rather than the previous result.
  EXPECT_STREQ(PELKA2T("\xE4\xB8\xAD", s, CP_UTF8), L"中");
  EXPECT_STREQ(PELKA2T("\xD6\xD0", s, 936), L"中");
  EXPECT_STREQ(PELKA2T(nullptr, s, CP_UTF8), L"");
}

TEST(TextHelpers, ParserParameter) {
  const wchar_t sep = L'=';
  EXPECT_STREQ(PELKParserParameter(L"attachment; filename=\"a b.txt\"", L"filename", sep), L"a b.txt");
  // An unquoted value runs to the end of the text, semicolon included; a quoted one ends at its
  // closing quote.
  EXPECT_STREQ(PELKParserParameter(L"attachment; filename=x.txt; size=3", L"filename", sep),
               L"x.txt; size=3");
  EXPECT_STREQ(PELKParserParameter(L"attachment", L"filename", sep), L"");
  // An opening quote without its partner gives empty text, not the partial value.
  EXPECT_STREQ(PELKParserParameter(L"filename=\"open", L"filename", sep), L"");
  EXPECT_STREQ(PELKParserParameter(L"filename", L"filename", sep), L"");
}

TEST(TextHelpers, HtmlAndNames) {
  // The ampersand itself is escaped, so text that already holds an entity is displayed as typed.
  EXPECT_STREQ(PELKStringToHtmlText(CString(L"a&lt;b")), L"a&amp;lt;b");
  EXPECT_STREQ(PELKStringToHtmlText(CString(L"<a b>\r\n\t")),
               L"&lt;a&nbsp;b&gt;<br/>&nbsp;&nbsp;&nbsp;&nbsp;");
  EXPECT_STREQ(PELKGetPureFileName(L"C:\\dir\\x.txt"), L"x.txt");
  EXPECT_STREQ(PELKGetPureFileName(L"/dir/x.txt"), L"x.txt");
  EXPECT_STREQ(PELKGetPureFileName(L"x.txt"), L"x.txt");
}

TEST(TextHelpers, FileSizeText) {
  // Units step by 1024: 1500 / 1024 = 1.4648 prints as 1.46 KB. 2 TB stays in GB as 2 * 1024, and
  // a negative count stays in bytes.
  const std::pair<INT64, LPCWSTR> cases[] = {{512, L"512.00 Byte"},
                                             {1536, L"1.50 KB"},
                                             {1500, L"1.46 KB"},
                                             {1073741824, L"1.00 GB"},
                                             {2 * 1099511627776ll, L"2048.00 GB"},
                                             {-5, L"-5.00 Byte"}};
  for (auto& [bytes, text] : cases) EXPECT_STREQ(PELKFileSizeToString(bytes), text) << bytes;
}

TEST(TextHelpers, PhoneAndEmail) {
  EXPECT_FALSE(PELKIsValidPhoneNumber(L"1380013800"));
  EXPECT_TRUE(PELKIsValidPhoneNumber(L"13800138000"));
  EXPECT_TRUE(PELKIsValidPhoneNumber(L"+8613800138*#"));
  // Eleven characters long, so the space fails it, not the length as with the ten digits above.
  EXPECT_FALSE(PELKIsValidPhoneNumber(L"1380013 800"));
  EXPECT_FALSE(PELKIsValidPhoneNumber(nullptr));
  EXPECT_TRUE(PELKIsValidEmail(L"a@b.c"));
  EXPECT_FALSE(PELKIsValidEmail(L"a.b@c"));
  // An @ with a dot after it is enough; the dot before the @ in a.b@c does not count.
  EXPECT_TRUE(PELKIsValidEmail(L"@."));
  EXPECT_FALSE(PELKIsValidEmail(L""));
  EXPECT_FALSE(PELKIsValidEmail(nullptr));
}

TEST(TextHelpers, FileLength) {
  pelk::testing::TempProgramFolder dir;
  std::string path = dir.NativePath("f.bin");
  ASSERT_TRUE(pelk::testing::WriteFile(path, std::string(1234, 'x')));
  std::wstring wpath = win::FromUtf8(path);
  EXPECT_TRUE(PELKIsFileExist(wpath.c_str()));
  EXPECT_EQ(PELKGetFileLength(wpath.c_str()), 1234);
  EXPECT_EQ(PELKGetFileLength((wpath + L".missing").c_str()), -1);
  int fd = open(path.c_str(), O_RDONLY);
  EXPECT_EQ(PELKGetFileLength(fd), 1234);
  close(fd);
  FILE* f = std::fopen(path.c_str(), "rb");
  // Moving off the start first shows that the length covers the whole file and that the caller's
  // position is kept.
  std::fseek(f, 10, SEEK_SET);
  EXPECT_EQ(PELKGetFileLength(f), 1234);
  EXPECT_EQ(std::ftell(f), 10);
  std::fclose(f);
  const BYTE bytes[] = {0xAB, 0x01};
  char hex[8];
  EXPECT_STREQ(PELKBinaryToHexStr(bytes, 2, hex, 8), "ab01");
}

TEST(PaperSizes, TableAndLookUp) {
  int rows = 0;
  while (garStandardPageSize[rows].nPaperCode != -1) ++rows;
  EXPECT_EQ(rows, 32);
  EXPECT_EQ(garStandardPageSize[32].lpszName, nullptr);
  EXPECT_STREQ(garStandardPageSize[23].lpszName, L" A4 Plus 210 x 330 mm");
  struct Case {
    int code, ok, cx, cy;
  };
  // Sizes start at -1 x -1, so a failed look-up can be seen to leave the caller's value alone.
  // Code -1 ends the table and must not be found as a paper.
  const Case cases[] = {{9, 1, 210, 297}, {30, 1, 229, 324}, {35, 1, 176, 125}, {68, 1, 322, 445},
                        {14, 0, -1, -1},  {1000, 0, -1, -1}, {0, 0, -1, -1},    {-1, 0, -1, -1}};
  for (const Case& c : cases) {
    PELK_PAGE_MM size{-1, -1};
    EXPECT_EQ(PelkGetStandardPageSize(c.code, &size), c.ok) << c.code;
    EXPECT_EQ(size.cx, c.cx);
    EXPECT_EQ(size.cy, c.cy);
  }
}

namespace {

// A device of 203 dots per inch across and 300 down (a receipt printer's DC).
struct FakeDC {
  int dpiX, dpiY;
};
// Shares a namespace with FakeDC so that argument-dependent lookup can find it from the helpers.
int GetDeviceCaps(const FakeDC* dc, int index) { return index == PELK_LOGPIXELSX ? dc->dpiX : dc->dpiY; }

}  // namespace

TEST(DeviceUnits, PixelsAndMillimetres) {
  const FakeDC same{203, 203};
  // 0.05 mm is 0.05 * 203 / 25.4 = 0.4 pixel: across, that still gives one pixel; down, it gives
  // none.
  EXPECT_EQ(PELKMMToPixelX(&same, 0.05f), 1);
  EXPECT_EQ(PELKMMToPixelY(&same, 0.05f), 0);
  EXPECT_EQ(PELKMMToPixelX(&same, 25.4f), 203);
  EXPECT_EQ(PELKMMToPixelY(&same, 25.4f), 203);
  EXPECT_EQ(PELKMMToPixelX(&same, 0.0f), 0);
  const FakeDC mixed{203, 300};
  EXPECT_EQ(PELKMMToPixelY(&mixed, 25.4f), 300);
  EXPECT_FLOAT_EQ(PELKPixelToMMX(&mixed, 203), 25.4f);
  EXPECT_FLOAT_EQ(PELKPixelToMMY(&mixed, 150), 12.7f);
  EXPECT_EQ(PELKPixelToMMX(static_cast<const FakeDC*>(nullptr), 0), 0.0f);  // the device is not asked
}
