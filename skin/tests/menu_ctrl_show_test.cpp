// Popup menus filled from menu resources and shown: the window manager's two
// menu operations, the announcement to the owner before showing, the size of
// the window, and the menu windows found by their class.
#include <cwchar>

#include "platform/ui/controls/listbox.h"
#include "skin/tests/menu_ctrl_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/own_window.h"

namespace menu_ctrl_test {
namespace {

// One table drives loads that succeed and loads that fail: a count of -1 marks a row that must
// return its error code and no menu, while 0 stands for a real menu without items.
TEST_F(MenuCtrlTest, ResourcesLoadThroughTheWindowManager) {
  // The capture has to start before the loop, because the messages searched for at the end are
  // written by the loads inside it.
  LogCapture log(folder);
  struct Case {
    const wchar_t* resource;
    int code;
    int count;
  } const cases[] = {
      {L"ctx", QVS_OK, kCtxCount},
      {L"empty", QVS_OK, 0},  // an empty resource is an empty menu
      {L"missing", QVS_E_NOTFOUND, -1},
      {L"", QVS_E_NULLARG, -1},
  };
  for (const Case& c : cases) {
    // Reset in each round, so that a failed load can't seem to return the menu of the row before.
    CQVSMenuCtrl* menu = nullptr;
    EXPECT_EQ(g_qvsWndMang.LoadMenuW(set, c.resource, nullptr, owner, &menu), c.code) << c.resource;
    if (c.count < 0) {
      EXPECT_EQ(menu, nullptr) << c.resource;
      // The checks below need a menu, so a row that expects a failure ends here.
      continue;
    }
    ASSERT_NE(menu, nullptr) << c.resource;
    kept.push_back(menu);
    EXPECT_EQ(Send(menu, LB_GETCOUNT), c.count) << c.resource;
    EXPECT_FALSE(Visible(menu));
    EXPECT_TRUE(IsMenuWindow(menu->GetHwnd()));
    EXPECT_EQ(menu->GetOwnerWindow(), owner);
    // A popup of its own: no parent, a tool window.
    EXPECT_EQ(GetParent(menu->GetHwnd()), nullptr);
    EXPECT_TRUE(GetWindowLongW(menu->GetHwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(GetWindowLongW(menu->GetHwnd(), GWL_STYLE) & WS_POPUP);
  }
  // Read once after the loop, so the text holds the messages of all four rows but nothing from the
  // two calls below.
  const std::string text = log.Text();
  EXPECT_NE(text.find("cannot find menu resource:missing"), std::string::npos);
  EXPECT_NE(text.find("load menu resource failed; menu=missing,ret=18"), std::string::npos);
  EXPECT_NE(text.find("invalid menu resource"), std::string::npos);
  // Loading and showing in one call reports the same codes as loading alone; here a null name
  // takes the place of the empty one in the table.
  EXPECT_EQ(g_qvsWndMang.TrackPopupMenu(set, L"missing", nullptr, 0, 10, 10, owner, nullptr), QVS_E_NOTFOUND);
  EXPECT_EQ(g_qvsWndMang.TrackPopupMenu(set, nullptr, nullptr, 0, 10, 10, owner, nullptr), QVS_E_NULLARG);
}

TEST_F(MenuCtrlTest, ItemsFollowTheirEntries) {
  CQVSMenuCtrl* menu = Load();
  ASSERT_NE(menu, nullptr);
  struct Case {
    CtxItem index;
    const wchar_t* id;
    const wchar_t* text;
    UINT command;
    BOOL enabled;
    int height;
  } const cases[] = {
      {kOpen, L"open", L"Open", 101, TRUE, kItemHeight},
      {kSep, L"sep", L"", 0, TRUE, kSeparatorHeight},  // the "separator" template's own height
      {kOff, L"off", L"Off", 102, FALSE, kItemHeight},
      {kMore, L"more", L"More", 0, TRUE, kItemHeight},
      {kZero, L"zero", L"Zero", 0, TRUE, kItemHeight},
  };
  // The running sum of the heights before item i. Tops are taken relative to the first item, so an
  // offset of the whole list doesn't matter, but a gap or overlap between two items does.
  int top = 0;
  for (int i = 0; i < kCtxCount; ++i) {
    const RECT& area = menu->GetItemAt(i)->GetArea();
    EXPECT_EQ(area.top - menu->GetItemAt(0)->GetArea().top, top) << i;
    top += area.bottom - area.top;
  }
  for (const Case& c : cases) {
    CQVSMenuCtrlItem* item = menu->GetItemAt(c.index);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->GetName(), c.id);
    EXPECT_STREQ(item->GetItemText().GetString(), c.text);
    EXPECT_EQ(item->GetCommandId(), c.command) << c.id;
    EXPECT_EQ(item->IsEnabled(), c.enabled) << c.id;
    // The separator differs in height alone; its width is that of the other items.
    const RECT& area = item->GetArea();
    EXPECT_EQ(area.bottom - area.top, c.height) << c.id;
    EXPECT_EQ(area.right - area.left, kItemWidth) << c.id;
  }
  EXPECT_TRUE(menu->GetItemAt(kMore)->HasSubItems());
  EXPECT_TRUE(menu->GetItemAt(kSep)->IsSeparator());
}

TEST_F(MenuCtrlTest, ShowingAnnouncesTheMenuAndSizesItsWindow) {
  CQVSMenuCtrl* menu = Load();
  ASSERT_NE(menu, nullptr);
  menu->Show(owner, kMenuX, kMenuY);
  pelk::testing::Pump();
  // The submenu entry isn't announced here: showing the root gives one announcement, for the root
  // itself.
  ASSERT_EQ(Owner().initPopups.size(), 1u);
  EXPECT_EQ(Owner().initPopups[0], menu);
  EXPECT_FALSE(Owner().visibleAtInit[0]);  // announced before it shows
  EXPECT_TRUE(Visible(menu));
  RECT window{};
  GetWindowRect(menu->GetHwnd(), &window);
  // The resource has five entries of the common height and one separator. The window adds the
  // border on both sides in each direction, so neither sum may count it only once.
  const int height = 5 * kItemHeight + kSeparatorHeight;
  EXPECT_EQ(window.left, kMenuX);
  EXPECT_EQ(window.top, kMenuY);
  EXPECT_EQ(window.right - window.left, kItemWidth + 2 * kBorder);
  EXPECT_EQ(window.bottom - window.top, height + 2 * kBorder);
  // Found by its class, as the host's menu windows are.
  EXPECT_EQ(skin_test::FindOwnWindow(L"QVS_MENU"), menu->GetHwnd());
  // The cast gives both sides the same base pointer type, so the same object is compared whatever
  // the layout of the derived class.
  EXPECT_EQ(g_qvsWndMang.GetFocusCtrl(), static_cast<CQVSWndPxy*>(menu));
  // A window with the capture also gets the mouse input outside its own area, which is how a popup
  // can notice a press elsewhere.
  EXPECT_EQ(GetCapture(), menu->GetHwnd());
  // Shown again while visible: nothing is announced.
  menu->Show();
  EXPECT_EQ(Owner().initPopups.size(), 1u);
}

TEST_F(MenuCtrlTest, SmallMenusShowAtLeastTheMinimumSize) {
  // Empty: 100 x 22. Narrow items (content 8 + 4 wide) stay 100 wide when an item comes after showing.
  CQVSMenuCtrl* empty = Load(L"empty");
  // The same empty resource under a second name, so any difference between the two menus comes
  // from that name and from the strings added below.
  CQVSMenuCtrl* narrow = Load(L"empty", L"narrow");
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(narrow, nullptr);
  empty->Show(owner, 20, 20);
  pelk::testing::Pump();
  EXPECT_EQ(WindowSize(empty->GetHwnd()).cx, 100);
  EXPECT_EQ(WindowSize(empty->GetHwnd()).cy, 22);
  narrow->Show(owner, 200, 20);
  pelk::testing::Pump();
  // LB_ADDSTRING answers with the index of the new item, hence 0 and then 1.
  EXPECT_EQ(Send(narrow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"a")), 0);
  EXPECT_EQ(Send(narrow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"b")), 1);
  pelk::testing::Pump();
  // 12 pixels of content are far below the minimum, so the width stays at 100 while the height
  // follows the two added items.
  EXPECT_EQ(WindowSize(narrow->GetHwnd()).cx, 100);
  EXPECT_EQ(WindowSize(narrow->GetHwnd()).cy, 2 * kItemHeight + 2 * kBorder);
}

TEST_F(MenuCtrlTest, TrackedMenuOwnsItselfUntilItsChainEnds) {
  ASSERT_EQ(g_qvsWndMang.TrackPopupMenu(set, L"ctx", nullptr, 0, kMenuX, kMenuY, owner, nullptr), QVS_OK);
  pelk::testing::Pump();
  // The call hands the test no menu pointer, so the test goes from the window class to the window
  // and from the window to its control.
  HWND hwnd = skin_test::FindOwnWindow(L"QVS_MENU");
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  auto* menu = dynamic_cast<CQVSMenuCtrl*>(g_qvsWndMang.FindPxy(hwnd));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->OwnsSelf());
  Press(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(hwnd));
  // The menu owned itself and may be gone by now, so its pointer is only passed on as a value here
  // and nothing is called on it.
  EXPECT_FALSE(CQVSMenuCtrl::IsLiveMenu(menu));
}

