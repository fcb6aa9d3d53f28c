// The list control's layout: icons wrapping into lines, report rows whose
// cells follow a column edge dragged in the header, and columns inserted
// into a control that already has rows.
#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/elements/draw_element.h"
#include "skin/tests/list_ctrl_fixture.h"

namespace list_ctrl_test {
namespace {

// The tests build the list in icon, report or list mode, change it by calls or by dragging in its
// header, and compare the resulting rectangles with worked-out positions. Layout is deferred, so
// Settle comes between a change and the reading of areas; the drag test also reads column widths
// before any layout, from the cell definitions. Report rows and columns are tied together by the
// ids name and qty, which must match in both pieces of XML. Positions are checked either as stored
// or, through Placed, relative to the content's corner.
const std::string kColumns =
    "<column id=\"name\" text=\"Name\" textelement=\"text\" width=\"100\"/>"
    "<column id=\"qty\" text=\"Qty\" textelement=\"text\" width=\"60\"/>";

// The arguments go into the XML unescaped, so they must not contain quotes or markup characters.
std::string ReportRow(const char* id, const char* name, const char* qty) {
  return std::string("<listitem id=\"") + id + "\"><column id=\"name\" text=\"" + name +
         "\" textelement=\"text\"/><column id=\"qty\" text=\"" + qty + "\" textelement=\"text\"/></listitem>";
}

const std::string kRows = ReportRow("r1", "Apple", "3") + ReportRow("r2", "Pear", "5") + ReportRow("r3", "Fig", "1");

// A row's area against the content instance's corner.
RECT Placed(CQVSListCtrl* control, CQVSListItemLink* row) {
  // Works on a copy, so the row's own area stays as laid out. With the content's corner at (0,
  // 24), a row top of 44 becomes 20.
  RECT area = row->Area();
  const RECT& origin = control->GetContainer()->GetArea();
  OffsetRect(&area, -origin.left, -origin.top);
  return area;
}

std::wstring CellText(CQVSListCtrlItem* row, const wchar_t* id) {
  CQVSListCtrlColumn* cell = row->FindColumnById(id);
  // The marker keeps a missing cell apart from an existing cell with empty text, which the
  // inserted-column test relies on.
  if (cell == nullptr) return L"<none>";
  CQVString text;
  cell->GetText(&text, L"text");
  return text.GetString();
}

TEST_F(ListCtrlTest, IconsWrapBeforeTheRightEdgeUnlessFirstOnTheirLine) {
  ASSERT_NE(MakeList("icon", "", ""), nullptr);
  ASSERT_FALSE(list->IsHeaderShown());
  // The view is 300 wide and a right edge of exactly 300 still fits: three icons of 100 share a
  // line and the fourth, which would end at 400, starts the next one at y 40. In the last case 100
  // + 150 + 100 is 350, so the third wraps.
  const struct {
    std::vector<int> widths;
    std::vector<POINT> corners;
  } cases[] = {
      {{100, 100, 100, 100}, {{0, 0}, {100, 0}, {200, 0}, {0, 40}}},
      {{250, 100}, {{0, 0}, {0, 40}}},
      {{400, 100}, {{0, 0}, {0, 40}}},  // wider than the view, yet first of its line
      {{100, 150, 100}, {{0, 0}, {100, 0}, {0, 40}}},
  };
  for (const auto& c : cases) {
    // One control serves all cases, so the previous case's icons have to go before new ones are
    // placed.
    list->DeleteAllItems();
    for (size_t i = 0; i < c.widths.size(); ++i) {
      CQVSListViewItemInfo info;
      info.m_strId.Assign(std::to_wstring(i).c_str());
      // The skin's default item template is row, so each item names the icon template itself.
      info.m_strTemplate.Assign(L"icon");
      info.m_width.m_value = info.m_width.m_scaled = c.widths[i];
      info.m_height.m_value = info.m_height.m_scaled = 40;
      info.m_ullBits = 0x1 | 0x2 | 0x40 | 0x80;
      ASSERT_NE(list->InsertItem(&info), nullptr);
    }
    Settle();
    size_t i = 0;
    for (CQVSListItemLink* row = list->Items().Head(); row != nullptr; row = CQVSItemListCore::Next(row), ++i) {
      const RECT area = Placed(list.get(), row);
      EXPECT_EQ(area.left, c.corners[i].x) << c.widths.size() << " rows, row " << i;
      EXPECT_EQ(area.top, c.corners[i].y) << c.widths.size() << " rows, row " << i;
      // The width must survive placement: the 400 icon is not cut down to the view.
      EXPECT_EQ(area.right - area.left, c.widths[i]);
    }
  }
}

TEST_F(ListCtrlTest, ReportRowsShowACellPerColumnBelowTheHeader) {
  ASSERT_NE(MakeList("report", kColumns, kRows), nullptr);
  ASSERT_TRUE(list->IsHeaderShown());
  CQVSHeaderCtrl* columns = list->GetHeaderCtrl();
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->Items().Count(), 2);
  const struct {
    const wchar_t* row;
    const wchar_t* name;
    const wchar_t* qty;
  } cases[] = {{L"r1", L"Apple", L"3"}, {L"r2", L"Pear", L"5"}, {L"r3", L"Fig", L"1"}};
  int top = 24;  // the header's height
  for (const auto& c : cases) {
    CQVSListCtrlItem* row = Row(c.row);
    ASSERT_NE(row, nullptr) << c.row;
    EXPECT_EQ(CellText(row, L"name"), c.name);
    EXPECT_EQ(CellText(row, L"qty"), c.qty);
    // GetArea includes the header's offset here, so the tops are 24, 44 and 64.
    EXPECT_EQ(row->GetArea().top, top) << c.row;
    const RECT name = row->FindColumnById(L"name")->GetArea();
    const RECT qty = row->FindColumnById(L"qty")->GetArea();
    EXPECT_EQ(name.right - name.left, 100);
    EXPECT_EQ(qty.left, name.right);
    EXPECT_EQ(qty.right - qty.left, 60);
    top += 20;
  }
}

TEST_F(ListCtrlTest, DraggingAColumnEdgeResizesTheCellOfEveryRowInTheSameStep) {
  ASSERT_NE(MakeList("report", kColumns, kRows), nullptr);
  CQVSHeaderCtrl* columns = list->GetHeaderCtrl();
  ASSERT_NE(columns, nullptr);
  // The header is a window of its own, so the press point is measured from its corner and not from
  // the list's.
  const HWND headerWnd = columns->GetHwnd();
  pelk::testing::Advance(1000);
  // The first column ends at x 100; 98 is close enough to its edge to grab it, and 12 is half the
  // header's height.
  const POINT edge = Screen(headerWnd, 98, 12);
  pelk::testing::MoveMouse(edge.x, edge.y);
  pelk::testing::MouseButton(1, true);
  pelk::testing::Pump();
  ASSERT_TRUE(columns->IsTracking());
  // Each step is an offset from the press point, not from the previous move, so the widths are 130
  // and then 150.
  for (int step : {30, 50}) {
    pelk::testing::MoveMouse(edge.x + step, edge.y);
    pelk::testing::Pump();  // one step: no layout pass or timer between
    for (const wchar_t* id : {L"r1", L"r2", L"r3"})
      EXPECT_EQ(Row(id)->FindColumnById(L"name")->GetDefinition()->m_width.m_scaled, 100 + step) << id;
  }
  pelk::testing::MouseButton(1, false);
  Settle();
  // Once the layout has run, the cells' areas must show the last width, with qty moved along to
  // start at the new edge.
  for (const wchar_t* id : {L"r1", L"r2", L"r3"}) {
    const RECT name = Row(id)->FindColumnById(L"name")->GetArea();
    EXPECT_EQ(name.right - name.left, 150) << id;
    EXPECT_EQ(Row(id)->FindColumnById(L"qty")->GetArea().left, name.right) << id;
  }
  // The host heard nothing of the header: the list control answers it.
  for (const Heard& h : Host().heard) EXPECT_FALSE(IsHeaderCode(h.code)) << h.code;
}

TEST_F(ListCtrlTest, AColumnInsertedIntoRowsGivesEachAnEmptyCell) {
  ASSERT_NE(MakeList("report", kColumns, kRows), nullptr);
  CQVSListViewColumn price;
  price.m_strId.Assign(L"price");
  price.m_strText.Assign(L"Price");
  price.m_width.m_value = price.m_width.m_scaled = 70;
  price.m_ullBits = 0x1 | 0x20 | 0x100;
  ASSERT_NE(list->InsertColumn(&price), nullptr);
  Settle();
  for (const wchar_t* id : {L"r1", L"r2", L"r3"}) {
    CQVSListCtrlItem* row = Row(id);
    EXPECT_EQ(row->Cells().GetCount(), 3) << id;
    ASSERT_NE(row->FindColumnById(L"price"), nullptr) << id;
    // Empty text, not the marker for a missing cell, shows that the cell exists without content.
    EXPECT_EQ(CellText(row, L"price"), L"") << id;
    const RECT cell = row->FindColumnById(L"price")->GetArea();
    // The new column follows the others: 100 + 60 puts its left edge 160 from the first column's,
    // and its right edge at 230.
    EXPECT_EQ(cell.left, row->FindColumnById(L"qty")->GetArea().right) << id;
    EXPECT_EQ(cell.right - cell.left, 70) << id;
  }
  // A row inserted afterwards has a cell for every column.
  CQVSListViewItemInfo info;
  info.m_strId.Assign(L"r4");
  info.m_ullBits = 0x1;
  ASSERT_NE(list->InsertItem(&info), nullptr);
  // The row was given no cells, so all three come from the columns. They are counted without a
  // Settle, so the insertion itself must create them.
  EXPECT_EQ(Row(L"r4")->Cells().GetCount(), 3);
}

TEST_F(ListCtrlTest, ListRowsStackFromTheTopWithoutHeaderOrCells) {
  // The same columns and rows as in report mode are loaded, to show that list mode makes no cells
  // from them.
  ASSERT_NE(MakeList("list", kColumns, kRows), nullptr);
  EXPECT_FALSE(list->IsHeaderShown());
  int top = 0;
  for (const wchar_t* id : {L"r1", L"r2", L"r3"}) {
    CQVSListCtrlItem* row = Row(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->Cells().GetCount(), 0) << id;
    // The expected tops are 0, 20 and 40, the step being the skin's item height.
    EXPECT_EQ(Placed(list.get(), row).top, top) << id;
    EXPECT_EQ(row->GetArea().bottom - row->GetArea().top, 20) << id;
    top += 20;
  }
}

}  // namespace
}  // namespace list_ctrl_test
