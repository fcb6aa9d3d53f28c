// The sliding pop-up on the virtual clock: where it stands at each 50 ms step
// in and out with the configured steps, its 2000 ms display, notices that
// come while it is on screen, a click on it, and a till without a tray icon.
#include <gtest/gtest.h>

#include <string>

#include "cashier/managers/notify_dlg.h"
#include "cashier/managers/notify_manager.h"
#include "cashier/tests/support/notify_env.h"
#include "foundation/framework/config_manager.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

using pelk::testing::Advance;
using pelk::testing::Pump;

// Shared frame for the cases on one pop-up of the manager that NotifyEnv holds. A test posts
// notices, moves the virtual clock with Advance and reads state and position back. The manager and
// the configuration outlive a test, so SetUp and TearDown both put the steps back to 20 and 10,
// and TearDown first runs out a pop-up still on screen.
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NotifyEnv::Get().Ready());
    manager_ = &NotifyEnv::Get().Manager();
    work_ = manager_->GetWorkArea();
    ASSERT_GT(work_.bottom, work_.top);
    SetSteps(20, 10);
  }
  void TearDown() override {
    EXPECT_TRUE(RunPopupOut());
    SetSteps(20, 10);
  }

  // The configuration's steps, read by the next pop-up made.
  void SetSteps(int show, int hide) {
    CConfigManager* config = CConfigManager::GetInstance();
    ASSERT_EQ(config->SetInt(INI_NOTIFY_SHOW_STEP, show), 0u);
    ASSERT_EQ(config->SetInt(INI_NOTIFY_HIDE_STEP, hide), 0u);
    // A pop-up already made would keep its old steps, so it is destroyed here and the next notice
    // makes a new one.
    manager_->DestroyNotifyDlg();
  }
  // Only pumps messages and leaves the clock to the test, so a new pop-up is still at its starting
  // place afterwards.
  void Notice(int n) {
    manager_->AddMsgNotify(NoticeOrder(n));
    Pump();
  }
  // Gives -1 when there is no pop-up, which also ends the loops that wait on a sliding state.
  static int State() { return Popup() != nullptr ? Popup()->GetState() : -1; }
  static int Top() { return PopupRect().top; }
  // Steps of 50 ms until the pop-up rests; the steps taken.
  static int SlideIn() {
    int steps = 0;
    // The cap of 200 ends the loop if the pop-up never rests. The slowest slide here, 180 pixels
    // at 5 a step, takes 36.
    while (State() == CNotifytDlg::STATE_SLIDE_IN && steps < 200) {
      Advance(CNotifytDlg::kStepMs);
      ++steps;
    }
    return steps;
  }

  CNotifyManager* manager_ = nullptr;
  RECT work_{};
};

