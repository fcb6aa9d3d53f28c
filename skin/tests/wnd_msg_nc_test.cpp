// The non-client part of a skinned dialog: hit codes from its skin borders
// and elements, the caption and its buttons by real clicks and drags, and the
// frame sized from the skin margins.
#include "platform/ui/window.h"
#include "skin/tests/wnd_msg_fixture.h"
#include "testing/ui/ui_input.h"

namespace {

using skinned_dialog::kBorder;
using skinned_dialog::kButton;
using skinned_dialog::kCaption;
using skinned_dialog::kCloseFromRight;
using skinned_dialog::kMaxFromRight;
using skinned_dialog::kMinFromRight;

class WndMsgNcTest : public wnd_msg::WndMsgTest {
 protected:
  // WM_NCHITTEST at a skin point, straight to the window data.
  BOOL HitTest(HWND dlg, POINT skin, LRESULT* code) {
    const POINT screen = wnd_msg::ScreenAt(dlg, skin.x, skin.y);
    return data->ProcessMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y), code);
  }
  // A point inside a caption button (its left edge measured from the right edge).
  static POINT ButtonCentre(HWND dlg, int fromRight) {
    const SIZE size = WindowSize(dlg);
    return wnd_msg::ScreenAt(dlg, size.cx - fromRight + 7, kBorder + 12);
  }
};

TEST_F(WndMsgNcTest, HitCodesComeFromSkinElementsThenSkinBorders) {
  HWND dlg = Routed();
  const SIZE size = WindowSize(dlg);
  ASSERT_GT(size.cy, 120);
  struct Case {
    const char* name;
    POINT skin;
    LRESULT code;  // 0: not handled
  } const cases[] = {
      {"left border edge", {4, 100}, HTLEFT},
      {"just inside", {5, 100}, 0},
      {"top left corner", {2, 3}, HTTOPLEFT},
      {"right border", {size.cx - 2, 100}, HTRIGHT},
      {"bottom right corner", {size.cx - 1, size.cy - 1}, HTBOTTOMRIGHT},
      {"top", {100, 1}, HTTOP},
      {"caption element", {60, kBorder + kCaption / 2}, HTCAPTION},
      {"close element", {size.cx - kCloseFromRight + 7, kBorder + 12}, HTCLOSE},
      {"maximise element", {size.cx - kMaxFromRight + 7, kBorder + 12}, HTMAXBUTTON},
      {"minimise element", {size.cx - kMinFromRight + 7, kBorder + 12}, HTMINBUTTON},
      {"outside the window", {size.cx + 3, 100}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindowLongPtrW(dlg, DWLP_MSGRESULT, -7);
    LRESULT code = -1;
    const BOOL handled = HitTest(dlg, c.skin, &code);
    EXPECT_EQ(handled != FALSE, c.code != 0);
    if (!c.code) continue;
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(GetWindowLongPtrW(dlg, DWLP_MSGRESULT), c.code);  // a dialog's answer
  }
}

TEST_F(WndMsgNcTest, CaptionPressIsHandledOnlyWhenTheWindowCannotBeDragged) {
  HWND dlg = Routed(skinned_dialog::DialogSkinDesc{},
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_VISIBLE);
  const POINT at = wnd_msg::ScreenAt(dlg, 60, kBorder + 5);
  LRESULT result = 0;
  EXPECT_FALSE(data->ProcessMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y), &result));
  for (WPARAM button : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP})
    EXPECT_TRUE(data->ProcessMessage(WM_NCLBUTTONDOWN, button, MAKELPARAM(at.x, at.y), &result)) << button;
  ShowWindow(dlg, SW_MAXIMIZE);
  pelk::testing::Pump();
  ASSERT_TRUE(IsZoomed(dlg));
  EXPECT_TRUE(data->ProcessMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y), &result));
}

// Without a caption of the layer's own, only the skin's caption, buttons and
// borders can answer the mouse.
skinned_dialog::DialogSkinDesc SkinOnlyFrame() {
  return skinned_dialog::DialogSkinDesc{.dialogInfo = "captionheight=\"0\""};
}
constexpr DWORD kNoLayerFrame = WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_VISIBLE;

TEST_F(WndMsgNcTest, SkinCaptionButtonsActWhenClicked) {
  struct Case {
    const char* name;
    int fromRight;
    bool maximisedFirst;
    bool zoomed, iconic, closed;
  } const cases[] = {
      {"maximise a normal window", kMaxFromRight, false, true, false, false},
      {"restore a maximised window", kMaxFromRight, true, false, false, false},
      {"minimise", kMinFromRight, false, false, true, false},
      {"close", kCloseFromRight, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dlg = Routed(SkinOnlyFrame(), kNoLayerFrame);
    if (c.maximisedFirst) {
      ShowWindow(dlg, SW_MAXIMIZE);
      pelk::testing::Pump();
      ASSERT_TRUE(IsZoomed(dlg));
    }
    const POINT at = ButtonCentre(dlg, c.fromRight);
    pelk::testing::Click(at.x, at.y);
    pelk::testing::Pump();
    EXPECT_EQ(!IsWindow(dlg), c.closed);
    if (c.closed) continue;
    EXPECT_EQ(IsZoomed(dlg) != FALSE, c.zoomed);
    EXPECT_EQ(IsIconic(dlg) != FALSE, c.iconic);
    DestroyWindow(dlg);
    pelk::testing::Pump();
  }
}

TEST_F(WndMsgNcTest, UserMovesTheDialogBySkinCaptionAndSizesItAtSkinBorder) {
  // The layer sizes only a window with a sizing frame; the skin's border is
  // wider than the client margin leaves it (x = 4 is client to the layer).
  HWND dlg = Routed(SkinOnlyFrame(), kNoLayerFrame | WS_THICKFRAME);
  ASSERT_FALSE(GetWindowLongPtrW(dlg, GWL_STYLE) & WS_CAPTION);
  RECT before{};
  GetWindowRect(dlg, &before);
  const RECT moved = wnd_msg::DragBy(dlg, POINT{60, kBorder + kCaption / 2}, 40, 25);
  EXPECT_EQ(moved.left - before.left, 40);
  EXPECT_EQ(moved.top - before.top, 25);
  EXPECT_EQ(moved.right - moved.left, before.right - before.left);

  const RECT sized = wnd_msg::DragBy(dlg, POINT{kBorder, 100}, -30, 0);
  EXPECT_EQ(sized.left, moved.left - 30);
  EXPECT_EQ(sized.right, moved.right);
  EXPECT_EQ(sized.right - sized.left, moved.right - moved.left + 30);
}

TEST_F(WndMsgNcTest, ClientAreaFollowsSkinMargins) {
  HWND dlg = Routed();
  RECT window{}, client{};
  GetWindowRect(dlg, &window);
  GetClientRect(dlg, &client);
  MapWindowPoints(dlg, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(client.left - window.left, kBorder);
  EXPECT_EQ(client.top - window.top, kBorder + kCaption);
  EXPECT_EQ(window.right - client.right, kBorder);
  EXPECT_EQ(window.bottom - client.bottom, kBorder);
}

}  // namespace
