// The track bar standing upright: the channel answered as if it lay across,
// the thumb running down it, and WM_VSCROLL to the parent while it is dragged.
#include "platform/ui/controls/commctrl.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Pump;

std::vector<std::pair<UINT, int>> g_scrolls;  // message, code
LRESULT CALLBACK ScrollParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_HSCROLL || m == WM_VSCROLL) {
    g_scrolls.emplace_back(m, LOWORD(w));
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

class TrackbarTest : public UiTest {};

TEST_F(TrackbarTest, VerticalChannelIsAnsweredAcrossAndDragsScrollVertically) {
  HWND parent = TopLevel(Class(ScrollParent), WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 300});
  HWND track = Child(TRACKBAR_CLASSW, parent, RECT{10, 10, 50, 210}, WS_CHILD | WS_VISIBLE | TBS_VERT);
  SendMessageW(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  RECT channel{};
  RECT thumb{};
  SendMessageW(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  SendMessageW(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The channel runs 8 pixels in from the top and bottom of the 200-pixel
  // bar: its left and right give that run, its top and bottom the thickness.
  EXPECT_EQ(channel.left, 8);
  EXPECT_EQ(channel.right, 192);
  EXPECT_LT(channel.bottom - channel.top, channel.right - channel.left);
  EXPECT_EQ(thumb.top, channel.left) << "position 0: the thumb at the channel's start";
  EXPECT_GT(thumb.bottom - thumb.top, 0);

  // Horizontal: the channel is answered as it lies.
  SetWindowLongW(track, GWL_STYLE, WS_CHILD | WS_VISIBLE);
  SendMessageW(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  EXPECT_EQ(channel.left, 8);
  EXPECT_EQ(channel.right, 32);
  SetWindowLongW(track, GWL_STYLE, WS_CHILD | WS_VISIBLE | TBS_VERT);

  g_scrolls.clear();
  const POINT grab{10 + (thumb.left + thumb.right) / 2, 10 + (thumb.top + thumb.bottom) / 2};
  pelk::testing::Drag(grab, POINT{grab.x, grab.y + 90}, 3);
  Pump();
  ASSERT_GE(g_scrolls.size(), 3u);
  EXPECT_EQ(g_scrolls.front(), (std::pair<UINT, int>{WM_VSCROLL, TB_THUMBTRACK}));
  EXPECT_EQ(g_scrolls.back(), (std::pair<UINT, int>{WM_VSCROLL, TB_ENDTRACK}));
  EXPECT_GT(SendMessageW(track, TBM_GETPOS, 0, 0), 40);
}

}  // namespace
}  // namespace ui_test
