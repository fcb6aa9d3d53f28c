// A combo box made and laid out while its host is hidden draws its arrow and
// its text once the host shows: nothing tells the box of that show, so its
// elements must not be judged hidden with the host.
#include <gtest/gtest.h>

#include "skin/tests/combobox_fixture.h"
#include "testing/ui/ui_testing.h"

namespace combobox_test {
namespace {

using pelk::testing::PixelRect;

constexpr uint32_t kArrowColour = 0x005AC8;  // "arrowbg", RGB(0,90,200)
constexpr uint32_t kWhite = 0xFFFFFF;

TEST_F(ComboBoxTest, ABoxMadeInAHiddenHostDrawsItsArrowAndTextWhenTheHostShows) {
  ASSERT_NE(MakeCombo(L"cbdd", "", kHostLeft, kHostTop, /*hostVisible=*/false), nullptr);
  ASSERT_EQ(Send(CB_SETCURSEL, 1), 0);
  Settle();  // the box's layout runs while the host is hidden
  ASSERT_FALSE(IsWindowVisible(hwnd));

  ShowWindow(host, SW_SHOW);
  Settle();
  const pelk::testing::ScreenImage picture = pelk::testing::CaptureWindowImage(host);
  EXPECT_EQ(pelk::testing::ColourBounds(picture, kArrowColour),
            (PixelRect{kLeft + kWidth - kArrow, kTop, kArrow, kHeight}));
  // "Banana" in the "shown" text, left of the arrow.
  const PixelRect text = pelk::testing::InkBounds(picture, PixelRect{kLeft + 4, kTop + 2, 150, 20}, kWhite);
  EXPECT_FALSE(text.Empty());
}

}  // namespace
}  // namespace combobox_test
