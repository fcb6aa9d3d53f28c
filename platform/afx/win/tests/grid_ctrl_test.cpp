// The grid kit as the order-lines grids set it up: rows appended, numbered,
// selected and focused; header clicks that sort while each row keeps its
// data; right-click selection in a subclass; no editing; keyboard
// selection; scrolling; the cell colours on screen.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/afx/win/kits/grid_ctrl.h"
#include "platform/afx/win/tests/kit_fixture.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/theme.h"
#include "testing/ui/ui_input.h"

namespace kit_test {
namespace {

using pelk::testing::Click;
using pelk::testing::Pump;

// The body cells' default back colour. SetUp gives it to one default cell only, and
// CellsShowTheirColoursOnScreen reads it back from a cell that has no colour of its own.
constexpr COLORREF kLineBack = RGB(255, 255, 224);

// The order-lines grid: the kit plus right-click selection.
class COrderLinesGrid : public CGridCtrl {
 protected:
  // The kit handles the button first, then the cell under the pointer decides. A point on no cell
  // changes neither selection nor focus. An unselected cell becomes the whole selection, while a
  // cell already selected leaves the selection as it is. In both cases the focus ends on the
  // clicked cell.
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point) {
    CGridCtrl::OnRButtonUp(nFlags, point);
    const CCellID cell = GetCellFromPt(point);
    if (!IsValid(cell)) return;
    if (!IsCellSelected(cell)) {
      ResetSelectedRange();
      // No cell has the focus while the selection is rebuilt; the clicked cell gets it back at the
      // end of the handler.
      SetFocusCell(-1, -1);
      // The bit is ORed into the present state, since SetItemState replaces the whole state and
      // would otherwise drop flags such as GVIS_READONLY.
      SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_SELECTED);
    }
    SetFocusCell(cell);
  }
  DECLARE_MESSAGE_MAP()
};

// The entry below brings WM_RBUTTONUP to this class. Without it the lookup would go on to
// CGridCtrl's map and the handler above would never run.
BEGIN_MESSAGE_MAP(COrderLinesGrid, CGridCtrl)
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

struct Line {
  // Shown in column 1, which makes it the sort key of the header-click test. Rows hold a plain
  // pointer to their Line, so a Line must stay at its address as long as its row exists.
  std::wstring name;
};

class GridCtrlTest : public KitTest {
 protected:
  // The base SetUp comes first because Create needs the parent window. Afterwards the grid has six
  // columns and one row, the fixed header, so the first appended line becomes row 1.
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(grid.Create(CRect(0, 0, 0, 0), &parent, 1012, WS_CHILD | WS_VISIBLE));
    // The columns add up to 36 + 200 + 4 * 100 = 636 pixels, so all six fit in the width of 660
    // and no test has to scroll sideways.
    grid.MoveWindow(10, 10, 660, 300);
    grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kLineBack);
    // The default cells are chosen by two flags, fixed row and fixed column, so four of them need
    // the margin. The back colour above went to the one that is neither, which leaves the headers
    // in their own colour.
    for (BOOL row : {FALSE, TRUE}) {
      for (BOOL col : {FALSE, TRUE}) grid.GetDefaultCell(row, col)->SetMargin(1);
    }
    grid.SetHeaderSort(TRUE);
    grid.SetListMode(TRUE);
    grid.SetSingleRowSelection(TRUE);
    grid.SetEditable(FALSE);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetColumnCount(6);
    grid.SetRowCount(1);
    const wchar_t* headers[] = {L"", L"商品", L"单价", L"折扣", L"数量", L"总价"};
    const int widths[] = {36, 200, 100, 100, 100, 100};
    for (int c = 0; c < 6; ++c) {
      grid.SetColumnWidth(c, widths[c]);
      grid.SetItemText(0, c, headers[c]);
    }
  }

  // As the order-entry view appends a line.
  int Append(Line* line) {
    // Without a heading text the row goes to the end, and its index is returned: with three lines
    // present the next one is row 4.
    const int row = grid.InsertRow(nullptr);
    // The pointer is kept as item data of the number cell, so it moves with the row when rows are
    // sorted or deleted. LineAt reads it back from the same cell.
    grid.SetItemData(row, 0, reinterpret_cast<LPARAM>(line));
    // Column 4, the count, is left out and so is the one cell of a line without GVIS_READONLY. The
    // old state is ORed in to keep its other bits.
    for (int c : {0, 1, 2, 3, 5}) grid.SetItemState(row, c, grid.GetItemState(row, c) | GVIS_READONLY);
    wchar_t number[8];
    // The number is plain text made once from the index at that time, 1 giving "001". Nothing
    // renumbers it, so after a sort it still tells the order of appending.
    swprintf(number, 8, L"%03d", row);
    grid.SetItemText(row, 0, number);
    grid.SetItemText(row, 1, line->name.c_str());
    grid.SetFocus();
    grid.SetFocusCell(row, 4);
    // SelectRows comes last and leaves the new row as the only one selected, because the grid is
    // in single-row mode.
    grid.SelectRows(CCellID(row, 4));
    return row;
  }
  Line* LineAt(int row) { return reinterpret_cast<Line*>(grid.GetItemData(row, 0)); }
  // Gives screen pixels, as Click wants them, while GetCellRect works in the grid's client area. A
  // cell scrolled out of view has no rectangle and fails the expectation here.
  POINT CellCenter(int row, int col) {
    CRect rect;
    EXPECT_TRUE(grid.GetCellRect(row, col, &rect));
    return ScreenPoint(grid, rect.CenterPoint().x, rect.CenterPoint().y);
  }
  std::vector<std::wstring> Column(int col) {
    std::vector<std::wstring> texts;
    for (int r = 1; r < grid.GetRowCount(); ++r) texts.emplace_back(grid.GetItemText(r, col).GetString());
    return texts;
  }
  // Column 0 is fixed and takes no part in the selection, so a whole row means columns 1 to 5.
  // That is why the tests expect a selected count of 5.
  bool RowSelected(int row) {
    for (int c = 1; c < 6; ++c) {
      if (!grid.IsCellSelected(row, c)) return false;
    }
    return true;
  }

  COrderLinesGrid grid;
  // The names are in neither sort order: ascending puts the third line first (a, b, c), descending
  // the second (c, b, a). Each sort therefore moves rows and can be told from the order of
  // appending.
  Line lines[3] = {{L"b-tea"}, {L"c-rice"}, {L"a-soup"}};
};

