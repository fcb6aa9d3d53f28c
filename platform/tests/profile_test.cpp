#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/win/profile.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

using pelk::testing::IniValue;
using pelk::testing::ReadFile;
using pelk::testing::ReadLines;
using pelk::testing::TempProgramFolder;
using pelk::testing::WriteFile;

namespace {

const char kSample[] =
    "; leading comment\r\n"
    "[System]\r\n"
    "Language = chinese.ini \r\n"
    "quoted=\"  spaced  \"\r\n"
    "single='x'\r\n"
    "half=\"open\r\n"
    "number= 42abc\r\n"
    "negative=-7\r\n"
    "; a comment inside\r\n"
    "empty=\r\n"
    "\r\n"
    "[database]\r\n"
    "module=sqlite\r\n";

std::wstring Get(const wchar_t* section, const wchar_t* key, const wchar_t* def, const std::wstring& file,
                 DWORD size = 256, DWORD* rc = nullptr) {
  std::vector<wchar_t> buf(size + 1, L'#');
  const DWORD n = GetPrivateProfileStringW(section, key, def, buf.data(), size, file.c_str());
  if (rc) *rc = n;
  return std::wstring(buf.data(), n);
}

// A nul-separated list as a vector.
std::vector<std::wstring> List(const wchar_t* section, const std::wstring& file, DWORD size, DWORD* rc) {
  std::vector<wchar_t> buf(size, L'#');
  *rc = GetPrivateProfileStringW(section, nullptr, L"", buf.data(), size, file.c_str());
  std::vector<std::wstring> items;
  for (const wchar_t* p = buf.data(); *p; p += wcslen(p) + 1) items.emplace_back(p);
  return items;
}

}  // namespace

TEST(ProfileTest, ReadsFollowWindowsRules) {
  TempProgramFolder dir;
  ASSERT_TRUE(WriteFile(dir.NativePath("cfg.ini"), kSample));
  const struct {
    const wchar_t *section, *key, *def, *want;
  } cases[] = {
      {L"system", L"LANGUAGE", L"d", L"chinese.ini"},  // names ignore case, value trimmed
      {L"System", L"quoted", L"", L"  spaced  "},      // one pair of quotes removed
      {L"System", L"single", L"", L"x"},
      {L"System", L"half", L"", L"\"open"},
      {L"System", L"empty", L"d", L""},
      {L"System", L"missing", L"def  ", L"def"},  // default loses trailing blanks
      {L"System", L"missing", nullptr, L""},
      {L"nosuch", L"module", L"dflt", L"dflt"},
      {L"database", L"module", L"", L"sqlite"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Get(c.section, c.key, c.def, L"cfg.ini"), c.want) << c.key;  // bare name: program folder
  EXPECT_EQ(Get(L"database", L"module", L"x", L"/no/such/dir/cfg.ini"), L"x");

  EXPECT_EQ(GetPrivateProfileIntW(L"System", L"number", 5, L"cfg.ini"), 42u);
  EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntW(L"System", L"negative", 5, L"cfg.ini")), -7);
  EXPECT_EQ(GetPrivateProfileIntW(L"System", L"language", 5, L"cfg.ini"), 0u);
  EXPECT_EQ(GetPrivateProfileIntW(L"System", L"missing", 5, L"cfg.ini"), 5u);
  EXPECT_EQ(GetPrivateProfileIntW(L"System", L"empty", 5, L"cfg.ini"), 5u);  // "key=" keeps the default
}

TEST(ProfileTest, TruncationAndLists) {
  TempProgramFolder dir;
  ASSERT_TRUE(WriteFile(dir.NativePath("cfg.ini"), kSample));
  const std::wstring file = dir.Path(L"cfg.ini");
  DWORD rc = 0;
  EXPECT_EQ(Get(L"System", L"Language", L"", file, 5, &rc), L"chin");
  EXPECT_EQ(rc, 4u);
  EXPECT_EQ(Get(L"System", L"nokey", L"default", file, 4, &rc), L"def");
  EXPECT_EQ(rc, 3u);
  EXPECT_EQ(Get(L"System", L"Language", L"", file, 0, &rc), L"");

  EXPECT_EQ(List(nullptr, file, 256, &rc), (std::vector<std::wstring>{L"System", L"database"}));
  EXPECT_EQ(rc, 16u);
  EXPECT_EQ(List(L"SYSTEM", file, 256, &rc),
            (std::vector<std::wstring>{L"Language", L"quoted", L"single", L"half", L"number", L"negative",
                                       L"empty"}));
  // A list that does not fit ends in two nuls and returns size-2.
  EXPECT_EQ(List(nullptr, file, 10, &rc), (std::vector<std::wstring>{L"System", L"d"}));
  EXPECT_EQ(rc, 8u);
  wchar_t names[64];
  EXPECT_EQ(GetPrivateProfileSectionNamesW(names, 64, file.c_str()), 16u);
  EXPECT_EQ(List(nullptr, dir.Path(L"none.ini"), 16, &rc), std::vector<std::wstring>{});
  EXPECT_EQ(rc, 0u);

  wchar_t section[64];
  const DWORD n = GetPrivateProfileSectionW(L"database", section, 64, file.c_str());
  EXPECT_EQ(std::wstring(section, n), std::wstring(L"module=sqlite\0", 14));
}

