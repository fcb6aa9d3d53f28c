// A skinned track bar: the skin's "thumb" stands where the control's thumb
// is, across the whole bar, "chanelback" along the channel and "chanelfore"
// from the channel's start up to the thumb, while a real mouse drags it and
// after; the skin's "orient" sets the bar's direction.
#include "platform/ui/controls/commctrl.h"
#include "skin/model/skin_types.h"
#include "skin/tests/range_ctrl_fixture.h"
#include "skin/window/stdpaint/range_paint.h"
#include "testing/ui/ui_input.h"

namespace range_ctrl_test {
namespace {

// Each part has a colour of its own, so its place can be found in the captured picture. The name
// "track" has to match the one the tests pass to SkinnedChild.
std::string SliderSkin(const char* orient) {
  return std::string("<window name=\"track\" type=\"slider\"><property bkcolor=\"RGB(255,255,255)\"/>") +
         "<sliderinfo orient=\"" + orient + "\"/>" + PartRect("chanelback", kSkinBlue) +
         PartRect("chanelfore", kSkinGreen) + PartRect("thumb", kSkinRed) + "</window>";
}

// The control writes its answer through the pointer; without an answer the rectangle stays empty.
RECT Ask(HWND track, UINT message) {
  RECT r{};
  SendMessageW(track, message, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

// Mouse input is given in screen coordinates, while the thumb is known in the bar's own.
POINT ScreenPoint(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

class SliderTest : public RangeCtrlTest {
 protected:
  // Where the skin draws each part of a horizontal bar of the given height.
  static void ExpectHorizontalParts(HWND track, int height) {
    // The expected places are asked from the control at the time of the check, so this works for
    // whatever position the thumb has.
    const RECT thumb = Ask(track, TBM_GETTHUMBRECT);
    const RECT channel = Ask(track, TBM_GETCHANNELRECT);
    const auto image = Shot(track);
    EXPECT_EQ(ColourBounds(image, kRed), (PixelRect{thumb.left, 0, thumb.right - thumb.left, height}));
    if (thumb.right < channel.right) {  // the channel shows after the thumb
      // Only the right edge of the blue is compared, since the foreground and the thumb cover its
      // left part.
      EXPECT_EQ(ColourBounds(image, kBlue).x + ColourBounds(image, kBlue).width, channel.right);
    }
    // With the thumb at the channel's start the foreground has no width, and no green may show at
    // all.
    if (thumb.left > channel.left)
      EXPECT_EQ(ColourBounds(image, kGreen), (PixelRect{channel.left, 0, thumb.left - channel.left, height}));
    else
      EXPECT_TRUE(ColourBounds(image, kGreen).Empty());
  }
};

TEST_F(SliderTest, ThumbFollowsARealDragWhileHeldAndAfterRelease) {
  HWND track = SkinnedChild(SliderSkin("horz"), TRACKBAR_CLASSW, 0, RECT{10, 10, 226, 40}, L"track", 79);
  ASSERT_NE(track, nullptr);
  ASSERT_NE(dynamic_cast<CQVSSliderData*>(control), nullptr);
  SendMessageW(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageW(track, TBM_SETPOS, TRUE, 10);
  ExpectHorizontalParts(track, 30);

  const RECT thumb = Ask(track, TBM_GETTHUMBRECT);
  // The press has to land on the thumb, here its middle, to start a drag; beside it, the bar would
  // page instead.
  const POINT grab = ScreenPoint(track, (thumb.left + thumb.right) / 2, 15);
  pelk::testing::MoveMouse(grab.x, grab.y);
  pelk::testing::MouseButton(1, true);
  // Four moves of 20 add up to 80 pixels. The bar is 216 wide for 100 positions, so that is at
  // least 37 of them, and the start at 10 ends above 40.
  for (int step = 1; step <= 4; ++step) pelk::testing::MoveMouse(grab.x + step * 20, grab.y);
  pelk::testing::Pump();
  const LRESULT held = SendMessageW(track, TBM_GETPOS, 0, 0);
  EXPECT_GT(held, 40);
  {
    SCOPED_TRACE("held");
    ExpectHorizontalParts(track, 30);
  }
  // Another 20 pixels with the button still down, so the final position must be beyond the held
  // one.
  pelk::testing::MoveMouse(grab.x + 100, grab.y);
  pelk::testing::MouseButton(1, false);
  pelk::testing::Pump();
  EXPECT_GT(SendMessageW(track, TBM_GETPOS, 0, 0), held);
  SCOPED_TRACE("released");
  ExpectHorizontalParts(track, 30);
}

TEST_F(SliderTest, ThumbFollowsTheKeys) {
  HWND track = SkinnedChild(SliderSkin("horz"), TRACKBAR_CLASSW, 0, RECT{10, 10, 226, 40}, L"track", 79);
  ASSERT_NE(track, nullptr);
  SendMessageW(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageW(track, TBM_SETPAGESIZE, 0, 30);
  // Keys go to the window with the focus.
  SetFocus(track);
  // From 0 the keys lead to 30 by a page, 31 by a step, 100 by End and 70 by a page back, which is
  // the position checked last. The drawing is checked after each key.
  for (WORD vk : {VK_NEXT, VK_RIGHT, VK_END, VK_PRIOR}) {
    SCOPED_TRACE(vk);
    pelk::testing::Key(vk);
    pelk::testing::Pump();
    ExpectHorizontalParts(track, 30);
  }
  EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 70);
}

TEST_F(SliderTest, OrientFromTheSkinSetsTheDirection) {
  // "vert" and "horz" both clear TBS_LEFT, and only "undef" leaves the bar's own style alone.
  struct Case {
    const char* orient;
    DWORD style;     // the bar's own
    DWORD expected;  // TBS_VERT and TBS_LEFT after skinning
  } const cases[] = {
      {"vert", 0, TBS_VERT},
      {"vert", TBS_LEFT, TBS_VERT},
      {"horz", TBS_VERT | TBS_LEFT, 0},
      {"undef", TBS_VERT | TBS_LEFT, TBS_VERT | TBS_LEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.orient) + " over " + std::to_string(c.style));
    HWND track =
        SkinnedChild(SliderSkin(c.orient), TRACKBAR_CLASSW, c.style, RECT{10, 10, 60, 150}, L"track", 79);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(track, GWL_STYLE)) & (TBS_VERT | TBS_LEFT), c.expected);
    // Every turn makes a new dialog. Destroying this one takes the bar with it, and pumping clears
    // its messages before the next.
    DestroyWindow(dlg);
    pelk::testing::Pump();
  }
}

TEST_F(SliderTest, UprightBarTakesTheChannelRunFromItsLeftAndRight) {
  // The style is 0, so the bar is upright only because the skin says so.
  HWND track = SkinnedChild(SliderSkin("vert"), TRACKBAR_CLASSW, 0, RECT{10, 10, 50, 150}, L"track", 79);
  ASSERT_NE(track, nullptr);
  SendMessageW(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageW(track, TBM_SETPOS, TRUE, 50);
  const RECT thumb = Ask(track, TBM_GETTHUMBRECT);
  const RECT channel = Ask(track, TBM_GETCHANNELRECT);  // answered across: left and right run down
  struct Part {
    const wchar_t* name;
    RECT expected;
  } const parts[] = {
      {L"thumb", {0, thumb.top, 40, thumb.bottom}},
      {L"chanelback", {0, channel.left, 40, channel.right}},
      {L"chanelfore", {0, channel.left, 40, thumb.top}},
  };
  for (const Part& part : parts) {
    RECT r{};
    EXPECT_EQ(control->GetPartRect(nullptr, nullptr, part.name, &r), QVS_OK);
    EXPECT_EQ(Box(r), Box(part.expected)) << static_cast<const void*>(part.name);
  }
  RECT r{};
  EXPECT_EQ(control->GetPartRect(nullptr, nullptr, L"arrow", &r), QVS_E_CREATEFAILED);
  const auto image = Shot(track);
  // The screen has to agree with the rectangles above. "chanelback" is left out because the other
  // two parts cover some of it.
  EXPECT_EQ(ColourBounds(image, kRed), Box(parts[0].expected));
  EXPECT_EQ(ColourBounds(image, kGreen), Box(parts[2].expected));
}

}  // namespace
}  // namespace range_ctrl_test
