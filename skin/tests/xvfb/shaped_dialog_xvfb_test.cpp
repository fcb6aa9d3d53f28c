// A skinned dialog shaped by a round-rect region element on a real X screen:
// its cut corners show the window beneath, and an XTest click in a corner
// reaches that window, not the dialog.
#include <gtest/gtest.h>

#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"

namespace {

using skinned_dialog::kBorder;
using skinned_dialog::kCaption;

constexpr uint32_t kCaptionColour = 0x005AC8;
constexpr uint32_t kBeneathColour = 0x30B040;
constexpr RECT kDialog{200, 150, 500, 350};

INT_PTR CALLBACK PlainDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class ShapedDialogXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  // The whole window, its corners rounded off by 40-pixel ellipses.
  std::string Elements() const override {
    return "<rgn id=\"shape\" name=\"shape\" type=\"combine\" shape=\"roundrect\" combine=\"and\" "
           "left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\" "
           "widthellipse=\"40\" heightellipse=\"40\" disparea=\"nc\"/>";
  }
};

TEST_P(ShapedDialogXvfbTest, CutCornersShowAndPassClicksToTheWindowBeneath) {
  HWND beneath = Solid(RECT{100, 100, 600, 450}, kBeneathColour);
  ASSERT_NE(beneath, nullptr);
  dlg = Open(kDialog, PlainDialog);
  ASSERT_NE(dlg, nullptr);
  const POINT corner{kDialog.left + 2, kDialog.top + 2};
  const POINT farCorner{kDialog.right - 3, kDialog.bottom - 3};
  ASSERT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    return shot.Pixel(kDialog.left + 60, kDialog.top + kBorder + kCaption / 2) == kCaptionColour &&
           shot.Pixel(corner.x, corner.y) == kBeneathColour &&
           shot.Pixel(farCorner.x, farCorner.y) == kBeneathColour &&
           shot.Pixel(kDialog.left + 20, kDialog.top + 2) == 0x282828u;
  })) << "the corners are cut, the edge between them is the dialog's frame";
  EXPECT_EQ(GetActiveWindow(), dlg) << "the dialog, shown last, keeps the activation";

  Take({WM_LBUTTONDOWN});
  Input().Click(corner.x, corner.y);
  ASSERT_TRUE(RunUntil([&] {
    for (const ui_xvfb::Seen& seen : Take({WM_LBUTTONDOWN}))
      if (seen.hwnd == beneath) return true;
    return false;
  })) << "the click in the corner reaches the window beneath";
  EXPECT_TRUE(IsWindow(dlg));
}

INSTANTIATE_TEST_SUITE_P(Screens, ShapedDialogXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
