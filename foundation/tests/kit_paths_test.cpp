/*
 * Checks the path, file name and URL helpers, mostly by running tables of inputs through them.
 * Many path helpers exist in an 8-bit and a wide form, and the name-splitting tests feed both the
 * same text and compare the results, because double-byte characters can contain bytes that look
 * like separators. Tests that need real files use a fixture with a temporary folder, while the
 * others work on text alone. Buffer sizes are given in characters and include the terminator.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/kit/path_helpers.h"
#include "foundation/kit/url_escape.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

// Gives each test its own folder, so the files that one test creates do not influence the unique
// names or comparisons of another.
class KitPaths : public testing::Test {
 protected:
  // Only the existence of the file matters to these tests, so its content is a single arbitrary
  // byte.
  void Touch(const std::string& name) { pelk::testing::WriteFile(dir_.NativePath(name), "x"); }
  std::wstring Dir() const { return dir_.Path(); }

  pelk::testing::TempProgramFolder dir_;
};

}  // namespace

TEST(KitPathNames, FileNamePartAndExtensions) {
  // A null ext means that the helper must return a null pointer and not an empty string, hence the
  // separate branch in the loop.
  struct Case {
    LPCWSTR path, name, ext;
  };
  const Case cases[] = {
      {L"C:\\a\\b.txt", L"b.txt", L".txt"},
      {L"a/b/c", L"c", nullptr},
      {L"f.txt", L"f.txt", L".txt"},
      // The name starts after the last separator of either kind.
      {L"C:\\dir/sub\\f.txt", L"f.txt", L".txt"},
      {L"a.b.txt", L"a.b.txt", L".txt"},
      // A dot in a folder is not an extension.
      {L"/x.d/file", L"file", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(win::ToUtf8(c.path));
    EXPECT_STREQ(QVGetFileNameW(c.path), c.name);
    if (c.ext)
      EXPECT_STREQ(QVGetFileExtensinW(c.path), c.ext);
    else
      EXPECT_EQ(QVGetFileExtensinW(c.path), nullptr);
    std::string ansi = win::ToAnsi(c.path);
    EXPECT_EQ(QVGetFileNameA(ansi.c_str()), win::ToAnsi(c.name));
    // A missing extension is a null pointer, which std::string cannot be built from, so both sides
    // use "-" in its place.
    LPCSTR extA = QVGetFileExtensinA(ansi.c_str());
    EXPECT_EQ(extA ? std::string(extA) : std::string("-"), c.ext ? win::ToAnsi(c.ext) : std::string("-"));
  }
  // A double-byte character whose trail byte is '\' (0x5C) is not a separator.
  EXPECT_STREQ(QVGetFileNameA("d/\x95\x5C.txt"), "\x95\x5C.txt");
}

TEST(KitPathNames, LeadByteWithoutTrailByteKeepsTheNextCharacter) {
  // '/' and '.' cannot be trail bytes: after a lead byte they still split the text.
  struct Case {
    const char *path, *name, *ext;
  };
  const Case cases[] = {
      {"x\x81/evil", "evil", nullptr},
      {"x\x81\x7F\\evil.txt", "evil.txt", ".txt"},
      {"d/a\xB0.txt", "a\xB0.txt", ".txt"},
      {"d/a\xB0\x7F.txt", "a\xB0\x7F.txt", ".txt"},
      // A real pair still hides its trail byte.
      {"d\xB0\x5Cx", "d\xB0\x5Cx", nullptr},
      {"d/\x81", "\x81", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(QVGetFileNameA(c.path), c.name);
    LPCSTR ext = QVGetFileExtensinA(c.path);
    EXPECT_STREQ(ext ? ext : "-", c.ext ? c.ext : "-");
    // Unlike the pointer result above, a missing extension comes back here as an empty string.
    // Joining both parts must therefore rebuild the whole name, as "evil" and ".txt" do for
    // evil.txt.
    char name[MAX_PATH], extension[16];
    QVGetFileNameAndExtensionA(c.path, name, extension, 16);
    EXPECT_EQ(std::string(name) + extension, c.name);
  }
}

// Names from the chat server arrive as 8-bit text and are split by either
// form; both must cut a name at the same characters, whatever its bytes.
TEST(KitPathNames, EightBitAndWideFormsAgreeOnRandomNames) {
  // Lead bytes, trail bytes that are separators or dots elsewhere, undefined
  // pairs (A4 5C, A9 5B), a real pair (B0 A1) and bytes that are no trail byte.
  const char alphabet[] = {'a',    '.',    '\\',   '/',    ' ',    '[',    '@',    '\x7F',
                           '\x80', '\xFF', '\x81', '\xA4', '\xA9', '\xB0', '\xA1', '\xFE'};
  // The fixed seed yields the same names on each run, so a failure can be repeated.
  std::mt19937 random(101);
  // Length 0 is included, so empty names are tried too. The alphabet is a list of characters
  // without a terminator, and the upper bound is inclusive, so its last index is sizeof minus 1.
  std::uniform_int_distribution<size_t> length(0, 12), pick(0, sizeof(alphabet) - 1);
  std::vector<std::string> names = {"\x2E\xA4\x5C\x5B\xA4\xA4\xA4", "d/\xA9\x5B.x\xA4\x5C.t"};
  for (int i = 0; i < 3000; ++i) {
    std::string name(length(random), 'a');
    for (char& c : name) c = alphabet[pick(random)];
    names.push_back(name);
  }
  // Turns a null result into "-", a character that occurs in none of the tested names, so null
  // cannot be mistaken for real text.
  const auto wide = [](const char* bytes) { return bytes ? win::FromAnsi(bytes) : std::wstring(L"-"); };
  for (const std::string& bytes : names) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    const std::wstring text = win::FromAnsi(bytes);
    // The left side is a std::wstring, so this compares the text and not the pointers.
    EXPECT_EQ(wide(QVGetFileNameA(bytes.c_str())), QVGetFileNameW(text.c_str()));
    const LPCWSTR ext = QVGetFileExtensinW(text.c_str());
    EXPECT_EQ(wide(QVGetFileExtensinA(bytes.c_str())), ext ? ext : L"-");

    char nameA[MAX_PATH], folderA[MAX_PATH], extA[MAX_PATH];
    wchar_t nameW[MAX_PATH], folderW[MAX_PATH], extW[MAX_PATH];
    QVGetFileNameAndExtensionA(bytes.c_str(), nameA, extA, MAX_PATH);
    QVGetFileNameAndExtensionW(text.c_str(), nameW, extW, MAX_PATH);
    EXPECT_EQ(wide(nameA), nameW);
    EXPECT_EQ(wide(extA), extW);
    QVGetDirAndFileNameA(bytes.c_str(), folderA, nameA, MAX_PATH);
    QVGetDirAndFileNameW(text.c_str(), folderW, nameW, MAX_PATH);
    EXPECT_EQ(wide(folderA), folderW);
    EXPECT_EQ(wide(nameA), nameW);
    // The 8-bit helpers keep the name's own bytes: none is lost to a conversion.
    EXPECT_STREQ(nameA, QVGetFileNameA(bytes.c_str()));
    // The name buffers serve again as plain output here; the names in them were checked above.
    QVConvertToStandardPathA(bytes.c_str(), nameA, MAX_PATH);
    QVConvertToStandardPathW(text.c_str(), nameW, MAX_PATH);
    EXPECT_EQ(wide(nameA), nameW);
  }
}

TEST(KitPathNames, SplitNameAndExtension) {
  wchar_t name[MAX_PATH], ext[16];
  // Only the last dot splits the name, so .tar stays with it, and the dot in the folder b.c plays
  // no part.
  QVGetFileNameAndExtensionW(L"/a/b.c/file.tar.gz", name, ext, 16);
  EXPECT_STREQ(name, L"file.tar");
  EXPECT_STREQ(ext, L".gz");
  QVGetFileNameAndExtensionW(L"/a/b.c/file", name, ext, 16);
  EXPECT_STREQ(name, L"file");
  EXPECT_STREQ(ext, L"");
  // A size of 3 leaves room for two characters and the terminator, so abc is cut to ab.
  EXPECT_STREQ(QVGetFileNameWithoutExtensionW(L"x/y.z/abc.txt", name, 3), L"ab");
  wchar_t folder[MAX_PATH];
  // The folder comes back with forward slashes and without the doubled separator before the name.
  EXPECT_EQ(QVGetDirAndFileNameW(L"a\\b//c.txt", folder, name, MAX_PATH), 1);
  EXPECT_STREQ(folder, L"a/b");
  EXPECT_STREQ(name, L"c.txt");
  // A bare name is still a success with an empty folder; only the null path below returns 0.
  EXPECT_EQ(QVGetDirAndFileNameW(L"c.txt", folder, name, MAX_PATH), 1);
  EXPECT_STREQ(folder, L"");
  EXPECT_EQ(QVGetDirAndFileNameW(nullptr, folder, name, MAX_PATH), 0);
}

TEST(KitPathNames, StandardAndRelative) {
  wchar_t buf[MAX_PATH];
  // The input has eight characters; dropping the trailing space and then the slash leaves the six
  // that are returned.
  EXPECT_EQ(QVConvertToStandardPathW(L"C:/a/b/ ", buf, MAX_PATH), 6);
  EXPECT_STREQ(buf, L"C:/a/b");
  EXPECT_EQ(QVConvertToStandardPathW(L"/", buf, MAX_PATH), 1);  // the root stays
  EXPECT_EQ(QVConvertToStandardPathW(nullptr, buf, MAX_PATH), 0);
  // The array has one slot more than the size passed in. Its '#' must survive, which shows that
  // the terminator went into index 3 and nothing was written behind it.
  wchar_t small[5] = {L'#', L'#', L'#', L'#', L'#'};
  EXPECT_EQ(QVConvertToStandardPathW(L"/abc/def", small, 4), 3);  // never past the given size
  EXPECT_STREQ(small, L"/ab");
  EXPECT_EQ(small[4], L'#');
  struct Case {
    LPCWSTR folder, base, result;
  };
  // For /a/x/y seen from /a/b/c the shared part is /a, so two steps up leave c and b and then x/y
  // is appended. Equal folders give empty text, even if one ends in a slash.
  const Case cases[] = {
      {L"/a/x/y", L"/a/b/c", L"../../x/y"},
      {L"/a/b/c", L"/a", L"b/c"},
      {L"/a", L"/a/b/c", L"../.."},
      {L"/a/b", L"/a/b/", L""},
      // A base that is only a text prefix of the folder is not its parent.
      {L"/a/bc", L"/a/b", L"../bc"},
      {L"C:\\a\\x\\y", L"C:\\a\\b\\c", L"../../x/y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(win::ToUtf8(c.folder));
    EXPECT_EQ(QVConvertToRelativeDirW(c.folder, c.base, buf, MAX_PATH), static_cast<int>(wcslen(c.result)));
    EXPECT_STREQ(buf, c.result);
  }
  // The result ../../x/y needs ten characters with its terminator. A buffer of four makes the call
  // fail with -1, where QVConvertToStandardPathW above shortens the text instead.
  EXPECT_EQ(QVConvertToRelativeDirW(L"/a/x/y", L"/a/b/c", buf, 4), -1);
  QVConvertToRelativePathW(L"/a/b/f.txt", L"/a/b", buf, MAX_PATH);
  EXPECT_STREQ(buf, L"f.txt");
  QVConvertToRelativePathW(L"/a/c/f.txt", L"/a/b", buf, MAX_PATH);
  EXPECT_STREQ(buf, L"../c/f.txt");
}

TEST(KitPathNames, ReplaceAndIncrease) {
  // TRUE carries the old extension over to the new name. In the next case the only dot belongs to
  // the folder, so nothing is appended. FALSE uses the new name as given.
  EXPECT_STREQ(QVReplaceFileName(L"/d.x/a.txt", L"b", TRUE), L"/d.x/b.txt");
  EXPECT_STREQ(QVReplaceFileName(L"/d.x/a", L"b", TRUE), L"/d.x/b");
  EXPECT_STREQ(QVReplaceFileName(L"a.txt", L"b.png", FALSE), L"b.png");
  wchar_t out[MAX_PATH];
  // The digits directly before the extension are counted up, 12 to 13. A name without digits there
  // gets a 1.
  const std::pair<LPCWSTR, LPCWSTR> cases[] = {{L"name12.txt", L"name13.txt"},
                                               {L"name.txt", L"name1.txt"},
                                               {L"name", L"name1"},
                                               {L"123.txt", L"124.txt"}};
  for (auto& [in, expected] : cases) {
    EXPECT_EQ(QVIncreaseFileNameNumber(in, out), 1);
    EXPECT_STREQ(out, expected);
  }
}

TEST(KitPathNames, FullPathsAndNameChecks) {
  EXPECT_TRUE(QVIsFullPath(L"/x"));
  EXPECT_TRUE(QVIsFullPath(L"\\\\srv\\s"));
  EXPECT_FALSE(QVIsFullPath(L"a.db"));
  EXPECT_FALSE(QVIsFullPath(nullptr));
  // The program folder stays set for the whole process, so the test clears it again once the calls
  // that depend on it are done.
  win::SetProgramFolder(L"/opt/pelk");
  CString rel(L"a.db");
  EXPECT_STREQ(QVMakeFullPath(rel), L"/opt/pelk/a.db");
  CString abs(L"/data/a.db");
  EXPECT_STREQ(QVMakeFullPath(abs), L"/data/a.db");
  wchar_t buf[8];
  // Five characters hold /opt and the terminator; the rest of /opt/pelk is cut off without an
  // error.
  EXPECT_STREQ(QVGetModulePath(buf, 5), L"/opt");
  win::SetProgramFolder(L"");
  EXPECT_FALSE(QVCheckFileName(L"a?b"));
  // Empty text passes, so a caller that needs a real name has to test for that separately.
  EXPECT_TRUE(QVCheckFileName(L""));
  EXPECT_TRUE(QVCheckFileName(L"a.b"));
}

TEST_F(KitPaths, UniqueFileNames) {
  wchar_t result[MAX_PATH];
  // The return value is the bare name that was chosen, while result receives the full path.
  LPWSTR name = QVMakeUniqueFileName(Dir().c_str(), L"photo.jpg", result);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, L"photo.jpg");
  EXPECT_EQ(std::wstring(result), Dir() + L"/photo.jpg");
  Touch("photo.jpg");
  Touch("photo_01.jpg");
  // photo.jpg and photo_01.jpg are taken, so the first free number is 2.
  EXPECT_STREQ(QVMakeUniqueFileName(Dir().c_str(), L"photo.jpg", result), L"photo_02.jpg");
  Touch("photo_07.jpg");
  // A name that already ends in a number continues from it: 07 becomes 08, not photo_07_01.
  EXPECT_STREQ(QVMakeUniqueFileName(Dir().c_str(), L"photo_07.jpg", result), L"photo_08.jpg");
  EXPECT_EQ(QVMakeUniqueFileName(Dir().c_str(), L"x", nullptr), nullptr);
  // A name from a peer cannot leave the folder.
  EXPECT_STREQ(QVMakeUniqueFileName(Dir().c_str(), L"../../etc/photo.jpg", result), L"photo_02.jpg");
  EXPECT_EQ(std::wstring(result), Dir() + L"/photo_02.jpg");
  // No usable file name remains of "..", so the call fails instead of naming the parent folder.
  EXPECT_EQ(QVMakeUniqueFileName(Dir().c_str(), L"..", result), nullptr);
  // '*' and '?' are plain characters of a name: "photo?.jpg" does not match photo1.jpg.
  Touch("photo1.jpg");
  EXPECT_STREQ(QVMakeUniqueFileName(Dir().c_str(), L"photo?.jpg", result), L"photo?.jpg");
}

TEST_F(KitPaths, SameFile) {
  Touch("a.txt");
  std::wstring a = Dir() + L"/a.txt";
  // Doubled slashes, a "." step, outer spaces and backslashes are different spellings of one path
  // and must not make the files differ.
  EXPECT_TRUE(QVIsSameFile(a.c_str(), (Dir() + L"//./a.txt ").c_str()));
  EXPECT_TRUE(QVIsSameFile(a.c_str(), (L"  " + Dir() + L"\\a.txt").c_str()));
  // Names differing in case are different files here.
  Touch("A.txt");
  // Both files exist at this point, so the result comes from the names and not from a missing
  // file.
  EXPECT_FALSE(QVIsSameFile(a.c_str(), (Dir() + L"/A.txt").c_str()));
  EXPECT_FALSE(QVIsSameFile(a.c_str(), nullptr));
  CString longPath((Dir() + L"/./a.txt").c_str());
  EXPECT_TRUE(QVGetLongPath(longPath));
  CString missing(L"/no/such/file");
  EXPECT_FALSE(QVGetLongPath(missing));
}

TEST(KitEscapes, FileNames) {
  CString s(L" a:b%c/ ");
  // The outer spaces are dropped, the percent sign is doubled and the reserved characters become
  // lower-case hex. Decoding cannot bring the spaces back, so a round trip is exact only for names
  // without them.
  EXPECT_STREQ(QVEncodeFileName(s), L"a%3ab%%c%2f");
  EXPECT_STREQ(QVDecodeFileName(s), L"a:b%c/");
  CString cut(L"a%3");  // an escape cut off at the end stays as it is
  EXPECT_STREQ(QVDecodeFileName(cut), L"a%3");
}

TEST(KitEscapes, Urls) {
  struct Case {
    LPCWSTR plain, encoded;
  };
  // Characters that structure a URL, such as : / ? = and &, stay as they are. Others are written
  // as the upper-case hex of their UTF-8 bytes, so one Chinese character becomes three escapes.
  const Case cases[] = {
      {L"http://h/p?a=1&b=x y", L"http://h/p?a=1&b=x%20y"},
      {L"a\tb", L"a%09b"},
      {L"中", L"%E4%B8%AD"},
      {L"$+,%\"<>{}|\\^`~", L"%24%2B%2C%25%22%3C%3E%7B%7D%7C%5C%5E%60~"},
  };
  for (const Case& c : cases) {
    CString s(c.plain);
    EXPECT_STREQ(QVEncodeUrl(s, nullptr), c.encoded);
    EXPECT_STREQ(QVDecodeUrl(s), c.plain);
  }
  CString extra(L"a/b");
  // The second argument names further characters to escape. Without it the slash would stay, as in
  // the first case above.
  EXPECT_STREQ(QVEncodeUrl(extra, L"/"), L"a%2Fb");
  CString plus(L"a+b%2");
  // A plus sign is not read as a space, and an escape cut off at the end is kept.
  EXPECT_STREQ(QVDecodeUrl(plus), L"a+b%2");
}