TEST_F(GridCtrlTest, AppendedRowsAreNumberedSelectedAndFocusedInTheCountColumn) {
  // GetClassNameW returns the number of characters copied, without the terminator, so only the
  // length of the class name is checked. The temporary buffer lives until the end of the whole
  // expression.
  EXPECT_EQ(GetClassNameW(grid.m_hWnd, std::vector<wchar_t>(32).data(), 32), 11);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Append(&lines[i]), i + 1);
  EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"001", L"002", L"003"}));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 4));
  EXPECT_TRUE(RowSelected(3));
  EXPECT_FALSE(grid.IsCellSelected(2, 1));
  EXPECT_EQ(grid.GetSelectedCount(), 5);
  EXPECT_NE(grid.GetItemState(3, 0) & GVIS_READONLY, 0u);
  EXPECT_EQ(grid.GetItemState(3, 4) & GVIS_READONLY, 0u);
  EXPECT_NE(grid.GetItemState(3, 4) & GVIS_FOCUSED, 0u);

  // Deleting the second line moves the third up, with its line and its selection.
  ASSERT_TRUE(grid.DeleteRow(2));
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(LineAt(2), &lines[2]);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 4));
  EXPECT_TRUE(RowSelected(2));

  // Only the header row survives, which makes the count 1. The focus cell lay in the removed rows
  // and becomes invalid.
  ASSERT_TRUE(grid.DeleteNonFixedRows());
  EXPECT_EQ(grid.GetRowCount(), 1);
  EXPECT_EQ(grid.GetItemText(0, 1), CString(L"商品"));
  EXPECT_FALSE(grid.GetFocusCell().IsValid());
}

