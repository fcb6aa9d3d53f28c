// The grid's items in rows and columns: the cells the skin's "columns",
// "rows", item size and spaces give, in each scroll mode; the sizes new
// items take; and the visible range over rows.
#include "skin/tests/grid_ctrl_fixture.h"

namespace grid_test {
namespace {

// Item areas relative to the first item's top-left corner.
std::wstring Cells(CQVSGridCtrl* grid) {
  std::wstring text;
  const RECT& first = grid->Items().Head()->Area();
  for (CQVSListItemLink* n = grid->Items().Head(); n != nullptr; n = CQVSItemListCore::Next(n)) {
    const RECT& a = n->Area();
    text += L"(" + std::to_wstring(a.left - first.left) + L"," + std::to_wstring(a.top - first.top) + L"," +
            std::to_wstring(a.right - a.left) + L"x" + std::to_wstring(a.bottom - a.top) + L")";
  }
  return text;
}

TEST_F(GridCtrlTest, PlacesItemsInRowsAndColumns) {
  const struct {
    const char* what;
    int mode;
    std::string gridInfo;
    const wchar_t* cells;  // (x,y,WxH) of t1 .. t4
  } cases[] = {
      {"three columns", 1, kCells, L"(0,0,40x30)(45,0,40x30)(90,0,40x30)(0,34,40x30)"},
      {"three columns in the view mode", 0, kCells, L"(0,0,40x30)(45,0,40x30)(90,0,40x30)(0,34,40x30)"},
      {"two rows: as many columns as four items need", 1,
       "rows=\"2\" itemwidth=\"40\" itemheight=\"30\" columnspace=\"5\" rowspace=\"4\"",
       L"(0,0,40x30)(45,0,40x30)(0,34,40x30)(45,34,40x30)"},
      {"no spaces", 1, "columns=\"2\" itemwidth=\"50\" itemheight=\"20\"",
       L"(0,0,50x20)(50,0,50x20)(0,20,50x20)(50,20,50x20)"},
      {"flowing to the right edge", 1, "itemwidth=\"120\" itemheight=\"30\" columnspace=\"5\"",
       L"(0,0,120x30)(125,0,120x30)(0,30,120x30)(125,30,120x30)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(MakeGrid(c.mode, c.gridInfo), nullptr);
    EXPECT_EQ(Cells(grid.get()), c.cells);
    EXPECT_EQ(Order(), L"t1,t2,t3,t4");
    TearDown();
    SetUp();
  }
}

// The realtime mode stacks the items as the list box does, each as wide as
// the view and as tall as "itemheight".
TEST_F(GridCtrlTest, RealtimeModeStacksItems) {
  ASSERT_NE(MakeGrid(2), nullptr);
  const RECT& first = grid->Items().Head()->Area();
  const RECT& second = CQVSItemListCore::Next(grid->Items().Head())->Area();
  EXPECT_EQ(second.top - first.top, 30);
  EXPECT_EQ(first.bottom - first.top, 30);
  EXPECT_GT(first.right - first.left, 200);
}

// Every item of every row a view meets is in the visible range (drawn and
// hit), whichever ends the range is searched from.
TEST_F(GridCtrlTest, VisibleRangeCoversWholeRows) {
  ASSERT_NE(MakeGrid(1, "columns=\"3\" itemwidth=\"40\" itemheight=\"60\" rowspace=\"10\""), nullptr);
  for (int i = 0; i < 20; ++i) {
    const std::wstring id = L"n" + std::to_wstring(i);
    grid->InsertItem(nullptr, QVLIST_TAIL, id.c_str(), nullptr, id.c_str(), nullptr, nullptr, nullptr, nullptr);
  }
  Settle();
  CQVSItemListCore& items = grid->Items();
  const RECT& head = items.Head()->Area();
  // Rows every 70 pixels: views cutting rows in the middle, and one on the edges.
  const struct {
    const char* what;
    int top, bottom;  // below the head's top
  } views[] = {{"rows 1 to 3 cut", 100, 230}, {"row 0 to row 1 cut", 0, 90}, {"rows 2 and 3 whole", 140, 270}};
  const struct {
    const char* what;
    bool fromEnds;  // unknown ends: searched from the list's ends
    bool firstAtTail;
  } starts[] = {{"from the list's ends", true, false}, {"from the far items", false, true},
                {"from the head", false, false}};
  for (const auto& v : views) {
    for (const auto& from : starts) {
      SCOPED_TRACE(std::string(v.what) + ", " + from.what);
      const RECT view{head.left, head.top + v.top, head.left + 1000, head.top + v.bottom};
      if (from.fromEnds) {
        items.ResetVisibleRange();
      } else {
        items.m_pFirstVisible = from.firstAtTail ? items.Tail() : items.Head();
        items.m_pLastVisible = from.firstAtTail ? items.Tail() : items.Head();
      }
      items.UpdateVisibleRange(view);
      ASSERT_TRUE(items.HasVisibleRange());
      const int first = items.IndexOf(items.m_pFirstVisible), last = items.IndexOf(items.m_pLastVisible);
      for (CQVSListItemLink* n = items.Head(); n != nullptr; n = CQVSItemListCore::Next(n)) {
        const bool meets = n->Area().top < view.bottom && n->Area().bottom > view.top;
        const int at = items.IndexOf(n);
        EXPECT_EQ(meets, at >= first && at <= last) << "item " << at;
      }
    }
  }
}

TEST_F(GridCtrlTest, NewItemSizes) {
  ASSERT_NE(MakeGrid(1), nullptr);
  const struct {
    const wchar_t* itemTemplate;
    DWORD flags;
  } cases[] = {
      // The grid's "itemwidth" and "itemheight", kept as the item's own height.
      {nullptr, QVS_LIF_OWNHEIGHT},
      // The template's width is the item's own.
      {L"wide", QVS_LIF_OWNWIDTH | QVS_LIF_OWNHEIGHT},
  };
  for (const auto& c : cases) {
    auto* made = dynamic_cast<CQVSGridCtrlItem*>(
        grid->InsertItem(c.itemTemplate, QVLIST_TAIL, L"x", nullptr, L"X", nullptr, nullptr, nullptr, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetLayoutFlags() & (QVS_LIF_OWNWIDTH | QVS_LIF_OWNHEIGHT), c.flags);
    EXPECT_EQ(made->GetDefinition()->m_height.m_scaled, 30);
    grid->DeleteItem(made, TRUE);
  }
}

}  // namespace
}  // namespace grid_test
