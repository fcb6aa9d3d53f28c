// Popup menus driven by the mouse on the headless screen: hover, the first
// move after showing, presses and releases on items, disabled items,
// submenus opened by hover, clicks outside the chain, and commands "0".
#include "skin/tests/menu_ctrl_fixture.h"

namespace menu_ctrl_test {
namespace {

TEST_F(MenuCtrlTest, FirstMoveAfterShowingKeepsTheHotItem) {
  CQVSMenuCtrl* menu = Load();
  ASSERT_NE(menu, nullptr);
  // The menu opens under the mouse: that move is only recorded.
  const POINT under{kMenuX + 30, kMenuY + kBorder + kItemHeight / 2};
  MoveTo(under);
  menu->Show(owner, kMenuX, kMenuY);
  pelk::testing::Pump();
  MoveTo(POINT{under.x + 1, under.y});
  EXPECT_EQ(menu->GetHotItem(), nullptr);
  MoveTo(POINT{under.x + 2, under.y});
  EXPECT_EQ(HotIndex(menu), kOpen);
}

TEST_F(MenuCtrlTest, ClicksChooseThePressedItem) {
  struct Case {
    const char* name;
    CtxItem press;
    CtxItem release;
    std::vector<WPARAM> commands;
    bool open;  // the menu still shows afterwards
  } const cases[] = {
      {"click", kOpen, kOpen, {101}, false},
      {"press A, release on B", kLast, kOpen, {103}, false},
      {"disabled", kOff, kOff, {}, true},
      {"separator", kSep, kSep, {}, true},
      {"command 0", kZero, kZero, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owner().commands.clear();
    CQVSMenuCtrl* menu = Shown();
    ASSERT_NE(menu, nullptr);
    const HWND hwnd = menu->GetHwnd();
    MoveTo(ItemPoint(menu, c.press));
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
    MoveTo(ItemPoint(menu, c.release));
    pelk::testing::MouseButton(1, false);
    pelk::testing::Pump();
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(IsWindow(hwnd) && IsWindowVisible(hwnd), c.open);
    if (!c.commands.empty()) {
      EXPECT_EQ(Owner().commandSenders.back(), reinterpret_cast<LPARAM>(hwnd));
    }
    if (c.open) Press(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(hwnd));
  }
}

TEST_F(MenuCtrlTest, HoverMovesTheHotItemOverEnabledItems) {
  CQVSMenuCtrl* menu = Shown();
  ASSERT_NE(menu, nullptr);
  MoveTo(ItemPoint(menu, kOpen));
  EXPECT_EQ(HotIndex(menu), kOpen);
  EXPECT_EQ(Send(menu, LB_GETSEL, kOpen), 0x100);
  MoveTo(ItemPoint(menu, kOff));  // disabled: nothing is hot
  EXPECT_EQ(menu->GetHotItem(), nullptr);
  MoveTo(ItemPoint(menu, kLast));
  EXPECT_EQ(HotIndex(menu), kLast);
  MoveTo(POINT{kMenuX - 20, kMenuY + 20});  // outside
  EXPECT_EQ(menu->GetHotItem(), nullptr);
}

TEST_F(MenuCtrlTest, HoverOpensSubmenusAndTheirItemsReachTheOwner) {
  CQVSMenuCtrl* menu = Shown();
  ASSERT_NE(menu, nullptr);
  MoveTo(ItemPoint(menu, kMore));
  CQVSMenuCtrlItem* more = menu->GetItemAt(kMore);
  CQVSMenuCtrl* sub = more->GetSubMenu();
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(Visible(sub));
  EXPECT_EQ(sub->GetParentMenu(), menu);
  EXPECT_EQ(sub->GetOwningItem(), more);
  EXPECT_EQ(Send(sub, LB_GETCOUNT), 2);
  // Beside the item: its right edge less 5, its top.
  RECT window{};
  GetWindowRect(sub->GetHwnd(), &window);
  const POINT corner = menu->SkinToScreenPoint(POINT{more->GetArea().right - 5, more->GetArea().top});
  EXPECT_EQ(window.left, corner.x);
  EXPECT_EQ(window.top, corner.y);
  ASSERT_EQ(Owner().initPopups.size(), 2u);
  EXPECT_EQ(Owner().initPopups[1], sub);
  // Into the submenu and back over another item of the menu: the submenu hides.
  MoveTo(ItemPoint(sub, 0));
  MoveTo(ItemPoint(sub, 1));
  EXPECT_EQ(HotIndex(sub), 1);
  EXPECT_EQ(HotIndex(menu), kMore);
  // The first move there hands the mouse back to the menu, the next one picks the item.
  const POINT open = ItemPoint(menu, kOpen);
  MoveTo(open);
  MoveTo(POINT{open.x + 3, open.y});
  EXPECT_EQ(HotIndex(menu), kOpen);
  EXPECT_FALSE(Visible(sub));
  // Hover opens it again (the same window); a click on its second item is the choice.
  MoveTo(ItemPoint(menu, kMore));
  EXPECT_EQ(more->GetSubMenu(), sub);
  EXPECT_TRUE(Visible(sub));
  const HWND root = menu->GetHwnd();
  MoveTo(ItemPoint(sub, 1));
  ClickAt(ItemPoint(sub, 1));
  EXPECT_EQ(Commands(), std::vector<WPARAM>{202});
  EXPECT_FALSE(IsWindow(root));
}

TEST_F(MenuCtrlTest, PressOutsideTheChainClosesItAndReachesTheWindowUnder) {
  for (int button : {1, 3}) {
    SCOPED_TRACE(button);
    Owner().presses.clear();
    CQVSMenuCtrl* menu = Shown();
    ASSERT_NE(menu, nullptr);
    MoveTo(ItemPoint(menu, kMore));
    CQVSMenuCtrl* sub = menu->GetItemAt(kMore)->GetSubMenu();
    ASSERT_TRUE(Visible(sub));
    const HWND root = menu->GetHwnd(), subWindow = sub->GetHwnd();
    ClickAt(POINT{50, 60}, button);
    EXPECT_FALSE(IsWindow(root));
    EXPECT_FALSE(IsWindow(subWindow));
    ASSERT_FALSE(Owner().presses.empty());
    EXPECT_EQ(Owner().presses.front().x, 50);
    EXPECT_EQ(Owner().presses.front().y, 60);
    EXPECT_TRUE(Commands().empty());
  }
}

TEST_F(MenuCtrlTest, RightPressPicksAnItemWithoutChoosingIt) {
  CQVSMenuCtrl* menu = Shown();
  ASSERT_NE(menu, nullptr);
  ClickAt(ItemPoint(menu, kOff), 3);  // its enable state is not asked
  EXPECT_EQ(HotIndex(menu), kOff);
  EXPECT_TRUE(Visible(menu));
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace menu_ctrl_test
