#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/win/process.h"
#include "platform/win/shell.h"
#include "testing/file_helpers.h"
#include "testing/scoped_path.h"
#include "testing/temp_program_folder.h"
#include "testing/wait.h"

using pelk::testing::ReadLines;
using pelk::testing::TempProgramFolder;
using pelk::testing::WaitUntil;

TEST(ShellTest, CommandLineToArgvRules) {
  const struct {
    const wchar_t* line;
    std::vector<std::wstring> args;
  } cases[] = {
      {L"prog a b", {L"prog", L"a", L"b"}},
      {L"\"C:\\Program Files\\p.exe\" x", {L"C:\\Program Files\\p.exe", L"x"}},
      {L"p \"a b\"  c\t d", {L"p", L"a b", L"c", L"d"}},
      {L"p a\\\\b c\\", {L"p", L"a\\\\b", L"c\\"}},  // backslashes not before a quote are literal
      {L"p a\\\"b", {L"p", L"a\"b"}},                // 1 backslash + quote: literal quote
      {L"p a\\\\\"b c\"", {L"p", L"a\\b c"}},        // 2 backslashes + quote: one backslash, quote groups
      {L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},          // 3 backslashes + quote: one backslash, literal quote
      {L"p \"\" x \"\"", {L"p", L"", L"x", L""}},    // empty arguments
      {L"p \"a\"\"b\"", {L"p", L"a\"b"}},            // "" inside quotes
      {L"p ab\"c d\"e", {L"p", L"abc de"}},
      {L"p \"unterminated x", {L"p", L"unterminated x"}},
      {L"p\\x\\ y", {L"p\\x\\", L"y"}},  // program name keeps backslashes
  };
  for (const auto& c : cases) {
    int n = 0;
    LPWSTR* argv = CommandLineToArgvW(c.line, &n);
    ASSERT_NE(argv, nullptr);
    std::vector<std::wstring> got(argv, argv + n);
    EXPECT_EQ(got, c.args) << c.line;
    EXPECT_EQ(argv[n], nullptr);
    LocalFree(argv);
  }
  int n = 0;
  LPWSTR* argv = CommandLineToArgvW(L"", &n);
  ASSERT_NE(argv, nullptr);
  EXPECT_EQ(n, 1) << "an empty line gives the program's own path";
  LocalFree(argv);
}

TEST(ShellTest, ArgumentVectorReachesChildUnchanged) {
  TempProgramFolder dir;
  // $@ is printed one argument a line by the child; the layer itself uses no shell.
  const std::wstring params =
      L"-c \"printf '%s\\n' \\\"$@\\\" > out.txt\" sh a \"b c\" \"\" \"semi;colon $(x)\"";
  HINSTANCE h = ShellExecuteW(nullptr, L"open", L"/bin/sh", params.c_str(), dir.Path().c_str(), SW_HIDE);
  EXPECT_GT(reinterpret_cast<intptr_t>(h), 32);
  const std::string out = dir.NativePath("out.txt");
  ASSERT_TRUE(WaitUntil([&] { return ReadLines(out).size() == 4; }, 5000));
  EXPECT_EQ(ReadLines(out), (std::vector<std::string>{"a", "b c", "", "semi;colon $(x)"}));
}

TEST(ShellTest, ChildInheritsOnlyTheStandardStreams) {
  TempProgramFolder dir;
  // A descriptor left open across exec (a socket, a log file) must not reach the child.
  const int held = open(dir.NativePath("held").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(held, 3);
  const std::wstring params = L"-c \"if [ -e /proc/$$/fd/" + std::to_wstring(held) +
                              L" ]; then echo inherited; else echo closed; fi > out.txt\"";
  HINSTANCE h = ShellExecuteW(nullptr, L"open", L"/bin/sh", params.c_str(), dir.Path().c_str(), SW_HIDE);
  EXPECT_GT(reinterpret_cast<intptr_t>(h), 32);
  const std::string out = dir.NativePath("out.txt");
  ASSERT_TRUE(WaitUntil([&] { return !ReadLines(out).empty(); }, 5000));
  EXPECT_EQ(ReadLines(out), std::vector<std::string>{"closed"});
  close(held);
}

TEST(ShellTest, SpawnProcessAndRelativePrograms) {
  TempProgramFolder dir;
  const std::string script = dir.NativePath("tool.sh");
  ASSERT_TRUE(
      pelk::testing::WriteFile(script, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"\n"));
  chmod(script.c_str(), 0755);
  DWORD pid = 0;
  ASSERT_TRUE(win::SpawnProcess(dir.Path(L"tool.sh"), {L"x y", L"\"q\""}, &pid));
  EXPECT_GT(pid, 0u);
  ASSERT_TRUE(WaitUntil([&] { return !ReadLines(dir.NativePath("args")).empty(); }, 5000));
  EXPECT_EQ(ReadLines(dir.NativePath("args")), std::vector<std::string>{"x y|\"q\"|"});
  // A relative program is looked up in the program folder; backslashes convert.
  unlink(dir.NativePath("args").c_str());
  EXPECT_GT(
      reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, nullptr, L".\\tool.sh", L"1 2", nullptr, SW_SHOW)),
      32);
  ASSERT_TRUE(WaitUntil([&] { return !ReadLines(dir.NativePath("args")).empty(); }, 5000));
  EXPECT_EQ(ReadLines(dir.NativePath("args")), std::vector<std::string>{"1|2|"});
}

