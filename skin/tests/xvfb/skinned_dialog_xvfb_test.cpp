// A skinned dialog on a real X screen: an XTest drag of the skin's caption
// moves the window (the X screen shows it where the window rectangle says),
// and an XTest click on the skin's close element closes it.
#include <gtest/gtest.h>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
// Then the drags of the headless tests.
#include "skin/tests/wnd_msg_fixture.h"

namespace {

using skinned_dialog::kBorder;
using skinned_dialog::kCaption;
using skinned_dialog::kCloseFromRight;

constexpr uint32_t kCaptionColour = 0x005AC8;

INT_PTR CALLBACK CloseOnCancel(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    DestroyWindow(dlg);
    return TRUE;
  }
  return FALSE;
}

class SkinnedDialogXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  HWND Open(const RECT& place) { return SkinnedDialogXvfbFixture::Open(place, CloseOnCancel); }
  // Whether the X screen shows the skin's caption at a window's current place.
  bool CaptionShownWhereTheWindowIs() {
    RECT r{};
    GetWindowRect(dlg, &r);
    return ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
      return shot.Pixel(r.left + 60, r.top + kBorder + kCaption / 2) == kCaptionColour &&
             shot.Pixel(r.left + 1, r.top + 100) == 0x282828u;
    });
  }
};

TEST_P(SkinnedDialogXvfbTest, XTestDragOfTheSkinCaptionMovesTheWindow) {
  dlg = Open(RECT{200, 150, 500, 350});
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(CaptionShownWhereTheWindowIs());
  const POINT grip{200 + 60, 150 + kBorder + kCaption / 2};
  Input().MoveTo(grip.x, grip.y);
  Input().Press();
  Input().MoveTo(grip.x + 20, grip.y + 15);
  Input().MoveTo(grip.x + 60, grip.y + 40);
  Input().Release();
  ASSERT_TRUE(RunUntil([&] {
    RECT r{};
    GetWindowRect(dlg, &r);
    return r.left == 260 && r.top == 190;
  })) << "the window follows the drag";
  EXPECT_TRUE(CaptionShownWhereTheWindowIs());
  // Where the caption was and the window is no more, the screen is bare.
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) { return shot.Pixel(210, 155) == Bare(); }));
}

TEST_P(SkinnedDialogXvfbTest, XTestClickOnTheSkinCloseElementClosesTheWindow) {
  dlg = Open(RECT{200, 150, 500, 350});
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(CaptionShownWhereTheWindowIs());
  Input().Click(500 - kCloseFromRight + 7, 150 + kBorder + 12);
  EXPECT_TRUE(RunUntil([&] { return !IsWindow(dlg); }));
}

INSTANTIATE_TEST_SUITE_P(Screens, SkinnedDialogXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
