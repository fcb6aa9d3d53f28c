// A windowless control's canvas following its content: never below the
// visible size and the visible rectangle kept inside it (state flag 0x400),
// and narrowing with the content only under state flag 0x100.
#include "skin/tests/wndless_fixture.h"

namespace wndless_test {
namespace {

TEST_F(WndlessTest, TheCanvasFollowsTheContentAsTheStateFlagsSay) {
  const struct {
    const char* name;
    DWORD cleared;  // state flags taken away
    const wchar_t* width;
    int skinWidth;
    int visibleLeft;
  } cases[] = {
      {"narrower content: canvas narrower, the view pushed back inside", 0, L"200", 200, 100},
      {"content below the view: the canvas keeps the view's width", 0, L"50", 100, 0},
      {"without 0x100 the canvas never narrows", QVS_WLF_SHRINKWIDTH, L"200", 250, 150},
      {"without 0x400 the canvas follows below the view", QVS_WLF_COVER, L"50", 50, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollCtrl* control = Make("", 250, 30);  // no vertical bar
    ASSERT_NE(control, nullptr);
    SIZE skinSize{};
    control->GetSkinSize(&skinSize);
    ASSERT_EQ(skinSize.cx, 250);
    control->Scroll(0, QVS_SB_SET, 150);
    pelk::testing::Pump();
    RECT visible{};
    control->GetVisibleRect(&visible);
    ASSERT_EQ(visible.left, 150);

    control->SetStateFlags(0, c.cleared);
    SetContent(control, L"width", c.width);
    control->GetSkinSize(&skinSize);
    EXPECT_EQ(skinSize.cx, c.skinWidth);
    control->GetVisibleRect(&visible);
    EXPECT_EQ(visible.left, c.visibleLeft);
    EXPECT_EQ(visible.right - visible.left, 100);
  }
}

TEST_F(WndlessTest, TheCanvasIsNeverSmallerThanTheView) {
  ScrollCtrl* control = Make("", 80, 40);
  ASSERT_NE(control, nullptr);
  control->SetSkinSize(10, 10);
  SIZE skinSize{};
  control->GetSkinSize(&skinSize);
  EXPECT_EQ(skinSize.cx, 100);
  EXPECT_EQ(skinSize.cy, 60);
  // A resized view resizes the visible rectangle, and the canvas with it.
  control->SetViewRect(0, 0, 140, 90, SWP_NOMOVE);
  RECT visible{};
  control->GetVisibleRect(&visible);
  EXPECT_EQ(visible.right - visible.left, 140);
  EXPECT_EQ(visible.bottom - visible.top, 90);
  control->GetSkinSize(&skinSize);
  EXPECT_EQ(skinSize.cx, 140);
  EXPECT_EQ(skinSize.cy, 90);
}

// Regression: in a host with a frame, the part of the view to repaint was
// mapped from window to client coordinates twice and landed off the control.
TEST_F(WndlessTest, TheHostRepaintsTheControlsOwnPlaceUnderAFrame) {
  ScrollCtrl* control = Make("", 80, 40);
  ASSERT_NE(control, nullptr);
  SetWindowLongW(hwnd, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  ASSERT_EQ(Panel(hwnd)->SetWndlessPos(control, static_cast<HWND>(nullptr), 40, 60, 100, 60, SWP_NOZORDER),
            TRUE);
  pelk::testing::Pump();
  POINT client{0, 0};
  control->ClientToWindow(&client);
  ASSERT_GT(client.y, 0) << "the caption puts the client area lower";
  const RECT part{50, 70, 90, 100};  // window coordinates, inside the view
  ValidateRect(hwnd, nullptr);
  control->InvalidateWindowRect(&part, FALSE, 0);
  RECT dirty{};
  ASSERT_TRUE(GetUpdateRect(hwnd, &dirty, FALSE));
  EXPECT_EQ(dirty.left, part.left - client.x);
  EXPECT_EQ(dirty.top, part.top - client.y);
  EXPECT_EQ(dirty.right, part.right - client.x);
  EXPECT_EQ(dirty.bottom, part.bottom - client.y);
}

}  // namespace
}  // namespace wndless_test
