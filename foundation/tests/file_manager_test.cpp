#include "foundation/framework/file_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "testing/wait.h"

namespace fs = std::filesystem;
using pelk::testing::TempProgramFolder;

namespace {

class FileManager : public testing::Test {
 protected:
  std::wstring Folder() const { return folder_.Path(); }
  CString In(const std::wstring& relative) const { return CString(folder_.Path(relative).c_str()); }

  // Declared before manager_, so the folder exists before the manager is constructed and outlives
  // it.
  TempProgramFolder folder_;
  CFileManager manager_;
};

// The file manager with a configuration file that names the temp and download folders.
class FileManagerConfigured : public FileManager {
 protected:
  // Writes both values as given, then loads them. A failed ASSERT_TRUE leaves only this helper,
  // not the calling test, and the settings are then not loaded.
  void Configure(const std::string& temp, const std::string& download) {
    ASSERT_TRUE(
        pelk::testing::WriteFile(folder_.NativePath("pelkdesk.ini"),
                                 "[file]\ntempFolder=" + temp + "\ndownloadFolder=" + download + "\n"));
    config_.Initialize();
  }
  CConfigManager config_;
};

}  // namespace

TEST(FileManagerPaths, AbsoluteAndRevised) {
  EXPECT_TRUE(CFileManager::IsAbsolutePath(L"/x"));
  EXPECT_TRUE(CFileManager::IsAbsolutePath(L"\\\\srv\\s"));
  EXPECT_FALSE(CFileManager::IsAbsolutePath(L"a.db"));
  EXPECT_FALSE(CFileManager::IsAbsolutePath(nullptr));
  // Leading blanks and tabs go, backslashes become slashes, and each run of separators shrinks to
  // one, even at the start.
  const std::pair<LPCWSTR, LPCWSTR> revised[] = {
      {L" /a//b\\\\\\c/ ", L"/a/b/c/ "},  // root kept, trailing blank kept
      {L"\ta\\b", L"a/b"},
      {L"//x", L"/x"},
  };
  for (auto& [in, out] : revised) {
    CString p(in);
    EXPECT_STREQ(CFileManager::ReviseFilePath(p), out);
  }
}

TEST(FileManagerPaths, SameFileAndSplit) {
  // The trailing blank is ignored here, although ReviseFilePath leaves it in place.
  EXPECT_TRUE(CFileManager::IsSameFile(L"/Dir//File.TXT ", L"\\Dir\\File.TXT"));
  EXPECT_FALSE(CFileManager::IsSameFile(L"/dir/file.txt", L"/Dir/File.TXT"));  // case counts here
  EXPECT_FALSE(CFileManager::IsSameFile(L"/a", L"a"));
  EXPECT_FALSE(CFileManager::IsSameFile(L"/a", nullptr));
  CString folder, name;
  CFileManager::GetFolderAndFileName(L"a/b.txt", folder, name);
  EXPECT_STREQ(folder, L"a");
  EXPECT_STREQ(name, L"b.txt");
  // folder still holds "a" from the call before, so this also proves that a path without a
  // separator empties it.
  CFileManager::GetFolderAndFileName(L"b.txt", folder, name);
  EXPECT_STREQ(folder, L"");
  EXPECT_STREQ(name, L"b.txt");
}

TEST_F(FileManager, FullPaths) {
  // Constructing a manager is enough to make it the one GetInstance returns.
  EXPECT_EQ(CFileManager::GetInstance(), &manager_);
  EXPECT_STREQ(manager_.GetModuleDirPath(), Folder().c_str());
  CString abs(L"/data/a.db");
  EXPECT_STREQ(manager_.MakeFullPath(abs), L"/data/a.db");
  CString rel(L"a.db");
  EXPECT_STREQ(manager_.MakeFullPath(rel), In(L"a.db"));
  CString quick(L"/data/a.db");
  // The quick form puts the folder and a slash in front without testing for an absolute path,
  // hence the double slash. It suits relative paths only.
  EXPECT_STREQ(manager_.MakeFullPathQuickly(quick), (Folder() + L"//data/a.db").c_str());
}

