// The list box draws a list far taller than any one drawing surface: 1,000
// rows of 26 pixels scrolled to the end show their last page, in each
// scroll mode, the rows far above are not drawn, and a selection change
// draws both the old and the new item; the wheel and the keys scroll.
#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "skin/tests/listbox_fixture.h"
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"

namespace listbox_test {
namespace {

constexpr int kRows = 1000, kRowHeight = 26;

class ListBoxDrawTest : public ListBoxTest, public ::testing::WithParamInterface<int> {
 protected:
  // The texts drawn while `action` runs and the list settles.
  template <class Action>
  std::vector<std::wstring> DrawnDuring(Action action) {
    gdi::EnableDrawJournal(true);
    gdi::TakeDrawJournal();
    action();
    Settle();
    std::vector<std::wstring> texts;
    for (const gdi::TextRun& run : gdi::TakeDrawJournal()) texts.push_back(run.text);
    gdi::EnableDrawJournal(false);
    return texts;
  }
  static bool Has(const std::vector<std::wstring>& texts, const std::wstring& text) {
    for (const std::wstring& t : texts)
      if (t == text) return true;
    return false;
  }
};

TEST_P(ListBoxDrawTest, ATallListScrolledToTheEndDrawsItsLastPage) {
  ASSERT_NE(MakeList(GetParam(), "", "itemheight=\"26\""), nullptr);
  SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < kRows; ++i) Add((L"R" + std::to_wstring(i)).c_str());
  Settle();
  ASSERT_GT(kRows * kRowHeight, 10240);
  const std::vector<std::wstring> last = DrawnDuring([&] { list->OnPxyScroll(1, SB_BOTTOM, 0); });
  // The last page is drawn, rows far above it are not.
  EXPECT_TRUE(Has(last, L"R999")) << GetParam();
  EXPECT_TRUE(Has(last, L"R994")) << GetParam();
  EXPECT_FALSE(Has(last, L"R500")) << GetParam();
  EXPECT_FALSE(Has(last, L"R0")) << GetParam();
  // The first row shown is one of the last page's.
  EXPECT_GE(SendMessageW(hwnd, LB_GETTOPINDEX, 0, 0), kRows - kHeight / kRowHeight - 1);
  // A click there selects the row under it.
  const POINT last999 = ScreenOf(list->Items().ItemAt(kRows - 1));
  pelk::testing::Click(last999.x, last999.y);
  Settle();
  EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), kRows - 1);
  // A selection change draws both the old and the new item again.
  const std::vector<std::wstring> moved = DrawnDuring([] { pelk::testing::Key(VK_UP); });
  EXPECT_TRUE(Has(moved, L"R999")) << GetParam();
  EXPECT_TRUE(Has(moved, L"R998")) << GetParam();
}

TEST_P(ListBoxDrawTest, TheWheelStepsByTheItemHeightAndKeysBringTheSelectionIntoView) {
  ASSERT_NE(MakeList(GetParam(), "", "itemheight=\"26\""), nullptr);
  for (int i = 3; i < 40; ++i) Add((L"R" + std::to_wstring(i)).c_str());
  Settle();
  const POINT a = ScreenOf(L"a");
  pelk::testing::MoveMouse(a.x, a.y);
  pelk::testing::Wheel(-240);
  Settle();
  EXPECT_EQ(list->GetBar(1).si.nPos, 2 * kRowHeight) << GetParam();

  // Up without a selection selects the last item, which scrolls into view.
  SetFocus(hwnd);
  pelk::testing::Key(VK_UP);
  Settle();
  ASSERT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), 39);
  const POINT last = ScreenOf(list->GetSelected());
  EXPECT_GT(last.y, kTop) << GetParam();
  EXPECT_LT(last.y, kTop + kHeight) << GetParam();
  EXPECT_EQ(SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(last.x - kLeft, last.y - kTop)), 39 << 16);
}

INSTANTIATE_TEST_SUITE_P(Modes, ListBoxDrawTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace listbox_test
