// A host running PromptSync on the private X server: the account typed and OK
// clicked through XTest in dialog 104, which shows on the X screen where the
// layer's own screenshot puts it; the progress dialog that follows runs an
// empty sync and closes by itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "data/settings.h"
#include "foundation/ui/ui_manager.h"
#include "platform/ui/screen.h"
#include "sync/dialogs/sync_dialog_resources.h"
#include "sync/manager/sync_manager.h"
#include "sync/tests/sync_test_env.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/program_xvfb.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScreenImage;

HWND Shown(const wchar_t* title) {
  HWND dlg = ::FindWindowW(L"#32770", title);
  return dlg != nullptr && ::IsWindowVisible(dlg) ? dlg : nullptr;
}

POINT Centre(HWND dlg, int id) {
  RECT r{};
  ::GetWindowRect(::GetDlgItem(dlg, id), &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::wstring Text(HWND dlg, int id) {
  wchar_t text[256] = L"";
  ::GetDlgItemTextW(dlg, id, text, 256);
  return text;
}

// Pixels of the window's image found at its place on the screen.
int Matching(const ScreenImage& screen, const RECT& at, const ScreenImage& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int sx = at.left + x, sy = at.top + y;
      if (sx < screen.width && sy < screen.height && screen.Pixel(sx, sy) == image.Pixel(x, y)) ++n;
    }
  return n;
}

class PromptSyncOnScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = pelk::testing::ProgramXvfb();
    if (x_ == nullptr) GTEST_SKIP() << "no Xvfb";
    x_->Input().MoveTo(1020, 760);
    ui::CloseScreen();  // the headless screen of the other tests
    std::string error;
    ASSERT_TRUE(ui::OpenScreen("sdl", &error)) << error;
    ui::UseVirtualClock(false);  // the headless tests before left it virtual
  }
  void TearDown() override {
    pelk::testing::SetIdleStep(nullptr);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ui::CloseScreen();
  }
  pelk::testing::XvfbServer* x_ = nullptr;
};

TEST_F(PromptSyncOnScreenTest, AccountTypedAndOkClicked) {
  SyncEnv env;
  CUIManager ui;
  // The loop keeps stepping while X input is on its way.
  const UINT_PTR ticker = ::SetTimer(nullptr, 0, 50, nullptr);
  struct Stage {
    std::function<void(HWND)> act;
    std::function<bool(HWND)> done;
    const wchar_t* title;
  };
  int matched = 0, area = 0;
  const std::vector<Stage> stages = {
      {[&](HWND d) {
         const POINT p = Centre(d, IDC_BUSINESS_ACCOUNT);
         x_->Input().Click(p.x, p.y);
         x_->Input().TypeText("shop9");
       },
       [](HWND d) { return Text(d, IDC_BUSINESS_ACCOUNT) == L"shop9"; }, L"商家访问账户"},
      {[&](HWND d) {
         const POINT p = Centre(d, IDC_BUSINESS_PASSWORD);
         x_->Input().Click(p.x, p.y);
         x_->Input().TypeText("pw9");
       },
       [](HWND d) { return ::GetWindowTextLengthW(::GetDlgItem(d, IDC_BUSINESS_PASSWORD)) == 3; },
       L"商家访问账户"},
      {[&](HWND d) {
         ::UpdateWindow(d);
         RECT at{};
         ::GetWindowRect(d, &at);
         const ScreenImage own = pelk::testing::CaptureWindowImage(d);
         const ScreenImage shot = x_->Screenshot();
         area = own.width * own.height;
         matched = Matching(shot, at, own);
         shot.SaveShot("sync-dialog-104-on-x.png");
         const POINT p = Centre(d, IDOK);
         x_->Input().Click(p.x, p.y);
       },
       [](HWND) { return Shown(L"商家访问账户") == nullptr; }, L"商家访问账户"},
  };
  size_t stage = 0;
  bool acted = false;
  pelk::testing::SetIdleStep([&] {
    if (stage >= stages.size()) return false;
    HWND d = Shown(stages[stage].title);
    if (!acted) {
      if (d == nullptr || ::GetActiveWindow() != d) return false;
      acted = true;
      stages[stage].act(d);
      return true;
    }
    if (!stages[stage].done(d)) return false;
    ++stage;
    acted = false;
    return true;
  });
  // The progress dialog's run of no steps ends at once after its second: it closes by itself.
  EXPECT_EQ(env.Sync().PromptSync(0, 0), 0u);
  ::KillTimer(nullptr, ticker);
  EXPECT_EQ(stage, stages.size());
  EXPECT_GE(matched * 10, area * 9) << "dialog 104 is on the X screen where the layer put it";
  ASSERT_EQ(env.Businesses().size(), 1u);
  EXPECT_EQ(env.Businesses()[0].bUsername, L"shop9");
  EXPECT_EQ(env.StoredBusinessPassword(env.Businesses()[0].id), L"pw9");
  EXPECT_EQ(env.Sync().GetRunSequence(), 1);
}

}  // namespace
}  // namespace pelk::synctest
