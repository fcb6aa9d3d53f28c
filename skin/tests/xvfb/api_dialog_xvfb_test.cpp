// The host's road on a real X screen: qvsInit, a skin loaded with qvsLoadSkin
// and a dialog skinned with qvsSkinWindow. The X screen shows the dialog at
// its window rectangle with the skin's frame and title text, and an XTest
// click on the skin's command element reaches the dialog as its command.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
//
#include "skin/api/qvs_api.h"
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

class ApiDialogXvfbTest : public ui_xvfb::ScreenTest {
 protected:
  void SetUp() override {
    ui_xvfb::ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Commands().clear();
    ASSERT_EQ(qvsInit(), QVS_OK);
    started = true;
    const skinned_dialog::DialogSkinDesc desc{.dialogInfo = "captionheight=\"0\"", .elements = kTillElements};
    std::ofstream(folder.NativePath("till.xml")) << skinned_dialog::DialogSkinXml(desc);
  }
  void TearDown() override {
    if (dlg != nullptr && IsWindow(dlg)) DestroyWindow(dlg);
    if (started) qvsCleanup();
    ui_xvfb::ScreenTest::TearDown();
  }

  pelk::testing::TempProgramFolder folder;
  HWND dlg = nullptr;
  bool started = false;
};

TEST_P(ApiDialogXvfbTest, SkinnedDialogIsOnTheScreenAndItsCommandElementCommands) {
  void* skin = nullptr;
  ASSERT_EQ(qvsLoadSkin(folder.Path(L"till.xml").c_str(), 0, &skin, nullptr), QVS_OK);
  ui::DialogTemplateBuilder builder(WS_POPUP | WS_SYSMENU, RECT{0, 0, 100, 80}, L"Till");
  builder.Font(9, L"MS Shell Dlg");
  const std::vector<BYTE> bytes = builder.Bytes();
  dlg = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                   CommandDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(qvsSkinWindow(skin, dlg, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0), QVS_OK);
  SetWindowPos(dlg, nullptr, 180, 120, 260, 160, SWP_NOZORDER | SWP_SHOWWINDOW);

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
