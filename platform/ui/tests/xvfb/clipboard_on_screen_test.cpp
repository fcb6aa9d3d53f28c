// The clipboard between programs on a real X screen: text copied here is
// pasted by another process, and text that process copies is pasted here.
#include <gtest/gtest.h>
// clang-format off
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// clang-format on

#include <string>
#include <vector>

#include "platform/ui/tests/xvfb/screen_test.h"
#include "platform/win/codepage.h"

extern char** environ;

namespace ui_xvfb {
namespace {

// The clipboard helper, its output read a line at a time without blocking.
class Helper {
 public:
  explicit Helper(std::vector<std::string> args) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::string program = UI_CLIPBOARD_HELPER;
    std::vector<char*> argv = {program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~Helper() {
    if (toChild_ >= 0) close(toChild_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fromChild_ >= 0) close(fromChild_);
  }
  bool Started() const { return pid_ > 0; }
  // True once a whole line has come; *line holds it.
  bool Line(std::string* line) {
    pollfd p{fromChild_, POLLIN, 0};
    while (poll(&p, 1, 0) == 1) {
      char c = 0;
      if (read(fromChild_, &c, 1) != 1) return false;
      if (c == '\n') {
        *line = std::exchange(buffer_, std::string());
        return true;
      }
      buffer_.push_back(c);
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
};

class ClipboardOnScreenTest : public ScreenTest {};

TEST_P(ClipboardOnScreenTest, TextCrossesToAnotherProgramAndBack) {
  HWND owner = Solid(RECT{50, 50, 150, 150}, 0x808080);
  const std::wstring copied = L"收银 copy 1";
  ASSERT_TRUE(ui::SetClipboardText(owner, copied));
  {
    Helper paste({"paste"});
    ASSERT_TRUE(paste.Started());
    std::string line;
    // This process serves the selection while the helper asks for it.
    ASSERT_TRUE(RunUntil([&] { return paste.Line(&line); }, 8s));
    EXPECT_EQ(line, win::ToUtf8(copied));
  }
  Helper copy({"copy", "来自 helper"});
  ASSERT_TRUE(copy.Started());
  std::string line;
  ASSERT_TRUE(RunUntil([&] { return copy.Line(&line); }, 8s));
  ASSERT_EQ(line, "ready");
  std::wstring pasted;
  ASSERT_TRUE(RunUntil([&] { return ui::GetClipboardText(owner, &pasted) && pasted == L"来自 helper"; }, 5s))
      << win::ToUtf8(pasted);
  EXPECT_EQ(GetClipboardOwner(), nullptr);  // another program's text
}

INSTANTIATE_TEST_SUITE_P(Screens, ClipboardOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
