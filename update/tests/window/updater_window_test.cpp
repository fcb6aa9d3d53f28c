// The updater's dialog 102 in-process on the headless screen: its caption,
// status line and bars following the work thread, the work thread's
// questions in real message boxes answered by keys, the closing box (none
// when silent), and the copy timer's texts on the virtual clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/kit/size_text.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/commctrl.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows_ui.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"
#include "update/config_manager.h"
#include "update/updater/update_dlg.h"
#include "update/updater/window_view.h"

extern char** environ;

namespace {

using pelk::testing::TempProgramFolder;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Forwards to the window and notes what the dialog showed, in order.
class NotingView : public IUpdateView {
 public:
  explicit NotingView(std::unique_ptr<IUpdateView> window) : window_(std::move(window)) {}
  HWND Window() const override { return window_->Window(); }
  void SetCaption(LPCWSTR text) override { window_->SetCaption(text); }
  void SetStatusText(LPCWSTR text) override {
    statuses.push_back(text);
    window_->SetStatusText(text);
  }
  void SetItemBar(int min, int max, int pos) override { window_->SetItemBar(min, max, pos); }
  void SetStepBar(int min, int max, int pos) override { window_->SetStepBar(min, max, pos); }
  int MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) override {
    return window_->MessageBox(text, caption, type);
  }
  std::vector<std::wstring> statuses;  // the dialog's thread only

 private:
  std::unique_ptr<IUpdateView> window_;
};

struct Bar {
  int min, max, pos;
  bool operator==(const Bar&) const = default;
};

Bar ReadBar(HWND dlg, int id) {
  PBRANGE range{};
  ::SendDlgItemMessageW(dlg, id, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  return Bar{range.iLow, range.iHigh, static_cast<int>(::SendDlgItemMessageW(dlg, id, PBM_GETPOS, 0, 0))};
}

std::wstring Text(HWND hwnd) {
  wchar_t text[512] = L"";
  ::GetWindowTextW(hwnd, text, 512);
  return text;
}

class UpdaterWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    setenv("PELK_UPDATE_WAIT_MS", "20", 1);
    gdi::EnableDrawJournal(true);
  }
  void TearDown() override {
    pelk::testing::SetIdleStep(nullptr);
    gdi::EnableDrawJournal(false);
    pelk::testing::Pump();
  }

  void WriteJob(const std::string& text) {
    const std::string path = dir_.NativePath("upc.ini");
    ASSERT_TRUE(pelk::testing::WriteFile(path, text));
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    config_.SetConfigFile(Wide(path).c_str());
  }

  // Runs the dialog; the idle step runs `step` (until it answers false) while
  // no box is up, and answers every box with `answer` (a key), noting
  // "text|caption" of each. True when the job succeeded.
  bool Run(bool silent, std::function<bool(HWND)> step, std::vector<WORD> answers = {},
           std::function<void()> beforeAnswer = nullptr) {
    NotingView view(CreateWindowView());
    if (view.Window() == nullptr) {
      ADD_FAILURE() << "no window";
      return false;
    }
    dialog_ = view.Window();
    CUpdateDlg dlg(config_, view, true, silent);
    size_t answered = 0;
    pelk::testing::SetIdleStep([&] {
      HWND active = ::GetActiveWindow();
      if (active != nullptr && active != dialog_) {
        ::UpdateWindow(active);
        std::wstring drawn;
        for (const gdi::TextRun& run : gdi::TakeDrawJournal()) drawn += run.text;
        boxes.push_back(Text(active));
        boxTexts.push_back(drawn);
        itemAtBox = ReadBar(dialog_, 1260);
        stepAtBox = ReadBar(dialog_, 1261);
        if (beforeAnswer) beforeAnswer();
        pelk::testing::Key(answered < answers.size() ? answers[answered++] : VK_RETURN);
        return true;
      }
      return step ? step(dialog_) : false;
    });
    const bool ok = dlg.DoModal();
    pelk::testing::SetIdleStep(nullptr);
    statuses = view.statuses;
    return ok;
  }

  bool BoxSaid(const std::wstring& text) const {
    for (const std::wstring& t : boxTexts)
      if (t.find(text) != std::wstring::npos) return true;
    return false;
  }

  TempProgramFolder dir_;
  upc::CConfigManager config_{L"update"};
  HWND dialog_ = nullptr;
  std::vector<std::wstring> boxes;     // captions of the boxes shown
  std::vector<std::wstring> boxTexts;  // what was drawn while each was up
  std::vector<std::wstring> statuses;
  Bar itemAtBox{}, stepAtBox{};  // the bars when the last box came up
};