TEST_F(MenuCtrlTest, MenuClassWindowsAreSkinnedAsMenus) {
  // The class must be registered first, or creating the window below fails.
  ASSERT_EQ(CQVSMenuCtrl::RegisterClassW(), 1);
  // Window class names are compared without regard to case, so this spelling finds the class that
  // the other tests look up as "QVS_MENU".
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"qvs_menu", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(IsMenuWindow(hwnd));
  EXPECT_FALSE(IsMenuWindow(owner));
  EXPECT_FALSE(IsMenuWindow(nullptr));
  CQVSWndPxy* made = nullptr;
  EXPECT_EQ(g_qvsWndMang.__SkinWindow(set, hwnd, nullptr, L"menu", 71, nullptr, FALSE, FALSE, nullptr, &made),
            QVS_OK);
  auto* menu = dynamic_cast<CQVSMenuCtrl*>(made);
  ASSERT_NE(menu, nullptr);
  // The type number given to the skinning call comes back from the control; the dynamic cast above
  // shows that it also chose the menu class.
  EXPECT_EQ(menu->GetCtrlType(), 71);
  EXPECT_EQ(menu->GetItemCount(), 0);  // the menu skin has no entries of its own
  // The test created this window itself, so it also destroys it.
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace menu_ctrl_test