TEST_F(GridCtrlTest, HeaderClicksSortAscendingThenDescendingAndEachRowKeepsItsData) {
  for (Line& line : lines) Append(&line);
  Pump();
  // Appending already told the parent about selection changes. They are dropped so that the exact
  // comparison below sees what the header click causes and nothing else.
  parent.notices.clear();
  const POINT header = CellCenter(0, 1);
  Click(header.x, header.y);
  Pump();
  EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"a-soup", L"b-tea", L"c-rice"}));
  EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"003", L"001", L"002"}));  // numbers ride along
  // a-soup was appended third, so row 1 now shows "003" and holds the third Line; c-rice, appended
  // second, ends in row 3.
  EXPECT_EQ(LineAt(1), &lines[2]);
  EXPECT_EQ(LineAt(3), &lines[1]);
  EXPECT_TRUE(RowSelected(1));  // the selected line moved to the top
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 4));
  // The click is told after the sort, so the parent can follow the new order.
  EXPECT_EQ(parent.notices, (std::vector<Notice>{{static_cast<UINT>(NM_CLICK), 0, 1}}));

  Click(header.x, header.y);
  Pump();
  EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"c-rice", L"b-tea", L"a-soup"}));
  EXPECT_EQ(LineAt(1), &lines[1]);
  EXPECT_FALSE(grid.GetSortAscending());

  // Another column starts ascending again.
  const POINT number = CellCenter(0, 2);
  Click(number.x, number.y);
  Pump();
  // No text was put in column 2, so only the sort column and direction are checked, not the order
  // of the rows.
  EXPECT_EQ(grid.GetSortColumn(), 2);
  EXPECT_TRUE(grid.GetSortAscending());
}

TEST_F(GridCtrlTest, RightClickSelectsAnUnselectedCellAloneAndOnlyMovesTheFocusInsideTheSelection) {
  for (Line& line : lines) Append(&line);  // row 3 selected, focus (3, 4)
  Pump();
  struct Case {
    int row, col;
    int selectedCount;  // after the click
    CCellID focus;
  };
  // The cases run in order on one grid. The second has the same cell as the first and relies on
  // the selection the first one left.
  const Case cases[] = {
      {2, 2, 1, CCellID(2, 2)},  // unselected: that cell alone
      {2, 2, 1, CCellID(2, 2)},  // inside the selection: kept
  };
  for (const Case& c : cases) {
    const POINT at = CellCenter(c.row, c.col);
    Click(at.x, at.y, 3);
    Pump();
    EXPECT_EQ(grid.GetSelectedCount(), c.selectedCount);
    EXPECT_TRUE(grid.IsCellSelected(c.row, c.col));
    EXPECT_EQ(grid.GetFocusCell(), c.focus);
  }
  // A right click inside a whole-row selection keeps the row and moves the focus cell.
  grid.SelectRows(CCellID(1, 1));
  // SelectRows has selected columns 1 to 5 of row 1, so the click at (1, 3) falls inside the
  // selection: the count stays 5 and only the focus moves.
  const POINT inside = CellCenter(1, 3);
  Click(inside.x, inside.y, 3);
  Pump();
  EXPECT_TRUE(RowSelected(1));
  EXPECT_EQ(grid.GetSelectedCount(), 5);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 3));
  EXPECT_EQ(parent.notices.back(), (Notice{static_cast<UINT>(NM_RCLICK), 1, 3}));
}

// A quick second press after the first press's row was removed or moved (the
// row below moved up under the finger, the rows were sorted) reaches
// nothing; after a change beside it, it is the double click it was.
TEST_F(GridCtrlTest, QuickSecondPressAfterTheRowLeftOrMovedReachesNothing) {
  // The presses aim at row 2, c-rice. Deleting row 2 puts a-soup there, deleting row 1 moves
  // c-rice up to row 1, and sorting gives a, b, c with c-rice in row 3. Only deleting row 3 leaves
  // c-rice where it was pressed.
  const struct {
    const char* what;
    std::function<void()> change;
    bool dropped;
  } cases[] = {
      {"the row removed", [this] { grid.DeleteRow(2); }, true},
      {"the row above removed", [this] { grid.DeleteRow(1); }, true},
      {"the rows sorted", [this] { grid.SortTextItems(1, TRUE); }, true},
      {"the row below removed", [this] { grid.DeleteRow(3); }, false},
  };
  for (const auto& k : cases) {
    // Cutting the grid back to its header removes the lines the previous case left, so each case
    // starts with the same three rows.
    grid.SetRowCount(1);
    for (Line& line : lines) Append(&line);
    Pump();
    // Moves the test clock past the double-click time. Otherwise the first press could pair with
    // the last one of the previous case, which hit the same point.
    pelk::testing::Advance(1000);
    const POINT at = CellCenter(2, 4);
    Click(at.x, at.y);
    Pump();
    // The change falls between two presses at the same point with no Advance, so by time and place
    // alone the second would still be a double click.
    k.change();
    parent.notices.clear();
    Click(at.x, at.y);
    Pump();
    const bool doubled = std::count(parent.notices.begin(), parent.notices.end(),
                                    Notice{static_cast<UINT>(NM_DBLCLK), 2, 4}) == 1;
    if (k.dropped) {
      EXPECT_EQ(parent.notices, std::vector<Notice>{}) << k.what;
    } else {
      EXPECT_TRUE(doubled) << k.what;
    }
  }
}

