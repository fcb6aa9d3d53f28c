// The column layout of the print lists: the three layout texts read into a
// table and written back, refused texts, the settings table and the print
// file, and the columns of a list control at the screen's resolution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tests/data_test_env.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/win/list_ctrl.h"
#include "platform/ui/metrics.h"
#include "platform/ui/screen.h"
#include "printing/print_list.h"
#include "printing/print_order_list.h"
#include "printing/tests/bill_test_support.h"
#include "printing/tests/print_fixture.h"

namespace {

using pelk::printtest::PrintFixture;

LPCTSTR Blank(void*, CString&) { return L""; }

// A list over a table of four rows of its own, fresh for every test.
class FourColumnList : public CPrintList {
 public:
  FourColumnList() : CPrintList(L"TestList") { SetColumnInfo(rows, 4); }
  void OnDraw(CView*, CDC*, const CRect&, CSize&) override {}

  tagCOLUMN_INFO rows[4] = {
      {0, 0x1, L"a", L"甲", 1, 40, Blank},
      {1, 0x2, L"b", L"乙", 1, 40, Blank},
      {2, 0x4, L"c", L"丙", 1, 40, Blank},
      {3, 0x8, L"d", L"丁", 1, 44, Blank},
  };

  std::vector<int> Listed() const {
    std::vector<int> listed;
    const CColumnInfoList& list = GetColumnInfoList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) listed.push_back(list.GetNext(pos)->index);
    return listed;
  }
  std::vector<int> Widths() const { return {rows[0].width, rows[1].width, rows[2].width, rows[3].width}; }
};

TEST(PrintListLayout, TextsGiveTheListedRowsAndWidths) {
  struct Case {
    const char* name;
    const wchar_t *shows, *widths, *orders;
    std::vector<int> listed;
    std::vector<int> widthsAfter;
  } cases[] = {
      {"hidden row, narrow width, 4th kept", L"1,0,1,1", L"5,20,30", L"", {0, 2, 3}, {10, 20, 30, 44}},
      {"order first, the unplaced shown after", L"1,0,1,1", L"", L"3,0,", {3, 0, 2}, {40, 40, 40, 44}},
      {"an index named twice placed once", L"", L"", L"2,2,0,2,", {2, 0, 1, 3}, {40, 40, 40, 44}},
      {"unparsable pieces read as 0", L"1,x,1,1", L"abc,15", L"x,3,", {0, 3, 2}, {10, 15, 40, 44}},
      {"pieces past the table and bad indices",
       L"1,1,1,1,0,0",
       L"",
       L"9,-1,1,",
       {1, 0, 2, 3},
       {40, 40, 40, 44}},
      {"a width past the int range", L"", L"99999999999,-5", L"", {0, 1, 2, 3}, {1000, 10, 40, 44}},
      {"empty texts: every shown row in table order", L"", L"", L"", {0, 1, 2, 3}, {40, 40, 40, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FourColumnList list;
    ASSERT_TRUE(list.SetColumnShows(c.shows));
    ASSERT_TRUE(list.SetColumnWidths(c.widths));
    ASSERT_TRUE(list.SetColumnOrders(c.orders));
    list.LoadColumnInfo();
    EXPECT_EQ(c.listed, list.Listed());
    EXPECT_EQ(c.widthsAfter, list.Widths());
  }
}

TEST(PrintListLayout, SaveWritesEveryRowAndTheOrderWithItsComma) {
  FourColumnList list;
  list.SetColumnShows(L"1,0,0,1");
  list.SetColumnOrders(L"3,0,");
  list.LoadColumnInfo();
  list.SetColumnListColumnWidth(0, 25);  // the first shown: row 3
  list.SetColumnListColumnWidth(2, 99);  // no third shown column
  list.SetColumnListColumnWidth(-1, 99);
  list.ShowColumn(4, FALSE);  // past the table
  list.SaveColumnInfo();
  EXPECT_STREQ(L"1,0,0,1", list.GetColumnShows());
  EXPECT_STREQ(L"40,40,40,25", list.GetColumnWidths());
  EXPECT_STREQ(L"3,0,", list.GetColumnOrders());

  // Nothing shown: the order text is kept for when columns come back.
  list.ShowColumn(0, FALSE);
  list.ShowColumn(3, FALSE);
  list.SetColumnShows(L"");
  list.LoadColumnInfo();
  ASSERT_TRUE(list.Listed().empty());
  list.SaveColumnInfo();
  EXPECT_STREQ(L"0,0,0,0", list.GetColumnShows());
  EXPECT_STREQ(L"3,0,", list.GetColumnOrders());
}

// A layout text of 4,096 characters or more is refused wherever it comes
// from; the text before it stays in use.
class PrintListStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0u, db.Open()) << db.FailedStep(); }
  PrintFixture db;
};