TEST_F(FileManager, CreateDirTreeKeepsRoot) {
  // With TRUE, whatever follows the last separator is taken as a file name and not created: a/b
  // appears, c.txt does not.
  EXPECT_TRUE(CFileManager::CreateDirTree(In(L"a/b/c.txt"), TRUE));
  EXPECT_TRUE(fs::is_directory(folder_.NativePath("a/b")));
  EXPECT_FALSE(fs::exists(folder_.NativePath("a/b/c.txt")));
  EXPECT_TRUE(CFileManager::CreateDirTree(In(L"x\\y\\"), TRUE));  // a trailing separator names a folder
  EXPECT_TRUE(fs::is_directory(folder_.NativePath("x/y")));
  // An empty path leaves nothing to create and counts as success.
  EXPECT_TRUE(CFileManager::CreateDirTree(L"", FALSE));
  ASSERT_TRUE(pelk::testing::WriteFile(folder_.NativePath("file"), "x"));
  // A regular file stands where a parent folder is needed, so the tree cannot be made.
  EXPECT_FALSE(CFileManager::CreateDirTree(In(L"file/sub"), FALSE));
  EXPECT_TRUE(CFileManager::CreateDir(In(L"single")));
  // The second call finds the folder already there and still succeeds.
  EXPECT_TRUE(CFileManager::CreateDir(In(L"single")));
  EXPECT_FALSE(CFileManager::CreateDir(In(L"no/parent")));  // parents are not created
}

TEST_F(FileManagerConfigured, TempFolderFromConfiguration) {
  // The temp value is relative and ends in two backslashes, which must be dropped. The download
  // value is absolute with a ".." in it: a folder /t/dl is written as /tmp/../t/dl, which names
  // the same place but would show up any tidying of the text.
  Configure("tmp\\\\", "/tmp/../" + folder_.NativePath("dl").substr(1));
  EXPECT_STREQ(manager_.GetTempDir(), In(L"tmp"));
  EXPECT_TRUE(fs::is_directory(folder_.NativePath("tmp")));
  std::wstring download = win::FromUtf8("/tmp/../" + folder_.NativePath("dl").substr(1));
  EXPECT_STREQ(manager_.GetDownloadDir(), download.c_str());  // absolute: used unchanged
  EXPECT_TRUE(fs::is_directory(folder_.NativePath("dl")));
  CString a, b;
  manager_.MakeTempFile(L".pelkprint", a);
  manager_.MakeTempFile(L".pelkprint", b);
  EXPECT_NE(std::wstring(a), std::wstring(b));
  for (const CString& f : {a, b}) {
    std::wstring s(f);
    // The last 42 characters are a 32-character generated name and the 10 of ".pelkprint"; what
    // precedes them must be the temp folder and a slash.
    EXPECT_EQ(s.substr(0, s.size() - 42), std::wstring(In(L"tmp/")));
    EXPECT_EQ(s.substr(s.size() - 10), L".pelkprint");
  }
}

TEST_F(FileManager, TempFolderDefaultsWithoutConfiguration) {
  // This fixture has no configuration object, so the built-in folder names apply, still under the
  // program folder.
  EXPECT_STREQ(manager_.GetTempDir(), In(L"temp"));
  EXPECT_STREQ(manager_.GetDownloadDir(), In(L"download"));
}

