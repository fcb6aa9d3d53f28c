/*
 * Exercises Win32-style file and module calls on a POSIX file system and pins their results,
 * last-error codes and name conversion. Every FilesTest starts with its own TempProgramFolder,
 * whose Path gives wide names for the calls under test and whose NativePath gives byte names for
 * checking behind their back. That object also overrides the program folder while it lives, which
 * the ModuleTest cases use by opening and closing a scope around it. Steps inside a test build on
 * the files left by earlier steps, and an error code is read right after the call that set it, so
 * the order matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/module.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

using pelk::testing::ReadFile;
using pelk::testing::TempProgramFolder;
using pelk::testing::WriteFile;

namespace {

// Collects matches in the order the search returns them. When error is given it receives the code
// that ended the search, whether the search failed to start or ran out of entries.
std::vector<std::wstring> FindAll(const std::wstring& pattern, DWORD* error = nullptr) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) {
    if (error) *error = GetLastError();
    return names;
  }
  // FindFirstFileW has already filled fd with the first match, so the body must run before
  // FindNextFileW overwrites it.
  do names.push_back(fd.cFileName);
  while (FindNextFileW(h, &fd));
  // Taken before FindClose, which could replace the code that ended the loop.
  if (error) *error = GetLastError();
  EXPECT_TRUE(FindClose(h));
  return names;
}

}  // namespace

TEST(FilesTest, BackslashPathsAreConverted) {
  TempProgramFolder dir;
  std::wstring winPath = dir.Path() + L"\\sub";
  ASSERT_TRUE(CreateDirectoryW(winPath.c_str(), nullptr));
  ASSERT_TRUE(WriteFile(dir.NativePath("sub/a.txt"), "abc"));
  EXPECT_EQ(GetFileAttributesW((winPath + L"\\a.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesW(winPath.c_str()), FILE_ATTRIBUTE_DIRECTORY);
  // Both separators may be mixed in one path; the backslash changes and the slash stays.
  EXPECT_EQ(win::NativePath(L"a\\b/c"), "a/b/c");
  // Names that are not UTF-8 survive a round trip.
  for (const char* name : {"x\xff.txt", "\xe4\xb8\xad\xff\xfe", "\xc3"})
    EXPECT_EQ(win::NativePath(win::WidePath(name)), name);
  // Wide text that is no character is written as U+FFFD.
  EXPECT_EQ(win::FsEncode(std::wstring(L"a") + wchar_t(0xD800) + L"\x4E2D"), "a\xEF\xBF\xBD\xE4\xB8\xAD");
}

TEST(FilesTest, FindFirstFilePatterns) {
  TempProgramFolder dir;
  for (const char* name : {"a.log", "B.LOG", "abc.txt", "axcd", "ac", "note.log.bak", "noext"})
    ASSERT_TRUE(WriteFile(dir.NativePath(name), "x"));
  // The name lists are compared in order, so they also pin sorting by character code: the dot
  // entries, then capitals, then small letters. Wildcards ignore case, so *.log finds B.LOG, but
  // must cover the whole name, which leaves out note.log.bak. In a?c* the question mark needs one
  // character, so abc.txt matches and ac does not. The pattern noext.* also accepts a name with no
  // dot.
  const struct {
    const wchar_t* pattern;
    std::vector<std::wstring> names;
  } cases[] = {
      {L"*.log", {L"B.LOG", L"a.log"}},
      {L"a?c*", {L"abc.txt", L"axcd"}},
      {L"AC", {}},  // exact names are exact on this file system
      {L"ac", {L"ac"}},
      {L"*", {L".", L"..", L"B.LOG", L"a.log", L"abc.txt", L"ac", L"axcd", L"noext", L"note.log.bak"}},
      {L"noext.*", {L"noext"}},
      {L"*.zip", {}},
  };
  for (const auto& c : cases) {
    DWORD err = 0;
    EXPECT_EQ(FindAll(dir.Path() + L"\\" + c.pattern, &err), c.names) << c.pattern;
    // A search that found something still ends with an error code, so the two outcomes differ in
    // the code and not in whether one is set.
    EXPECT_EQ(err, c.names.empty() ? DWORD{ERROR_FILE_NOT_FOUND} : DWORD{ERROR_NO_MORE_FILES}) << c.pattern;
  }
  DWORD err = 0;
  // A missing folder gives a different code from an existing folder without matches.
  EXPECT_TRUE(FindAll(dir.Path() + L"/missing/*.log", &err).empty());
  EXPECT_EQ(err, DWORD{ERROR_PATH_NOT_FOUND});
}

TEST(FilesTest, FindDataDescribesEntry) {
  TempProgramFolder dir;
  ASSERT_TRUE(WriteFile(dir.NativePath(".hidden"), "12345"));
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(dir.Path(L".hidden").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(fd.cFileName, L".hidden");
  EXPECT_EQ(fd.nFileSizeLow, 5u);
  // The leading dot alone makes the entry hidden. Comparing for equality also rules out
  // FILE_ATTRIBUTE_NORMAL beside it.
  EXPECT_EQ(fd.dwFileAttributes, FILE_ATTRIBUTE_HIDDEN);
  FindClose(h);
  ULONGLONG size = 0;
  EXPECT_TRUE(win::GetFileSizeByPath(dir.Path(L".hidden").c_str(), &size));
  EXPECT_EQ(size, 5u);
  EXPECT_FALSE(win::GetFileSizeByPath(dir.Path(L"none").c_str(), &size));
}

TEST(FilesTest, CreateDirectoryErrors) {
  TempProgramFolder dir;
  EXPECT_TRUE(CreateDirectoryW(dir.Path(L"a").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(dir.Path(L"a").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
  // The parent x does not exist, and one call makes just one level, so nothing is created.
  EXPECT_FALSE(CreateDirectoryW(dir.Path(L"x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});
  ASSERT_TRUE(WriteFile(dir.NativePath("a/f"), "x"));
  // The folder still holds f, so it has to stay until the file is deleted further down.
  EXPECT_FALSE(RemoveDirectoryW(dir.Path(L"a").c_str()));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_DIR_NOT_EMPTY});
  // DeleteFileW refuses a folder; RemoveDirectoryW is the call for that.
  EXPECT_FALSE(DeleteFileW(dir.Path(L"a").c_str()));
  EXPECT_TRUE(DeleteFileW(dir.Path(L"a/f").c_str()));
  EXPECT_FALSE(DeleteFileW(dir.Path(L"a/f").c_str()));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
  EXPECT_TRUE(RemoveDirectoryW(dir.Path(L"a").c_str()));
  EXPECT_EQ(GetFileAttributesW(dir.Path(L"a").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(FilesTest, CopyAndMove) {
  TempProgramFolder dir;
  const std::wstring src = dir.Path(L"src.bin"), dst = dir.Path(L"dst.bin");
  // Big enough that a copy working in smaller blocks has to go round more than once, so a lost or
  // repeated block shows in the comparison.
  const std::string data(200000, 'z');
  ASSERT_TRUE(WriteFile(src, data));
  EXPECT_TRUE(CopyFileW(src.c_str(), dst.c_str(), TRUE));
  EXPECT_EQ(ReadFile(dst), data);
  // TRUE means fail if the target exists, and the first copy has just made it.
  EXPECT_FALSE(CopyFileW(src.c_str(), dst.c_str(), TRUE));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_EXISTS});
  // Copying a file onto itself must not truncate it.
  EXPECT_FALSE(CopyFileW(src.c_str(), src.c_str(), FALSE));
  EXPECT_EQ(ReadFile(src), data);
  // A failed write is a failed copy.
  EXPECT_FALSE(CopyFileW(src.c_str(), L"/dev/full", FALSE));
  EXPECT_FALSE(CopyFileW(src.c_str(), dir.Path(L"no/such/dir/x").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});

  // A target in the way is ERROR_ALREADY_EXISTS for a move but ERROR_FILE_EXISTS for a copy;
  // callers may test for either, so the two must not be merged.
  EXPECT_FALSE(MoveFileW(src.c_str(), dst.c_str()));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
  // Both files hold the same bytes after the copy. Without new content here, a replace that did
  // nothing would still pass the read of dst.
  ASSERT_TRUE(WriteFile(src, "new"));
  EXPECT_TRUE(MoveFileExW(src.c_str(), dst.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadFile(dst), "new");
  EXPECT_EQ(GetFileAttributesW(src.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(FilesTest, ReadOnlyAttributeAndAccess) {
  TempProgramFolder dir;
  const std::wstring f = dir.Path(L"ro.txt");
  ASSERT_TRUE(WriteFile(f, "x"));
  EXPECT_EQ(_waccess(f.c_str(), 0), 0);
  // The mode is a sum of bits: 4 asks for reading, 2 for writing, and 0 asks just whether the file
  // exists.
  EXPECT_EQ(_waccess(f.c_str(), 6), 0);
  EXPECT_EQ(_access(dir.NativePath("ro.txt").c_str(), 4), 0);
  EXPECT_EQ(_waccess(dir.Path(L"none").c_str(), 0), -1);
  EXPECT_TRUE(SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesW(f.c_str()), FILE_ATTRIBUTE_READONLY);
  // POSIX lets a read-only file be unlinked when its folder is writable, so this refusal has to
  // come from DeleteFileW itself.
  EXPECT_FALSE(DeleteFileW(f.c_str()));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
  EXPECT_TRUE(SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileW(f.c_str()));
}

TEST(FilesTest, TempFileNames) {
  TempProgramFolder dir;
  wchar_t tmp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, tmp), 0u);
  EXPECT_EQ(tmp[wcslen(tmp) - 1], L'/');
  // The count on success leaves out the terminator, while the size needed includes it: a path of 5
  // characters reports 6.
  EXPECT_EQ(GetTempPathW(1, tmp), wcslen(tmp) + 1) << "too small a buffer reports the size needed";

  std::set<std::wstring> names;
  for (int i = 0; i < 20; ++i) {
    wchar_t name[MAX_PATH];
    // The number 0 asks the call to pick a free number and create the file, which reserves the
    // name for the next rounds.
    const UINT n = GetTempFileNameW(dir.Path().c_str(), L"pimx", 0, name);
    ASSERT_NE(n, 0u);
    const std::wstring s = name;
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(s.rfind(dir.Path() + L"/pim", 0), 0u) << "prefix cut to three characters";
    EXPECT_EQ(s.substr(s.size() - 4), L".tmp");
    EXPECT_NE(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES) << "the file is created";
    names.insert(s);
  }
  EXPECT_EQ(names.size(), 20u);
  wchar_t fixed[MAX_PATH];
  // A given number is returned as it is and written in capital hex without padding, so 0x1F with
  // prefix ab becomes ab1F.tmp.
  EXPECT_EQ(GetTempFileNameW(dir.Path().c_str(), L"ab", 0x1F, fixed), 0x1Fu);
  EXPECT_EQ(std::wstring(fixed), dir.Path(L"ab1F.tmp"));
  EXPECT_EQ(GetFileAttributesW(fixed), INVALID_FILE_ATTRIBUTES) << "a given number creates nothing";
  EXPECT_EQ(GetTempFileNameW(dir.Path(L"missing").c_str(), L"x", 0, fixed), 0u);
  // A name that would not fit MAX_PATH fails without leaving a file behind.
  const std::wstring deep = dir.Path(std::wstring(240, L'd'));
  // The 240 characters leave 20 of the 260 in MAX_PATH for the temporary folder, the separators,
  // the prefix, the number, the extension and the terminator.
  ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
  EXPECT_EQ(GetTempFileNameW(deep.c_str(), L"pim", 0, fixed), 0u);
  EXPECT_TRUE(pelk::testing::ListFiles(deep).empty());
}

TEST(FilesTest, FullAndLongPathNames) {
  TempProgramFolder dir;
  ASSERT_TRUE(CreateDirectoryW(dir.Path(L"d").c_str(), nullptr));
  wchar_t buf[MAX_PATH];
  LPWSTR part = nullptr;
  // The path is worked out as text: the single dot goes, x is cancelled by the two dots although
  // no such folder exists, and the doubled separator becomes one.
  ASSERT_GT(GetFullPathNameW((dir.Path() + L"\\d\\.\\x\\..\\\\f.txt").c_str(), MAX_PATH, buf, &part), 0u);
  EXPECT_EQ(std::wstring(buf), dir.Path(L"d/f.txt"));
  // The part pointer points into buf, so it has to be checked before the next call reuses the
  // buffer.
  EXPECT_STREQ(part, L"f.txt");
  // Unlike GetFullPathNameW this call needs the path to exist, and it takes the buffer before its
  // size.
  EXPECT_EQ(GetLongPathNameW((dir.Path() + L"/d/../d").c_str(), buf, MAX_PATH), dir.Path(L"d").size());
  EXPECT_EQ(std::wstring(buf), dir.Path(L"d"));
  EXPECT_EQ(GetLongPathNameW(dir.Path(L"none").c_str(), buf, MAX_PATH), 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
}

TEST(FilesTest, FileTimesRoundTrip) {
  TempProgramFolder dir;
  const std::wstring f = dir.Path(L"t.txt");
  ASSERT_TRUE(WriteFile(f, "x"));
  // FILETIME counts steps of 100 ns, so 123456700 ns is a whole 1234567 steps and an exact
  // comparison is fair.
  const FILETIME when = win::UnixTimeToFileTime(1700000000, 123456700);
  ASSERT_TRUE(win::SetFileTimesByPath(f.c_str(), nullptr, nullptr, &when));
  FILETIME write{}, access{};
  ASSERT_TRUE(win::GetFileTimesByPath(f.c_str(), nullptr, &access, &write));
  EXPECT_EQ(CompareFileTime(&write, &when), 0);
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExW(f.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &when), 0);
  EXPECT_EQ(data.nFileSizeLow, 1u);
}

TEST(ModuleTest, ProgramFolderOverride) {
  wchar_t real[MAX_PATH];
  // The real path is read before any override, as the reference for the checks after the scope
  // ends.
  ASSERT_GT(GetModuleFileNameW(nullptr, real, MAX_PATH), 0u);
  const std::wstring exe = real;
  const std::wstring name = exe.substr(exe.rfind(L'/') + 1);
  EXPECT_EQ(win::GetProgramFolder(), exe.substr(0, exe.rfind(L'/')));
  {
    TempProgramFolder dir;
    EXPECT_EQ(win::GetProgramFolder(), dir.Path());
    wchar_t buf[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, buf, MAX_PATH), 0u);
    // The override swaps the folder and keeps the real file name.
    EXPECT_EQ(std::wstring(buf), dir.Path() + L"/" + name);
  }
  EXPECT_EQ(win::GetProgramFolder(), exe.substr(0, exe.rfind(L'/')));
  wchar_t small[4];
  SetLastError(0);
  // On truncation the result is the buffer size, not the length: 3 characters and a terminator
  // fill the 4 places.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  EXPECT_EQ(std::wstring(small), exe.substr(0, 3));
}

TEST(ModuleTest, ModuleFolderIsTheFolderOfTheObjectHoldingTheAddress) {
  // Static, so that its address lies in the program's own image; a local would be on the stack,
  // which belongs to no loaded object.
  static const char inProgram = 0;
  const std::wstring programFolder = win::GetProgramFolder();
  // Code linked into the program, and an address in no loaded object, live in the program's folder.
  EXPECT_EQ(win::GetModuleFolder(&inProgram), programFolder);
  EXPECT_EQ(win::GetModuleFolder(nullptr), programFolder);
  // A shared library lives where it was loaded from, not beside the program.
  const std::wstring libraryFolder =
      win::GetModuleFolder(reinterpret_cast<const void*>(&win::GetProgramFolder));
  EXPECT_NE(libraryFolder, programFolder);
  struct stat info {};
  EXPECT_EQ(stat(win::NativePath(libraryFolder + L"/libplatform_win.so").c_str(), &info), 0)
      << win::NativePath(libraryFolder);
  {
    // While the program folder is overridden, every object counts as living there.
    TempProgramFolder dir;
    EXPECT_EQ(win::GetModuleFolder(&inProgram), dir.Path());
    EXPECT_EQ(win::GetModuleFolder(reinterpret_cast<const void*>(&win::GetProgramFolder)), dir.Path());
  }
  // The override must leave nothing behind, such as a remembered folder.
  EXPECT_EQ(win::GetModuleFolder(reinterpret_cast<const void*>(&win::GetProgramFolder)), libraryFolder);
}