TEST_F(PopupTest, SlidesInAndOutOneStepEvery50msAndRestsFor2000ms) {
  // The last two rows lie outside the range: 0 and -20 are raised to 5, 4 is raised to 5, and 1000
  // is lowered to 100.
  const struct {
    int show, hide;          // configured
    int usedShow, usedHide;  // within 5..100
  } cases[] = {
      {20, 10, 20, 10}, {5, 5, 5, 5}, {100, 100, 100, 100}, {0, 1000, 5, 100}, {-20, 4, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "show " << c.show << ", hide " << c.hide);
    SetSteps(c.show, c.hide);
    Notice(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->GetShowStep(), c.usedShow);
    EXPECT_EQ(Popup()->GetHideStep(), c.usedHide);
    // Just below the work area's lower right corner, at its skin's size.
    const RECT start = PopupRect();
    const int height = start.bottom - start.top;
    EXPECT_EQ(height, 180);
    EXPECT_EQ(start.right - start.left, 320);
    EXPECT_EQ(start.right, work_.right);
    EXPECT_EQ(start.top, work_.bottom);
    EXPECT_TRUE(::IsWindowVisible(Popup()->GetSafeHwnd()));
    EXPECT_EQ(State(), CNotifytDlg::STATE_SLIDE_IN);

    // Stops 1 ms short of the first step. The loop below therefore advances by 1 ms first, to land
    // on 50 ms exactly, and by whole steps after that.
    Advance(CNotifytDlg::kStepMs - 1);
    EXPECT_EQ(Top(), work_.bottom) << "no step before 50 ms";
    int steps = 0;
    while (State() == CNotifytDlg::STATE_SLIDE_IN && steps < 200) {
      Advance(steps == 0 ? 1 : CNotifytDlg::kStepMs);
      ++steps;
      ASSERT_EQ(Top(), work_.bottom - steps * c.usedShow) << "step " << steps;
    }
    // It stops at the first step whose bottom reaches the work area's bottom.
    EXPECT_EQ(steps, (height + c.usedShow - 1) / c.usedShow);
    EXPECT_EQ(State(), CNotifytDlg::STATE_SHOWN);
    const int rest = Top();
    // A step that does not divide the height overshoots, but by less than one step: at 100 the
    // pop-up rises 200 and its bottom rests 20 above the work area's bottom.
    EXPECT_LE(rest + height, work_.bottom);
    EXPECT_GT(rest + height, work_.bottom - c.usedShow);

    Advance(CNotifytDlg::kDisplayMs - 1);
    EXPECT_EQ(State(), CNotifytDlg::STATE_SHOWN);
    EXPECT_EQ(Top(), rest);
    Advance(1);
    EXPECT_EQ(State(), CNotifytDlg::STATE_SLIDE_OUT);
    // The first downward step falls on the same millisecond as the end of the display, so the
    // count of steps down starts at 1.
    EXPECT_EQ(Top(), rest + c.usedHide);
    int down = 1;
    while (State() == CNotifytDlg::STATE_SLIDE_OUT && down < 200) {
      Advance(CNotifytDlg::kStepMs);
      ++down;
      ASSERT_EQ(Top(), rest + down * c.usedHide) << "step " << down;
    }
    // Down until its top reaches the work area's bottom, then hidden and emptied.
    EXPECT_EQ(down, (work_.bottom - rest + c.usedHide - 1) / c.usedHide);
    EXPECT_EQ(State(), CNotifytDlg::STATE_HIDDEN);
    EXPECT_FALSE(::IsWindowVisible(Popup()->GetSafeHwnd()));
    EXPECT_EQ(Popup()->GetCurrentItem(), nullptr);
  }
}

TEST_F(PopupTest, ShowsTheOrdersNoticeWithoutTakingTheFocus) {
  Notice(7);
  EXPECT_EQ(PopupTitle(), L"新订单通知");
  EXPECT_EQ(PopupContent(), L"会员：顾客7(13900000007)\n订单号：N-7\n商品：菜品7");
  EXPECT_NE(::GetActiveWindow(), Popup()->GetSafeHwnd());
}

TEST_F(PopupTest, ASecondNoticeWhileShownReplacesTheTextAndRestartsTheDisplay) {
  Notice(1);
  SlideIn();
  ASSERT_EQ(State(), CNotifytDlg::STATE_SHOWN);
  const int rest = Top();
  Advance(1500);
  Notice(2);
  EXPECT_EQ(PopupContent(), L"会员：顾客2(13900000002)\n订单号：N-2\n商品：菜品2");
  EXPECT_EQ(Top(), rest);
  // 1500 ms had passed before the second notice, so without a restart the slide-out would begin
  // 500 ms after it, well inside this wait.
  Advance(CNotifytDlg::kDisplayMs - 1);
  EXPECT_EQ(State(), CNotifytDlg::STATE_SHOWN);
  Advance(1);
  EXPECT_EQ(State(), CNotifytDlg::STATE_SLIDE_OUT);
}

