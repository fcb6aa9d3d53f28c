// A skinned dialog on a real X screen: the engine started, a dialog skin
// (skinned_dialog_fixture.h's, with the caption of the layer switched off and
// the elements a test adds) loaded from the test's program folder, and a
// dialog of it skinned and shown at a place on the screen.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls/dialog.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/tests/xvfb/screen_test.h"
#include "skin/model/skin_set.h"
// The dialog skin's headers serve the headless tests too; the fonts are the same file.
#ifndef SKIN_TEST_FONTS_CONF
#define SKIN_TEST_FONTS_CONF UI_TEST_FONTS_CONF
#endif
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"

namespace skinned_dialog {

class SkinnedDialogXvfbFixture : public ui_xvfb::ScreenTest {
 protected:
  // More elements of the dialog window.
  virtual std::string Elements() const { return {}; }
  // More windows of the skin document (skins of the dialog's controls).
  virtual std::string MoreWindows() const { return {}; }
  // Resource sections of the skin document ("dsmenu", ...).
  virtual std::string MoreSections() const { return {}; }

  void SetUp() override {
    ui_xvfb::ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(g_qvsWndMang.GlobalInit(), QVS_OK);
    started = true;
    const DialogSkinDesc desc{.dialogInfo = "captionheight=\"0\"",
                              .elements = Elements(),
                              .moreWindows = MoreWindows(),
                              .moreSections = MoreSections()};
    std::ofstream(folder.NativePath("dialog.xml")) << DialogSkinXml(desc);
    ASSERT_EQ(g_qvsWndMang.LoadSkin(folder.Path(L"dialog.xml").c_str(), 0, &set, nullptr), QVS_OK);
  }
  void TearDown() override {
    if (dlg && IsWindow(dlg)) DestroyWindow(dlg);
    if (started) g_qvsWndMang.GlobalCleanup();
    ui_xvfb::ScreenTest::TearDown();
  }
  // A dialog of the skin's own frame at place (screen pixels), skinned and
  // shown; items adds children to its template.
  HWND Open(const RECT& place, DLGPROC procedure, DWORD style = WS_POPUP | WS_SYSMENU,
            const std::function<void(ui::DialogTemplateBuilder&)>& items = nullptr) {
    ui::DialogTemplateBuilder builder(style, RECT{0, 0, 100, 80}, L"Skinned");
    builder.Font(9, L"MS Shell Dlg");
    if (items) items(builder);
    const std::vector<BYTE> bytes = builder.Bytes();
    HWND h = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                        procedure, 0);
    if (!h) return nullptr;
    CQVSWndPxy* control = nullptr;
    EXPECT_EQ(
        g_qvsWndMang.__SkinWindow(set, h, nullptr, L"dlg", 55, nullptr, FALSE, FALSE, nullptr, &control),
        QVS_OK);
    SetWindowPos(h, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    return h;
  }

  pelk::testing::TempProgramFolder folder;
  CQVSSet* set = nullptr;
  HWND dlg = nullptr;
  bool started = false;
};

}  // namespace skinned_dialog
