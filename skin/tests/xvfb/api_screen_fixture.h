// The host's road on a real X screen: qvsInit, a dialog skin (the skinned
// dialog fixture's, the layer's caption switched off, with the elements a
// test gives) written as "till.xml" into the test's program folder, and a
// dialog skinned from it with qvsSkinWindow; qvsCleanup after each test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
//
#include "skin/api/qvs_api.h"

namespace api_xvfb {

class ApiScreenTest : public ui_xvfb::ScreenTest {
 protected:
  // The dialog window's elements (client coordinates).
  virtual std::string Elements() const = 0;

  void SetUp() override {
    ui_xvfb::ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(qvsInit(), QVS_OK);
    started = true;
    const skinned_dialog::DialogSkinDesc desc{.dialogInfo = "captionheight=\"0\"", .elements = Elements()};
    std::ofstream(folder.NativePath("till.xml")) << skinned_dialog::DialogSkinXml(desc);
  }
  void TearDown() override {
    if (dlg != nullptr && IsWindow(dlg)) DestroyWindow(dlg);
    if (started) qvsCleanup();
    ui_xvfb::ScreenTest::TearDown();
  }

  // Loads the skin and makes `dlg` with the procedure, skinned and shown at
  // place (screen pixels); null when any step fails.
  HWND SkinnedDialog(DLGPROC procedure, const RECT& place) {
    void* skin = nullptr;
    EXPECT_EQ(qvsLoadSkin(folder.Path(L"till.xml").c_str(), 0, &skin, nullptr), QVS_OK);
    ui::DialogTemplateBuilder builder(WS_POPUP | WS_SYSMENU, RECT{0, 0, 100, 80}, L"Till");
    builder.Font(9, L"MS Shell Dlg");
    const std::vector<BYTE> bytes = builder.Bytes();
    dlg = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                     procedure, 0);
    if (skin == nullptr || dlg == nullptr) return nullptr;
    if (qvsSkinWindow(skin, dlg, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0) != QVS_OK) return nullptr;
    SetWindowPos(dlg, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    return dlg;
  }

  pelk::testing::TempProgramFolder folder;
  HWND dlg = nullptr;
  bool started = false;
};

}  // namespace api_xvfb
