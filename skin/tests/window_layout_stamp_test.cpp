// The windows that write their elements' definitions directly (the tool bar
// scrolling its items, the tree sizing its rows, the pane window sharing its
// height, the list view placing its icons) move each
// written definition's layout stamp: a layout plan kept across such a write
// would otherwise place the element where it was.
#include <string>

#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/tests/layout_stamp_watch.h"
#include "skin/tests/list_ctrl_fixture.h"
#include "skin/tests/pane_ctrl_fixture.h"
#include "skin/tests/toolbar_ctrl_fixture.h"
#include "skin/tests/tree_ctrl_fixture.h"

namespace {

void ExpectStamped(const LayoutStampWatch& watch, CQVSDrawElementInstContainer& root) {
  const LayoutStampWatch::Result result = watch.Check(root);
  EXPECT_GT(result.changed, 0) << "the operation wrote no definition";
  std::wstring names;
  for (const std::wstring& name : result.unstamped) names += name + L' ';
  EXPECT_TRUE(result.unstamped.empty())
      << "written without a stamp: " << std::string(names.begin(), names.end());
}

class ToolbarStampTest : public toolbar_test::ToolbarCtrlTest {};

TEST_F(ToolbarStampTest, ScrollingMovesTheItemContainersStamp) {
  ASSERT_NE(MakeBar("arrowstyle=\"both\" autohidearrow=\"false\""), nullptr);
  for (const wchar_t* id : {L"a", L"b", L"c"})
    ASSERT_NE(Insert(id, nullptr, QVTREE_LAST, nullptr, nullptr, 40), nullptr);
  Settle();
  const LayoutStampWatch watch(*bar->GetInstance());
  bar->OnPxyScroll(0, SB_BOTTOM, 0);
  Settle();
  ExpectStamped(watch, *bar->GetInstance());
}

class TreeStampTest : public tree_ctrl_test::TreeCtrlTest {};

TEST_F(TreeStampTest, RowHeightsWrittenByTheTreeMoveTheirStamps) {
  ASSERT_NE(MakeTree(), nullptr);
  const LayoutStampWatch watch(*tree->GetInstance());
  EXPECT_EQ(tree->SetItemHeight(Node(L"a"), 33), QVS_OK);
  Settle();
  ExpectStamped(watch, *tree->GetInstance());
}

class PaneStampTest : public pane_ctrl_test::PaneCtrlTest {};

TEST_F(PaneStampTest, PaneHeightsSharedAnewMoveTheirStamps) {
  ASSERT_NE(MakePanes(pane_ctrl_test::ThreePanes("", "", "")), nullptr);
  const LayoutStampWatch watch(*panes->GetInstance());
  SetWindowPos(hwnd, nullptr, 0, 0, pane_ctrl_test::kWidth, pane_ctrl_test::kHeight / 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Settle();
  ExpectStamped(watch, *panes->GetInstance());
}

class ListViewStampTest : public list_ctrl_test::ListCtrlTest {};

// Icons wrap anew in a narrower window: the list view writes their corners.
TEST_F(ListViewStampTest, IconCornersWrittenByTheListMoveTheirStamps) {
  ASSERT_NE(MakeList("icon", "", ""), nullptr);
  for (int i = 0; i < 4; ++i) {
    CQVSListViewItemInfo info;
    info.m_strId.Assign(std::to_wstring(i).c_str());
    info.m_strTemplate.Assign(L"icon");
    info.m_width.m_value = info.m_width.m_scaled = 100;
    info.m_height.m_value = info.m_height.m_scaled = 40;
    info.m_ullBits = 0x1 | 0x2 | 0x40 | 0x80;
    ASSERT_NE(list->InsertItem(&info), nullptr);
  }
  Settle();
  const LayoutStampWatch watch(*list->GetInstance());
  SetWindowPos(hwnd, nullptr, 0, 0, 150, list_ctrl_test::kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Settle();
  ExpectStamped(watch, *list->GetInstance());
}

}  // namespace
