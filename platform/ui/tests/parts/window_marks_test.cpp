/*
 * Checks that a window of one process can be found by another through mark files in a shared
 * private folder. A helper process holds a mark or a real window and takes commands over two
 * pipes, while the test searches through ui::FindWindowMark or FindWindowW. The fixture points the
 * mark folder at a fresh temporary directory, and the same path goes to the helper. Tests wait for
 * the helper's "ready" line before searching, since the mark exists only from then on.
 */
#include "platform/ui/window_marks.h"
#include "platform/ui/windows_ui.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/file_helpers.h"

extern char** environ;

namespace {

const char kClass[] = "PelkCashierMain";
const char kTitle[] = "收银 Till";  // UTF-8 in the mark, wide in the API
const wchar_t kClassW[] = L"PelkCashierMain";
const wchar_t kTitleW[] = L"收银 Till";

// Another process of the program holding one mark (the mark helper).
class MarkHolder {
 public:
  // Starts the helper with its standard input and output on two pipes. It returns without waiting
  // for the mark; callers read "ready" for that. After a failure pid_ is -1 and ReadLine gives an
  // empty string.
  MarkHolder(const std::string& folder, const std::string& cls, const std::string& title,
             bool window = false) {
    int in[2];
    int out[2];
    // O_CLOEXEC keeps the test's own pipe ends out of the helper. If the helper inherited the
    // write end of its input, closing that end here would never give it an end of file. The copies
    // made onto 0 and 1 do not carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::string program = UI_PARTS_MARK_HELPER;
    std::string windowArg = "window";
    // Without a window the fifth entry is null and ends the list early, so the helper sees argc 4
    // instead of 5.
    std::vector<char*> argv = {program.data(),
                               const_cast<char*>(folder.c_str()),
                               const_cast<char*>(cls.c_str()),
                               const_cast<char*>(title.c_str()),
                               window ? windowArg.data() : nullptr,
                               nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The helper's ends are closed here so that its exit shows up as end of file on fromChild_
    // rather than as a ten-second time-out.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~MarkHolder() {
    // Wait resets pid_ to -1, so a helper already finished or killed is not signalled again. The
    // guard matters because kill with -1 would address every process the user may signal.
    if (pid_ > 0) Kill();
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
  }

  pid_t pid() const { return pid_; }

  // The helper's next answer line; empty on a time-out or its end.
  std::string ReadLine() {
    std::string line;
    char c = 0;
    while (true) {
      pollfd p{fromChild_, POLLIN, 0};
      // Reads byte by byte so that nothing after the newline is swallowed from the next answer.
      // The ten seconds apply to each byte, not to the whole line.
      if (poll(&p, 1, 10000) != 1 || read(fromChild_, &c, 1) != 1) return std::string();
      if (c == '\n') return line;
      line.push_back(c);
    }
  }
  // Sends one command and blocks for its answer, so the helper has finished the change by the time
  // this returns.
  std::string Ask(const std::string& line) {
    const std::string text = line + "\n";
    if (write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return std::string();
    return ReadLine();
  }
  // Closes its input: it ends normally, removing its mark. Returns the exit status.
  int Finish() {
    close(toChild_);
    // Marks the descriptor as closed, so the destructor does not close the number a second time.
    toChild_ = -1;
    return Wait();
  }
  void Kill() {
    kill(pid_, SIGKILL);
    Wait();
  }

 private:
  // Reaps the helper and returns the raw wait status, which is 0 only for a normal exit with code
  // 0. It has no time limit, so the helper must already be ending.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
};

// Runs each test against a mark folder of its own. SetUp only names folder_ and leaves it
// uncreated, so tests can check how it comes into being or put something unsuitable in its place.
// The folder setting is global to the process, which is why TearDown resets it.
class WindowMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    char folderTemplate[] = "/tmp/ui-marks-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    root_ = folderTemplate;
    folder_ = root_ + "/marks";
    ui::SetWindowMarkFolder(folder_);
  }
  void TearDown() override {
    // An empty path returns to the default folder, so later tests do not point at the directory
    // deleted next.
    ui::SetWindowMarkFolder("");
    std::filesystem::remove_all(root_);
  }

  std::vector<std::string> Marks() const { return pelk::testing::ListFiles(folder_); }