TEST_F(PrintListStoreTest, OverlongTextsAreRefused) {
  const std::wstring longest(PELK_PRINTLIST_TEXT_MAX, L'1');
  const std::wstring tooLong = longest + L"1";

  FourColumnList list;
  EXPECT_TRUE(list.SetColumnShows(longest.c_str()));
  EXPECT_TRUE(list.SetColumnShows(L"1,0,1,1"));
  EXPECT_FALSE(list.SetColumnShows(tooLong.c_str()));
  EXPECT_STREQ(L"1,0,1,1", list.GetColumnShows());

  // From the settings table.
  ASSERT_EQ(0u,
            db.Data().SetSettingStr(&db.businessId, nullptr, L"TestListColumns", L"order", tooLong.c_str()));
  ASSERT_EQ(0u, db.Data().SetSettingStr(&db.businessId, nullptr, L"TestListColumns", L"width", L"12,13"));
  list.SetColumnOrders(L"3,");
  list.DBLoadColumnInfo(&db.businessId, L"TestListColumns");
  EXPECT_STREQ(L"3,", list.GetColumnOrders());
  EXPECT_STREQ(L"12,13", list.GetColumnWidths());
  EXPECT_EQ((std::vector<int>{3, 0, 2}), list.Listed());

  // From a print file.
  CMarkup xml;
  xml.AddElem(L"data");
  xml.IntoElem();
  xml.AddElem(L"columnInfo");
  xml.IntoElem();
  xml.AddElem(L"show", tooLong.c_str());
  xml.AddElem(L"order", L"1,");
  xml.OutOfElem();
  list.LoadData(xml);
  EXPECT_STREQ(L"1,0,1,1", list.GetColumnShows());
  EXPECT_STREQ(L"1,", list.GetColumnOrders());
}

// The views keep their layouts in sections of their own; a section with
// nothing stored leaves the texts alone.
TEST_F(PrintListStoreTest, SettingsRoundTrip) {
  constexpr wchar_t kSection[] = L"PelkAdminOrderListColumns";
  {
    FourColumnList list;
    list.SetColumnShows(L"0,1,1,1");
    list.SetColumnOrders(L"2,3,1,");
    list.LoadColumnInfo();
    list.SetColumnListColumnWidth(1, 33);
    list.DBSaveColumnInfo(&db.businessId, kSection);
  }
  FourColumnList back;
  back.DBLoadColumnInfo(&db.businessId, kSection);
  EXPECT_STREQ(L"0,1,1,1", back.GetColumnShows());
  EXPECT_STREQ(L"40,40,40,33", back.GetColumnWidths());
  EXPECT_STREQ(L"2,3,1,", back.GetColumnOrders());
  EXPECT_EQ((std::vector<int>{2, 3, 1}), back.Listed());

  FourColumnList untouched;
  untouched.SetColumnOrders(L"1,");
  untouched.DBLoadColumnInfo(&db.businessId, L"PelkProductListColumns");
  EXPECT_STREQ(L"", untouched.GetColumnShows());
  EXPECT_STREQ(L"1,", untouched.GetColumnOrders());
  EXPECT_EQ((std::vector<int>{1, 0, 2, 3}), untouched.Listed());
}