TEST_F(FileManager, ImagePathsConfineNamesFromData) {
  CString out;
  EXPECT_STREQ(manager_.GetLogoFolderPath(12, out), In(L"images/12/logo"));
  EXPECT_STREQ(manager_.GetProductImageFolderPath(12, out), In(L"images/12/products"));
  struct Case {
    LPCWSTR name;
    LPCWSTR expected;  // null: refused
  };
  // Only the part after the last separator of either kind survives, so "../../etc/passwd" becomes
  // "passwd" inside the logo folder. A null name yields the folder with a trailing slash. A name
  // is refused if that last part is "..", is empty, or holds a line break.
  const Case cases[] = {
      {L"a.png", L"images/12/logo/a.png"},
      {L"../../etc/passwd", L"images/12/logo/passwd"},
      {L"..\\..\\x.png", L"images/12/logo/x.png"},
      {nullptr, L"images/12/logo/"},
      {L"..", nullptr},
      {L"dir/", nullptr},
      {L"a\nb.png", nullptr},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so that a refusal has to clear the output and cannot leave an earlier
    // path behind.
    out = L"old";
    LPCTSTR r = manager_.GetLogoPath(12, c.name, out);
    if (c.expected) {
      EXPECT_STREQ(r, In(c.expected));
    } else {
      EXPECT_EQ(r, nullptr);
      EXPECT_STREQ(out, L"");
    }
  }
  EXPECT_STREQ(manager_.GetProductImagePath(7, L"../p.jpg", out), In(L"images/7/products/p.jpg"));
}

// The order matters: the event kind is expected after Initialize, the thread id only after
// Startup, and Shutdown comes before Cleanup.
TEST_F(FileManager, LifeCycle) {
  EXPECT_EQ(manager_.Initialize(), RESULT_OK);
  EXPECT_NE(manager_.GetEventKind(), 0u);
  EXPECT_EQ(manager_.Startup(), RESULT_OK);
  EXPECT_TRUE(manager_.IsStarted());
  EXPECT_NE(manager_.GetEventThreadId(), 0u);
  manager_.Shutdown();
  EXPECT_FALSE(manager_.IsStarted());
  manager_.Cleanup();
}

#ifdef PELK_FAKE_PRINTER
namespace {

// The stand-in printer program installed as "PelkPrinter" in the program folder.
class FileManagerPrint : public FileManager {
 protected:
  void SetUp() override { fs::copy_file(PELK_FAKE_PRINTER, folder_.NativePath("PelkPrinter")); }
  // The printer is a process of its own, so its file may appear after ExecutePrint returns. The
  // file is removed once read; otherwise the next case would find it at once and compare stale
  // arguments.
  std::vector<std::string> PrinterArgs() {
    std::string file = folder_.NativePath("printer-args.txt");
    EXPECT_TRUE(pelk::testing::WaitUntil([&] { return fs::exists(file); }, 5000));
    std::vector<std::string> lines = pelk::testing::ReadLines(file);
    fs::remove(file);
    return lines;
  }
};

}  // namespace

TEST_F(FileManagerPrint, StartsPrinterWithArgumentVector) {
  const std::string path = "/p/t dir/x;rm -rf y.pelkprint";  // blanks and shell characters stay one argument
  std::wstring wpath = win::FromUtf8(path);
  struct Case {
    BOOL direct, quit;
    std::vector<std::string> args;
  };
  // Printing directly adds "-q", quitting afterwards adds "-o" behind it, and with neither flag
  // the path stands alone.
  const Case cases[] = {
      {TRUE, FALSE, {path, "-q"}}, {TRUE, TRUE, {path, "-q", "-o"}}, {FALSE, FALSE, {path}}};
  for (const Case& c : cases) {
    EXPECT_EQ(manager_.ExecutePrint(nullptr, wpath.c_str(), c.direct, c.quit), RESULT_OK);
    EXPECT_EQ(PrinterArgs(), c.args);
  }
}

TEST_F(FileManagerPrint, FailedStartIsReported) {
  // With the program gone the start itself fails, and the code returned must also be readable as
  // the last error.
  fs::remove(folder_.NativePath("PelkPrinter"));
  EXPECT_EQ(manager_.ExecutePrint(nullptr, L"/p/x.pelkprint", CFileManager::kPrintDirectly,
                                  CFileManager::kQuitAfterwards),
            RESULT_CREATE_THREAD_FAILED);
  DWORD code = 0;
  PELKGetLastError(&code);
  EXPECT_EQ(code, RESULT_CREATE_THREAD_FAILED);
}
#endif
