// The host's road on a real X screen: qvsInit, a skin loaded with qvsLoadSkin
// and a dialog skinned with qvsSkinWindow. The X screen shows the dialog at
// its window rectangle with the skin's frame and title text, and an XTest
// click on the skin's command element reaches the dialog as its command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/api_screen_fixture.h"
//
#include "testing/ink_bounds.h"

namespace {

using skinned_dialog::kBorder;

constexpr UINT kSaveCommand = 101;
constexpr uint32_t kWhite = 0xFFFFFF, kFrame = 0x282828, kSaveGreen = 0x008000;

// A title text and the command element "save", in client coordinates.
const char* const kTillElements =
    "<text id=\"title\" name=\"title\" left=\"10\" top=\"8\" width=\"150\" height=\"18\" content=\"Till 1\" "
    "textcolor=\"RGB(0,0,0)\"/>"
    "<group id=\"save\" name=\"save\" left=\"10\" top=\"40\" width=\"60\" height=\"24\" command=\"101\" "
    "bkcolor=\"RGB(0,128,0)\"/>";

std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

INT_PTR CALLBACK CommandDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND) {
    Commands().push_back(wParam);
    return TRUE;
  }
  return FALSE;
}

class ApiDialogXvfbTest : public api_xvfb::ApiScreenTest {
 protected:
  std::string Elements() const override { return kTillElements; }
  void SetUp() override {
    Commands().clear();
    api_xvfb::ApiScreenTest::SetUp();
  }
};

TEST_P(ApiDialogXvfbTest, SkinnedDialogIsOnTheScreenAndItsCommandElementCommands) {
  ASSERT_NE(SkinnedDialog(CommandDlgProc, RECT{180, 120, 440, 280}), nullptr);

  RECT window{};
  GetWindowRect(dlg, &window);
  POINT client{0, 0};
  ClientToScreen(dlg, &client);
  // The title's box and a strip left of it, in screen pixels.
  const pelk::testing::PixelRect title{client.x + 10, client.y + 8, 150, 18};
  const pelk::testing::PixelRect beside{client.x + 1, client.y + 8, 8, 18};
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    const pelk::testing::PixelRect ink = pelk::testing::InkBounds(shot, title, kWhite);
    return shot.Pixel(window.left + 1, window.top + 1) == kFrame &&
           shot.Pixel(window.right - 2, window.bottom - 2) == kFrame &&
           shot.Pixel(client.x + 40, client.y + 52) == kSaveGreen && !ink.Empty() &&
           pelk::testing::InkBounds(shot, beside, kWhite).Empty();
  })) << "the frame at the window rectangle, the title's ink and the command element";
  EXPECT_GE(client.x - window.left, kBorder);

  Input().Click(client.x + 40, client.y + 52);
  EXPECT_TRUE(RunUntil([] {
    for (WPARAM command : Commands())
      if (LOWORD(command) == kSaveCommand) return true;
    return false;
  })) << "the click reaches the dialog as its command";
}

INSTANTIATE_TEST_SUITE_P(Screens, ApiDialogXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