// "columnInfo" follows the filter in the print file; a file without it
// still rebuilds the list from the texts the object has.
TEST(PrintListLayout, PrintFileRoundTrip) {
  CPrintOrderList from;
  from.SetColumnShows(L"1,1,0");
  from.SetColumnWidths(L"20,20,20");
  from.SetColumnOrders(L"1,0,");
  CMarkup xml;
  ASSERT_EQ(0u, from.Save(xml));
  const std::wstring doc = xml.GetDoc().GetString();
  const size_t orderBy = doc.find(L"<orderBy"), info = doc.find(L"<columnInfo>"),
               show = doc.find(L"<show>1,1,0</show>"), width = doc.find(L"<width>20,20,20</width>"),
               order = doc.find(L"<order>1,0,</order>");
  ASSERT_NE(std::wstring::npos, order) << doc;
  EXPECT_TRUE(orderBy < info && info < show && show < width && width < order) << doc;

  CPrintOrderList into;
  print_test::SaveAndLoad(from, into);
  EXPECT_STREQ(L"1,1,0", into.GetColumnShows());
  EXPECT_STREQ(L"20,20,20", into.GetColumnWidths());
  EXPECT_STREQ(L"1,0,", into.GetColumnOrders());
  const CColumnInfoList& listed = into.GetColumnInfoList();
  ASSERT_EQ(15, listed.GetCount());  // the order list's 16 rows less row 2
  EXPECT_EQ(1, listed.GetHead()->index);

  // Back to every column shown for the other tests: the table is shared.
  into.SetColumnShows(L"1,1,1");
  into.SetColumnWidths(L"13,10,10");
  into.LoadColumnInfo();
}

// The filter's elements come first: when they cannot be written, neither is
// the column information.
TEST(PrintListLayout, FilterFailureStopsTheColumnInfo) {
  CPrintOrderList list;
  CMarkup xml;
  xml.AddElem(L"root");  // a second element at the top cannot be added
  EXPECT_NE(0u, list.SaveData(xml));
  EXPECT_EQ(std::wstring::npos, std::wstring(xml.GetDoc().GetString()).find(L"columnInfo"));
}

class ListControlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"PrintListTestParent";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ui::IsScreenOpen() || ui::OpenScreen("headless", &error)) << error;
  }
  void TearDown() override { ui::SetScreenDpi(96); }
};

// The shown columns in display order at their widths in the window's pixels:
// 10, 20 and 30 mm are 38, 76 and 113 pixels at 96 dpi, 47, 94 and 142 at 120.
TEST_F(ListControlTest, ColumnsAtTheScreensMillimetres) {
  struct Case {
    int dpi;
    std::vector<int> widths;
  } cases[] = {{96, {113, 38, 76}}, {120, {142, 47, 94}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    ui::SetScreenDpi(c.dpi);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"PrintListTestParent", L"list", WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 600, 300), nullptr, 0));
    CListCtrl listCtrl;
    ASSERT_TRUE(listCtrl.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 600, 300), &parent, 1));
    FourColumnList list;
    list.SetColumnShows(L"1,0,1,1");
    list.SetColumnWidths(L"10,20,20,30");
    list.SetColumnOrders(L"3,0,");
    list.LoadColumnInfo();
    // Set up twice (a second log-in): the layout replaces the columns.
    list.SetupListColumn(listCtrl);
    list.SetupListColumn(listCtrl);

    const wchar_t* captions[] = {L"丁", L"甲", L"丙"};
    for (int i = 0; i < 3; ++i) {
      wchar_t text[16] = {};
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_FMT;
      column.pszText = text;
      column.cchTextMax = 16;
      ASSERT_TRUE(listCtrl.GetColumn(i, &column)) << i;
      EXPECT_STREQ(captions[i], text);
      EXPECT_EQ(LVCFMT_LEFT, column.fmt & LVCFMT_JUSTIFYMASK);
      EXPECT_EQ(c.widths[static_cast<size_t>(i)], listCtrl.GetColumnWidth(i)) << i;
    }
    LVCOLUMNW none{};
    none.mask = LVCF_WIDTH;
    EXPECT_FALSE(listCtrl.GetColumn(3, &none));
    listCtrl.DestroyWindow();
    parent.DestroyWindow();
  }
}

}  // namespace