  std::string root_;
  std::string folder_;
};

TEST_F(WindowMarks, FindsAWindowOfAnotherProcess) {
  MarkHolder holder(folder_, kClass, kTitle);
  ASSERT_EQ(holder.ReadLine(), "ready");

  struct Query {
    const wchar_t* cls;
    const wchar_t* title;
    bool found;
  };
  // A null class or title matches anything, while an empty title matches only an empty one. Both
  // are compared whole: "PelkCashier" does not find "PelkCashierMain", nor does "收银" find the
  // longer title.
  const Query queries[] = {
      {kClassW, kTitleW, true},
      {kClassW, nullptr, true},
      {nullptr, kTitleW, true},
      {nullptr, nullptr, true},
      {L"PELKCASHIERMAIN", kTitleW, true},  // the class ignores case
      {nullptr, L"收银 TILL", false},       // the title does not
      {kClassW, L"收银", false},
      {kClassW, L"", false},
      {L"PelkCashier", nullptr, false},
      {L"Other", kTitleW, false},
  };
  for (const Query& q : queries) {
    ui::WindowMarkInfo info;
    EXPECT_EQ(ui::FindWindowMark(q.cls, q.title, &info), q.found)
        << (q.cls ? "class" : "any class") << ", " << (q.title ? "title" : "any title");
    if (q.found) {
      EXPECT_EQ(info.processId, static_cast<DWORD>(holder.pid()));
      EXPECT_EQ(info.className, kClassW);
      EXPECT_EQ(info.title, kTitleW);
    }
  }
}

TEST_F(WindowMarks, TitleChangesReplaceTheMark) {
  MarkHolder holder(folder_, kClass, "Login");
  ASSERT_EQ(holder.ReadLine(), "ready");
  ASSERT_EQ(holder.Ask("title Orders"), "ok");
  EXPECT_TRUE(ui::FindWindowMark(kClassW, L"Orders", nullptr));
  EXPECT_FALSE(ui::FindWindowMark(kClassW, L"Login", nullptr));
  // A rename must not leave the file for the old title behind.
  EXPECT_EQ(Marks().size(), 1u);
}

// However the other process ends, its mark stops counting; a killed one
// leaves its file, which the next search removes.
TEST_F(WindowMarks, MarksOfEndedProcessesAreNotFound) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "ended");
    MarkHolder holder(folder_, kClass, kTitle);
    ASSERT_EQ(holder.ReadLine(), "ready");
    ASSERT_TRUE(ui::FindWindowMark(kClassW, kTitleW, nullptr));
    if (killed) {
      holder.Kill();
      // SIGKILL gives the helper no chance to clean up, so its file is still there until a search
      // runs.
      EXPECT_EQ(Marks().size(), 1u);
    } else {
      EXPECT_EQ(holder.Finish(), 0);
    }
    // This search has to come before the check for an empty folder, because it is what deletes the
    // file of a killed process.
    EXPECT_FALSE(ui::FindWindowMark(nullptr, nullptr, nullptr));
    EXPECT_TRUE(Marks().empty());
  }
}

