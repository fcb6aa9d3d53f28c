// Popup menus driven by keys: stepping over separators and disabled items,
// menus whose items are all disabled, submenus opened and closed by the
// arrows, Return choosing and Escape ending the chain.
#include "skin/tests/menu_ctrl_fixture.h"

namespace menu_ctrl_test {
namespace {

TEST_F(MenuCtrlTest, ArrowsStepOverSeparatorsAndDisabledItemsAndWrap) {
  CQVSMenuCtrl* menu = Shown();
  ASSERT_NE(menu, nullptr);
  UINT code = 0;
  EXPECT_EQ(menu->OnPxyGetDlgCode(&code), 1);
  EXPECT_EQ(code, 0x8Fu);
  struct Step {
    WORD key;
    int hot;
  } const steps[] = {
      {VK_DOWN, kOpen},  {VK_DOWN, kMore}, {VK_DOWN, kLast}, {VK_DOWN, kZero},
      {VK_DOWN, kOpen},  // wrapped
      {VK_UP, kZero},    {VK_UP, kLast},   {VK_UP, kMore},   {VK_UP, kOpen},
  };
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(HotIndex(menu), s.hot);
  }
  // Stepping onto a submenu item does not open it.
  Press(VK_DOWN);
  EXPECT_EQ(HotIndex(menu), kMore);
  EXPECT_EQ(menu->GetItemAt(kMore)->GetSubMenu(), nullptr);
  EXPECT_EQ(Send(menu, LB_GETCURSEL), kMore);
}

TEST_F(MenuCtrlTest, AllDisabledStopsOnTheItemReachedAfterCountSteps) {
  CQVSMenuCtrl* menu = Shown(L"dead");
  ASSERT_NE(menu, nullptr);
  Press(VK_DOWN);
  EXPECT_EQ(HotIndex(menu), 1);
  Press(VK_DOWN);
  EXPECT_EQ(HotIndex(menu), 1);
  Press(VK_UP);
  EXPECT_EQ(HotIndex(menu), 1);
  // Return on a disabled item chooses it, but it has no command.
  Press(VK_RETURN);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuCtrlTest, RightOpensLeftClosesAndEscapeEndsTheChain) {
  CQVSMenuCtrl* menu = Shown();
  ASSERT_NE(menu, nullptr);
  const HWND root = menu->GetHwnd();
  Press(VK_LEFT);  // a root menu has no parent to go back to
  EXPECT_TRUE(Visible(menu));
  Send(menu, LB_SETCURSEL, kMore);
  Press(VK_RIGHT);
  CQVSMenuCtrl* sub = menu->GetItemAt(kMore)->GetSubMenu();
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(Visible(sub));
  EXPECT_EQ(g_qvsWndMang.GetFocusCtrl(), static_cast<CQVSWndPxy*>(sub));
  Press(VK_DOWN);
  EXPECT_EQ(HotIndex(sub), 0);
  Press(VK_LEFT);
  EXPECT_FALSE(Visible(sub));
  EXPECT_TRUE(Visible(menu));
  EXPECT_EQ(g_qvsWndMang.GetFocusCtrl(), static_cast<CQVSWndPxy*>(menu));
  EXPECT_EQ(HotIndex(menu), kMore);
  // Back in: Escape in the submenu ends the root too.
  Press(VK_RIGHT);
  EXPECT_TRUE(Visible(sub));
  Press(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(root));
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuCtrlTest, ReturnChoosesTheHotItemOfASubmenu) {
  CQVSMenuCtrl* menu = Shown();
  ASSERT_NE(menu, nullptr);
  Send(menu, LB_SETCURSEL, kMore);
  Press(VK_RIGHT);
  Press(VK_UP);
  Press(VK_RETURN);
  EXPECT_EQ(Commands(), std::vector<WPARAM>{202});
  EXPECT_FALSE(IsWindow(menu->GetHwnd()));
}

}  // namespace
}  // namespace menu_ctrl_test
