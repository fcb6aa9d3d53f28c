// The pointer's shape on the desktop screen, read back from the X server.
// GoogleTest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
// clang-format on

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/ui/screen/sdl/tests/sdl_test_support.h"

namespace ui::screen::testing {
namespace {

struct Shown {
  int width = 0, height = 0, hotX = 0, hotY = 0;
  unsigned long firstPixel = 0;  // ARGB; Xlib hands 32 bits in a long
  bool blank = true;
};

// SDL's requests travel on its own connection: poll until the server shows
// what is expected, or two seconds pass.
Shown ServerCursor(const std::function<bool(const Shown&)>& expected) {
  Display* d = Server()->Connection();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    Shown s;
    if (XFixesCursorImage* image = XFixesGetCursorImage(d)) {
      s = {image->width, image->height, image->xhot, image->yhot, image->pixels[0] & 0xFFFFFFFFu, true};
      for (int i = 0; i < image->width * image->height; ++i)
        if (image->pixels[i] & 0xFF000000u) s.blank = false;
      XFree(image);
    }
    if (expected(s) || std::chrono::steady_clock::now() > deadline) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(SdlCursorTest, ImagesKeepTheirHotSpotAndTheLastOneIsReused) {
  if (!Server()) GTEST_SKIP() << XvfbServer::kProgram << " is not installed";
  std::string error;
  std::unique_ptr<Backend> backend = CreateSdlDesktopBackend(&error);
  ASSERT_TRUE(backend) << error;
  NativeWindowDesc desc;
  desc.rect = RECT{0, 0, 200, 200};
  ASSERT_TRUE(backend->CreateNative(1, desc));
  backend->ShowNative(1, true, true);
  Server()->Input().MoveTo(100, 100);
  Recorder recorder;
  Drain(*backend, recorder);

  std::vector<uint32_t> red(16 * 12, 0xFFFF0000u), green(16 * 12, 0xFF00FF00u);
  struct Case {
    const std::vector<uint32_t>* pixels;
    POINT hot;
    int hotX, hotY;
    unsigned long pixel;
  };
  // The same image twice (the kept cursor comes back), then other pixels with
  // the same size and hot spot; a hot spot outside the image stays on its edge.
  const Case cases[] = {{&red, {3, 5}, 3, 5, 0xFFFF0000u},
                        {&red, {3, 5}, 3, 5, 0xFFFF0000u},
                        {&green, {3, 5}, 3, 5, 0xFF00FF00u},
                        {&green, {20, -1}, 15, 0, 0xFF00FF00u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hot spot " << c.hot.x << "," << c.hot.y);
    backend->SetCursorImage(CursorImage{c.pixels->data(), 16, 12, c.hot});
    const Shown s = ServerCursor([&](const Shown& s) {
      return s.width == 16 && s.hotX == c.hotX && s.hotY == c.hotY && s.firstPixel == c.pixel;
    });
    EXPECT_EQ(s.width, 16);
    EXPECT_EQ(s.height, 12);
    EXPECT_EQ(s.hotX, c.hotX);
    EXPECT_EQ(s.hotY, c.hotY);
    EXPECT_EQ(s.firstPixel, c.pixel);
  }

  backend->HideCursor();
  EXPECT_TRUE(ServerCursor([](const Shown& s) { return s.blank; }).blank);
  backend->SetCursor(SystemCursor::IBeam);
  const Shown beam = ServerCursor([](const Shown& s) { return !s.blank && s.width != 16; });
  EXPECT_FALSE(beam.blank);
  EXPECT_NE(beam.width, 16);
}

}  // namespace
}  // namespace ui::screen::testing