std::string Job(int tps, int files, int execs, const std::string& sections) {
  return "[sys]\nappn=till\ntps=" + std::to_string(tps) + "\nfiles=" + std::to_string(files) +
         "\nexecs=" + std::to_string(execs) + "\n" + sections;
}

pid_t Spawn(const std::string& program) {
  pid_t pid = -1;
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

TEST_F(UpdaterWindowTest, CaptionStatusAndBarsFollowTheJob) {
  ASSERT_TRUE(pelk::testing::WriteFile(dir_.NativePath("a.bin"), std::string(5000, 'a')));
  // Three items of which the middle one names nothing.
  WriteJob(Job(0, 3, 0,
               "[file0]\nsrc=" + dir_.NativePath("a.bin") + "\ndst=" + dir_.NativePath("b.bin") +
                   "\n[file1]\nsrc=\ndst=\n[file2]\nsrc=" + dir_.NativePath("a.bin") +
                   "\ndst=" + dir_.NativePath("c.bin") + "\n"));
  std::wstring caption;
  RECT client{};
  RECT units{0, 0, 238, 53};
  // Read when the closing box is up, over the finished job.
  ASSERT_TRUE(Run(false, nullptr, {}, [&] {
    HWND dlg = dialog_;
    caption = Text(dlg);
    ::GetClientRect(dlg, &client);
    ::MapDialogRect(dlg, &units);
    ::UpdateWindow(dlg);
    pelk::testing::CaptureWindowImage(dlg).SaveShot("updater-dialog-102.png");
  }));
  EXPECT_EQ(caption, L"正在更新 till ...");
  EXPECT_EQ(client.right, units.right);
  EXPECT_EQ(client.bottom, units.bottom);
  EXPECT_EQ(boxes, std::vector<std::wstring>{L"till"});
  EXPECT_TRUE(BoxSaid(L"更新完成。"));
  EXPECT_EQ(itemAtBox, (Bar{0, 100, 100}));
  EXPECT_EQ(stepAtBox, (Bar{0, 3, 3}));
  // Texts the work thread sets faster than the dialog shows them may be
  // passed over, never shown out of order; the last one stays.
  const std::vector<std::wstring> expected = {L"正在更新程序，请稍候...", L"正在关闭待更新进程...",
                                              L"正在复制文件...", L"安装准备中..."};
  size_t at = 0;
  for (const std::wstring& shown : statuses) {
    while (at < expected.size() && expected[at] != shown) ++at;
    EXPECT_LT(at, expected.size()) << "out of order: " << shown.size();
  }
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.front(), expected.front());
  EXPECT_EQ(statuses.back(), expected.back());
}

TEST_F(UpdaterWindowTest, QuestionsOfTheWorkThreadInRealBoxes) {
  ASSERT_TRUE(pelk::testing::WriteFile(dir_.NativePath("till-w"),
                                       pelk::testing::ReadFile(std::string(STANDIN_MAIN_PATH))));
  ASSERT_EQ(chmod(dir_.NativePath("till-w").c_str(), 0700), 0);
  const std::string endProcess = Job(1, 0, 0, "[tp0]\nfile=till-w\nforceTerminate=0\n");
  const std::string missing = Job(0, 0, 1, "[exec0]\nfile=" + dir_.NativePath("missing") + "\n");
  const struct {
    const char* name;
    std::string job;
    bool process;  // a stand-in holds the file; ended before the answer
    WORD answer;   // to the question
    const wchar_t* question;
    const wchar_t* questionCaption;
    bool ok;
  } cases[] = {
      {"retry after the process ended", endProcess, true, VK_RETURN, L"请退出进程后重试：till-w", L"till",
       true},
      {"cancel the process wait", endProcess, true, VK_ESCAPE, L"请退出进程后重试：till-w", L"till", false},
      {"installer cannot start, go on", missing, false, VK_RETURN, L"是否继续执行？", L"错误", true},
      {"installer cannot start, cancel", missing, false, VK_ESCAPE, L"是否继续执行？", L"错误", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    boxTexts.clear();
    WriteJob(c.job);
    pid_t standin = -1;
    if (c.process) {
      standin = Spawn(dir_.NativePath("till-w"));
      ASSERT_GT(standin, 0);
      for (int i = 0;
           i < 500 && pelk::testing::ReadFile("/proc/" + std::to_string(standin) + "/comm") != "till-w\n";
           ++i)
        usleep(2000);
    }
    const bool ok = Run(false, nullptr, {c.answer, VK_RETURN}, [&] {
      // Retry finds the process gone: it is ended while the question is up.
      if (standin > 0 && boxes.size() == 1 && c.answer == VK_RETURN) {
        kill(standin, SIGKILL);
        waitpid(standin, nullptr, 0);
        standin = -1;
      }
    });
    if (standin > 0) {
      kill(standin, SIGKILL);
      waitpid(standin, nullptr, 0);
    }
    EXPECT_EQ(ok, c.ok);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], c.questionCaption);
    EXPECT_NE(boxTexts[0].find(c.question), std::wstring::npos);
    EXPECT_EQ(boxes[1], c.ok ? L"till" : L"update");
    EXPECT_NE(boxTexts[1].find(c.ok ? L"更新完成。" : L"更新失败。"), std::wstring::npos);
  }
}