// With a handle asked for, the caller waits for the program and reads its exit code.
TEST(ShellTest, SpawnProcessHandsBackAHandleToWaitOn) {
  TempProgramFolder dir;
  const std::string script = dir.NativePath("exits.sh");
  ASSERT_TRUE(pelk::testing::WriteFile(script, "#!/bin/sh\nexit 4\n"));
  chmod(script.c_str(), 0755);
  HANDLE process = nullptr;
  ASSERT_TRUE(win::SpawnProcess(dir.Path(L"exits.sh"), {}, nullptr, std::wstring(), &process));
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForSingleObject(process, 60000), DWORD{WAIT_OBJECT_0});
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(process, &code));
  EXPECT_EQ(code, 4u);
  CloseHandle(process);
}

TEST(ShellTest, FailuresAreSmallResults) {
  TempProgramFolder dir;
  ASSERT_TRUE(pelk::testing::WriteFile(dir.NativePath("data.txt"), "x"));
  const struct {
    const wchar_t *verb, *file, *dir;
    intptr_t want;
  } cases[] = {
      {L"open", L"PelkPrinter.exe", nullptr, SE_ERR_FNF},
      {nullptr, L"/no/such/program", nullptr, SE_ERR_FNF},
      {L"open", L"/bin/sh", L"/no/such/dir", SE_ERR_PNF},
      {L"print", L"/bin/sh", nullptr, SE_ERR_NOASSOC},
      {L"print", L"https://example.com/", nullptr, SE_ERR_NOASSOC},
  };
  for (const auto& c : cases) {
    const auto rc = reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, c.verb, c.file, L"", c.dir, SW_HIDE));
    EXPECT_EQ(rc, c.want) << c.file;
  }
  DWORD pid = 0;
  EXPECT_FALSE(win::SpawnProcess(L"/no/such/program", {}, &pid));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
}

TEST(ShellTest, UrlsAndDocumentsGoToTheDesktopOpener) {
  TempProgramFolder dir;
  ASSERT_TRUE(pelk::testing::WriteFile(dir.NativePath("data.txt"), "x"));
  const std::string opened = dir.NativePath("opened");
  // The stand-in opener records its arguments, one a line.
  const std::string recorder = "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened + "'\n";
  const struct {
    const char* opener;  // the "xdg-open" put on PATH; null: none
    const wchar_t* file;
    intptr_t want;                      // 0: above 32
    std::vector<std::string> received;  // the opener's arguments
  } cases[] = {
      {"recorder", L"https://example.com/a?b=1&c=$(x)", 0, {"https://example.com/a?b=1&c=$(x)"}},
      {"recorder", L"mailto:shop@example.com", 0, {"mailto:shop@example.com"}},
      {"recorder", L"data.txt", 0, {dir.NativePath("data.txt")}},
      {nullptr, L"https://example.com/", SE_ERR_FNF, {}},
      {nullptr, L"data.txt", SE_ERR_FNF, {}},
      {"garbage", L"https://example.com/", SE_ERR_NOASSOC, {}},  // no program: it cannot start
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string bin = dir.NativePath("bin" + std::to_string(++n));
    ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
    unlink(opened.c_str());
    if (c.opener != nullptr) {
      const std::string path = bin + "/xdg-open";
      ASSERT_TRUE(
          pelk::testing::WriteFile(path, std::string(c.opener) == "recorder" ? recorder : "\x01\x02"));
      chmod(path.c_str(), 0755);
    }
    pelk::testing::ScopedPath only(bin);  // no opener of the machine is reached
    const auto rc =
        reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, nullptr, c.file, nullptr, nullptr, SW_SHOW));
    if (c.want == 0) {
      EXPECT_GT(rc, 32) << c.opener << " " << c.file;
      EXPECT_TRUE(WaitUntil([&] { return ReadLines(opened).size() == c.received.size(); }, 5000));
    } else {
      EXPECT_EQ(rc, c.want) << c.file;
    }
    EXPECT_EQ(ReadLines(opened), c.received) << c.file;
  }
}
