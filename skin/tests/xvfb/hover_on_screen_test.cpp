// A skinned window on a real X screen: XTest motion over a hover element
// shows the element's fill on the X screen at the element's rectangle, pixel
// for pixel as the layer's own screenshot has it, and moving away takes it off.
#include <gtest/gtest.h>

#include <memory>

#include "skin/tests/xvfb/pxy_input_screen_fixture.h"
#include "testing/ui/ui_testing.h"

namespace {

using ui_xvfb::PixelRect;
using ui_xvfb::ScreenImage;

class SkinHoverOnScreenTest : public PxyInputScreenTest {
 protected:
  void TearDown() override {
    if (host) pxy_input::CloseHost(host.get());
    host.reset();
    PxyInputScreenTest::TearDown();
  }

  std::unique_ptr<pxy_input::Host> host;
};

TEST_P(SkinHoverOnScreenTest, XTestMotionShowsTheHoverFill) {
  constexpr uint32_t kWhite = 0xFFFFFF;
  const RECT place{200, 150, 400, 250};
  host = pxy_input::OpenHost(&set, L"pane", place, false);
  ASSERT_NE(host, nullptr);
  const PixelRect window = ui_xvfb::ToPixels(place);
  ASSERT_EQ(WaitForInk(window, window, Bare()), window) << "the window is on the X screen";
  ASSERT_EQ(WaitForInk(window, PixelRect{}, kWhite), PixelRect{}) << "white before the mouse comes";

  const POINT over = pxy_input::ScreenPoint(host.get(), 20, 15);
  Input().MoveTo(over.x, over.y);
  const PixelRect fill{place.left + 10, place.top + 10, 40, 20};
  EXPECT_EQ(WaitForInk(window, fill, kWhite), fill);
  int differ = -1;
  EXPECT_TRUE(ScreenShows([&](const ScreenImage& shot) {
    differ = ui_xvfb::DifferingPixels(pelk::testing::CaptureScreenImage(), window, shot,
                                      POINT{window.x, window.y});
    if (differ == 0) shot.SaveShot("skin_hover_on_x.png");
    return differ == 0;
  })) << differ
      << " pixels differ from the layer's screenshot";

  Input().MoveTo(place.left + 180, place.top + 90);
  EXPECT_EQ(WaitForInk(window, PixelRect{}, kWhite), PixelRect{});
}

INSTANTIATE_TEST_SUITE_P(Screens, SkinHoverOnScreenTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
