// Update checks, installer downloads and the hand-over to the updater, over
// loopback HTTPS.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/win/codepage.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "testing/wait.h"
#include "update/tests/update_test_env.h"

using pelk::testing::IniValue;
using pelk::testing::ReadFile;
using pelk::testing::ReadLines;
using pelk::testing::ScriptedReply;
using pelk::testing::TempProgramFolder;
using pelk::testing::WaitUntil;
using pelk::testing::WriteFile;
using updtest::ClientLibrary;
using updtest::Cloud;
using updtest::NextEvent;

namespace {

std::wstring Wide(const std::string& s) { return win::FromUtf8(s); }

// Builds a complete description for one build: "263" also gives version 5.1.263 and the installer
// address on the loopback server. extra goes in just before the closing tag, which lets a case add
// a digest or other elements. The non-ASCII description text shows whether UTF-8 survives the way
// to the event.
std::string Description(const std::string& build, const std::string& extra = {}) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><application><buildNumber>" + build +
         "</buildNumber><version>5.1." + build +
         "</version><date>2026-12-01</date><installerFile>setup.bin"
         "</installerFile><installerUrl>" +
         Cloud().HttpsBase() + "/setup.bin</installerUrl><description>修正</description>" + extra +
         "</application>";
}

// One load of the client in a fresh program folder, at build 262.
struct Session {
  // The sink goes in before any call that could raise an event. Build 262 is the baseline of the
  // tests: 263 and 264 count as newer, 262 does not.
  explicit Session(void* user) {
    updtest::InstallEventSink(lib, user);
    lib.SetMaxRetry(1);
    lib.SetTimeout(5000);
    lib.SetBuildNumber(262);
  }
  std::string Ini() const { return dir.NativePath("upc.ini"); }

  // Serves the description and checks; the event.
  updtest::Event Check(const std::string& body) {
    Cloud().SetDefault("GET", "/app.xml", ScriptedReply::Ok(body, "text/xml"));
    EXPECT_TRUE(lib.CheckUpdate(Wide(Cloud().HttpsBase() + "/app.xml").c_str()));
    // If no event arrives in time, a default one is returned, so a test that must tell silence
    // from an answer calls NextEvent itself.
    return NextEvent(10000).value_or(updtest::Event{});
  }
  updtest::Event Download() {
    EXPECT_TRUE(lib.DownloadInstaller());
    return NextEvent(10000).value_or(updtest::Event{});
  }

  // Declared before lib, so the folder exists when the library is loaded and is removed only after
  // the library is gone.
  TempProgramFolder dir;
  ClientLibrary lib;
};

class ClientTest : public ::testing::Test {
 protected:
  // Must stay the first member: lib_ and dir_ below are initialised from it, in order of
  // declaration.
  std::unique_ptr<Session> s_ = std::make_unique<Session>(this);
  ClientLibrary* lib_ = &s_->lib;
  const TempProgramFolder& dir_ = s_->dir;
  std::string Ini() const { return s_->Ini(); }
  updtest::Event Check(const std::string& body) { return s_->Check(body); }
  updtest::Event Download() { return s_->Download(); }
};

}  // namespace

