// A dialog skinned through the window manager, its messages routed by its
// panel: painted whole from the skin, moved by the skin caption and closed by
// the skin's close element with real input.
#include <vector>

#include "skin/tests/wnd_msg_fixture.h"
#include "testing/screen_image.h"
#include "testing/ui/ui_input.h"

namespace {

using skinned_dialog::DialogSkinDesc;
using skinned_dialog::kBorder;
using skinned_dialog::kCaption;
using skinned_dialog::kCloseFromRight;

class WndMsgDialogTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  // A dialog of the skin's own frame (no caption of the layer's), skinned through the manager.
  HWND Skinned() {
    if (!LoadDialogSkin(DialogSkinDesc{.dialogInfo = "captionheight=\"0\""})) return nullptr;
    HWND dlg = MakeDialog(WS_POPUP | WS_SYSMENU | WS_VISIBLE);
    EXPECT_EQ(Skin(dlg, FALSE, L"dlg"), QVS_OK);
    pelk::testing::Pump();
    return dlg;
  }
};

TEST_F(WndMsgDialogTest, FrameAndClientComeFromTheSkin) {
  HWND dlg = Skinned();
  ASSERT_NE(dlg, nullptr);
  RedrawWindow(dlg, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  pelk::testing::Pump();
  const pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(dlg);
  EXPECT_EQ(image.Pixel(1, 100), 0x282828u);
  EXPECT_EQ(image.Pixel(60, kBorder + 12), 0x005AC8u);
  EXPECT_EQ(image.Pixel(60, kBorder + kCaption + 30), 0xFFFFFFu);
}

TEST_F(WndMsgDialogTest, UserMovesItBySkinCaptionAndClosesItBySkinElement) {
  HWND dlg = Skinned();
  ASSERT_NE(dlg, nullptr);
  RECT before{};
  GetWindowRect(dlg, &before);
  const RECT after = wnd_msg::DragBy(dlg, POINT{60, kBorder + kCaption / 2}, 30, 20);
  EXPECT_EQ(after.left - before.left, 30);
  EXPECT_EQ(after.top - before.top, 20);

  const POINT close = wnd_msg::ScreenAt(dlg, after.right - after.left - kCloseFromRight + 7, kBorder + 12);
  pelk::testing::Click(close.x, close.y);
  pelk::testing::Pump();
  EXPECT_FALSE(IsWindow(dlg));
}

// The window data of the dialog, recording the non-client releases it is handed.
class RecordingData : public CQVSWndData {
 public:
  using CQVSWndData::CQVSWndData;
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_NCLBUTTONUP) releases.push_back(wParam);
    return CQVSWndData::ProcessMessage(message, wParam, lParam, result);
  }
  std::vector<WPARAM> releases;
};

TEST_F(WndMsgDialogTest, CaptionReleaseReachesTheWindowDataAfterADrag) {
  ASSERT_NE(LoadDialogSkin(DialogSkinDesc{.dialogInfo = "captionheight=\"0\""}), nullptr);
  HWND dlg = MakeDialog(WS_POPUP | WS_SYSMENU | WS_VISIBLE);
  RecordingData recording(set, dlg, FALSE);
  ASSERT_EQ(
      g_qvsWndMang.__SkinWindow(set, dlg, nullptr, L"dlg", 55, nullptr, FALSE, FALSE, &recording, &control),
      QVS_OK);
  pelk::testing::Pump();
  wnd_msg::DragBy(dlg, POINT{60, kBorder + kCaption / 2}, 30, 20);
  EXPECT_EQ(recording.releases, std::vector<WPARAM>{HTCAPTION});
  g_qvsWndMang.UnskinWindow(dlg, FALSE);
  DestroyWindow(dlg);
  pelk::testing::Pump();
}

// A click on a client element whose command closes the dialog: the window,
// its panel and its window data go while the release is handled, and the
// rest of the handling does not use them.
TEST_F(WndMsgDialogTest, ClickThatClosesTheDialogEndsItsHandlingThere) {
  ASSERT_NE(
      LoadDialogSkin(DialogSkinDesc{.elements = "<group id=\"cancel\" name=\"cancel\" left=\"10\" "
                                                "top=\"10\" width=\"40\" height=\"20\" command=\"2\"/>"}),
      nullptr);
  HWND dlg = MakeDialog();
  ASSERT_EQ(Skin(dlg), QVS_OK);
  POINT at{20, 20};
  ClientToScreen(dlg, &at);
  pelk::testing::MoveMouse(at.x, at.y);
  pelk::testing::Pump();
  pelk::testing::Click(at.x, at.y);
  pelk::testing::Pump();
  EXPECT_FALSE(IsWindow(dlg));
  EXPECT_EQ(skinned_dialog::Record().commands, std::vector<WPARAM>{IDCANCEL});
  EXPECT_EQ(g_qvsWndMang.FindWndPanel(dlg), nullptr);
}

}  // namespace
