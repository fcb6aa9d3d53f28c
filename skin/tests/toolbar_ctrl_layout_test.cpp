// The tool-bar window's geometry: which arrows an overflow shows and where,
// the scroll range, scrolling by the wheel and the arrows, and the visible
// range that the timer corrects after the items moved.
#include "skin/tests/toolbar_ctrl_fixture.h"
#include "skin/tests/own_window.h"

namespace {

using toolbar_test::kArrow;
using toolbar_test::ToolbarCtrlTest;

struct ArrowCase {
  const char* name;
  const char* tbinfo;
  int content;      // one item this wide in a bar 100 wide
  bool scrollToEnd;  // scrolled to the maximum before looking
  bool first, second;
  int view;  // the page: the view less the shown arrows
  int maximum;
  int firstLeft, secondLeft;  // where the shown arrows start
};

TEST_F(ToolbarCtrlTest, ArrowsOfAnOverflow) {
  // The view less one or two arrows; the range's maximum is the content less the view.
  const int one = 100 - kArrow, two = 100 - 2 * kArrow;
  const ArrowCase cases[] = {
      {"fits", "arrowstyle=\"left\" autohidearrow=\"false\"", 100, false, false, false, 100, 0, 0, 0},
      {"left", "arrowstyle=\"left\" autohidearrow=\"false\"", 101, false, true, true, two, 101 - two + 1, 0, kArrow},
      {"right", "arrowstyle=\"right\" autohidearrow=\"false\"", 101, false, true, true, two, 101 - two + 1, two, one},
      {"menu", "arrowstyle=\"menu\"", 150, false, false, true, one, 150 - one + 1, 0, one},
      {"both at the start", "arrowstyle=\"both\"", 150, false, false, true, one, 150 - one + 1, 0, one},
      {"both at the end", "arrowstyle=\"both\"", 150, true, true, false, one, 150 - one + 1, 0, 0},
      {"left forced to hide", "arrowstyle=\"left\" autohidearrow=\"true\"", 150, false, true, true, two, 150 - two + 1, 0, kArrow},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(MakeBar(c.tbinfo), nullptr);
    ASSERT_NE(Insert(L"wide", nullptr, QVTREE_LAST, nullptr, nullptr, c.content), nullptr);
    Settle();
    if (c.scrollToEnd) {
      bar->OnPxyScroll(0, SB_BOTTOM, 0);
      Settle();
    }
    const DWORD mode = bar->GetModeFlags();
    EXPECT_EQ((mode & QVS_TBM_FIRSTSHOWN) != 0, c.first);
    EXPECT_EQ((mode & QVS_TBM_SECONDSHOWN) != 0, c.second);
    EXPECT_EQ(static_cast<int>(bar->GetBar(0).si.nPage), c.view);
    RECT view{};
    ASSERT_TRUE(bar->GetView(&view));
    EXPECT_EQ(view.right - view.left, c.view);
    if (c.first || c.second) {
      EXPECT_EQ(bar->GetBar(0).si.nMax, c.maximum);
    }
    if (c.first) {
      EXPECT_EQ(bar->GetFirstArrowRect().left, c.firstLeft);
    }
    if (c.second) {
      EXPECT_EQ(bar->GetSecondArrowRect().left, c.secondLeft);
    }
    // The arrow parts are drawn where the arrows are, and only while shown.
    CQVSDrawElementInst* left = bar->GetInstance()->FindInstance(L"leftarrow");
    CQVSDrawElementInst* right = bar->GetInstance()->FindInstance(L"rightarrow");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(IsRectEmpty(&left->GetArea()) == FALSE, c.first);
    EXPECT_EQ(IsRectEmpty(&right->GetArea()) == FALSE, c.second);
    if (c.second) {
      EXPECT_EQ(right->GetArea().left, c.secondLeft);
    }
    // The item container starts where the view does, less the position.
    EXPECT_EQ(bar->GetItemContainer()->GetArea().left, view.left - bar->GetBar(0).si.nPos);
    TearDown();
    SetUp();
  }
}

TEST_F(ToolbarCtrlTest, WheelScrollsTenPixelsANotch) {
  ASSERT_NE(MakeBar("arrowstyle=\"left\" autohidearrow=\"false\""), nullptr);
  ASSERT_NE(Insert(L"wide", nullptr, QVTREE_LAST, nullptr, nullptr, 300), nullptr);
  Settle();
  struct Case {
    int from, delta, to;
  };
  for (const Case& c : {Case{50, 240, 30}, Case{10, 240, 0}, Case{50, -120, 60}, Case{50, 100, 50}}) {
    SCOPED_TRACE(c.delta);
    bar->OnPxyScroll(0, QVS_SB_SET, c.from);
    ASSERT_EQ(bar->GetBar(0).si.nPos, c.from);
    SetFocus(bar->GetHwnd());
    pelk::testing::MoveMouse(toolbar_test::kLeft + 60, toolbar_test::kTop + 10);
    pelk::testing::Wheel(c.delta);
    pelk::testing::Pump();
    EXPECT_EQ(bar->GetBar(0).si.nPos, c.to);
  }
  Settle();
  EXPECT_EQ(bar->GetItemContainer()->GetArea().left, 2 * kArrow - 50);
}

TEST_F(ToolbarCtrlTest, ArrowPressesStepByWholeItems) {
  ASSERT_NE(MakeBar("itemwidth=\"30\" arrowstyle=\"both\""), nullptr);
  for (const wchar_t* id : {L"a", L"b", L"c", L"d", L"e"}) ASSERT_NE(Insert(id), nullptr);
  Settle();
  // Content 100 + 50: the second arrow only; the view is 0..100 less an arrow, "c" ends at 90.
  ASSERT_EQ(bar->GetModeFlags() & (QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN), QVS_TBM_SECONDSHOWN);
  EXPECT_EQ(bar->GetFirstVisible(), Node(L"a"));
  EXPECT_EQ(bar->GetLastVisible(), Node(L"c"));
  ClickAt(OnScreen(bar->GetSecondArrowRect()));
  Settle();
  // "c" now ends at the view's end; the first arrow came, the view moved.
  EXPECT_EQ(bar->GetBar(0).si.nPos, 90 - (100 - kArrow));
  EXPECT_EQ(bar->GetModeFlags() & QVS_TBM_FIRSTSHOWN, QVS_TBM_FIRSTSHOWN);
  EXPECT_EQ(bar->GetLastVisible(), Node(L"c"));

  // Back to the start: the first visible item is stepped back into view.
  for (int i = 0; i < 3 && bar->GetBar(0).si.nPos > 0; ++i) {
    ClickAt(OnScreen(bar->GetFirstArrowRect()));
    Settle();
  }
  EXPECT_EQ(bar->GetBar(0).si.nPos, 0);
  EXPECT_EQ(bar->GetFirstVisible(), Node(L"a"));
}

TEST_F(ToolbarCtrlTest, CollapsingTheFirstVisibleItemsParentHandsTheRangeToTheTimer) {
  ASSERT_NE(MakeBar("itemwidth=\"20\" arrowstyle=\"left\" autohidearrow=\"false\""), nullptr);
  ASSERT_NE(Insert(L"p"), nullptr);
  for (const wchar_t* id : {L"c1", L"c2", L"c3"}) ASSERT_NE(Insert(id, Node(L"p")), nullptr);
  for (const wchar_t* id : {L"d", L"e", L"f", L"g"}) ASSERT_NE(Insert(id), nullptr);
  ASSERT_EQ(bar->Expand(Node(L"p"), TVE_EXPAND), QVS_OK);
  Settle();
  // The view starts two arrows in; at position 20 "p" (its first 20 pixels) has left it: "c1" is first.
  bar->OnPxyScroll(0, QVS_SB_SET, 20);
  Settle();
  ASSERT_EQ(bar->GetFirstVisible(), Node(L"c1"));

  ASSERT_EQ(bar->Expand(Node(L"p"), TVE_COLLAPSE), QVS_OK);
  // The hidden child is no longer the first visible item (the collapsed
  // item stands in until the timer searches from there).
  EXPECT_EQ(bar->GetFirstVisible(), Node(L"p"));
  Settle();
  ASSERT_NE(bar->GetFirstVisible(), nullptr);
  // Whatever position the arrows settled at, the item at the view's start is found.
  RECT view{};
  ASSERT_TRUE(bar->GetView(&view));
  const RECT first = bar->ItemOfNode(bar->GetFirstVisible())->GetArea();
  EXPECT_LE(first.left, view.left);
  EXPECT_GT(first.right, view.left);
  EXPECT_EQ(bar->GetNextItem(bar->GetFirstVisible(), 7), nullptr);
}

TEST_F(ToolbarCtrlTest, AColumnUsesTheVerticalArrowsAndRecord) {
  ASSERT_NE(MakeBar("orient=\"vert\" itemwidth=\"40\" itemheight=\"25\" arrowstyle=\"down\" autohidearrow=\"false\"", "", 30, 100),
            nullptr);
  for (const wchar_t* id : {L"a", L"b", L"c", L"d", L"e"}) ASSERT_NE(Insert(id), nullptr);
  Settle();
  EXPECT_EQ(bar->GetModeFlags() & (QVS_TBM_VERT | QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN),
            QVS_TBM_VERT | QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN);
  EXPECT_EQ(static_cast<int>(bar->GetBar(1).si.nPage), 100 - 2 * kArrow);
  EXPECT_EQ(bar->GetBar(1).si.nMax, 125 - (100 - 2 * kArrow) + 1);
  EXPECT_EQ(bar->GetSecondArrowRect().top, 100 - kArrow);
  EXPECT_EQ(bar->GetFirstArrowRect().top, 100 - 2 * kArrow);
  const RECT a = bar->FindItemById(L"a")->GetArea();
  EXPECT_EQ(a.bottom - a.top, 25);
  EXPECT_EQ(a.right - a.left, 30);
}

// The menu arrow opens the overflow menu at the arrow, listing the last
// visible item and every item after it; it does not scroll.
TEST_F(ToolbarCtrlTest, OverflowMenuListsTheLastVisibleItemAndThoseAfter) {
  ASSERT_NE(MakeBar("itemwidth=\"30\" arrowstyle=\"menu\""), nullptr);
  EXPECT_EQ(bar->PopupMenu(), QVS_E_NULLARG) << "nothing visible";
  for (const wchar_t* id : {L"a", L"b", L"c", L"d", L"e"}) ASSERT_NE(Insert(id, nullptr, QVTREE_LAST, id), nullptr);
  Settle();
  ASSERT_EQ(bar->GetLastVisible(), Node(L"c"));
  const POINT arrow = OnScreen(bar->GetSecondArrowRect());
  ClickAt(arrow);
  Settle();
  EXPECT_EQ(bar->GetBar(0).si.nPos, 0) << "the menu arrow does not scroll";
  HWND menu = skin_test::FindOwnWindow(L"QVS_MENU");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(IsWindowVisible(menu));
  RECT placed{};
  GetWindowRect(menu, &placed);
  EXPECT_EQ(placed.left, toolbar_test::kLeft + bar->GetSecondArrowRect().left);
  EXPECT_EQ(placed.top, toolbar_test::kTop + bar->GetSecondArrowRect().top);
  ASSERT_EQ(SendMessageW(menu, LB_GETCOUNT, 0, 0), 3);
  for (int i = 0; i < 3; ++i) {
    wchar_t text[16] = {};
    SendMessageW(menu, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, std::wstring(1, static_cast<wchar_t>(L'c' + i)).c_str());
  }
  // Escape ends the menu, which goes with its window.
  pelk::testing::Key(VK_ESCAPE);
  Settle();
  EXPECT_FALSE(IsWindow(menu));
}

}  // namespace
