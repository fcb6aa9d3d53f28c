// The tree window under a real mouse: clicks, hover, a drag through the drag
// image, deleting the items the tree keeps for the mouse, the wheel step,
// and the visible range the realtime mode keeps.
#include "skin/tests/tree_ctrl_fixture.h"
#include "skin/window/ctrlbase/drag_wnd.h"
#include "skin/window/pxy_drag_state.h"

namespace tree_ctrl_test {
namespace {

using pelk::testing::MouseButton;
using pelk::testing::MoveMouse;

const Heard* Last(int code) {
  const Heard* found = nullptr;
  for (const Heard& h : Host().heard)
    if (h.code == code) found = &h;
  return found;
}

const char* ModeName(int mode) { return mode == 0 ? "view" : mode == 1 ? "content" : "realtime"; }

class TreeCtrlModeTest : public TreeCtrlTest, public ::testing::WithParamInterface<int> {};

TEST_P(TreeCtrlModeTest, ClicksSelectAndTellTheItemPressedAndReleasedOn) {
  ASSERT_NE(MakeTree(GetParam(), "clickexpand=\"true\""), nullptr);
  const POINT a = ScreenOf(L"a"), b = ScreenOf(L"b");
  pelk::testing::Click(a.x, a.y);
  Settle();
  EXPECT_EQ(tree->GetSelected(), Node(L"a"));
  ASSERT_NE(Last(QVS_TVN_SELCHANGED), nullptr);
  EXPECT_EQ(Last(QVS_TVN_SELCHANGED)->action, 1u);
  ASSERT_NE(Last(QVS_TVN_CLICK), nullptr);
  EXPECT_EQ(Last(QVS_TVN_CLICK)->second, Node(L"a"));
  EXPECT_EQ(Shown(), L"a,a1,a2,b");  // "clickexpand" opens it

  // Pressed on one item, released on another: the click names none.
  Host().heard.clear();
  const POINT a1 = ScreenOf(L"a1"), b2 = ScreenOf(L"b");
  MoveMouse(a1.x, a1.y);
  MouseButton(1, true);
  MoveMouse(b2.x, b2.y);
  MouseButton(1, false);
  Settle();
  ASSERT_NE(Last(QVS_TVN_CLICK), nullptr);
  EXPECT_EQ(Last(QVS_TVN_CLICK)->second, nullptr);
  EXPECT_EQ(tree->GetSelected(), Node(L"a1"));
  (void)b;

  // Right button: selects and names the item pressed and released on.
  Host().heard.clear();
  pelk::testing::Click(b2.x, b2.y, 3);
  Settle();
  EXPECT_EQ(tree->GetSelected(), Node(L"b"));
  ASSERT_NE(Last(QVS_TVN_RCLICK), nullptr);
  EXPECT_EQ(Last(QVS_TVN_RCLICK)->second, Node(L"b"));
}

// A cashier clicks as soon as the tree shows, and again as soon as a click
// opened an item: neither click may wait for the range timer.
TEST_P(TreeCtrlModeTest, ClicksRightAfterTheItemsMovedFindTheirItems) {
  ASSERT_NE(MakeTree(GetParam(), "clickexpand=\"true\"", false), nullptr);
  for (const wchar_t* id : {L"a", L"a2", L"a1", L"a12"}) {
    SCOPED_TRACE(ModeName(GetParam()));
    Host().heard.clear();
    const POINT at = ScreenOf(id);
    pelk::testing::Click(at.x, at.y);
    pelk::testing::Pump();  // the virtual clock stands still: no timer runs
    EXPECT_EQ(tree->GetSelected(), Node(id)) << win::ToUtf8(id);
    const Heard* click = Last(QVS_TVN_CLICK);
    ASSERT_NE(click, nullptr) << win::ToUtf8(id);
    EXPECT_EQ(click->second, Node(id)) << win::ToUtf8(id);
  }
  EXPECT_EQ(Shown(), L"a,a1,a11,a12,a2,b");
}

TEST_P(TreeCtrlModeTest, HoverIsToldAndForgottenWithItsItem) {
  ASSERT_NE(MakeTree(GetParam()), nullptr);
  const POINT a = ScreenOf(L"a"), b = ScreenOf(L"b");
  MoveMouse(a.x, a.y);
  Settle();
  MoveMouse(b.x, b.y);
  Settle();
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_TVN_MOUSEENTER, QVS_TVN_MOUSELEAVE, QVS_TVN_MOUSEENTER}));
  EXPECT_EQ(Host().heard[1].second, Node(L"a"));
  EXPECT_EQ(tree->GetHover(), Node(L"b"));

  // The hovered item goes: no leave is told for it later.
  tree->DeleteItem(Node(L"b"), TRUE);
  EXPECT_EQ(tree->GetHover(), nullptr);
  Host().heard.clear();
  MoveMouse(kLeft + kSize + 50, kTop + kSize + 50);
  Settle();
  MoveMouse(a.x, a.y);
  Settle();
  for (const Heard& h : Host().heard) EXPECT_NE(h.code, QVS_TVN_MOUSELEAVE);
  EXPECT_EQ(tree->GetHover(), Node(L"a"));
}

