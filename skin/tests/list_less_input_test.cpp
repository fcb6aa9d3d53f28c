// The windowless list under the real mouse and keyboard: a click selects
// and clicks a row, the arrows move the selection, a column edge dragged by
// the mouse resizes the column and the rows' cells, and the host decides
// whether a row drag starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/tests/list_less_fixture.h"
#include "skin/window/pxy_drag_state.h"

namespace list_less {
namespace {

TEST_F(ListLessTest, AClickSelectsTheRowAndTheArrowsMoveTheSelection) {
  ASSERT_NE(MakeList("report"), nullptr);
  AddRows({L"a", L"b", L"c"});
  Settle();
  log.Clear();
  const POINT b = ScreenOfRow(L"b");
  ClickAt(b);
  EXPECT_EQ(list->GetSelected(), Row(L"b"));
  ASSERT_EQ(log.Codes(), (std::vector<int>{QVS_LLN_SELCHANGED, QVS_LLN_CLICK}));
  EXPECT_EQ(log.entries[0].record.action, 1u);
  EXPECT_EQ(HandleIn(log.entries[0].record.itemNew), Row(L"b"));
  const QVSNMTOOLBAR& click = log.entries[1].record;
  EXPECT_EQ(HandleIn(click.itemNew), Row(L"b"));
  EXPECT_EQ(click.ptDrag.x, Area(Item(L"b")).left + 30);
  EXPECT_EQ(click.ptDrag.y, Area(Item(L"b")).top + kItemHeight / 2);
  EXPECT_EQ(list->GetPressed(), nullptr);

  // The click gave the list the keys.
  const struct {
    WORD key;
    const wchar_t* selected;
    bool told;
  } keys[] = {
      {VK_DOWN, L"c", true},   {VK_DOWN, L"c", false},                        // nothing after the last row
      {VK_UP, L"b", true},     {VK_UP, L"a", true},    {VK_UP, L"a", false},  // nothing before the first
      {VK_RIGHT, L"a", false},
  };
  for (const auto& k : keys) {
    log.Clear();
    pelk::testing::Key(k.key);
    Settle();
    EXPECT_EQ(list->GetSelected(), Row(k.selected)) << k.key;
    EXPECT_EQ(log.entries.size(), k.told ? 1u : 0u) << k.key;
    if (k.told) {
      EXPECT_EQ(log.entries[0].record.action, 2u);
    }
  }

  // A press on the header hits no row.
  log.Clear();
  ClickAt(Screen(20, kHeaderHeight / 2));
  EXPECT_EQ(list->GetSelected(), Row(L"a"));
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ListLessTest, ArrowsDoNothingInIconMode) {
  ASSERT_NE(MakeList("icon"), nullptr);
  AddRows({L"a", L"b"});
  Settle();
  ASSERT_EQ(list->SelectItem(Row(L"a"), 3, FALSE), QVS_OK);
  LRESULT result = 0;
  EXPECT_FALSE(list->ProcessMessage(WM_KEYDOWN, VK_DOWN, 0, &result));
  EXPECT_EQ(list->GetSelected(), Row(L"a"));
}

TEST_F(ListLessTest, AColumnEdgeDraggedByTheMouseResizesTheColumnAndTheCells) {
  ASSERT_NE(MakeList("report"), nullptr);
  AddRows({L"a", L"b"});
  Settle();
  auto* name = static_cast<CQVSListColumn*>(list->GetHeader()->Columns().GetHead());
  auto* price = static_cast<CQVSListColumn*>(list->GetHeader()->Columns().GetTail());
  auto cellOf = [&](const wchar_t* row, CQVSListColumn* column) { return Item(row)->FindCell(column); };

  // Dragged left past the column's whole width: the minimum width (30).
  const POINT edge = Screen(78, kHeaderHeight / 2);
  pelk::testing::Advance(1000);
  pelk::testing::Drag(edge, POINT{edge.x - 120, edge.y});
  Settle();
  EXPECT_FALSE(list->IsColumnDragging());
  EXPECT_EQ(name->Width(), 30);
  EXPECT_EQ(price->GetArea().left, 30);
  for (const wchar_t* row : {L"a", L"b"}) {
    EXPECT_EQ(cellOf(row, name)->GetArea().right, 30) << row;
    EXPECT_EQ(cellOf(row, price)->GetArea().left, 30) << row;
    EXPECT_EQ(cellOf(row, price)->GetArea().right, 90) << row;
  }

  // Dragged right from the new edge by 25.
  const POINT edge2 = Screen(28, kHeaderHeight / 2);
  pelk::testing::Advance(1000);
  pelk::testing::Drag(edge2, POINT{edge2.x + 25, edge2.y});
  Settle();
  EXPECT_EQ(name->Width(), 55);
  EXPECT_EQ(cellOf(L"b", price)->GetArea().left, 55);
  EXPECT_EQ(list->GetSelected(), nullptr);  // the header press selected nothing
}

TEST_F(ListLessTest, TheHostsAnswerDecidesWhetherARowDragStarts) {
  ASSERT_NE(MakeList("list"), nullptr);
  AddRows({L"a", L"b"});
  Settle();
  for (const LRESULT answer : {0, 1}) {
    SCOPED_TRACE(answer);
    log.Clear();
    log.Reply(QVS_LLN_BEGINDRAG, answer);
    const POINT b = ScreenOfRow(L"b");
    pelk::testing::Advance(1000);
    pelk::testing::MoveMouse(b.x, b.y);
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
    pelk::testing::Advance(150);  // past the drag delay
    pelk::testing::Pump();
    ASSERT_EQ(log.Codes().back(), QVS_LLN_BEGINDRAG);
    const QVSNMTOOLBAR& record = log.entries.back().record;
    EXPECT_EQ(HandleIn(record.itemNew), Row(L"b"));
    EXPECT_EQ(record.itemNew.state, QVS_LLIS_SELECTED);
    EXPECT_EQ((list->GetFlags() & QVS_PXYF_DRAGGING) != 0, answer != 0);
    if (answer != 0) {
      EXPECT_EQ(QvsDragState().pElement, static_cast<CQVSDrawElementInst*>(Item(L"b")));
    }
    pelk::testing::MouseButton(1, false);
    Settle();
  }
}

}  // namespace
}  // namespace list_less
