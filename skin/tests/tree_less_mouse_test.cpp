// The windowless tree under a real mouse: hover enter and leave, clicks and
// double clicks with and without "clickexpand", right clicks, and scrolling
// by item height with the visible range that follows.
#include "skin/tests/tree_less_fixture.h"

namespace tree_less_test {
namespace {

using pelk::testing::Click;
using pelk::testing::MoveMouse;

// The tree keeps one hovered item. Moving from a to a1 tells the leave of the old item before the
// enter of the new one, and moving off the control tells a single leave with no enter after it.
// Settle runs after each move, so the first move is handled before the second is made.
TEST_F(TreeLessTest, HoverTellsLeaveThenEnterAndLeaveWithNoPointOnExit) {
  ASSERT_NE(MakeTree(), nullptr);
  ThreeLevels();
  const POINT pa = ScreenOf(a), pa1 = ScreenOf(a1);
  MoveMouse(pa.x, pa.y);
  Settle();
  MoveMouse(pa1.x, pa1.y);
  Settle();
  // This has to be an ASSERT, because the checks below index entries 1 and 2 directly.
  ASSERT_EQ(log.Codes(), (std::vector<int>{QVS_TVN_MOUSEENTER, QVS_TVN_MOUSELEAVE, QVS_TVN_MOUSEENTER}));
  EXPECT_EQ(log.entries[1].record.itemNew.hItem, H(a));
  EXPECT_EQ(log.entries[2].record.itemNew.hItem, H(a1));
  // The point travels in the tree's coordinates: inside the entered item.
  EXPECT_TRUE(PtInRect(&Item(a1)->GetArea(), log.entries[2].record.ptDrag));
  EXPECT_EQ(tree->GetHover(), a1);

  // Out of the control, still in the dialog.
  log.Clear();
  RECT view{};
  tree->GetViewRect(&view);
  // The point is 8 pixels right of the view's right edge, built in the tree's coordinates and then
  // converted, because MoveMouse takes screen coordinates.
  POINT outside{view.right + 8, view.top + 8};
  tree->WindowToScreen(&outside);
  MoveMouse(outside.x, outside.y);
  Settle();
  ASSERT_EQ(log.Codes(), (std::vector<int>{QVS_TVN_MOUSELEAVE}));
  EXPECT_EQ(log.entries[0].record.itemNew.hItem, H(a1));
  EXPECT_EQ(log.entries[0].record.ptDrag.x, 0);
  EXPECT_EQ(log.entries[0].record.ptDrag.y, 0);
  EXPECT_EQ(tree->GetHover(), nullptr);
}

// One row of the click table: how the tree is made, what is pressed on item a, and the codes
// expected once hover codes are filtered out.
struct ClickCase {
  // This becomes the suffix of the gtest name, so it must be unique and hold letters, digits or
  // underscores only.
  const char* name;
  bool clickExpand;
  int button;  // 1 left, 3 right
  int clicks;
  std::vector<int> codes;
};

class TreeLessClickTest : public TreeLessTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TreeLessClickTest, CodesInOrder) {
  const ClickCase& c = GetParam();
  ASSERT_NE(MakeTree(c.clickExpand), nullptr);
  ThreeLevels();
  tree->Expand(a, TVE_COLLAPSE);  // a has children and is collapsed
  Settle();
  const POINT pa = ScreenOf(a);
  MoveMouse(pa.x, pa.y);
  Settle();
  // Dropping the collapse and the hover enter here leaves only what the clicks cause.
  log.Clear();
  for (int i = 0; i < c.clicks; ++i) Click(pa.x, pa.y, c.button);
  Settle();
  // Hover codes are left out, so an enter or leave told around the clicks cannot upset the
  // comparison of the order.
  std::vector<int> codes;
  for (int code : log.Codes())
    if (code != QVS_TVN_MOUSEENTER && code != QVS_TVN_MOUSELEAVE) codes.push_back(code);
  EXPECT_EQ(codes, c.codes);
  for (const auto& entry : log.entries) {
    if (entry.code == QVS_TVN_SELCHANGED) continue;
    EXPECT_EQ(entry.record.itemNew.hItem, H(a)) << entry.code;
  }
  // The item starts collapsed, so an odd number of toggles leaves it expanded: one toggle expands
  // it, none leaves it collapsed.
  const int toggles = static_cast<int>(std::count(codes.begin(), codes.end(), QVS_TVN_ITEMEXPANDED));
  EXPECT_EQ((Item(a)->GetState() & TVIS_EXPANDED) != 0, toggles % 2 == 1);
  // Selected by a left press only; the tree takes no keyboard focus.
  EXPECT_EQ(tree->GetSelected(), c.button == 1 ? a : nullptr);
  EXPECT_FALSE(tree->HasPxyFocus());
}

// Without clickexpand the second press of a double click toggles; with it the first press does,
// and the second adds only QVS_TVN_DBLCLK. So both double clicks end with one toggle and an
// expanded item.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TreeLessClickTest,
    ::testing::Values(ClickCase{"SingleSelectsOnly", false, 1, 1, {QVS_TVN_SELCHANGED, QVS_TVN_CLICK}},
                      ClickCase{"DoubleTogglesBeforeTheDoubleClick",
                                false,
                                1,
                                2,
                                {QVS_TVN_SELCHANGED, QVS_TVN_CLICK, QVS_TVN_ITEMEXPANDING,
                                 QVS_TVN_ITEMEXPANDED, QVS_TVN_DBLCLK}},
                      ClickCase{
                          "ClickExpandTogglesThenClicks",
                          true,
                          1,
                          1,
                          {QVS_TVN_SELCHANGED, QVS_TVN_ITEMEXPANDING, QVS_TVN_ITEMEXPANDED, QVS_TVN_CLICK}},
                      ClickCase{"ClickExpandDoubleTogglesOnce",
                                true,
                                1,
                                2,
                                {QVS_TVN_SELCHANGED, QVS_TVN_ITEMEXPANDING, QVS_TVN_ITEMEXPANDED,
                                 QVS_TVN_CLICK, QVS_TVN_DBLCLK}},
                      ClickCase{"RightClick", false, 3, 1, {QVS_TVN_RCLICK}},
                      ClickCase{"RightDouble", false, 3, 2, {QVS_TVN_RCLICK, QVS_TVN_RDBLCLK}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(TreeLessTest, ScrollingMovesByItemHeightAndTheRangeFollowsAfterItsTimer) {
  ASSERT_NE(MakeTree(), nullptr);
  std::vector<QVTREENODE*> rows;
  for (int i = 0; i < 10; ++i) rows.push_back(Add(QVTREE_ROOT, L"R"));
  Settle();
  // This is a reference, so the loop below reads each new position through it without fetching the
  // bar again.
  const QVSCTRLBAR& bar = tree->GetBar(1);
  const int view = kViewHeight, content = 10 * kItemHeight;
  ASSERT_EQ(tree->GetContentSize().cy, content);
  EXPECT_EQ(bar.si.nMax, content - view + 1);
  EXPECT_EQ(static_cast<int>(bar.si.nPage), view);
  EXPECT_EQ(tree->GetNextItem(rows[0], QVS_TVGN_FIRSTVISIBLE), rows[0]);
  EXPECT_EQ(tree->GetNextItem(rows[0], QVS_TVGN_LASTVISIBLE), rows[4]);

  struct Step {
    int bar, code, position;
    size_t first, last;
  };
  const int max = content - view + 1;
  // The steps build on each other, each starting where the last one ended. LINEUP from max puts
  // the view's bottom at content - kItemHeight + 1, one pixel into the last row, so rows 4 to 9
  // all count as visible.
  for (const Step& s : {Step{1, SB_LINEDOWN, kItemHeight, 1, 5}, Step{1, SB_PAGEDOWN, max, 5, 9},
                        Step{1, SB_LINEDOWN, max, 5, 9}, Step{1, SB_LINEUP, max - kItemHeight, 4, 9},
                        Step{1, QVS_SB_WHEEL, max, 5, 9},  // a notch down: one item height
                        Step{0, SB_LINEUP, max, 5, 9},     // no horizontal scrolling
                        Step{1, SB_TOP, 0, 0, 4}, Step{1, SB_BOTTOM, max, 5, 9}}) {
    // The -120 goes along with every step, but it is one notch down for the wheel step; the line,
    // top and bottom steps end where their codes say.
    tree->Scroll(s.bar, s.code, -120);
    EXPECT_EQ(bar.si.nPos, s.position) << s.code;
    RECT visible{};
    tree->GetVisibleRect(&visible);
    EXPECT_EQ(visible.top, s.position) << s.code;
    // The range settles once the 50 ms timer ran.
    Settle();
    EXPECT_EQ(tree->GetNextItem(rows[0], QVS_TVGN_FIRSTVISIBLE), rows[s.first]) << s.code;
    EXPECT_EQ(tree->GetNextItem(rows[0], QVS_TVGN_LASTVISIBLE), rows[s.last]) << s.code;
  }
}

}  // namespace
}  // namespace tree_less_test