TEST_F(GridCtrlTest, ClicksAndKeysSelectRowsButNothingStartsEditing) {
  for (Line& line : lines) Append(&line);
  Pump();
  parent.notices.clear();
  const POINT at = CellCenter(1, 4);
  Click(at.x, at.y);
  Click(at.x, at.y);  // a double click
  Pump();
  EXPECT_TRUE(RowSelected(1));
  EXPECT_EQ(grid.GetSelectedCount(), 5);
  // Two clicks without an Advance between them make a double click. The selection pair is told for
  // both presses, although the row is already selected at the second, and NM_CLICK follows
  // NM_DBLCLK.
  const std::vector<Notice> clicks = {
      {static_cast<UINT>(GVN_SELCHANGING), 1, 4}, {static_cast<UINT>(GVN_SELCHANGED), 1, 4},
      {static_cast<UINT>(NM_CLICK), 1, 4},        {static_cast<UINT>(GVN_SELCHANGING), 1, 4},
      {static_cast<UINT>(GVN_SELCHANGED), 1, 4},  {static_cast<UINT>(NM_DBLCLK), 1, 4},
      {static_cast<UINT>(NM_CLICK), 1, 4}};
  EXPECT_EQ(parent.notices, clicks);

  // Two quick clicks a few pixels apart across the border of two rows are one on each.
  pelk::testing::Advance(1000);
  parent.notices.clear();
  CRect first;
  ASSERT_TRUE(grid.GetCellRect(1, 4, &first));
  // The first click lies 2 pixels above the lower edge of row 1 and the second, 4 pixels further
  // down, 2 pixels inside row 2. They are near enough in time and place for a double click, so
  // only the change of cell separates them.
  const POINT above = ScreenPoint(grid, first.CenterPoint().x, first.bottom - 2);
  Click(above.x, above.y);
  Click(above.x, above.y + 4);
  Pump();
  std::vector<Notice> told;
  for (const Notice& n : parent.notices)
    if (n.code == static_cast<UINT>(NM_CLICK) || n.code == static_cast<UINT>(NM_DBLCLK)) told.push_back(n);
  EXPECT_EQ(told,
            (std::vector<Notice>{{static_cast<UINT>(NM_CLICK), 1, 4}, {static_cast<UINT>(NM_CLICK), 2, 4}}));
  pelk::testing::Advance(1000);
  Click(at.x, at.y);
  Pump();

  // Column 4 is the cell without GVIS_READONLY, so what keeps typing, F2 and Enter from opening an
  // editor here is SetEditable(FALSE) for the whole grid.
  pelk::testing::TypeText(L"9");
  pelk::testing::Key(VK_F2);
  pelk::testing::Key(VK_RETURN);
  Pump();
  EXPECT_EQ(grid.GetItemText(1, 4), CString(L""));
  EXPECT_EQ(::GetWindow(grid.m_hWnd, GW_CHILD), nullptr);  // no in-place editor

  parent.notices.clear();
  pelk::testing::Key(VK_DOWN);
  Pump();
  EXPECT_TRUE(RowSelected(2));
  EXPECT_FALSE(grid.IsCellSelected(1, 4));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 4));
  EXPECT_EQ(parent.notices.back(), (Notice{static_cast<UINT>(GVN_SELCHANGED), 2, 4}));
}

TEST_F(GridCtrlTest, ScrollingKeepsTheHeaderAndFindsTheScrolledCells) {
  // All forty lines exist before the first is appended. The vector must not grow after that, since
  // the rows point into it.
  std::vector<Line> many(40, Line{L"x"});
  for (Line& line : many) Append(&line);
  Pump();
  EXPECT_EQ(grid.GetFocusCell(), CCellID(40, 4));
  grid.EnsureVisible(grid.GetFocusCell());
  EXPECT_GT(grid.GetTopleftNonFixedCell().row, 1);
  CRect rect;
  EXPECT_FALSE(grid.GetCellRect(1, 1, &rect));  // scrolled away
  ASSERT_TRUE(grid.GetCellRect(40, 1, &rect));
  EXPECT_EQ(grid.GetCellFromPt(rect.CenterPoint()), CCellID(40, 1));
  // Column 0 ends at x = 36, so x = 50 lies in column 1, and y = 5 is in the header row even with
  // the body scrolled down.
  EXPECT_EQ(grid.GetCellFromPt(CPoint(50, 5)), CCellID(0, 1));  // the header stays on top
  grid.EnsureVisible(1, 1);
  EXPECT_EQ(grid.GetTopleftNonFixedCell().row, 1);
  EXPECT_TRUE(grid.GetCellRect(1, 1, &rect));
}

