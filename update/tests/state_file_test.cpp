// The update state file as the client library writes it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "update/tests/update_test_env.h"

using pelk::testing::IniValue;
using pelk::testing::ReadFile;
using pelk::testing::TempProgramFolder;
using pelk::testing::WriteFile;
using updtest::ClientLibrary;

namespace {

// section -> key -> value, as the file holds them.
std::map<std::string, std::map<std::string, std::string>> ReadIni(const std::string& path) {
  // Parses by hand, so a test can see the whole set of keys and not just the ones it asks for. A
  // repeated key keeps its last value, and a key before the first header lands under the empty
  // section name.
  std::map<std::string, std::map<std::string, std::string>> ini;
  std::stringstream in(ReadFile(path));
  std::string section;
  for (std::string line; std::getline(in, line);) {
    // Drops the carriage return so that CRLF and LF files give the same values.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      // The bare lookup creates the section even when no key follows its header.
      ini[section];
    } else if (const size_t eq = line.find('='); eq != std::string::npos) {
      // Splits at the first '=', so "param=" gives an empty value and a later '=' stays part of
      // the value.
      ini[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return ini;
}

std::set<std::string> Keys(const std::map<std::string, std::map<std::string, std::string>>& ini) {
  std::set<std::string> keys;
  // Only keys are gathered, as "sys.main"; a section without keys leaves no trace in the set.
  for (const auto& [section, values] : ini)
    for (const auto& [key, value] : values) keys.insert(section + "." + key);
  return keys;
}

// Replaces one value in the file behind the library's back.
void Tamper(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = ReadFile(path);
  // Only the first match changes, so from must be specific enough to hit the intended section
  // first.
  const size_t at = text.find(from);
  // A fatal assertion here returns from this helper only; the calling test is marked failed but
  // keeps running.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  ASSERT_TRUE(WriteFile(path, text));
}

}  // namespace

// SetMain also lists the main program as the first process to end, which is why tps is 1 and a tp0
// section appears.
TEST(StateFileTest, SetMainLeavesExactlyTheJobKeys) {
  TempProgramFolder dir;
  ClientLibrary lib;
  EXPECT_TRUE(lib.SetMain(L"pelkcashier", nullptr, 1, 0));
  // Read while the library is still loaded, so the call itself must have written the file, not the
  // unload.
  const auto ini = ReadIni(dir.NativePath("upc.ini"));
  const std::set<std::string> expected = {
      "sys.main", "sys.param", "sys.isExecMain", "sys.tps", "tp0.name", "tp0.file", "tp0.forceTerminate",
      // A load whose current build equals the latest one clears the install state.
      "install.isDownload", "install.path", "install.url", "install.filename", "install.sha256"};
  EXPECT_EQ(Keys(ini), expected);
  EXPECT_EQ(ini.at("sys").at("main"), "pelkcashier");
  // A null parameter string is stored as a present but empty value.
  EXPECT_EQ(ini.at("sys").at("param"), "");
  // The call passed 1 and then 0: the 1 shows up as forceTerminate in tp0, the 0 as isExecMain.
  EXPECT_EQ(ini.at("sys").at("isExecMain"), "0");
  EXPECT_EQ(ini.at("sys").at("tps"), "1");
  EXPECT_EQ(ini.at("tp0").at("file"), "pelkcashier");
  EXPECT_EQ(ini.at("tp0").at("forceTerminate"), "1");
}

// The edited file serves as a probe: a tampered value that survives a call proves that the call
// did not write that key.
TEST(StateFileTest, UnchangedEntriesWriteNothingAndChangedOnesRewriteTheFamily) {
  TempProgramFolder dir;
  const std::string ini = dir.NativePath("upc.ini");
  ClientLibrary lib;
  EXPECT_TRUE(lib.AddFile(L"a", L"s1", L"d1"));
  EXPECT_TRUE(lib.AddFile(L"b", L"s2", L"d2"));
  EXPECT_EQ(IniValue(ini, "sys", "files"), "2");
  Tamper(ini, "src=s1", "src=X");
  EXPECT_EQ(lib.AddFile(L"a", L"s1", L"d1"), 0) << "an unchanged entry writes nothing";
  EXPECT_EQ(IniValue(ini, "file0", "src"), "X");
  // Only dst differs, yet file0 gets its src back too, because the library writes from its own
  // list and not from what the file holds.
  EXPECT_TRUE(lib.AddFile(L"a", L"s1", L"d9"));
  EXPECT_EQ(IniValue(ini, "file0", "src"), "s1") << "a change rewrites every entry";
  EXPECT_EQ(IniValue(ini, "file0", "dst"), "d9");
  EXPECT_EQ(IniValue(ini, "file1", "src"), "s2");

  // SetMain again with the same arguments: the sys keys again, not the list.
  EXPECT_TRUE(lib.SetMain(L"m", L"-x", 1, 1));
  Tamper(ini, "main=m", "main=Y");
  Tamper(ini, "file=m", "file=Z");
  // Returns 0 like an unchanged entry, although the sys keys are written again: main goes from Y
  // back to m, while tp0 keeps Z.
  EXPECT_EQ(lib.SetMain(L"m", L"-x", 1, 1), 0);
  EXPECT_EQ(IniValue(ini, "sys", "main"), "m");
  EXPECT_EQ(IniValue(ini, "sys", "isExecMain"), "1");
  EXPECT_EQ(IniValue(ini, "tp0", "file"), "Z");
}

TEST(StateFileTest, FirstChangeAfterALoadWritesOnlyTheNewEntries) {
  TempProgramFolder dir;
  const std::string ini = dir.NativePath("upc.ini");
  // Must be on disk before the library is loaded, since this test is about state found at load.
  ASSERT_TRUE(WriteFile(ini,
                        "[sys]\ntps=3\n[tp0]\nname=old0\nfile=old0\n[tp1]\nname=old1\nfile=old1\n"
                        "[tp2]\nname=old2\nfile=old2\n"));
  ClientLibrary lib;
  EXPECT_TRUE(lib.AddTerminateProcess(L"new", L"new.bin", 0));
  // The count drops from 3 to 1: the loaded entries are not carried into the new list, and the new
  // one takes index 0.
  EXPECT_EQ(IniValue(ini, "sys", "tps"), "1");
  EXPECT_EQ(IniValue(ini, "tp0", "file"), "new.bin");
  EXPECT_EQ(IniValue(ini, "tp0", "forceTerminate"), "0");
  EXPECT_EQ(IniValue(ini, "tp1", "file"), "old1") << "sections past the count stay; readers go by the count";
}

TEST(StateFileTest, FreshFolderReadsDefaults) {
  TempProgramFolder dir;
  ClientLibrary lib;
  EXPECT_EQ(lib.GetBuildNumber(), 0u);
  UPCLATESTINFO info{};
  lib.GetLatestInfo(&info);
  EXPECT_EQ(info.buildNumber, 0u);
  EXPECT_EQ(info.downloaded, 0);
  for (LPCWSTR text :
       {info.version, info.date, info.description, info.installerFile, info.installerUrl, info.installerPath})
    EXPECT_STREQ(text, L"");
  // Filled with junk so that the empty result below proves the call wrote the terminator.
  wchar_t url[8] = L"junk";
  EXPECT_EQ(lib.GetUpdateUrl(url, 8), url);
  EXPECT_STREQ(url, L"");
  // With no buffer, or one of zero length, there is no room even for a terminator, and the result
  // is null.
  EXPECT_EQ(lib.GetUpdateUrl(nullptr, 8), nullptr);
  EXPECT_EQ(lib.GetUpdateUrl(url, 0), nullptr);
  EXPECT_FALSE(lib.Install(TRUE)) << "nothing downloaded";
}

TEST(StateFileTest, DownloadFolderLosesTrailingSeparatorsAndGetsItsParents) {
  TempProgramFolder dir;
  ClientLibrary lib;
  // Mixes both kinds of separator at the end; neither a nor a/b exists beforehand, so the call has
  // to create the whole chain.
  lib.SetDownloadDirPath((dir.Path() + L"/a/b/c//\\").c_str());
  struct stat st {};
  EXPECT_EQ(stat(dir.NativePath("a/b/c").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(stat(dir.NativePath("installer").c_str(), &st), 0) << "the default one, made at load";
}
