// A skinned dialog on a real X screen: an XTest drag of the skin's caption
// moves the window (the X screen shows it where the window rectangle says),
// and an XTest click on the skin's close element closes it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/ui/controls/dialog.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/tests/xvfb/screen_test.h"
#include "skin/model/skin_set.h"
// The dialog skin's headers serve the headless tests too; the fonts are the same file.
#ifndef SKIN_TEST_FONTS_CONF
#define SKIN_TEST_FONTS_CONF UI_TEST_FONTS_CONF
#endif
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/tests/wnd_msg_fixture.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"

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

class SkinnedDialogXvfbTest : public ui_xvfb::ScreenTest {
 protected:
  void SetUp() override {
    ui_xvfb::ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(g_qvsWndMang.GlobalInit(), QVS_OK);
    started = true;
    const skinned_dialog::DialogSkinDesc desc =
        skinned_dialog::DialogSkinDesc{.dialogInfo = "captionheight=\"0\""};
    std::ofstream(folder.NativePath("dialog.xml")) << skinned_dialog::DialogSkinXml(desc);
    ASSERT_EQ(g_qvsWndMang.LoadSkin(folder.Path(L"dialog.xml").c_str(), 0, &set, nullptr), QVS_OK);
  }
  void TearDown() override {
    if (dlg && IsWindow(dlg)) DestroyWindow(dlg);
    if (started) g_qvsWndMang.GlobalCleanup();
    ui_xvfb::ScreenTest::TearDown();
  }
  // A dialog of the skin's own frame at place (screen pixels), skinned and shown.
  HWND Open(const RECT& place) {
    ui::DialogTemplateBuilder builder(WS_POPUP | WS_SYSMENU, RECT{0, 0, 100, 80}, L"Skinned");
    builder.Font(9, L"MS Shell Dlg");
    const std::vector<BYTE> bytes = builder.Bytes();
    HWND h = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                        CloseOnCancel, 0);
    if (!h) return nullptr;
    CQVSWndPxy* control = nullptr;
    EXPECT_EQ(
        g_qvsWndMang.__SkinWindow(set, h, nullptr, L"dlg", 55, nullptr, FALSE, FALSE, nullptr, &control),
        QVS_OK);
    SetWindowPos(h, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    return h;
  }
  // Whether the X screen shows the skin's caption at a window's current place.
  bool CaptionShownWhereTheWindowIs() {
    RECT r{};
    GetWindowRect(dlg, &r);
    return ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
      return shot.Pixel(r.left + 60, r.top + kBorder + kCaption / 2) == kCaptionColour &&
             shot.Pixel(r.left + 1, r.top + 100) == 0x282828u;
    });
  }

  pelk::testing::TempProgramFolder folder;
  CQVSSet* set = nullptr;
  HWND dlg = nullptr;
  bool started = false;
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