TEST_F(UpdaterWindowTest, SilentRunShowsNoBox) {
  WriteJob(Job(0, 0, 1, "[exec0]\nfile=" + dir_.NativePath("missing") + "\n"));
  EXPECT_FALSE(Run(true, nullptr));
  WriteJob(Job(0, 0, 0, ""));
  EXPECT_TRUE(Run(true, nullptr));
  EXPECT_TRUE(boxes.empty());
}

// The copy timer on the virtual clock: nothing before 1,000 ms, then the
// copied amount; with a source of unknown size (a pipe still being written)
// and with a known size (the copy stalls while the reader of its temporary
// file, a pipe, waits).
TEST_F(UpdaterWindowTest, CopyProgressTextsOnTheVirtualClock) {
  const std::string out = dir_.NativePath("out.bin");
  const std::string temp = out + ".update-" + std::to_string(getpid());
  const std::string fifo = dir_.NativePath("stream");
  const std::string known = dir_.NativePath("known.bin");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(pelk::testing::WriteFile(known, std::string(200000, 'k')));
  const struct {
    const char* name;
    std::string src;
    std::wstring text;
  } cases[] = {
      {"size unknown", fifo,
       L"复制" + Wide(out) + L" 已下载" + QVFormatFileSize64(16384).GetString() + L"/(大小未知) ..."},
      {"size known", known,
       L"复制" + Wide(out) + L" (32%)" + QVFormatFileSize64(65536).GetString() + L"/" +
           QVFormatFileSize64(200000).GetString() + L" ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(out.c_str());
    WriteJob(Job(0, 1, 0, "[file0]\nsrc=" + c.src + "\ndst=" + out + "\n"));
    const bool pipeSource = c.src == fifo;
    if (!pipeSource) {
      ASSERT_EQ(mkfifo(temp.c_str(), 0600), 0);
    }
    std::atomic<bool> stalled{false}, finish{false};
    std::thread helper([&] {
      if (pipeSource) {
        // One block written, the rest later: the copy waits in its next read.
        const int fd = open(fifo.c_str(), O_WRONLY);
        const std::string block(16384, 'x');
        EXPECT_EQ(write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
        struct stat st {};
        while (stat(temp.c_str(), &st) != 0 || st.st_size < 16384) usleep(1000);
        usleep(20000);  // the count follows the write at once
        stalled = true;
        while (!finish) usleep(1000);
        close(fd);
      } else {
        // The temporary file is a pipe nobody reads yet: the copy stalls once it is full.
        const int fd = open(temp.c_str(), O_RDONLY);
        int queued = 0;
        while (ioctl(fd, FIONREAD, &queued) == 0 && queued < 65536) usleep(1000);
        usleep(20000);
        stalled = true;
        while (!finish) usleep(1000);
        char buffer[16384];
        while (read(fd, buffer, sizeof(buffer)) > 0) {
        }
        close(fd);
      }
    });
    std::wstring before, after;
    int stage = 0;
    Run(false, [&](HWND dlg) {
      switch (stage++) {
        case 0:
          while (!stalled) usleep(1000);
          ui::AdvanceClock(999);
          return true;
        case 1:
          before = Text(::GetDlgItem(dlg, 1000));
          ui::AdvanceClock(1);
          return true;
        case 2:
          after = Text(::GetDlgItem(dlg, 1000));
          finish = true;
          return true;
        default: return false;
      }
    });
    finish = true;
    helper.join();
    EXPECT_EQ(before, L"正在复制文件...");
    EXPECT_EQ(after, c.text);
  }
}

}  // namespace