TEST_F(GridCtrlTest, CellsShowTheirColoursOnScreen) {
  for (Line& line : lines) Append(&line);
  grid.SetItemBkColour(1, 5, RGB(0, 128, 0));
  Pump();
  const auto image = pelk::testing::CaptureWindowImage(grid.m_hWnd);
  image.SaveShot("docview-grid.png");
  // Samples one point near the top right corner, inside the cell's edge and clear of its text,
  // because the colours are compared exactly.
  auto pixel = [&](int row, int col) {
    CRect rect;
    EXPECT_TRUE(grid.GetCellRect(row, col, &rect));
    return image.Pixel(rect.right - 4, rect.top + 3);
  };
  EXPECT_EQ(pixel(2, 3), Rgb(kLineBack));
  EXPECT_EQ(pixel(1, 5), Rgb(RGB(0, 128, 0)));
  EXPECT_EQ(pixel(3, 3), Rgb(GetSysColor(COLOR_HIGHLIGHT)));  // the selected line
  EXPECT_EQ(pixel(0, 3), Rgb(GetSysColor(COLOR_BTNFACE)));
}

// The pay view's grid as it sets it up (default margins, its column widths):
// every text shows whole at the list size, the 30-pixel number column's
// "001" too.
TEST_F(KitTest, CellTextsShowWholeAtThePayGridsWidths) {
  CGridCtrl pay;
  ASSERT_TRUE(pay.Create(CRect(10, 10, 480, 200), &parent, 1013, WS_CHILD | WS_VISIBLE));
  const int widths[] = {30, 150, 50, 50, 50, 80};
  const wchar_t* texts[][6] = {{L"", L"商品", L"单价", L"折扣", L"数量", L"总价"},
                               {L"001", L"鱼香肉丝（大份）", L"128.00", L"", L"12", L"1536.00"},
                               {L"099", L"鲜榨橙汁", L"12.50", L"", L"1", L"12.50"}};
  pay.SetColumnCount(6);
  pay.SetRowCount(3);
  pay.SetFixedRowCount(1);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 6; ++c) pay.SetItemText(r, c, texts[r][c]);
  }
  for (int c = 0; c < 6; ++c) pay.SetColumnWidth(c, widths[c]);
  Pump();
  gdi::EnableDrawJournal(true);
  // Empties the journal after switching it on, so that it holds just the runs of the forced
  // redraw. RDW_UPDATENOW paints before RedrawWindow returns, which lets the runs be taken right
  // after it.
  gdi::TakeDrawJournal();
  pay.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  pelk::testing::CaptureWindowImage(pay.m_hWnd).SaveShot("grid-pay-widths.png");

  // The expected widths are measured apart from the grid with the theme's list font, so the
  // comparison holds only while the grid draws its texts in that font.
  HDC measure = CreateCompatibleDC(nullptr);
  SelectObject(measure, ui::ThemeListFont(nullptr));
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 6; ++c) {
      const std::wstring text = texts[r][c];
      if (text.empty()) continue;
      SCOPED_TRACE(testing::PrintToString(text));
      CRect cell;
      ASSERT_TRUE(pay.GetCellRect(r, c, &cell));
      // The text alone does not identify a run: "12.50" stands in columns 2 and 5 of the last row.
      // The run must also start inside the cell; whether it ends there is checked afterwards.
      const auto run = std::find_if(runs.begin(), runs.end(), [&](const gdi::TextRun& t) {
        return t.text == text && t.rect.top >= cell.top && t.rect.bottom <= cell.bottom &&
               t.rect.left >= cell.left && t.rect.left < cell.right;
      });
      if (run == runs.end()) {
        ADD_FAILURE() << "not drawn";
        continue;
      }
      SIZE whole{};
      GetTextExtentPoint32W(measure, text.c_str(), static_cast<int>(text.size()), &whole);
      // One pixel of rounding is allowed. A text cut short would be clearly narrower than its full
      // extent.
      EXPECT_GE(run->rect.right - run->rect.left, whole.cx - 1);  // no ellipsis
      EXPECT_LE(run->rect.right, cell.right);
    }
  }
  DeleteDC(measure);
}

}  // namespace
}  // namespace kit_test