TEST_F(PopupTest, ANoticeDuringTheSlideOutSlidesBackInWithTheNewText) {
  Notice(1);
  SlideIn();
  const int rest = Top();
  Advance(CNotifytDlg::kDisplayMs + CNotifytDlg::kStepMs);
  ASSERT_EQ(State(), CNotifytDlg::STATE_SLIDE_OUT);
  // One step down at 2000 ms and one at 2050 ms, 10 pixels each.
  ASSERT_EQ(Top(), rest + 2 * 10);
  Notice(3);
  EXPECT_EQ(State(), CNotifytDlg::STATE_SLIDE_IN);
  // The notice turns the pop-up round and moves it up one show step of 20 at once, before the
  // clock advances.
  EXPECT_EQ(Top(), rest + 20 - 20);
  EXPECT_EQ(PopupContent(), L"会员：顾客3(13900000003)\n订单号：N-3\n商品：菜品3");
  // Already back at its rest: the next step ends the slide-in.
  Advance(CNotifytDlg::kStepMs);
  EXPECT_EQ(State(), CNotifytDlg::STATE_SHOWN);
  EXPECT_EQ(Top(), rest - 20);
}

TEST_F(PopupTest, ThreeNoticesAtOnceLeaveOnlyTheLastOnScreen) {
  // No pumping between the three, so all are handed over before the pop-up can react to the first.
  for (int n : {4, 5, 6}) manager_->AddMsgNotify(NoticeOrder(n));
  Pump();
  EXPECT_EQ(manager_->GetPendingCount(), 0u);
  EXPECT_EQ(PopupContent(), L"会员：顾客6(13900000006)\n订单号：N-6\n商品：菜品6");
  EXPECT_EQ(Top(), work_.bottom) << "one slide-in, from the start";
  SlideIn();
  Advance(CNotifytDlg::kDisplayMs);
  ASSERT_TRUE(RunPopupOut());
  Pump();
  EXPECT_EQ(State(), CNotifytDlg::STATE_HIDDEN);
  EXPECT_FALSE(::IsWindowVisible(Popup()->GetSafeHwnd())) << "nothing more to show";
}

TEST_F(PopupTest, AClickDuringTheSlideInStartsTheSlideOut) {
  Notice(1);
  Advance(3 * CNotifytDlg::kStepMs);
  ASSERT_EQ(State(), CNotifytDlg::STATE_SLIDE_IN);
  const RECT rect = PopupRect();
  ASSERT_EQ(rect.top, work_.bottom - 60);
  // Three steps of 20 leave 60 pixels above the work area's bottom. A point 20 below the top is
  // inside that strip, where the click can hit.
  pelk::testing::Click((rect.left + rect.right) / 2, rect.top + 20);
  Pump();
  EXPECT_EQ(State(), CNotifytDlg::STATE_SLIDE_OUT);
  // The click takes the first hide step of 10 at once, without waiting 50 ms.
  EXPECT_EQ(Top(), rect.top + 10);
}

TEST_F(PopupTest, AKioskWithoutANotificationAreaHasNoIconYetThePopupWorks) {
  ASSERT_NE(NotifyEnv::Get().PutDesktop(false), nullptr);
  NotifyEnv::Get().Till().TakeLog();
  // A missing notification area is no failure for the caller: the result is 0 and the tray handle
  // exists, while the log tells that there is no icon.
  EXPECT_EQ(manager_->CreateTray(), 0u);
  Pump();
  EXPECT_NE(manager_->GetTrayHandle(), nullptr);
  EXPECT_TRUE(NotifyEnv::Get().Desktop()->Registered().empty());
  EXPECT_TRUE(NotifyEnv::Get().Till().Logged(L"main task ended: no notification area icon"));
  // #32770 is the window class of Windows dialog boxes, message boxes included.
  EXPECT_EQ(::FindWindowW(L"#32770", nullptr), nullptr) << "no message box";

  Notice(8);
  EXPECT_EQ(PopupContent(), L"会员：顾客8(13900000008)\n订单号：N-8\n商品：菜品8");
  EXPECT_GT(SlideIn(), 0);
  EXPECT_EQ(State(), CNotifytDlg::STATE_SHOWN);
  NotifyEnv::Get().RemoveDesktop();
}

}  // namespace
}  // namespace cashier::tilltest