TEST(ProfileTest, WritesEditInPlace) {
  TempProgramFolder dir;
  const std::wstring file = dir.Path(L"cfg.ini");
  ASSERT_TRUE(WriteFile(file, kSample));
  chmod(dir.NativePath("cfg.ini").c_str(), 0640);
  EXPECT_TRUE(WritePrivateProfileStringW(L"SYSTEM", L"language", L"english.ini", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(L"system", L"added", L"1", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(L"new", L"k", L"v", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(L"System", L"single", nullptr, file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(L"database", nullptr, nullptr, file.c_str()));
  EXPECT_EQ(ReadLines(file),
            (std::vector<std::string>{"; leading comment", "[System]", "Language=english.ini",
                                      "quoted=\"  spaced  \"", "half=\"open", "number= 42abc", "negative=-7",
                                      "; a comment inside", "empty=", "added=1", "", "[new]", "k=v"}));
  EXPECT_NE(ReadFile(file).find("\r\n"), std::string::npos) << "line ends kept";
  struct stat st {};
  ASSERT_EQ(stat(dir.NativePath("cfg.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "mode kept across the replace";
  EXPECT_EQ(Get(L"new", L"K", L"", file), L"v");
}

TEST(ProfileTest, FirstWriteCreatesPrivateFile) {
  TempProgramFolder dir;
  EXPECT_TRUE(WritePrivateProfileStringW(L"db", L"pwd", L"secret", L"fresh.ini"));
  EXPECT_EQ(IniValue(dir.NativePath("fresh.ini"), "db", "pwd"), "secret");
  struct stat st {};
  ASSERT_EQ(stat(dir.NativePath("fresh.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(WritePrivateProfileStringW(L"db", L"k", L"v", dir.Path(L"no/dir/x.ini").c_str()));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});
  EXPECT_TRUE(pelk::testing::ListFiles(dir.NativePath()) == std::vector<std::string>{"fresh.ini"})
      << "no temporary file left behind";
}

TEST(ProfileTest, RefusesWritesThatWouldChangeStructure) {
  TempProgramFolder dir;
  // A key stored into [app] lands before the real [database]: one that reads
  // as a section header would hide it.
  const char kFile[] = "[app]\nk=v\n[database]\nmodule=sqlite\n";
  ASSERT_TRUE(WriteFile(dir.NativePath("x.ini"), kFile));
  const struct {
    const wchar_t *section, *key, *value;
  } cases[] = {
      {L"app", L"k", L"v\n[admin]\npwd=x"},
      {L"app", L"k=1", L"v"},
      {L"app]x", L"k", L"v"},
      {L"app", L"[x]", L"v"},
      {L"app\r", L"k", L"v"},
      // Keys are checked as they are stored: without their surrounding blanks.
      {L"app", L" [database]", L"x"},
      {L"app", L"\t[database]", L"x"},
      {L"app", L" ;note", L"x"},
      {L"app", L" k\n", L"x"},
      {L"app", L"", L"x"},
      {L"app", L" \t ", L"x"},
      {L"app", L" [database]", nullptr},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, L"x.ini")) << '"' << c.key << '"';
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER}) << '"' << c.key << '"';
  }
  EXPECT_EQ(ReadFile(dir.NativePath("x.ini")), kFile);
  EXPECT_EQ(Get(L"database", L"module", L"", L"x.ini"), L"sqlite");
  // Blanks inside or around an ordinary key are still fine.
  EXPECT_TRUE(WritePrivateProfileStringW(L"app", L"  two words ", L"[not a section]", L"x.ini"));
  EXPECT_EQ(Get(L"app", L"two words", L"", L"x.ini"), L"[not a section]");
  EXPECT_EQ(Get(L"database", L"module", L"", L"x.ini"), L"sqlite");
}

TEST(ProfileTest, EncodingsAreReadAndKept) {
  TempProgramFolder dir;
  // "中文" in GBK, then in UTF-8 with a BOM.
  ASSERT_TRUE(WriteFile(dir.NativePath("gbk.ini"), "[s]\nname=\xD6\xD0\xCE\xC4\n"));
  EXPECT_EQ(Get(L"s", L"name", L"", L"gbk.ini"), L"\u4E2D\u6587");
  ASSERT_TRUE(WriteFile(dir.NativePath("bom.ini"), "\xEF\xBB\xBF[s]\nname=\xE4\xB8\xAD\xE6\x96\x87\n"));
  EXPECT_EQ(Get(L"s", L"name", L"", L"bom.ini"), L"\u4E2D\u6587");
  EXPECT_TRUE(WritePrivateProfileStringW(L"s", L"more", L"\u6587", L"bom.ini"));
  EXPECT_EQ(ReadFile(dir.NativePath("bom.ini")),
            "\xEF\xBB\xBF[s]\nname=\xE4\xB8\xAD\xE6\x96\x87\nmore=\xE6\x96\x87\n");
}

TEST(ProfileTest, ConcurrentWritersLoseNothing) {
  TempProgramFolder dir;
  const std::wstring file = dir.Path(L"shared.ini");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &file] {
      for (int i = 0; i < 25; ++i) {
        const std::wstring key = L"k" + std::to_wstring(t) + L"_" + std::to_wstring(i);
        EXPECT_TRUE(WritePrivateProfileStringW(L"s", key.c_str(), L"v", file.c_str())) << GetLastError();
      }
    });
  }
  for (auto& th : threads) th.join();
  DWORD rc = 0;
  EXPECT_EQ(List(L"s", file, 8192, &rc).size(), 200u);
}

TEST(ProfileTest, ConcurrentProcessesLoseNothing) {
  TempProgramFolder dir;
  const std::wstring file = dir.Path(L"shared.ini");
  std::vector<pid_t> children;
  for (int p = 0; p < 4; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      for (int i = 0; i < 25; ++i) {
        const std::wstring key = L"p" + std::to_wstring(p) + L"_" + std::to_wstring(i);
        ok = WritePrivateProfileStringW(L"s", key.c_str(), L"v", file.c_str()) && ok;
      }
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  DWORD rc = 0;
  EXPECT_EQ(List(L"s", file, 8192, &rc).size(), 100u);
}
