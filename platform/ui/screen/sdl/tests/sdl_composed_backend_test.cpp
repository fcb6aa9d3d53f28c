// The composed screen under Xvfb: one window over the display showing the
// layer's image, updated only where it is dirty.
#include <gtest/gtest.h>

#include "platform/ui/screen/sdl/tests/sdl_test_support.h"

namespace ui::screen::testing {
namespace {

constexpr uint32_t kRed = 0xCC2020;
constexpr uint32_t kBlue = 0x3050E0;

TEST(SdlComposedTest, CoversTheDisplayAndUpdatesOnlyDirtyRectangles) {
  if (!Server()) GTEST_SKIP() << XvfbServer::kProgram << " is not installed";
  std::string error;
  std::unique_ptr<Backend> backend = CreateSdlComposedBackend(&error);
  ASSERT_TRUE(backend) << error;
  EXPECT_EQ(backend->GetMode(), Mode::Composed);
  EXPECT_STREQ(backend->Name(), "sdl-screen");
  const SIZE size = backend->GetDisplaySize();
  ASSERT_EQ(size.cx, 1024);
  ASSERT_EQ(size.cy, 768);
  Recorder recorder;

  SurfacePtr display = FilledSurface(size.cx, size.cy, kRed);
  const RECT all{0, 0, size.cx, size.cy};
  backend->PresentComposed(display.get(), &all, 1);
  ASSERT_TRUE(ScreenShows(*backend, recorder, [&](const ScreenImage& s) {
    return InkBounds(s, {0, 0, s.width, s.height}, kRed).Empty();
  }));

  // The whole image turns blue; two rectangles are presented, one hanging off the corner.
  Fill(display.get(), kBlue);
  const RECT dirty[] = {{100, 50, 160, 90}, {1000, 700, 1100, 800}};
  backend->PresentComposed(display.get(), dirty, 2);
  EXPECT_TRUE(ScreenShows(*backend, recorder, [&](const ScreenImage& s) {
    return ShowsRect(s, {100, 50, 60, 40}, kBlue) && s.Pixel(1000, 700) == kBlue &&
           s.Pixel(1023, 767) == kBlue && s.Pixel(999, 767) == kRed && s.Pixel(500, 400) == kRed &&
           InkBounds(s, {0, 0, 1000, 700}, kRed) == (PixelRect{100, 50, 60, 40});
  }));
}

}  // namespace
}  // namespace ui::screen::testing
