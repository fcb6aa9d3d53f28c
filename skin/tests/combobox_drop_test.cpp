// The combo box's drop-down as its own top-level window: where it opens (3
// pixels below the box, as wide as the box, as high as its items and
// borders, or as the skin says), kept above the screen's bottom, and
// following the box's text when it opens; the parts go with the box.
#include <gtest/gtest.h>

#include "platform/ui/metrics.h"
#include "skin/tests/combobox_fixture.h"

namespace combobox_test {
namespace {

TEST_F(ComboBoxTest, TheListOpensBelowTheBoxSizedByItsItemsOrTheSkin) {
  const int itemsHeight = kItems * kRow + 2 * kListBorder;
  const struct {
    const char* name;
    std::string comboInfo;
    int width;
    int height;
  } cases[] = {
      {"sized to the box and its items", "", kWidth, itemsHeight},
      {"list height 0 is automatic", "listheight=\"0\"", kWidth, itemsHeight},
      {"the skin's height", "listheight=\"50\"", kWidth, 50},
      {"the skin's width", "listwidth=\"260\"", 260, itemsHeight},
      {"the content's width, not below the box's", "autolistwidth=\"true\"", kWidth, itemsHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(MakeCombo(L"cb", c.comboInfo), nullptr);
    combo->ShowDropList(TRUE);
    Settle();
    ASSERT_TRUE(Dropped());
    RECT list{};
    GetWindowRect(ListHwnd(), &list);
    EXPECT_EQ(GetParent(ListHwnd()), nullptr);  // top-level, not inside the host
    EXPECT_EQ(list.left, kHostLeft + kLeft);
    EXPECT_EQ(list.top, kHostTop + kTop + kHeight + 3);
    EXPECT_EQ(list.right - list.left, c.width);
    EXPECT_EQ(list.bottom - list.top, c.height);
  }
}

TEST_F(ComboBoxTest, NearTheScreensBottomTheListStopsAtTheFullScreenHeight) {
  const int full = GetSystemMetrics(SM_CYFULLSCREEN);
  // The box's bottom 40 pixels above the full-screen height: the items need more.
  ASSERT_NE(MakeCombo(L"cb", "", kHostLeft, full - 40 - kTop - kHeight), nullptr);
  combo->ShowDropList(TRUE);
  Settle();
  ASSERT_TRUE(Dropped());
  RECT list{};
  GetWindowRect(ListHwnd(), &list);
  EXPECT_EQ(list.top, full - 40 + 3);
  EXPECT_EQ(list.bottom, full);
}

TEST_F(ComboBoxTest, OpeningSelectsTheItemHoldingTheBoxsText) {
  ASSERT_NE(MakeCombo(), nullptr);
  const struct {
    const wchar_t* text;
    int selected;
  } cases[] = {{L"Cherry", 2}, {L"at", 3}, {L"zz", 3}, {L"", 3}};
  for (const auto& c : cases) {
    SetWindowTextW(hwnd, c.text);
    combo->ShowDropList(TRUE);
    Settle();
    EXPECT_EQ(combo->GetDropList()->GetItemIndex(combo->GetDropList()->GetSelected()), c.selected);
    EXPECT_EQ(GetFocus(), ListHwnd());
    combo->ShowDropList(FALSE);
    Settle();
    EXPECT_EQ(GetFocus(), EditHwnd());
  }
  EXPECT_TRUE(Choices().empty());
}

TEST_F(ComboBoxTest, DestroyingTheOpenBoxTakesItsPartsAndTheMouseAlong) {
  ASSERT_NE(MakeCombo(), nullptr);
  ASSERT_TRUE(OpenFromEdit());
  HWND list = ListHwnd(), edit = EditHwnd();
  DestroyWindow(hwnd);
  pelk::testing::Pump();
  EXPECT_FALSE(IsWindow(list));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(combo->GetDropList(), nullptr);
  EXPECT_EQ(combo->GetEditPart(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace combobox_test
