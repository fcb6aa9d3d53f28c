// A skinned dialog shaped by a round-rect region element on a real X screen:
// its cut corners show the window beneath, and an XTest click in a corner
// reaches that window, not the dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/controls/dialog.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/tests/xvfb/screen_test.h"
#include "skin/model/skin_set.h"
#ifndef SKIN_TEST_FONTS_CONF
#define SKIN_TEST_FONTS_CONF UI_TEST_FONTS_CONF
#endif
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"

namespace {

using skinned_dialog::kBorder;
using skinned_dialog::kCaption;

constexpr uint32_t kCaptionColour = 0x005AC8;
constexpr uint32_t kBeneathColour = 0x30B040;
constexpr RECT kDialog{200, 150, 500, 350};

INT_PTR CALLBACK PlainDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class ShapedDialogXvfbTest : public ui_xvfb::ScreenTest {
 protected:
  void SetUp() override {
    ui_xvfb::ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(g_qvsWndMang.GlobalInit(), QVS_OK);
    started = true;
    // The whole window, its corners rounded off by 40-pixel ellipses.
    const skinned_dialog::DialogSkinDesc desc{
        .dialogInfo = "captionheight=\"0\"",
        .elements =
            "<rgn id=\"shape\" name=\"shape\" type=\"combine\" shape=\"roundrect\" combine=\"and\" "
            "left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\" "
            "widthellipse=\"40\" heightellipse=\"40\" disparea=\"nc\"/>"};
    std::ofstream(folder.NativePath("shaped.xml")) << skinned_dialog::DialogSkinXml(desc);
    ASSERT_EQ(g_qvsWndMang.LoadSkin(folder.Path(L"shaped.xml").c_str(), 0, &set, nullptr), QVS_OK);
  }
  void TearDown() override {
    if (dlg && IsWindow(dlg)) DestroyWindow(dlg);
    if (started) g_qvsWndMang.GlobalCleanup();
    ui_xvfb::ScreenTest::TearDown();
  }
  HWND Open() {
    ui::DialogTemplateBuilder builder(WS_POPUP | WS_SYSMENU, RECT{0, 0, 100, 80}, L"Shaped");
    builder.Font(9, L"MS Shell Dlg");
    const std::vector<BYTE> bytes = builder.Bytes();
    HWND h = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                        PlainDialog, 0);
    if (!h) return nullptr;
    CQVSWndPxy* control = nullptr;
    EXPECT_EQ(
        g_qvsWndMang.__SkinWindow(set, h, nullptr, L"dlg", 55, nullptr, FALSE, FALSE, nullptr, &control),
        QVS_OK);
    SetWindowPos(h, nullptr, kDialog.left, kDialog.top, kDialog.right - kDialog.left,
                 kDialog.bottom - kDialog.top, SWP_NOZORDER | SWP_SHOWWINDOW);
    return h;
  }

  pelk::testing::TempProgramFolder folder;
  CQVSSet* set = nullptr;
  HWND dlg = nullptr;
  bool started = false;
};

TEST_P(ShapedDialogXvfbTest, CutCornersShowAndPassClicksToTheWindowBeneath) {
  HWND beneath = Solid(RECT{100, 100, 600, 450}, kBeneathColour, false);
  ASSERT_NE(beneath, nullptr);
  // Shown without activation: the dialog alone takes it.
  ShowWindow(beneath, SW_SHOWNOACTIVATE);
  dlg = Open();
  ASSERT_NE(dlg, nullptr);
  const POINT corner{kDialog.left + 2, kDialog.top + 2};
  const POINT farCorner{kDialog.right - 3, kDialog.bottom - 3};
  ASSERT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    return shot.Pixel(kDialog.left + 60, kDialog.top + kBorder + kCaption / 2) == kCaptionColour &&
           shot.Pixel(corner.x, corner.y) == kBeneathColour &&
           shot.Pixel(farCorner.x, farCorner.y) == kBeneathColour &&
           shot.Pixel(kDialog.left + 20, kDialog.top + 2) == 0x282828u;
  })) << "the corners are cut, the edge between them is the dialog's frame";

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