// Runs one check per row and compares both the event and what reached upc.ini. Result 0 means a
// newer build, 2 a build that is not newer, and 5 a description that cannot be used.
TEST(ClientCheckTest, CheckResults) {
  const std::string installer = "installer bytes";
  const std::string digest = "<installerSha256>" + updtest::Sha256Hex(installer) + "</installerSha256>";
  // Each bad row fails for one reason: the 64 'g' characters have the right length but are no hex
  // digits, and the overlong body is otherwise a valid, newer description that only its 70 KB of
  // notes spoil.
  const struct {
    const char* name;
    std::string body;
    int result;
  } cases[] = {
      {"newer", Description("263", digest), 0},
      {"newer without digest", Description("263"), 0},
      {"same build", Description("262", digest), 2},
      {"not xml", "this is not xml", 5},
      {"no application", "<?xml version=\"1.0\"?><app><buildNumber>263</buildNumber></app>", 5},
      {"empty", "", 5},
      {"short digest", Description("263", "<installerSha256>abc</installerSha256>"), 5},
      {"digest not hex",
       Description("263", "<installerSha256>" + std::string(64, 'g') + "</installerSha256>"), 5},
      {"too long", Description("263", "<notes>" + std::string(70 * 1024, 'x') + "</notes>"), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The session passes its own address as user data, which the event must hand back. A new
    // session per row also means a fresh folder, so values left by one row cannot satisfy the
    // next.
    Session session(&session);
    Cloud().SetDefault("GET", "/app.xml", ScriptedReply::Ok(c.body, "text/xml"));
    const std::wstring url = Wide(Cloud().HttpsBase() + "/app.xml");
    ASSERT_TRUE(session.lib.CheckUpdate(url.c_str()));
    auto e = NextEvent(10000);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->event, UPC_EVENT_CHECKUPDATE);
    EXPECT_EQ(e->result, c.result);
    EXPECT_EQ(e->userData, &session);
    const std::string ini = session.Ini();
    // The address is recorded whatever the result, even when the description is rejected.
    EXPECT_EQ(IniValue(ini, "latest", "updateurl"), win::ToUtf8(url));
    if (c.result == 0) {
      EXPECT_EQ(e->buildNumber, 263u);
      EXPECT_EQ(e->version, L"5.1.263");
      EXPECT_EQ(e->description, L"修正");
      EXPECT_EQ(e->installerFile, L"setup.bin");
      EXPECT_EQ(e->downloaded, 0);
      EXPECT_EQ(IniValue(ini, "latest", "buildNumber"), "263");
      EXPECT_EQ(IniValue(ini, "latest", "version"), "5.1.263");
      EXPECT_EQ(IniValue(ini, "latest", "date"), "2026-12-01");
      EXPECT_EQ(IniValue(ini, "install", "filename"), "setup.bin");
      EXPECT_EQ(IniValue(ini, "install", "url"), Cloud().HttpsBase() + "/setup.bin");
      EXPECT_EQ(IniValue(ini, "install", "isDownload"), "0");
      // The expected value depends on the row: the digest if the body carries the element, else
      // empty. A missing key and an empty one count alike here.
      EXPECT_EQ(IniValue(ini, "install", "sha256").value_or(""),
                c.body.find("installerSha256") != std::string::npos ? updtest::Sha256Hex(installer) : "");
    } else {
      // The build number key must be absent altogether, while the installer address may be present
      // but empty.
      EXPECT_EQ(IniValue(ini, "latest", "buildNumber"), std::nullopt) << "nothing written";
      EXPECT_EQ(IniValue(ini, "install", "url").value_or(""), "");
    }
    if (c.result == 2) {
      // A check that finds nothing newer still reports the build the server named.
      EXPECT_EQ(e->buildNumber, 262u);
    }
  }
}

// Port 1 on loopback is expected to have no listener, so the connection fails and the check ends
// with result 1 and no texts.
TEST_F(ClientTest, UnreachableServerGivesResultOneWithEmptyFields) {
  ASSERT_TRUE(lib_->CheckUpdate(L"https://127.0.0.1:1/app.xml"));
  auto e = NextEvent(20000);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->result, 1);
  EXPECT_TRUE(e->nullTexts);
}

TEST_F(ClientTest, OnlyHttpsAddressesStartACheck) {
  // The cast gives the null the same type as the literals; the type of the braced list could not
  // be deduced from a bare nullptr.
  for (LPCWSTR url :
       {L"http://127.0.0.1:1/app.xml", L"ftp://127.0.0.1/app.xml", L"", static_cast<LPCWSTR>(nullptr)})
    EXPECT_FALSE(lib_->CheckUpdate(url)) << (url ? url : L"(null)");
  // A refusal is told by the return value alone, so no event may follow.
  EXPECT_FALSE(NextEvent(300).has_value());
}

TEST_F(ClientTest, DownloadVerifiesAndRecordsTheInstaller) {
  const std::string installer = "#!/bin/sh\nexit 0\n";
  Cloud().SetDefault("GET", "/setup.bin", ScriptedReply::Ok(installer));
  // The check has to come first, because the download takes its address, file name and digest from
  // the description.
  ASSERT_EQ(
      Check(Description("263", "<installerSha256>" + updtest::Sha256Hex(installer) + "</installerSha256>"))
          .result,
      0);
  const auto e = Download();
  EXPECT_EQ(e.event, UPC_EVENT_DOWNLOADINSTALLER);
  EXPECT_EQ(e.result, 0);
  EXPECT_EQ(e.fileName, L"setup.bin");
  const std::string path = dir_.NativePath("installer/setup.bin");
  EXPECT_EQ(e.path, Wide(path));
  EXPECT_EQ(ReadFile(path), installer);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask includes the set-id and sticky bits, so the mode must be exactly read, write and
  // execute for the owner and nothing else.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(IniValue(Ini(), "install", "isDownload"), "1");
  EXPECT_EQ(IniValue(Ini(), "install", "path"), path);
  EXPECT_EQ(IniValue(Ini(), "install", "sha256"), updtest::Sha256Hex(installer));
  // The verified installer becomes the only entry of the program list: a count of 1 and the
  // section exec0, in the layout CConfigManager::WriteExecs produces.
  EXPECT_EQ(IniValue(Ini(), "sys", "execs"), "1");
  EXPECT_EQ(IniValue(Ini(), "exec0", "file"), path);
  EXPECT_EQ(IniValue(Ini(), "exec0", "param"), "");
  // With isDownload at 1, a second download of the same installer is refused at once and raises no
  // event.
  EXPECT_FALSE(lib_->DownloadInstaller()) << "already downloaded";
  EXPECT_FALSE(NextEvent(300).has_value());
}

