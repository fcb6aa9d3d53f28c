#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/win/named_object.h"
#include "platform/win/process.h"
#include "platform/win/sync.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "testing/wait.h"

using pelk::testing::ReadFile;
using pelk::testing::TempProgramFolder;
using pelk::testing::WaitUntil;

namespace {

// Starts /bin/sh with the script and keeps the handle.
HANDLE StartShell(const std::wstring& script) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = L"open";
  info.lpFile = L"/bin/sh";
  const std::wstring params = L"-c \"" + script + L"\"";
  info.lpParameters = params.c_str();
  if (!ShellExecuteExW(&info)) return nullptr;
  EXPECT_GT(reinterpret_cast<intptr_t>(info.hInstApp), 32);
  return info.hProcess;
}

bool Lists(const std::vector<DWORD>& pids, DWORD pid) {
  return std::find(pids.begin(), pids.end(), pid) != pids.end();
}

// The snapshot's entries with that executable name.
std::vector<DWORD> FindByName(const std::wstring& name) {
  std::vector<DWORD> pids;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W e{};
  e.dwSize = sizeof(e);
  for (BOOL ok = Process32FirstW(snap, &e); ok; ok = Process32NextW(snap, &e))
    if (name == e.szExeFile) pids.push_back(e.th32ProcessID);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  CloseHandle(snap);
  return pids;
}

}  // namespace

TEST(ProcessTest, StartedChildGivesItsExitCode) {
  HANDLE h = StartShell(L"sleep 0.3; exit 7");
  ASSERT_NE(h, nullptr);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(h, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(h, 100), WAIT_TIMEOUT);
  // A second handle opened by id shares what the reaper learns.
  HANDLE again = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, GetProcessId(h));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(again, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(again, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_FALSE(TerminateProcess(h, 1)) << "an ended process cannot be terminated";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(again);
  CloseHandle(h);
}

TEST(ProcessTest, TerminateSetsTheGivenExitCode) {
  HANDLE h = StartShell(L"exec sleep 30");
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(TerminateProcess(h, 42));
  EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(h, &code));
  EXPECT_EQ(code, 42u);
  CloseHandle(h);
}

// A process this one did not start: the grandchild of a shell that waits for it.
TEST(ProcessTest, ProcessOfAnotherParent) {
  TempProgramFolder dir;
  const std::string pidFile = dir.NativePath("pid");
  HANDLE sh = StartShell(L"sleep 30 & echo $! > " + dir.Path(L"pid") + L"; wait");
  ASSERT_NE(sh, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(pidFile).find('\n') != std::string::npos; }, 5000));
  const DWORD pid = static_cast<DWORD>(std::stoul(ReadFile(pidFile)));
  HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(WaitForSingleObject(h, 50), WAIT_TIMEOUT);
  EXPECT_TRUE(TerminateProcess(h, 3));
  EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(h, &code));
  EXPECT_EQ(code, 3u);
  CloseHandle(h);
  EXPECT_EQ(WaitForSingleObject(sh, 5000), WAIT_OBJECT_0);
  CloseHandle(sh);

  HANDLE sh2 = StartShell(L"sleep 0.3 & echo $! > " + dir.Path(L"pid2") + L"; wait");
  ASSERT_NE(sh2, nullptr);
  ASSERT_TRUE(
      WaitUntil([&] { return ReadFile(dir.NativePath("pid2")).find('\n') != std::string::npos; }, 5000));
  HANDLE h2 =
      OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(std::stoul(ReadFile(dir.NativePath("pid2")))));
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(WaitForSingleObject(h2, 5000), WAIT_OBJECT_0);
  EXPECT_FALSE(GetExitCodeProcess(h2, &code)) << "not ours to reap: its code is unknown";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  CloseHandle(h2);
  EXPECT_EQ(WaitForSingleObject(sh2, 5000), WAIT_OBJECT_0);
  CloseHandle(sh2);
}

TEST(ProcessTest, OpenRefusesMissingProcess) {
  HANDLE h = StartShell(L"exit 0");
  ASSERT_NE(h, nullptr);
  const DWORD pid = GetProcessId(h);
  ASSERT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  CloseHandle(h);
  ASSERT_TRUE(WaitUntil([&] { return !Lists(FindByName(L"sh"), pid); }, 5000));
  for (DWORD bad : {0u, pid}) {
    // On a busy machine the number may already belong to a new process.
    if (bad != 0 && std::filesystem::exists("/proc/" + std::to_string(bad))) continue;
    SetLastError(0);
    EXPECT_EQ(OpenProcess(SYNCHRONIZE, FALSE, bad), nullptr) << bad;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

TEST(ProcessTest, SnapshotListsRunningProcessesByExecutableName) {
  HANDLE h = StartShell(L"exec sleep 30");
  ASSERT_NE(h, nullptr);
  const DWORD pid = GetProcessId(h);
  ASSERT_TRUE(WaitUntil([&] { return Lists(FindByName(L"sleep"), pid); }, 5000));
  EXPECT_TRUE(Lists(FindByName(L"platform_tests"), GetCurrentProcessId()));
  TerminateProcess(h, 1);
  ASSERT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  EXPECT_FALSE(Lists(FindByName(L"sleep"), pid));
  CloseHandle(h);

  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W e{};
  e.dwSize = 1;
  EXPECT_FALSE(Process32FirstW(snap, &e));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_LENGTH));
  CloseHandle(snap);
}

TEST(ProcessTest, NamedSemaphoreIsSeenAcrossProcessesUntilItsHolderDies) {
  // Unique to this run: other test programs may run at the same time.
  const std::wstring unique = L"pelk-test-semaphore-" + std::to_wstring(getpid());
  const wchar_t* name = unique.c_str();
  HANDLE first = CreateSemaphoreW(nullptr, 1, 1, name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE second = CreateSemaphoreW(nullptr, 1, 1, name);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(second);
  CloseHandle(first);

  // Another process holds the name until it is killed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    bool existed = false;
    auto claim = win::NameClaim::Take(name, &existed);
    const char c = claim && !existed ? '1' : '0';
    (void)!write(ready[1], &c, 1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, '1');
  HANDLE seen = CreateSemaphoreW(nullptr, 1, 1, name);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(seen);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  HANDLE fresh = CreateSemaphoreW(nullptr, 1, 1, name);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "the dead holder let go of the name";
  CloseHandle(fresh);
}