TEST_P(TreeCtrlModeTest, ADragThroughTheDragImageStartsAndEndsWithTheSelectedItem) {
  const BOOL savedLayered = g_bQvsLayeredSupported;
  g_bQvsLayeredSupported = TRUE;
  ASSERT_NE(MakeTree(GetParam()), nullptr);
  Item(L"b")->SetData(42);
  Host().beginDragValue = 7;
  const POINT b = ScreenOf(L"b");
  MoveMouse(b.x, b.y);
  MouseButton(1, true);
  pelk::testing::Pump();
  pelk::testing::Advance(150);  // past the drag delay
  pelk::testing::Pump();
  EXPECT_EQ(tree->GetDragged(), Node(L"b"));
  MoveMouse(b.x + 40, b.y + 60);
  pelk::testing::Pump();
  EXPECT_NE(QvsDragState().pWindow, nullptr);  // the item's picture follows the mouse
  EXPECT_EQ(QvsDragState().pData, reinterpret_cast<void*>(7));
  MouseButton(1, false);
  Settle();
  const Heard* begin = Last(QVS_TVN_BEGINDRAG);
  const Heard* end = Last(QVS_TVN_ENDDRAG);
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_LT(begin, end);
  EXPECT_EQ(begin->second, Node(L"b"));
  EXPECT_EQ(end->second, Node(L"b"));
  EXPECT_EQ(end->secondId, L"b");
  EXPECT_EQ(Host().endDragItemData, 42);
  EXPECT_EQ(tree->GetDragged(), nullptr);

  // A refused drag ends before it starts; a dragged item deleted meanwhile
  // is not told at the end.
  const struct {
    LRESULT answer;
    bool deleteDuring;
  } cases[] = {{1, false}, {0, true}};
  for (const auto& c : cases) {
    Host().heard.clear();
    Host().beginDragAnswer = c.answer;
    pelk::testing::Advance(1000);  // no double click of the presses
    const POINT a = ScreenOf(L"a");
    MoveMouse(a.x, a.y);
    MouseButton(1, true);
    pelk::testing::Pump();
    pelk::testing::Advance(150);
    pelk::testing::Pump();
    MoveMouse(a.x + 30, a.y + 60);
    pelk::testing::Pump();
    if (c.deleteDuring) {
      EXPECT_EQ(tree->GetDragged(), Node(L"a"));
      tree->DeleteItem(Node(L"a"), TRUE);
      EXPECT_EQ(tree->GetDragged(), nullptr);
    }
    MouseButton(1, false);
    Settle();
    EXPECT_NE(Last(QVS_TVN_BEGINDRAG), nullptr);
    EXPECT_EQ(Last(QVS_TVN_ENDDRAG), nullptr);
    EXPECT_EQ(tree->GetDragged(), nullptr);
  }
  g_bQvsLayeredSupported = savedLayered;
}

// Enough items to scroll: 40 top-level rows after a and b.
void AddRows(CQVSTreeCtrl* tree, int count) {
  for (int i = 0; i < count; ++i) {
    const std::wstring id = L"r" + std::to_wstring(i);
    tree->InsertItem(id.c_str(), nullptr, QVTREE_ROOT, nullptr, nullptr, id.c_str(), nullptr, nullptr);
  }
}

TEST_P(TreeCtrlModeTest, WheelScrollsThreeItemsAndTheRangeFollows) {
  ASSERT_NE(MakeTree(GetParam()), nullptr);
  AddRows(tree.get(), 40);
  Settle();
  EXPECT_EQ(tree->GetBar(1).nLineStep, 3 * kItemHeight);
  EXPECT_EQ(tree->GetFirstVisible(), Node(L"a"));
  ASSERT_NE(tree->GetLastVisible(), nullptr);
  // The last visible item has no next visible one, though items follow it.
  EXPECT_NE(tree->NextVisible(tree->GetLastVisible()), nullptr);
  EXPECT_EQ(tree->GetNextItem(tree->GetLastVisible(), QVS_TVGN_NEXTVISIBLE), nullptr);
  EXPECT_EQ(tree->GetNextItem(tree->GetFirstVisible(), QVS_TVGN_PREVIOUSVISIBLE), nullptr);
  EXPECT_EQ(tree->GetNextItem(nullptr, QVS_TVGN_FIRSTVISIBLE), Node(L"a"));

  const POINT a = ScreenOf(L"a");
  MoveMouse(a.x, a.y);
  pelk::testing::Wheel(-120);
  Settle();
  EXPECT_EQ(tree->GetBar(1).si.nPos, 3 * kItemHeight);
  EXPECT_EQ(tree->GetFirstVisible(), Node(L"r1"));  // a, b, r0 scrolled away
  // Selecting an item below the view scrolls it in with a margin of 12.
  tree->SelectItem(Node(L"r30"), 0, FALSE);
  Settle();
  const int bottom = (30 + 3) * kItemHeight;  // r30's bottom in the content
  const int page = static_cast<int>(tree->GetBar(1).si.nPage);
  EXPECT_EQ(tree->GetBar(1).si.nPos, bottom - page + 12);
}

INSTANTIATE_TEST_SUITE_P(Modes, TreeCtrlModeTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(ModeName(info.param));
                         });

}  // namespace
}  // namespace tree_ctrl_test
