// The tab window: its tab area from the skin, the tab windows shown there,
// and the content fields SetTabWindow writes.
#include "skin/tests/toolbar_ctrl_fixture.h"

namespace {

using toolbar_test::ToolbarCtrlTest;

// A strip 20 high over a tab area that fills the rest of a 100 x 60 control.
const char kTabInfo[] =
    "itemwidth=\"30\" itemtemplate=\"tab\" tableft=\"0\" tabtop=\"20\" tabright=\"default:right,0\" "
    "tabbottom=\"default:bottom,0\"";

class TabCtrlTest : public ToolbarCtrlTest {
 protected:
  CQVSTabCtrl* MakeTabs() {
    makeTab = true;
    return static_cast<CQVSTabCtrl*>(MakeBar(kTabInfo, "", 100, 60));
  }
  HWND Page(int id) {
    return CreateWindowExW(0, L"QVS_TBTESTHOST", L"", WS_CHILD, 200, 200, 10, 10, host,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  }
  static RECT ClientRectIn(HWND window, HWND parent) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
};

TEST_F(TabCtrlTest, TheSelectedTabsWindowFillsTheTabArea) {
  CQVSTabCtrl* tabs = MakeTabs();
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(tabs->IsTabMode());
  HWND one = Page(101), two = Page(102);
  ASSERT_NE(Insert(L"t1"), nullptr);
  ASSERT_NE(Insert(L"t2"), nullptr);
  ASSERT_EQ(tabs->SetTabWindow(Node(L"t1"), 101u, nullptr), QVS_OK);
  ASSERT_EQ(tabs->SetTabWindow(Node(L"t2"), two, nullptr), QVS_OK);
  Settle();
  const RECT area = tabs->GetTabArea();
  EXPECT_EQ(area.top, 20);
  EXPECT_EQ(area.bottom, 60);
  EXPECT_EQ(area.right - area.left, 100);
  const RECT placed = ClientRectIn(one, host);
  EXPECT_TRUE(EqualRect(&placed, &area));
  EXPECT_TRUE(IsWindowVisible(one));
  EXPECT_FALSE(IsWindowVisible(two)) << "a tab that is not selected shows nothing";
  // The tabs stand in the strip above the area.
  const RECT t1 = tabs->FindItemById(L"t1")->GetArea();
  EXPECT_EQ(t1.bottom - t1.top, 20);

  // Selecting the selected tab again shows its content again, without a notification.
  ShowWindow(one, SW_HIDE);
  notes.clear();
  ASSERT_EQ(tabs->SelectItem(Node(L"t1"), 0), QVS_OK);
  EXPECT_TRUE(IsWindowVisible(one));
  EXPECT_TRUE(notes.empty());

  ASSERT_EQ(tabs->SelectItem(Node(L"t2"), 0), QVS_OK);
  EXPECT_FALSE(IsWindowVisible(one));
  EXPECT_TRUE(IsWindowVisible(two));
  const RECT placedTwo = ClientRectIn(two, host);
  EXPECT_TRUE(EqualRect(&placedTwo, &area));
}

TEST_F(TabCtrlTest, SetTabWindowWritesTheContentFields) {
  CQVSTabCtrl* tabs = MakeTabs();
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(Insert(L"t1"), nullptr);
  CQVSTBCtrlItem* t1 = tabs->FindItemById(L"t1");
  CQVSDrawElementToolbarItem* tmpl = t1->GetItemTemplate();
  HWND page = Page(5);
  struct Case {
    const char* name;
    std::function<int()> set;
    HWND cached;
    const wchar_t *element, *wnd, *wndless;
  };
  const Case cases[] = {
      {"wndless", [&] { return tabs->SetTabWindow(Node(L"t1"), L"panel", L"a\\b"); }, nullptr, L"a\\b", L"",
       L"panel"},
      {"ctrl id", [&] { return tabs->SetTabWindow(Node(L"t1"), 0x1234u, L"x"); }, nullptr, L"x", L"4660", L""},
      {"hwnd", [&] { return tabs->SetTabWindow(Node(L"t1"), page, nullptr); }, page, L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.set(), QVS_OK);
    EXPECT_STREQ(tmpl->m_strTabElement.GetString(), c.element);
    EXPECT_STREQ(tmpl->m_strTabElementWnd.GetString(), c.wnd);
    EXPECT_STREQ(tmpl->m_strTabElementWndless.GetString(), c.wndless);
    if (c.cached != nullptr) {
      EXPECT_EQ(t1->GetTabWindow(), c.cached);
    }
  }
  // A stale handle changes nothing and still answers 0.
  ASSERT_EQ(bar->DeleteItem(L"t1"), QVS_OK);
  EXPECT_EQ(tabs->SetTabWindow(reinterpret_cast<QVTREENODE*>(static_cast<uintptr_t>(0x40)), 7u, nullptr), QVS_OK);
}

}  // namespace
