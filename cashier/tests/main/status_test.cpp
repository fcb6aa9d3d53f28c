// What the main window shows besides log-in: the clock on the virtual clock,
// the title, the message-server status, the about box, and the closing rules.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "cashier/base/cashier_resources.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/skin_ids/dlg_about_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/till_env.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::main_window;
namespace about = cashier::skin_ids::dlg_about;

// The buffer starts empty, so a failed call yields an empty string; a title over 255 characters
// comes back cut, as one place goes to the terminator.
std::wstring WindowText(HWND hwnd) {
  wchar_t text[256] = L"";
  ::GetWindowTextW(hwnd, text, 256);
  return text;
}

class MainStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp before the workstation is added, and gtest then skips the
    // test body.
    ASSERT_EQ(env_.Start(), 0u);
    w_ = env_.AddWorkstation();
  }
  TillEnv env_;
  TillEnv::Workstation w_{};
};

TEST_F(MainStatusTest, ClockTitleAndMessageServerStatus) {
  CPelkCashierDlg dlg;
  MainScript script;
  std::wstring clock;
  time_t before = 0;
  script
      .Then([&] {
        EXPECT_EQ(WindowText(dlg.GetSafeHwnd()), L"前台 - 演示餐厅收银台 - 澄溪云收银系统5.1.262");
        EXPECT_EQ(ElementText(dlg.GetSafeHwnd(), ids::kBusinessTitle), L"演示餐厅前台");
        // Taken before the clock is advanced, so the text read afterwards can be measured against
        // it.
        before = time(nullptr);
        pelk::testing::Advance(1000);  // timer 1
        clock = ElementText(dlg.GetSafeHwnd(), ids::kStatusDate);
        dlg.UpdateMsvrStatus();
        EXPECT_EQ(ElementText(dlg.GetSafeHwnd(), ids::kStatusMsvr), L"离线");
        return true;
      })
      .End(dlg);
  script.Run(dlg);

  std::wsmatch m;
  // The match must succeed before the groups are converted, hence ASSERT. The groups point into
  // the clock string, which therefore has to outlive them.
  ASSERT_TRUE(
      std::regex_match(clock, m, std::wregex(L"(\\d{4})/(\\d{2})/(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})")))
      << std::string(clock.begin(), clock.end());
  tm shown{};
  // Years in tm count from 1900 and months from 0, so 2024/03/05 becomes 124 and 2.
  shown.tm_year = std::stoi(m[1]) - 1900;
  shown.tm_mon = std::stoi(m[2]) - 1;
  shown.tm_mday = std::stoi(m[3]);
  shown.tm_hour = std::stoi(m[4]);
  shown.tm_min = std::stoi(m[5]);
  shown.tm_sec = std::stoi(m[6]);
  // A negative value lets mktime work out daylight saving for that date; a fixed 0 or 1 could
  // shift the result by an hour.
  shown.tm_isdst = -1;
  // Seconds from the earlier reading to the displayed time, read as local time: 12:00:01 shown
  // against 12:00:00 gives 1. The bounds accept -1 to 5.
  const double drift = difftime(mktime(&shown), before);
  EXPECT_GE(drift, -1.0);
  EXPECT_LE(drift, 5.0);
}

TEST_F(MainStatusTest, AboutBoxFromTheSystemMenu) {
  CPelkCashierDlg dlg;
  MainScript script;
  HWND box = nullptr;
  std::wstring edition, version;
  script.answerBoxes = false;
  script
      .Then([&] {
        // Posting returns at once, so this step can finish and the next can look for the box;
        // sending would wait for the handler to return.
        dlg.PostMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
        return true;
      })
      .Until([&] {
        // Whichever active window of this thread is not the main one is taken for the box.
        HWND active = ::GetActiveWindow();
        if (active == nullptr || active == dlg.GetSafeHwnd()) return false;
        box = active;
        return true;
      })
      .Then([&] {
        // Both texts are read before IDOK is posted, since the handle is of no use once the box is
        // destroyed.
        edition = ElementText(box, about::kEdition);
        version = ElementText(box, about::kVersion);
        pelk::testing::CaptureWindowImage(box).SaveShot("main_about_box.png");
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
      })
      .Until([&] { return !::IsWindow(box); })
      .End(dlg);
  script.Run(dlg);
  EXPECT_EQ(edition, L"标准版");
  EXPECT_EQ(version, L"版本 5.1.262");
  EXPECT_EQ(script.boxes, 0);
}

// OK, Cancel and Esc never close the window; the close prompt's Cancel
// minimises it, its OK quits, as does Close on the system menu.
TEST_F(MainStatusTest, ClosingRules) {
  for (bool fromPrompt : {true, false}) {
    SCOPED_TRACE(fromPrompt ? "close prompt" : "system menu");
    CPelkCashierDlg dlg;
    MainScript script;
    script.answerBoxes = false;
    bool open = false, minimised = false;
    HWND prompt = nullptr;
    auto openPrompt = [&] {
      // Cleared because the prompt opens twice in one run, and the first handle is stale by the
      // second time.
      prompt = nullptr;
      dlg.PostMessage(WM_COMMAND, ids::kCmdPromptClose);
      return true;
    };
    auto promptUp = [&] {
      HWND active = ::GetActiveWindow();
      if (active == nullptr || active == dlg.GetSafeHwnd()) return false;
      prompt = active;
      return true;
    };
    script.Then([&] {
      // Cancel arrives here as a plain command, then Esc as a key press with the focus in an edit
      // field.
      dlg.SendMessage(WM_COMMAND, IDCANCEL);
      ::SetFocus(dlg.GetDlgItem(ids::kEditUserName)->GetSafeHwnd());
      pelk::testing::Key(VK_ESCAPE);
      return true;
    });
    script.Then([&] {
      open = ::IsWindowVisible(dlg.GetSafeHwnd()) != FALSE;
      return true;
    });
    // The branch is taken while the script is being built; the steps themselves execute later,
    // inside Run.
    if (fromPrompt) {
      script.Then(openPrompt)
          .Until(promptUp)
          .Then([&] {
            pelk::testing::CaptureWindowImage(prompt).SaveShot("main_prompt_close.png");
            ::PostMessageW(prompt, WM_COMMAND, IDCANCEL, 0);
            return true;
          })
          .Until([&] { return !::IsWindow(prompt); })
          .Then([&] {
            // The state is noted before restoring, which brings the window back for the second
            // prompt.
            minimised = dlg.IsIconic() != FALSE;
            dlg.ShowWindow(SW_RESTORE);
            return true;
          })
          .Then(openPrompt)
          .Until(promptUp)
          .Then([&] {
            ::PostMessageW(prompt, WM_COMMAND, IDOK, 0);
            return true;
          });
    } else {
      script.Then([&] {
        dlg.PostMessage(WM_SYSCOMMAND, SC_CLOSE);
        return true;
      });
    }
    // Neither branch adds an End step, so the window has to finish through the prompt's OK or the
    // system menu's Close.
    const INT_PTR result = script.Run(dlg);
    EXPECT_TRUE(open);
    // The system menu run never sets the flag, so it stays false there.
    EXPECT_EQ(minimised, fromPrompt);
    EXPECT_TRUE(script.quit);
    EXPECT_NE(result, IDOK);
    EXPECT_NE(result, IDCANCEL);
  }
}

}  // namespace
}  // namespace cashier::tilltest