// The server delivers "tampered" while the description carries the digest of "genuine", so the
// transfer itself succeeds and only the comparison fails.
TEST_F(ClientTest, WrongDigestDeletesTheInstaller) {
  Cloud().SetDefault("GET", "/setup.bin", ScriptedReply::Ok("tampered"));
  ASSERT_EQ(
      Check(Description("263", "<installerSha256>" + updtest::Sha256Hex("genuine") + "</installerSha256>"))
          .result,
      0);
  const auto e = Download();
  EXPECT_EQ(e.result, 1);
  EXPECT_TRUE(e.nullTexts);
  EXPECT_EQ(ReadFile(dir_.NativePath("installer/setup.bin")), "");
  // An empty read could also come from an empty file, so the folder listing must be empty too.
  EXPECT_TRUE(pelk::testing::ListFiles(dir_.NativePath("installer")).empty());
  EXPECT_EQ(IniValue(Ini(), "install", "isDownload"), "0");
  // No program list may have been written, or the updater would find something to run.
  EXPECT_EQ(IniValue(Ini(), "sys", "execs"), std::nullopt);
  EXPECT_FALSE(lib_->Install(TRUE));
}

// A description without a digest is accepted; the download then succeeds with no comparison and
// the digest row stays empty.
TEST_F(ClientTest, DownloadWithoutDigestReliesOnHttps) {
  Cloud().SetDefault("GET", "/setup.bin", ScriptedReply::Ok("bytes"));
  // A file left at the installer's path is not resumed into the new one.
  ASSERT_TRUE(WriteFile(dir_.NativePath("installer/setup.bin"), "stale, and longer"));
  ASSERT_EQ(Check(Description("263")).result, 0);
  EXPECT_EQ(Download().result, 0);
  // The old content was longer than the new, so both appending to it and overwriting without
  // truncation would leave extra bytes here.
  EXPECT_EQ(ReadFile(dir_.NativePath("installer/setup.bin")), "bytes");
  EXPECT_EQ(IniValue(Ini(), "install", "sha256").value_or(""), "");
  EXPECT_EQ(IniValue(Ini(), "install", "isDownload"), "1");
}

TEST_F(ClientTest, OneTaskAtATime) {
  ScriptedReply slow = ScriptedReply::Ok(Description("263"));
  // Keeps the first check running for 1.5 seconds, long enough for the two calls below to meet a
  // busy library.
  slow.delayMs = 1500;
  Cloud().SetDefault("GET", "/app.xml", slow);
  const std::wstring url = Wide(Cloud().HttpsBase() + "/app.xml");
  ASSERT_TRUE(lib_->CheckUpdate(url.c_str()));
  EXPECT_FALSE(lib_->CheckUpdate(url.c_str()));
  EXPECT_FALSE(lib_->DownloadInstaller());
  auto e = NextEvent(10000);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->result, 0);
  EXPECT_FALSE(NextEvent(300).has_value()) << "the refused calls raise no event";
  EXPECT_TRUE(lib_->CheckUpdate(url.c_str())) << "free again after the end";
  // The server still answers slowly, so this event takes another 1.5 seconds.
  EXPECT_TRUE(NextEvent(10000).has_value());
}

