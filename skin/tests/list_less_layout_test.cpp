// The windowless list's layout: rows placed by the mode, rows wider than
// the view, the header and its columns, cells taking a row's text in report
// mode, the vertical bar and the visible range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "skin/tests/list_less_fixture.h"

namespace list_less {
namespace {

struct Placed {
  const wchar_t* id;
  RECT area;
};

TEST_F(ListLessTest, EachModePlacesTheRowsItsWay) {
  const struct Case {
    const char* mode;
    std::vector<Placed> rows;
    SIZE content;
  } cases[] = {
      {"list",
       {{L"a", {0, 0, kViewWidth, 20}}, {L"b", {0, 20, kViewWidth, 40}}, {L"d", {0, 60, kViewWidth, 80}}},
       {kViewWidth, 80}},
      {"report",
       {{L"a", {0, kHeaderHeight, kViewWidth, kHeaderHeight + 20}},
        {L"d", {0, kHeaderHeight + 60, kViewWidth, kHeaderHeight + 80}}},
       {kViewWidth, kHeaderHeight + 80}},
      // Three rows fill a line of 180; the fourth would end at 240 and wraps.
      {"icon", {{L"a", {0, 0, 60, 20}}, {L"c", {120, 0, 180, 20}}, {L"d", {0, 20, 60, 40}}}, {180, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_NE(MakeList(c.mode), nullptr);
    AddRows({L"a", L"b", L"c", L"d"});
    Settle();
    for (const Placed& p : c.rows) {
      const RECT area = Area(Item(p.id));
      EXPECT_EQ(area.left, p.area.left) << p.id;
      EXPECT_EQ(area.top, p.area.top) << p.id;
      EXPECT_EQ(area.right, p.area.right) << p.id;
      EXPECT_EQ(area.bottom, p.area.bottom) << p.id;
    }
    EXPECT_EQ(list->GetContentSize().cx, c.content.cx);
    EXPECT_EQ(list->GetContentSize().cy, c.content.cy);
    EXPECT_EQ(list->GetFirstVisible(), Row(L"a"));
    EXPECT_EQ(list->GetLastVisible(), Row(L"d"));
    DestroyWindow(dlg);
    pelk::testing::Pump();
  }
}

TEST_F(ListLessTest, RowsWiderThanTheViewKeepTheirWidth) {
  // In icon mode a row wider than the view starts its own line at the left
  // edge, and the row after it starts the next line.
  ASSERT_NE(MakeList("icon", "<listitem id=\"a\"/><listitem id=\"wide\" width=\"250\"/><listitem id=\"b\"/>"),
            nullptr);
  EXPECT_EQ(Order(), L"a,wide,b");
  EXPECT_EQ(Area(Item(L"wide")).left, 0);
  EXPECT_EQ(Area(Item(L"wide")).top, 20);
  EXPECT_EQ(Area(Item(L"wide")).right, 250);
  EXPECT_EQ(Area(Item(L"b")).left, 0);
  EXPECT_EQ(Area(Item(L"b")).top, 40);
  EXPECT_EQ(list->GetContentSize().cx, 250);
  DestroyWindow(dlg);
  pelk::testing::Pump();

  // In list mode a row keeps its minimum width beyond the view's.
  ASSERT_NE(MakeList("list", "<listitem id=\"a\"/><listitem id=\"wide\" minwidth=\"300\"/>"), nullptr);
  EXPECT_EQ(Area(Item(L"a")).right, kViewWidth);
  EXPECT_EQ(Area(Item(L"wide")).right, 300);
  EXPECT_EQ(list->GetContentSize().cx, 300);
}

TEST_F(ListLessTest, ReportRowsHoldOneCellPerColumnAndTheirTextGoesToTheFirst) {
  ASSERT_NE(MakeList("report",
                     "<listitem id=\"s\" text=\"S\"><column id=\"p\" column=\"price\" text=\"9\" "
                     "textelement=\"text\"/></listitem>"),
            nullptr);
  CQVSListHeader* header = list->GetHeader();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetArea().top, 0);
  EXPECT_EQ(header->GetArea().right, kViewWidth);
  ASSERT_EQ(header->Columns().GetCount(), 2);
  auto* name = static_cast<CQVSListColumn*>(header->Columns().GetHead());
  auto* price = static_cast<CQVSListColumn*>(header->Columns().GetTail());
  EXPECT_STREQ(name->GetName(), L"name");
  EXPECT_EQ(name->GetMinWidth(), 30);
  EXPECT_EQ(price->GetMinWidth(), 16);
  EXPECT_EQ(price->GetArea().left, 80);
  EXPECT_EQ(price->GetArea().right, 140);
  CQVString text;
  ASSERT_EQ(name->GetProp(L"content", &text, L"text"), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"Name");

  AddRows({L"r"});
  Settle();
  CQVSListItem* row = Item(L"r");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->Cells().GetCount(), 2);
  auto* cell = static_cast<CQVSListItemColumn*>(row->Cells().GetTail());
  EXPECT_STREQ(cell->GetName(), L"price");  // a cell is named after its column
  EXPECT_EQ(cell->GetArea().left, 80);
  EXPECT_EQ(cell->GetArea().top, Area(row).top);
  // A row's text without a column lands in the first column's cell, not in the row's own child.
  ASSERT_EQ(list->GetItemColumnText(Row(L"r"), L"name", &text, L"text"), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"Tr");
  ASSERT_EQ(list->GetItemColumnText(Row(L"r"), nullptr, &text, L"text"), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"");
  // The skin's own row took its cell definition by column.
  ASSERT_EQ(list->GetItemColumnText(Row(L"s"), L"price", &text, L"text"), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"9");
  ASSERT_EQ(list->GetItemColumnText(Row(L"s"), L"name", &text, L"text"), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"S");

  // A named column reaches that cell only; a name that is no group child is refused.
  EXPECT_EQ(list->SetItemColumnText(Row(L"r"), L"price", L"12", L"text"), QVS_OK);
  ASSERT_EQ(list->GetItemColumnText(Row(L"r"), L"price", &text, L"text"), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"12");
  EXPECT_EQ(list->SetItemColumnText(Row(L"r"), L"icon", L"x", nullptr), QVS_E_NOTFOUND);
  EXPECT_EQ(list->SetItemColumnText(Row(L"r"), L"nothing", L"x", nullptr), QVS_E_NOTFOUND);
  EXPECT_EQ(list->SetItemColumnImage(Row(L"r"), L"price", L"a.png", nullptr), QVS_OK);
  ASSERT_EQ(list->GetItemImage(L"r", L"price", &text, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"a.png");
  EXPECT_EQ(list->GetItemImage(L"nobody", nullptr, &text, nullptr), QVS_E_NOTFOUND);
}

TEST_F(ListLessTest, TemplatesThatDoNotServeMakeNothing) {
  ASSERT_NE(MakeList("report"), nullptr);
  // No such template, a group without a window, an element that is no group.
  for (const wchar_t* name : {L"missing", L"plain", L"notgroup"}) {
    EXPECT_EQ(list->InsertItem(name, QVLIST_TAIL, L"x", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              nullptr)
        << name;
    EXPECT_EQ(list->AddColumn(L"c", name), nullptr) << name;
  }
  EXPECT_EQ(list->GetRows().GetCount(), 0);
  EXPECT_EQ(list->GetHeader()->Columns().GetCount(), 2);
  EXPECT_EQ(list->CreateHeader(L"missing"), QVS_OK);  // a header is already there
}

TEST_F(ListLessTest, ManyRowsShowTheBarAndScrollingMovesTheRange) {
  ASSERT_NE(MakeList("list"), nullptr);
  std::vector<std::wstring> ids;
  for (int i = 0; i < 20; ++i) ids.push_back(L"r" + std::to_wstring(i));
  AddRows(ids);
  Settle();
  ASSERT_TRUE(list->HasVScroll());
  const QVSCTRLBAR& bar = list->GetBar(1);
  EXPECT_EQ(bar.si.nMax, 20 * kItemHeight - kViewHeight + 1);
  EXPECT_EQ(static_cast<int>(bar.si.nPage), kViewHeight);
  // The bar takes its width from the rows.
  EXPECT_EQ(Area(Item(L"r0")).right, kViewWidth - kBar);
  EXPECT_EQ(list->GetLastVisible(), Row(L"r4"));

  list->Scroll(1, SB_PAGEDOWN, 0);
  Settle();
  EXPECT_EQ(bar.si.nPos, kViewHeight);
  EXPECT_EQ(list->GetFirstVisible(), Row(L"r5"));
  EXPECT_EQ(list->GetLastVisible(), Row(L"r9"));
  // Horizontal requests and codes beyond the bar's do nothing.
  list->Scroll(0, SB_PAGEDOWN, 0);
  list->Scroll(1, 0x15, 0);
  Settle();
  EXPECT_EQ(bar.si.nPos, kViewHeight);

  // Selecting a row below the view brings it to the view's bottom edge.
  EXPECT_EQ(list->SelectItem(Row(L"r12"), 3, FALSE), QVS_OK);
  Settle();
  EXPECT_EQ(bar.si.nPos, 13 * kItemHeight - kViewHeight);
  EXPECT_EQ(list->GetLastVisible(), Row(L"r12"));

  // Emptied, the bar goes and the view returns to the top.
  list->DeleteAllItems();
  Settle();
  EXPECT_FALSE(list->HasVScroll());
  RECT visible{};
  list->GetVisibleRect(&visible);
  EXPECT_EQ(visible.top, 0);
  EXPECT_EQ(list->GetFirstVisible(), nullptr);
}

// A scrolled page draws the rows the view shows, found from where the last
// page was in either direction, whatever the order the rows came in; the
// header stays drawn over them.
TEST_F(ListLessTest, AScrolledPageDrawsOnlyTheRowsInView) {
  ASSERT_NE(MakeList("report"), nullptr);
  std::vector<std::wstring> ids;
  for (int i = 1; i < 30; ++i) ids.push_back(L"r" + std::to_wstring(i));
  AddRows(ids);
  ASSERT_NE(
      list->InsertItem(nullptr, QVLIST_HEAD, L"r0", nullptr, L"Tr0", nullptr, nullptr, nullptr, nullptr),
      nullptr);
  Settle();
  ASSERT_TRUE(list->HasVScroll());
  auto drawnRows = [] {
    std::vector<std::wstring> texts;
    for (const gdi::TextRun& run : gdi::TakeDrawJournal())
      if (run.text.rfind(L"Tr", 0) == 0 || run.text == L"Name") texts.push_back(run.text);
    return texts;
  };
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  const struct Case {
    int code;
    std::vector<std::wstring> shown;  // the header's first column, then the rows in view
  } cases[] = {
      // Row n stands at 18 + 20n; its text 2 pixels lower. A page of 100
      // pixels shows the texts that start inside it.
      {SB_PAGEDOWN, {L"Tr4", L"Tr5", L"Tr6", L"Tr7", L"Tr8", L"Name"}},
      {SB_PAGEDOWN, {L"Tr9", L"Tr10", L"Tr11", L"Tr12", L"Tr13", L"Name"}},
      {SB_BOTTOM, {L"Tr25", L"Tr26", L"Tr27", L"Tr28", L"Tr29", L"Name"}},
      {SB_PAGEUP, {L"Tr20", L"Tr21", L"Tr22", L"Tr23", L"Tr24", L"Name"}},
      {SB_TOP, {L"Tr0", L"Tr1", L"Tr2", L"Tr3", L"Name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    list->Scroll(1, c.code, 0);
    Settle();
    EXPECT_EQ(drawnRows(), c.shown);
  }
  gdi::EnableDrawJournal(false);
}

}  // namespace
}  // namespace list_less
