// Windows on a real X screen: where the layer puts them is where the X screen
// shows them, on both SDL screens, and the layer's screenshots agree.
#include <gtest/gtest.h>

#include "platform/ui/screen.h"
#include "platform/ui/tests/xvfb/screen_test.h"
#include "testing/ui/ui_testing.h"

namespace ui_xvfb {
namespace {

constexpr uint32_t kRed = 0xC02020;
constexpr uint32_t kBlue = 0x2040C0;

// The area around a window where nothing else is drawn.
PixelRect Around(const RECT& r) {
  return PixelRect{r.left - 20, r.top - 20, r.right - r.left + 40, r.bottom - r.top + 40};
}

class WindowOnScreenTest : public ScreenTest {};

TEST_P(WindowOnScreenTest, WindowsShowAtTheirRectanglesMoveAndGo) {
  const RECT first{100, 120, 341, 301};  // odd sizes: no rounding hides an off-by-one
  const RECT second{500, 200, 700, 330};
  const RECT child{30, 40, 90, 75};  // in first's client area
  HWND a = Solid(first, kRed);
  SolidChild(a, child, kBlue);
  HWND b = Solid(second, kBlue);

  EXPECT_EQ(WaitForInk(Around(first), ToPixels(first), Bare()), ToPixels(first));
  EXPECT_EQ(WaitForInk(Around(second), ToPixels(second), Bare()), ToPixels(second));
  // The child is drawn into its parent at its own offset.
  const PixelRect childOnScreen{first.left + child.left, first.top + child.top, child.right - child.left,
                                child.bottom - child.top};
  EXPECT_EQ(WaitForInk(ToPixels(first), childOnScreen, kRed), childOnScreen);

  const RECT moved{160, 420, 401, 601};
  ASSERT_TRUE(
      SetWindowPos(a, nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(WaitForInk(Around(moved), ToPixels(moved), Bare()), ToPixels(moved));
  EXPECT_EQ(WaitForInk(Around(first), PixelRect{}, Bare()), PixelRect{}) << "the old place is bare again";

  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(WaitForInk(Around(second), PixelRect{}, Bare()), PixelRect{});
  EXPECT_EQ(WaitForInk(Around(moved), ToPixels(moved), Bare()), ToPixels(moved)) << "the other one stays";
}

TEST_P(WindowOnScreenTest, LayerScreenshotsAgreeWithTheXScreen) {
  // Overlapping windows, the later one on top: the layer's order and the X
  // server's must agree.
  const RECT below{100, 100, 400, 300};
  const RECT above{250, 200, 550, 420};
  HWND a = Solid(below, kRed);
  SolidChild(a, RECT{10, 10, 60, 50}, kBlue);
  HWND b = Solid(above, kBlue);
  SolidChild(b, RECT{20, 20, 120, 70}, kRed);
  const PixelRect both{100, 100, 450, 320};
  ASSERT_EQ(WaitForInk(both, both, Bare()), both);

  // Over the windows only: the desktop screen leaves the bare X root around them.
  for (const RECT& r : {below, above}) {
    int differ = -1;
    EXPECT_TRUE(ScreenShows([&](const ScreenImage& shot) {
      differ = DifferingPixels(pelk::testing::CaptureScreenImage(), ToPixels(r), shot, POINT{r.left, r.top});
      return differ == 0;
    })) << differ
        << " pixels differ";
  }

  // One window's own image, where the X screen shows it uncovered.
  const ScreenImage window = pelk::testing::CaptureWindowImage(b);
  ASSERT_EQ(window.width, above.right - above.left);
  ASSERT_EQ(window.height, above.bottom - above.top);
  EXPECT_EQ(DifferingPixels(window, PixelRect{0, 0, window.width, window.height}, XScreen(),
                            POINT{above.left, above.top}),
            0);
}

TEST_P(WindowOnScreenTest, WindowsShowAgainOnAScreenOpenedAfterTheLastClosed) {
  const RECT rect{300, 250, 520, 410};
  HWND window = Solid(rect, kRed);
  ASSERT_EQ(WaitForInk(Around(rect), ToPixels(rect), Bare()), ToPixels(rect));
  const std::string other = GetParam() == "sdl" ? "sdl-screen" : "sdl";
  for (const std::string& next : {other, GetParam()}) {
    ui::CloseScreen();
    std::string error;
    ASSERT_TRUE(ui::OpenScreen(next, &error)) << next << ": " << error;
    EXPECT_EQ(WaitForInk(Around(rect), ToPixels(rect), Bare()), ToPixels(rect))
        << "after reopening as " << next;
    // Still the active window, and the window system agrees: keys reach it.
    Take({});
    Input().Key('k');
    EXPECT_TRUE(RunUntil([&] {
      const std::vector<Seen> keys = Take({WM_KEYDOWN});
      return !keys.empty() && keys.front().hwnd == window;
    })) << "after reopening as "
        << next;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
