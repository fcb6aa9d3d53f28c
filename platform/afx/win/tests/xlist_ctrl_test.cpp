// The colour list: each cell's text and background colour reach its pixels
// through the reflected custom draw, and stay with their rows when rows are
// sorted or deleted.
#include <string>

#include "platform/afx/win/kits/xlist_ctrl.h"
#include "platform/afx/win/tests/kit_fixture.h"
#include "platform/gdi/draw_journal.h"

namespace kit_test {
namespace {

constexpr COLORREF kWaitPay = RGB(228, 57, 60);
constexpr COLORREF kDelivery = RGB(232, 134, 57);
constexpr COLORREF kOnline = RGB(48, 191, 235);
constexpr COLORREF kDeleted = RGB(204, 204, 204);

int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : (a < b ? 1 : 0); }

class XListCtrlTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 610, 300), &parent, 1035));
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (int c = 0; c < 6; ++c) list.InsertColumn(c, (L"col " + std::to_wstring(c)).c_str(), LVCFMT_LEFT, 90);
    // Row r: data r, sub-item 1 by origin, sub-item 5 by status, as the order list colours them.
    struct RowLook {
      COLORREF sourceText, sourceBack, statusText, statusBack;
    };
    const RowLook looks[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), kWaitPay, RGB(255, 255, 255)},
        {RGB(255, 255, 255), kOnline, RGB(255, 255, 255), kDelivery},
        {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), kDeleted},
    };
    for (int r = 0; r < 3; ++r) {
      const auto& look = looks[r];
      const std::wstring id = L"order " + std::to_wstring(r);
      ASSERT_EQ(list.InsertItem(r, id.c_str()), r);
      list.SetItemData(r, static_cast<DWORD_PTR>(r));
      list.SetItemText(r, 1, (L"source " + std::to_wstring(r)).c_str(), look.sourceText, look.sourceBack);
      list.SetItemText(r, 5, (L"status " + std::to_wstring(r)).c_str(), look.statusText, look.statusBack);
    }
    pelk::testing::Pump();
  }

  // The pixel near the top right of a cell (clear of its text).
  uint32_t CellPixel(const pelk::testing::ScreenImage& image, int row, int sub) {
    CRect cell;
    EXPECT_TRUE(list.GetSubItemRect(row, sub, LVIR_BOUNDS, cell));
    return image.Pixel(cell.right - 4, cell.top + 2);
  }
  COLORREF TextColorOf(const std::wstring& text) {
    gdi::EnableDrawJournal(true);
    gdi::TakeDrawJournal();
    list.Invalidate();
    list.UpdateWindow();
    COLORREF color = CLR_NONE;
    for (const auto& run : gdi::TakeDrawJournal()) {
      if (run.text == text) color = run.color;
    }
    gdi::EnableDrawJournal(false);
    return color;
  }

  CXListCtrl list;
};

TEST_F(XListCtrlTest, EachCellShowsItsOwnColours) {
  const auto image = pelk::testing::CaptureWindowImage(list.m_hWnd);
  image.SaveShot("docview-xlist.png");
  struct Case {
    int row, sub;
    COLORREF back;
  };
  const Case cases[] = {
      {0, 5, RGB(255, 255, 255)},        {1, 1, kOnline}, {1, 5, kDelivery}, {2, 5, kDeleted},
      {1, 2, GetSysColor(COLOR_WINDOW)},  // no colour set: the list's own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellPixel(image, c.row, c.sub), Rgb(c.back)) << c.row << "," << c.sub;
  }
  EXPECT_EQ(TextColorOf(L"status 0"), kWaitPay);
  EXPECT_EQ(TextColorOf(L"source 1"), RGB(255, 255, 255));
  EXPECT_EQ(TextColorOf(L"order 1"), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(XListCtrlTest, ColoursFollowTheirRowsThroughSortAndDelete) {
  ASSERT_TRUE(list.SortItems(&ByDataDescending, 0));
  // Rows are now data 2, 1, 0; every row kept its data and its colours.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(list.GetItemData(r), static_cast<DWORD_PTR>(2 - r));
  pelk::testing::Pump();
  auto image = pelk::testing::CaptureWindowImage(list.m_hWnd);
  EXPECT_EQ(CellPixel(image, 0, 5), Rgb(kDeleted));
  EXPECT_EQ(CellPixel(image, 1, 1), Rgb(kOnline));
  EXPECT_EQ(list.GetItemText(0, 5), CString(L"status 2"));

  ASSERT_TRUE(list.DeleteItem(0));
  pelk::testing::Pump();
  image = pelk::testing::CaptureWindowImage(list.m_hWnd);
  EXPECT_EQ(CellPixel(image, 0, 5), Rgb(kDelivery));  // the online order moved up with its colours
  EXPECT_EQ(CellPixel(image, 1, 5), Rgb(RGB(255, 255, 255)));
  COLORREF text = 0, back = 0;
  EXPECT_FALSE(list.GetItemColors(2, 5, text, back));

  ASSERT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.InsertItem(0, L"fresh"), 0);
  EXPECT_TRUE(list.GetItemColors(0, 5, text, back));
  EXPECT_EQ(back, CXListCtrl::kDefaultColor);
}

}  // namespace
}  // namespace kit_test
