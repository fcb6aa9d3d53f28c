// The built updater on the private X server: its dialog, the question about
// a process that is still running, Retry clicked once the process has ended,
// and the closing box's OK clicked. Where the box shows is worked out
// in-process by the same layer on the headless screen of the same size.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/message_box_layout.h"
#include "platform/ui/theme.h"
#include "platform/ui/windows_ui.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/program_xvfb.h"
#include "update/updater/window_view.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using pelk::testing::ScreenImage;

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

// The exit code, or -1 when it did not end in time (it is then killed).
int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(20ms);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels of the area that differ between two screens.
int Differing(const ScreenImage& a, const ScreenImage& b, const RECT& area) {
  int n = 0;
  for (int y = std::max<int>(0, area.top); y < std::min<int>(a.height, area.bottom); ++y)
    for (int x = std::max<int>(0, area.left); x < std::min<int>(a.width, area.right); ++x)
      n += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
  return n;
}

// Pixels of the screen's area that equal the image's.
int Matching(const ScreenImage& screen, const RECT& area, const ScreenImage& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int sx = area.left + x, sy = area.top + y;
      if (sx < screen.width && sy < screen.height && screen.Pixel(sx, sy) == image.Pixel(x, y)) ++n;
    }
  return n;
}

// Where the layer puts the dialog, the question box over it with its Retry
// button, and the closing box's OK button.
struct Placement {
  RECT dialog{};
  RECT box{};
  ScreenImage boxImage;  // the question box as the layer draws it
  POINT retry{};
  POINT ok{};
};

// The centre of the button `fromRight` places from the right of the box's strip.
POINT ButtonCentre(HWND box, int fromRight) {
  RECT client{};
  ::GetClientRect(box, &client);
  POINT origin{0, 0};
  ::ClientToScreen(box, &origin);
  const ui::Theme& theme = ui::CurrentTheme();
  const int left = client.right - theme.messageMargin - theme.buttonMinWidth -
                   fromRight * (theme.buttonMinWidth + ui::kMessageBoxButtonGap);
  return POINT{origin.x + left + theme.buttonMinWidth / 2,
               origin.y + client.bottom - ui::kMessageBoxStripPadding - theme.buttonMinHeight / 2};
}

Placement PlaceInProcess() {
  Placement p;
  EXPECT_TRUE(pelk::testing::OpenTestScreen("headless:1024x768"));
  std::unique_ptr<IUpdateView> view = CreateWindowView();
  if (view == nullptr) return p;
  ::GetWindowRect(view->Window(), &p.dialog);
  bool question = true;
  pelk::testing::SetIdleStep([&] {
    HWND box = ::GetActiveWindow();
    if (box == nullptr || box == view->Window()) return false;
    if (question) {
      ::GetWindowRect(box, &p.box);
      ::UpdateWindow(box);
      p.boxImage = pelk::testing::CaptureWindowImage(box);
      p.retry = ButtonCentre(box, 1);  // Retry, then Cancel
    } else {
      p.ok = ButtonCentre(box, 0);
    }
    ::PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
    return true;
  });
  view->MessageBox(L"请退出进程后重试：till-x", L"till", MB_RETRYCANCEL);
  question = false;
  view->MessageBox(L"更新完成。", L"till", MB_OK);
  pelk::testing::SetIdleStep(nullptr);
  return p;
}

TEST(UpdaterOnScreenTest, RetryClickedOnceTheProcessHasEnded) {
  pelk::testing::XvfbServer* x = pelk::testing::ProgramXvfb();
  if (x == nullptr) GTEST_SKIP() << "no Xvfb";
  const Placement where = PlaceInProcess();
  ASSERT_GT(where.box.right, where.box.left);

  pelk::testing::TempProgramFolder dir;
  const std::string holder = dir.NativePath("till-x");
  ASSERT_TRUE(pelk::testing::WriteFile(holder, pelk::testing::ReadFile(std::string(STANDIN_MAIN_PATH))));
  ASSERT_EQ(chmod(holder.c_str(), 0700), 0);
  const std::string job = dir.NativePath("upc.ini");
  ASSERT_TRUE(pelk::testing::WriteFile(
      job, "[sys]\nappn=till\ntps=1\nfiles=0\nexecs=0\n[tp0]\nfile=till-x\nforceTerminate=0\n"));
  ASSERT_EQ(chmod(job.c_str(), 0600), 0);

  const ScreenImage empty = x->Screenshot();
  const pid_t standin = Spawn({holder}, {});
  ASSERT_GT(standin, 0);
  for (int i = 0;
       i < 500 && pelk::testing::ReadFile("/proc/" + std::to_string(standin) + "/comm") != "till-x\n"; ++i)
    std::this_thread::sleep_for(2ms);
  const pid_t updater = Spawn({UPDATE_PATH, "-start", "-ini", job},
                              {"PELK_SCREEN=sdl", "PELK_UPDATE_WAIT_MS=20",
                               "XDG_RUNTIME_DIR=" + dir.NativePath(), "LD_LIBRARY_PATH=" PELK_BIN_DIR});
  ASSERT_GT(updater, 0);

  // The question shows where the layer put it in-process.
  ScreenImage shot;
  bool boxShown = false;
  for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;) {
    shot = x->Screenshot();
    if (Matching(shot, where.box, where.boxImage) * 10 >= where.boxImage.width * where.boxImage.height * 9) {
      boxShown = true;
      break;
    }
    std::this_thread::sleep_for(50ms);
  }
  shot.SaveShot("updater-on-x-question.png");
  EXPECT_TRUE(boxShown);
  EXPECT_GT(Differing(shot, empty, where.dialog), 1000) << "the dialog is on the screen";

  // The user ends the process and clicks Retry: the job goes on and succeeds.
  kill(standin, SIGKILL);
  waitpid(standin, nullptr, 0);
  x->Input().Click(where.retry.x, where.retry.y);
  // The closing box "更新完成。" is answered by its OK button.
  int code = -1;
  for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(300ms);
    int status = 0;
    if (waitpid(updater, &status, WNOHANG) == updater) {
      code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    x->Input().Click(where.ok.x, where.ok.y);
  }
  if (code == -1) code = WaitExit(updater, 1s);
  EXPECT_EQ(code, 0) << "Retry went on and the job succeeded";
}

}  // namespace
