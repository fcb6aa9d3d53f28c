// The order's lines grid: a row per line carrying its line, new rows
// selected with the focus in their count, rows that follow their lines
// through a header sort, right-click selection, no editing by typing, and
// a changed line scrolled into view.
#include <string>
#include <vector>

#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/tests/order/order_entry_fixture.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

using OrderGridTest = OrderViewTest;

// The screen point at the centre of a cell.
POINT CellCentre(COrderProductGrid& grid, int row, int col) {
  RECT rect{};
  grid.GetCellRect(row, col, &rect);
  POINT p{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ::ClientToScreen(grid.GetSafeHwnd(), &p);
  return p;
}

void ClickCell(COrderProductGrid& grid, int row, int col, int button = 1) {
  const POINT p = CellCentre(grid, row, col);
  pelk::testing::Click(p.x, p.y, button);
}

// Every row above the header carries a line of the order that names it back.
void ExpectRowsAndLinesInStep(CDlgOrderMain& v) {
  COrderProductGrid& grid = v.GetGrid();
  EXPECT_EQ(grid.GetRowCount() - 1, v.GetOrder().GetProductCount());
  for (int row = 1; row < grid.GetRowCount(); ++row) {
    COrderProduct* line = grid.GetRowLine(row);
    ASSERT_NE(line, nullptr) << row;
    EXPECT_EQ(line->viewRow, row);
    EXPECT_EQ(std::wstring(grid.GetItemText(row, 1).GetString()), std::wstring(line->opName.GetString()))
        << row;
  }
}

TEST_F(OrderGridTest, RowsFollowTheirLinesThroughASortAndACountChange) {
  LoggedIn()
      .Then([&] {
        CDlgOrderMain& v = View();
        // Added in the reverse of the names' order, so a sort moves them.
        for (UINT pid : {Goods().water, Goods().kungPao, Goods().cola}) v.PromptAddOrderProduct(pid, 1);
        COrderProductGrid& grid = v.GetGrid();
        EXPECT_EQ(grid.GetRowCount(), 4);
        // The new row is selected, the focus in its count.
        EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 4));
        for (int col = 1; col < 6; ++col) EXPECT_TRUE(grid.IsCellSelected(3, col)) << col;
        EXPECT_FALSE(grid.IsCellSelected(2, 1));
        EXPECT_EQ(std::wstring(grid.GetItemText(3, 0).GetString()), L"003");
        ExpectRowsAndLinesInStep(v);
        ClickCell(grid, 0, 1);
        return true;
      })
      .Until([&] { return View().GetGrid().GetSortColumn() == 1; })
      .Then([&] {
        CDlgOrderMain& v = View();
        ExpectRowsAndLinesInStep(v);
        EXPECT_EQ(Line(Goods().cola)->viewRow, 1);
        EXPECT_EQ(Line(Goods().water)->viewRow, 3);
        // The count change lands on the sorted row of its line.
        EXPECT_EQ(v.ChangeProductCount(Line(Goods().cola), 4), 0u);
        EXPECT_EQ(Cell(1, 4), L"4");
        EXPECT_EQ(Cell(1, 5), L"12.00");
        EXPECT_EQ(Cell(3, 4), L"1");
        EXPECT_EQ(Cell(3, 5), L"2.00");
        pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("order-entry-sorted.png");
        return true;
      });
  Run();
}

TEST_F(OrderGridTest, ARightClickSelectsAnUnselectedCellAloneAndKeepsASelection) {
  LoggedIn()
      .Then([&] {
        for (UINT pid : {Goods().cola, Goods().kungPao, Goods().water}) View().PromptAddOrderProduct(pid, 1);
        // Row 3 is selected (the last line added); a right click on row 1 is outside it.
        ClickCell(View().GetGrid(), 1, 2, 3);
        return true;
      })
      .Until([&] { return View().GetGrid().GetFocusCell() == CCellID(1, 2); })
      .Then([&] {
        COrderProductGrid& grid = View().GetGrid();
        EXPECT_EQ(grid.GetSelectedCount(), 1);
        EXPECT_TRUE(grid.IsCellSelected(1, 2));
        // A left click selects row 2; a right click inside it keeps the row.
        ClickCell(grid, 2, 1);
        return true;
      })
      .Until([&] { return View().GetGrid().GetFocusCell() == CCellID(2, 1); })
      .Then([&] {
        ClickCell(View().GetGrid(), 2, 4, 3);
        return true;
      })
      .Until([&] { return View().GetGrid().GetFocusCell() == CCellID(2, 4); })
      .Then([&] {
        COrderProductGrid& grid = View().GetGrid();
        EXPECT_EQ(grid.GetSelectedCount(), 5);
        for (int col = 1; col < 6; ++col) EXPECT_TRUE(grid.IsCellSelected(2, col)) << col;
        // Typing at the grid changes no cell.
        grid.SetFocus();
        grid.SetFocusCell(2, 4);
        pelk::testing::TypeText(L"9");
        return true;
      })
      .Then([&] {
        EXPECT_EQ(Cell(2, 4), L"1");
        EXPECT_EQ(Line(Goods().kungPao)->opCount, 1u);
        return true;
      });
  Run();
}

// More lines than the grid shows: the last one added is in view, and a count
// change of the first brings that one back into view.
TEST_F(OrderGridTest, AChangedLineBelowOrAboveTheViewComesIntoView) {
  std::vector<UINT> dishes;
  for (int i = 0; i < 30; ++i) {
    const std::wstring n = std::to_wstring(i);
    dishes.push_back(
        env_.AddProduct((L"菜" + n).c_str(), (L"G" + n).c_str(), (L"69200000" + n).c_str(), 100, 9));
  }
  auto shown = [this](UINT pid) {
    COrderProductGrid& grid = View().GetGrid();
    RECT cell{}, client{};
    grid.GetClientRect(&client);
    return Line(pid) != nullptr && grid.GetCellRect(Line(pid)->viewRow, 4, &cell) && cell.top >= 0 &&
           cell.bottom <= client.bottom;
  };
  LoggedIn().Then([&] {
    for (UINT pid : dishes) View().PromptAddOrderProduct(pid, 1);
    EXPECT_TRUE(shown(dishes.back()));
    EXPECT_FALSE(shown(dishes.front()));
    EXPECT_EQ(View().ChangeProductCount(Line(dishes.front()), 2), 0u);
    EXPECT_TRUE(shown(dishes.front()));
    return true;
  });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
