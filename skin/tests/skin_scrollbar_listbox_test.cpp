// A skinned list box of 100 items: the list box drives its vertical bar
// through the ordinary functions, and the bar shows in the skin's colours,
// its thumb following the list; the layer's own bar is not drawn.
#include "platform/ui/virtual_keys.h"
#include "skin/tests/scrollbar_fixture.h"

namespace {

using namespace scrollbar_fixture;
using pelk::testing::PixelRect;

class SkinScrollBarListBoxTest : public ScrollBarTest {};

TEST_F(SkinScrollBarListBoxTest, ThumbFollowsTheListScrolledByKeysAndTopIndex) {
  HWND list = SkinnedListBox(100);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(State(list), nullptr);
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &info));
  RECT window{};
  GetWindowRect(list, &window);
  const PixelRect bar{info.rcScrollBar.left - window.left, info.rcScrollBar.top - window.top,
                      info.rcScrollBar.right - info.rcScrollBar.left,
                      info.rcScrollBar.bottom - info.rcScrollBar.top};
  // The bar lies inside the list box's frame, where the layer's bar would be.
  RECT client{};
  GetClientRect(list, &client);
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(info.rcScrollBar.left, client.right);

  auto thumb = [&] { return Bounds(list, kVThumb); };
  const PixelRect atTop = thumb();
  ASSERT_FALSE(atTop.Empty());
  EXPECT_EQ(atTop.x, bar.x);
  EXPECT_EQ(atTop.y, bar.y + info.dxyLineButton);
  // Only the skin's colours fill the bar: no pixel of the layer's own bar.
  const pelk::testing::ScreenImage shot = Shot(list);
  for (int y = bar.y; y < bar.y + bar.height; ++y)
    for (int x = bar.x; x < bar.x + bar.width; ++x) {
      const uint32_t p = shot.Pixel(x, y);
      ASSERT_TRUE(p == Pixel(kVBack) || p == Pixel(kFirstArrow) || p == Pixel(kSecondArrow) ||
                  p == Pixel(kVThumb))
          << x << "," << y << ": " << std::hex << p;
    }

  // Keys: the list scrolls itself and sets its bar; the thumb goes down.
  SetFocus(list);
  SendMessageW(list, WM_KEYDOWN, VK_NEXT, 0);
  SendMessageW(list, WM_KEYDOWN, VK_NEXT, 0);
  const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  ASSERT_GT(top, 0);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), top);
  const PixelRect paged = thumb();
  EXPECT_GT(paged.y, atTop.y);
  EXPECT_EQ(paged.height, atTop.height);

  // The top index from the program: the thumb goes to the end of its track.
  SendMessageW(list, LB_SETTOPINDEX, 99, 0);
  const PixelRect atEnd = thumb();
  EXPECT_EQ(atEnd.y + atEnd.height, bar.y + bar.height - info.dxyLineButton);
  SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(thumb(), atTop);
}

}  // namespace