// File names that climb out of the folder, are absolute or use backslashes must all end up as a
// plain name in the installer folder, as SafeBaseName reduces them. For "../x" the file is
// "installer/x".
TEST(ClientDownloadTest, InstallerNameStaysInTheDownloadFolder) {
  Cloud().SetDefault("GET", "/setup.bin", ScriptedReply::Ok("bytes"));
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {{"../x", "x"}, {"/etc/y", "y"}, {"..\\..\\z", "z"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    Session session(nullptr);
    ClientLibrary& lib = session.lib;
    const TempProgramFolder& dir = session.dir;
    // Version, date and description are left out, which shows that a check succeeds without them.
    const std::string body = "<application><buildNumber>263</buildNumber><installerFile>" +
                             std::string(c.given) + "</installerFile><installerUrl>" + Cloud().HttpsBase() +
                             "/setup.bin</installerUrl></application>";
    Cloud().SetDefault("GET", "/app.xml", ScriptedReply::Ok(body));
    ASSERT_TRUE(lib.CheckUpdate(Wide(Cloud().HttpsBase() + "/app.xml").c_str()));
    ASSERT_EQ(NextEvent(10000).value_or(updtest::Event{}).result, 0);
    ASSERT_TRUE(lib.DownloadInstaller());
    const auto e = NextEvent(10000);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->result, 0);
    EXPECT_EQ(e->path, Wide(dir.NativePath(std::string("installer/") + c.stored)));
    EXPECT_EQ(ReadFile(dir.NativePath(std::string("installer/") + c.stored)), "bytes");
  }
  // Nothing usable left, or an installer address that is not HTTPS: nothing starts.
  for (const std::string& body :
       {"<application><buildNumber>264</buildNumber><installerFile>..</installerFile><installerUrl>" +
            Cloud().HttpsBase() + "/setup.bin</installerUrl></application>",
        "<application><buildNumber>264</buildNumber><installerFile>a</installerFile><installerUrl>" +
            Cloud().HttpBase() + "/setup.bin</installerUrl></application>"}) {
    Session session(nullptr);
    // The check itself still gives 0, since build 264 is newer; the unusable name or plain HTTP
    // address is refused only when the download is asked for.
    ASSERT_EQ(session.Check(body).result, 0);
    EXPECT_FALSE(session.lib.DownloadInstaller());
    EXPECT_FALSE(NextEvent(300).has_value());
  }
}

// Uses TEST rather than the fixture, because the fixture would load the library before the body
// could set the environment variable. The locals below take the fixture's names so the steps read
// the same.
TEST(ClientInstallTest, InstallStartsTheUpdaterWithItsArgumentVector) {
  // The updater here is a stand-in that records its arguments, into a file
  // named before the library's threads run.
  char recordFolder[] = "/tmp/pelk-upd-XXXXXX";
  // mkdtemp writes the final name into its argument, hence an array and not a pointer to a
  // literal.
  ASSERT_NE(mkdtemp(recordFolder), nullptr);
  const std::string record = std::string(recordFolder) + "/args.txt";
  setenv("PELK_STANDIN_RECORD", record.c_str(), 1);
  Session s(nullptr);
  ClientLibrary* lib_ = &s.lib;
  const TempProgramFolder& dir_ = s.dir;
  auto Check = [&](const std::string& body) { return s.Check(body); };
  auto Download = [&] { return s.Download(); };
  ASSERT_TRUE(updtest::CopyProgram(STANDIN_INSTALLER_PATH, dir_.NativePath("update")));
  // A work folder with a blank in its name, given with a trailing backslash.
  ASSERT_EQ(mkdir(dir_.NativePath("work dir").c_str(), 0700), 0);
  // From here on, upc.ini and the installer folder lie under "work dir", and the paths below
  // follow. The blank would split the ini path in two if the updater were started through an
  // unquoted command line.
  lib_->SetWorkPath(dir_.Path(L"work dir\\").c_str());
  lib_->SetBuildNumber(262);
  const std::string installer = "installer";
  Cloud().SetDefault("GET", "/setup.bin", ScriptedReply::Ok(installer));
  ASSERT_EQ(
      Check(Description("263", "<installerSha256>" + updtest::Sha256Hex(installer) + "</installerSha256>"))
          .result,
      0);
  ASSERT_EQ(Download().result, 0);

  EXPECT_TRUE(lib_->Install(TRUE));
  // The updater is a process of its own and writes in its own time, one argument per line, so the
  // test waits for all five lines before comparing.
  ASSERT_TRUE(WaitUntil([&] { return ReadLines(record).size() >= 5; }, 5000));
  const std::vector<std::string> expected = {"-start", "-silent", "-ini", dir_.NativePath("work dir/upc.ini"),
                                             "--"};
  EXPECT_EQ(ReadLines(record), expected);

  // Swapped after it was verified: refused, and the install state is gone.
  const std::string path = IniValue(dir_.NativePath("work dir/upc.ini"), "install", "path").value_or("");
  ASSERT_FALSE(path.empty());
  ASSERT_TRUE(WriteFile(path, "swapped"));
  // Install compares the digest again, so a file changed after the download is noticed. The
  // refusal sets isDownload back to 0, and the next call is refused as well.
  EXPECT_FALSE(lib_->Install(TRUE));
  EXPECT_EQ(IniValue(dir_.NativePath("work dir/upc.ini"), "install", "isDownload"), "0");
  EXPECT_FALSE(lib_->Install(TRUE));
  std::remove(record.c_str());
  // rmdir removes only an empty folder, so the record file has to go first.
  rmdir(recordFolder);
}