TEST_F(WindowMarks, OwnMarksAreSkippedAndEqualWindowsDoNotCollide) {
  // Starts non-zero so that the check below proves a successful Create writes 0.
  DWORD error = 1;
  auto first = ui::WindowMark::Create(kClassW, kTitleW, &error);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(error, 0u);
  auto second = ui::WindowMark::Create(kClassW, kTitleW, &error);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first->path(), second->path());
  // Both marks match the query, but they belong to this process and the search passes over them.
  EXPECT_FALSE(ui::FindWindowMark(kClassW, kTitleW, nullptr));

  // Only the finished marks, private to the user; no temporary files left.
  const std::vector<std::string> marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  for (const std::string& name : marks) {
    EXPECT_EQ(name.substr(name.size() - 5), ".mark");
    struct stat st {};
    ASSERT_EQ(stat((folder_ + "/" + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  struct stat st {};
  ASSERT_EQ(stat(folder_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);  // created private

  // Renaming before the release checks that the mark removes its current file, not the one it was
  // created with.
  ASSERT_TRUE(first->SetTitle(L"Orders"));
  first.reset();
  second.reset();
  EXPECT_TRUE(Marks().empty());
}

TEST_F(WindowMarks, UntrustedFoldersAreRefused) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture and receive both paths as arguments.
    void (*make)(const std::string& folder, const std::string& root);
  };
  const Case cases[] = {
      {"mode 0755",
       [](const std::string& folder, const std::string&) {
         mkdir(folder.c_str(), 0700);
         // The mode given to mkdir is reduced by the umask; chmod sets exactly the bits the case
         // is about.
         chmod(folder.c_str(), 0755);
       }},
      {"mode 0701",
       [](const std::string& folder, const std::string&) {
         mkdir(folder.c_str(), 0700);
         // A single execute bit for others is enough for the folder to be refused.
         chmod(folder.c_str(), 0701);
       }},
      {"a link to a private folder",
       [](const std::string& folder, const std::string& root) {
         // The target itself has mode 0700, so the link is the only reason left to refuse it.
         mkdir((root + "/real").c_str(), 0700);
         symlink((root + "/real").c_str(), folder.c_str());
       }},
      {"a file",
       [](const std::string& folder, const std::string&) { pelk::testing::WriteFile(folder, "x"); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder_);
    // remove_all on a link deletes the link and not its target, so the real folder needs its own
    // removal.
    std::filesystem::remove_all(root_ + "/real");
    c.make(folder_, root_);
    EXPECT_EQ(ui::WindowMarkFolder(), "") << c.what;
    DWORD error = 0;
    EXPECT_EQ(ui::WindowMark::Create(kClassW, kTitleW, &error), nullptr) << c.what;
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.what;
    EXPECT_FALSE(ui::FindWindowMark(nullptr, nullptr, nullptr)) << c.what;
  }
}

TEST_F(WindowMarks, DefaultFolderIsUnderTheRuntimeFolder) {
  const char* saved = getenv("XDG_RUNTIME_DIR");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  ui::SetWindowMarkFolder("");
  EXPECT_EQ(ui::WindowMarkFolder(), root_ + "/pelk-windows");
  if (saved != nullptr) {
    setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace

namespace {

// FindWindowW through the layer: a window of another process is found by its
// mark, answers IsWindow while that process lives, and refuses other calls.
TEST_F(WindowMarks, FindWindowFindsAnotherProcessesWindowUntilItEnds) {
  MarkHolder holder(folder_, kClass, kTitle, true);
  ASSERT_EQ(holder.ReadLine(), "ready");
  HWND found = FindWindowW(kClassW, kTitleW);
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(IsWindow(found));
  // A second search for the same window gives the same handle.
  EXPECT_EQ(FindWindowW(kClassW, nullptr), found);
  EXPECT_EQ(FindWindowW(nullptr, L"another title"), nullptr);
  wchar_t text[32] = {};
  EXPECT_EQ(GetWindowTextW(found, text, 32), 0);  // no message crosses the process
  EXPECT_FALSE(ShowWindow(found, SW_SHOW));

  ASSERT_EQ(holder.Ask("title renamed"), "ok");
  EXPECT_EQ(FindWindowW(kClassW, kTitleW), nullptr);
  EXPECT_NE(FindWindowW(kClassW, L"renamed"), nullptr);

  EXPECT_EQ(holder.Finish(), 0);
  EXPECT_EQ(FindWindowW(kClassW, nullptr), nullptr);
  EXPECT_FALSE(IsWindow(found));
}

TEST_F(WindowMarks, OwnWindowsAreFoundInTheProcessAndMarkedForOthers) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"PelkOwnMarked";
  ASSERT_NE(RegisterClassExW(&wc), 0);
  HWND own = CreateWindowExW(0, L"PelkOwnMarked", L"mine", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(own, nullptr);
  // Own marks are skipped in the search, so this match has to come from the process's own windows.
  EXPECT_EQ(FindWindowW(L"PelkOwnMarked", L"mine"), own);
  // The mark exists for other processes (the finder skips its own process's marks).
  size_t marks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    // Names that start with a dot are not counted as marks.
    if (entry.path().filename().string()[0] != '.') ++marks;
  }
  EXPECT_EQ(marks, 1u);
  // Destroying the window must remove its mark at once, with no search in between. The class is
  // unregistered last because that fails while a window of it exists.
  DestroyWindow(own);
  marks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    if (entry.path().filename().string()[0] != '.') ++marks;
  }
  EXPECT_EQ(marks, 0u);
  UnregisterClassW(L"PelkOwnMarked", nullptr);
}

}  // namespace
