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
  // A skinned dialog (its skin "dlg" with the elements given) holding a tab
  // control at `rect` of its client area.
  CQVSTabCtrl* MakeTabsInDialog(const char* tabInfo, const std::string& elements, RECT rect) {
    skinned_dialog::DialogSkinDesc desc;
    desc.elements = elements;
    desc.moreWindows = toolbar_test::ToolbarSkinWindow(tabInfo, "", "", true);
    dlg = SkinnedDialog(desc, WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{10, 10, 200, 140});
    if (dlg == nullptr) return nullptr;
    host = dlg;
    bar = std::make_unique<CQVSTabCtrl>(set, nullptr, FALSE);
    EXPECT_EQ(bar->Create(set, L"tb", L"tb", L"", WS_CHILD | WS_VISIBLE, 0, &rect, dlg,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(7))),
              QVS_OK);
    Settle();
    return static_cast<CQVSTabCtrl*>(bar.get());
  }
  HWND Page(int id, HWND parent) {
    return CreateWindowExW(0, L"QVS_TBTESTHOST", L"", WS_CHILD, 0, 0, 5, 5, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  }
  // The screen rectangle of an element of the dialog's skin.
  RECT ElementOnScreen(const wchar_t* name) {
    CQVSDrawElementInst* element = SkinElement(dlg, name);
    if (element == nullptr) return RECT{};
    RECT r = element->GetArea();
    g_qvsWndMang.FindPxy(dlg)->SkinToScreen(&r);
    return r;
  }
  BOOL ElementVisible(const wchar_t* name) {
    CQVSDrawElementInst* element = SkinElement(dlg, name);
    return element != nullptr && element->GetPropBool(L"visible", FALSE);
  }

  HWND dlg = nullptr;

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

// The tab area named by the skin's edges is the control's own: wherever the
// control sits in its parent, the content fills the part below the strip.
TEST_F(TabCtrlTest, TheContentFillsTheAreaBelowTheStripWhereverTheControlSits) {
  CQVSTabCtrl* tabs = MakeTabsInDialog(kTabInfo, "", RECT{30, 20, 130, 80});
  ASSERT_NE(tabs, nullptr);
  HWND page = Page(101, dlg);
  ASSERT_NE(Insert(L"t1"), nullptr);
  ASSERT_EQ(tabs->SetTabWindow(Node(L"t1"), 101u, nullptr), QVS_OK);
  Settle();
  const RECT control = ScreenRect(tabs->GetHwnd());
  const RECT expected{control.left, control.top + 20, control.left + 100, control.top + 60};
  const RECT placed = ScreenRect(page);
  EXPECT_TRUE(EqualRect(&placed, &expected)) << placed.left << "," << placed.top << " - " << expected.left << ","
                                             << expected.top;
  // The strip keeps its items above the area.
  const RECT t1 = tabs->FindItemById(L"t1")->GetArea();
  EXPECT_EQ(t1.bottom - t1.top, 20);
}

// With "tabareaelement" naming an element of the parent's skin, the content
// lies on that element, also after the control moves.
TEST_F(TabCtrlTest, AnAreaElementOfTheParentHoldsTheContentWhenTheControlMoves) {
  CQVSTabCtrl* tabs = MakeTabsInDialog(
      "itemwidth=\"30\" itemtemplate=\"tab\" tabareaelement=\"pagearea\"",
      "<rect id=\"pagearea\" name=\"pagearea\" left=\"60\" top=\"70\" width=\"100\" height=\"50\" "
      "bkcolor=\"RGB(0,200,0)\"/>",
      RECT{10, 10, 110, 30});
  ASSERT_NE(tabs, nullptr);
  HWND page = Page(101, dlg);
  ASSERT_NE(Insert(L"t1"), nullptr);
  ASSERT_EQ(tabs->SetTabWindow(Node(L"t1"), 101u, nullptr), QVS_OK);
  Settle();
  const RECT element = ElementOnScreen(L"pagearea");
  ASSERT_FALSE(IsRectEmpty(&element));
  RECT placed = ScreenRect(page);
  EXPECT_TRUE(EqualRect(&placed, &element));
  EXPECT_TRUE(IsWindowVisible(page));
  // The strip is not cut by an area outside it.
  EXPECT_EQ(tabs->FindItemById(L"t1")->GetArea().bottom, 20);

  SetWindowPos(page, nullptr, 0, 0, 5, 5, SWP_NOZORDER);
  SetWindowPos(tabs->GetHwnd(), nullptr, 40, 30, 100, 20, SWP_NOZORDER);
  Settle();
  placed = ScreenRect(page);
  EXPECT_TRUE(EqualRect(&placed, &element));
}

// Element tabs show and hide elements of the parent's skin; attaching content
// to a tab that is not selected changes nothing on screen.
TEST_F(TabCtrlTest, ElementTabsSwitchTheParentsElementsAndAHiddenTabChangesNothing) {
  const std::string pages =
      "<rect id=\"pageone\" name=\"pageone\" left=\"10\" top=\"40\" width=\"60\" height=\"40\" "
      "bkcolor=\"RGB(200,0,0)\"/><rect id=\"pagetwo\" name=\"pagetwo\" left=\"80\" top=\"40\" "
      "width=\"60\" height=\"40\" bkcolor=\"RGB(0,0,200)\"/>";
  CQVSTabCtrl* tabs = MakeTabsInDialog(kTabInfo, pages, RECT{10, 10, 110, 30});
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(Insert(L"t1"), nullptr);
  ASSERT_NE(Insert(L"t2"), nullptr);
  ASSERT_EQ(tabs->SetTabWindow(Node(L"t1"), static_cast<HWND>(nullptr), L"pageone"), QVS_OK);
  Settle();
  EXPECT_TRUE(ElementVisible(L"pageone"));

  HWND page = Page(102, dlg);
  ASSERT_NE(Insert(L"t3"), nullptr);
  Settle();
  const pelk::testing::ScreenImage before = pelk::testing::CaptureScreenImage();
  ASSERT_EQ(tabs->SetTabWindow(Node(L"t2"), static_cast<HWND>(nullptr), L"pagetwo"), QVS_OK);
  ASSERT_EQ(tabs->SetTabWindow(Node(L"t3"), page, nullptr), QVS_OK);
  Settle();
  const pelk::testing::ScreenImage after = pelk::testing::CaptureScreenImage();
  ASSERT_EQ(before.rgb.size(), after.rgb.size());
  EXPECT_TRUE(before.rgb == after.rgb) << "a tab that is not selected shows nothing";
  EXPECT_FALSE(IsWindowVisible(page));

  // Selecting the second tab hides the first tab's element and shows its own.
  ASSERT_EQ(tabs->SelectItem(Node(L"t2"), 1), QVS_OK);
  Settle();
  EXPECT_FALSE(ElementVisible(L"pageone"));
  EXPECT_TRUE(ElementVisible(L"pagetwo"));
}

}  // namespace
