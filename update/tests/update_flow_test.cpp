// The whole way: a host checks, downloads the verified installer and hands
// over to the updater, which ends the host, runs the installer and ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/win/codepage.h"
#include "platform/win/process.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "testing/wait.h"
#include "update/tests/update_test_env.h"

using pelk::testing::ReadFile;
using pelk::testing::ReadLines;
using pelk::testing::ScriptedReply;
using pelk::testing::TempProgramFolder;
using pelk::testing::WaitUntil;

namespace {

// True while a child of this process named "update" runs.
bool UpdaterRunning() {
  // The parent id is compared as well as the name, so an updater belonging to another test run on
  // the machine is not counted.
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W e{};
  // The size must be set before the first call, which otherwise fails and would make the list look
  // empty.
  e.dwSize = sizeof(e);
  bool found = false;
  for (BOOL ok = Process32FirstW(snap, &e); ok; ok = Process32NextW(snap, &e))
    found |= e.th32ParentProcessID == GetCurrentProcessId() && std::wstring(e.szExeFile) == L"update";
  CloseHandle(snap);
  return found;
}

}  // namespace

// Each stage waits for the event of the one before, because the download depends on what the check
// found and the install on the finished download.
TEST(UpdateFlowTest, CheckDownloadAndInstall) {
  char folder[] = "/tmp/pelk-upd-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string record = std::string(folder) + "/record.txt";
  setenv("PELK_STANDIN_RECORD", record.c_str(), 1);
  setenv("PELK_UPDATE_WAIT_MS", "50", 1);
  {
    // The inner scope unloads the library first and then removes the folder, both before the
    // variables are unset.
    TempProgramFolder dir;
    ASSERT_TRUE(updtest::CopyProgram(UPDATE_PATH, dir.NativePath("update")));
    ASSERT_TRUE(updtest::CopyProgram(STANDIN_MAIN_PATH, dir.NativePath("till-main")));
    // Runs under the same name that SetMain registers below, so the updater can find it as the
    // process to end.
    updtest::Child host = updtest::Start(dir.NativePath("till-main"), {});
    ASSERT_GT(host.pid, 0);

    updtest::ClientLibrary lib;
    updtest::InstallEventSink(lib, nullptr);
    EXPECT_TRUE(lib.SetApplicationName(L"till"));
    EXPECT_TRUE(lib.SetMain(L"till-main", nullptr, 1, 0));
    // One below the 263 that the server offers, so the check finds a newer build.
    lib.SetBuildNumber(262);

    // The served bytes are also the ones hashed for the XML, so the download matches its announced
    // checksum.
    const std::string installer = ReadFile(STANDIN_INSTALLER_PATH);
    ASSERT_FALSE(installer.empty());
    auto& cloud = updtest::Cloud();
    cloud.SetDefault("GET", "/setup", ScriptedReply::Ok(installer));
    cloud.SetDefault("GET", "/app.xml",
                     ScriptedReply::Ok("<application><buildNumber>263</buildNumber><installerFile>setup-263"
                                       "</installerFile><installerUrl>" +
                                       cloud.HttpsBase() + "/setup</installerUrl><installerSha256>" +
                                       updtest::Sha256Hex(installer) + "</installerSha256></application>"));
    ASSERT_TRUE(lib.CheckUpdate(win::FromUtf8(cloud.HttpsBase() + "/app.xml").c_str()));
    auto e = updtest::NextEvent(10000);
    ASSERT_TRUE(e.has_value());
    ASSERT_EQ(e->result, 0);
    ASSERT_TRUE(lib.DownloadInstaller());
    e = updtest::NextEvent(10000);
    ASSERT_TRUE(e.has_value());
    ASSERT_EQ(e->result, 0);

    ASSERT_TRUE(lib.Install(TRUE));
    // Also reaps the host, which is a child of this test and would otherwise stay behind as a
    // zombie.
    const auto status = updtest::Wait(host, 30000);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status)) << "the updater ended the host by force";
    EXPECT_TRUE(WaitUntil([&] { return ReadLines(record).size() == 1; }, 30000))
        << "the installer ran, no arguments";
    // The updater runs from the temporary folder, so it has to be gone before the scope removes
    // that folder.
    EXPECT_TRUE(WaitUntil([] { return !UpdaterRunning(); }, 30000));
  }
  unsetenv("PELK_STANDIN_RECORD");
  unsetenv("PELK_UPDATE_WAIT_MS");
  std::remove(record.c_str());
  // Works only on an empty directory, hence the record file is removed first.
  rmdir(folder);
}
