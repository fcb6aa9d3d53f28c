// The floating message: created on first use, skinned, centred over the main
// window, hidden after 5000 ms with auto-hide (virtual clock) or at once.
#include <gtest/gtest.h>

#include "cashier/shell/cashier_app.h"
#include "cashier/skin_ids/wnd_float_msg_ids.h"
#include "cashier/tests/support/till_env.h"
#include "cashier/tests/support/ui_probe.h"
#include "cashier/ui/my_ui_manager.h"
#include "testing/ui/ui_testing.h"

namespace {

using cashier::tilltest::TillEnv;
using cashier::uitest::BareMainWindow;
using cashier::uitest::ElementText;
namespace ids = cashier::skin_ids::wnd_float_msg;

TEST(UiFloatMsgTest, CentredOverTheMainWindowAndHiddenAfterFiveSeconds) {
  TillEnv env;
  ASSERT_EQ(env.Start(), 0u);
  // The centre of this rectangle is (400, 280), from (100 + 700) / 2 and (80 + 480) / 2; the
  // message's own centre must meet it below.
  BareMainWindow main(nullptr, RECT{100, 80, 700, 480});
  CMyUIManager* ui = CMyUIManager::GetInstance();
  CWndMyFloatMsg& wnd = env.App()->GetFloatMsg();
  ASSERT_EQ(wnd.GetSafeHwnd(), nullptr);

  ui->ShowFloatMsg(L"正在身份认证...", TRUE, FALSE);
  pelk::testing::Pump();
  ASSERT_NE(wnd.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(::IsWindowVisible(wnd.GetSafeHwnd()));
  EXPECT_EQ(ElementText(wnd.GetSafeHwnd(), ids::kMessage), L"正在身份认证...");
  RECT r{};
  ::GetWindowRect(wnd.GetSafeHwnd(), &r);
  EXPECT_GT(r.right - r.left, 0);
  // One pixel of play, since halving an odd sum of edges rounds.
  EXPECT_NEAR((r.left + r.right) / 2, 400, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, 280, 1);
  // The clock is virtual: at 4999 ms the message still stands, and one millisecond more reaches
  // the 5000 at which it hides.
  pelk::testing::Advance(4999);
  EXPECT_TRUE(::IsWindowVisible(wnd.GetSafeHwnd()));
  pelk::testing::Advance(1);
  EXPECT_FALSE(::IsWindowVisible(wnd.GetSafeHwnd()));

  // The same window serves again with the new text. Auto-hide is off this time, and HideFloatMsg
  // takes it down without the clock moving.
  ui->ShowFloatMsg(L"登录认证失败：密码错误", FALSE, FALSE);
  EXPECT_TRUE(::IsWindowVisible(wnd.GetSafeHwnd()));
  EXPECT_EQ(ElementText(wnd.GetSafeHwnd(), ids::kMessage), L"登录认证失败：密码错误");
  ui->HideFloatMsg();
  EXPECT_FALSE(::IsWindowVisible(wnd.GetSafeHwnd()));
}

}  // namespace
