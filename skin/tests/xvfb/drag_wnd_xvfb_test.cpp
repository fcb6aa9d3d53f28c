// The drag image on a real X screen: an XTest drag of an element shows its
// translucent picture under the pointer, the window beneath showing through,
// on the X screen as in the layer's own screenshot, and the drop takes it off.
#include <gtest/gtest.h>

#include <memory>

#include "skin/tests/drag_wnd_fixture.h"
#include "skin/tests/xvfb/pxy_input_screen_fixture.h"
#include "skin/window/pxy_drag_state.h"
#include "skin/window/wnd_mang.h"
#include "testing/ui/ui_testing.h"

namespace {

using ui_xvfb::PixelRect;
using ui_xvfb::ScreenImage;

class DragWndXvfbTest : public PxyInputScreenTest {
 protected:
  void SetUp() override {
    PxyInputScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // What the engine's start finds: the layer's layered windows.
    savedLayered = g_bQvsLayeredSupported;
    g_bQvsLayeredSupported = TRUE;
  }
  void TearDown() override {
    for (auto* host : {source.get(), target.get()})
      if (host != nullptr) pxy_input::CloseHost(host);
    g_bQvsLayeredSupported = savedLayered;
    PxyInputScreenTest::TearDown();
  }

  std::unique_ptr<pxy_input::Host> source, target;
  BOOL savedLayered = FALSE;
};

// The picture's colour at alpha 160 over white.
constexpr uint32_t kBlendedOverWhite = 0x5F5FFF;

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {16, 8, 0}) {
    const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
    if (d < -2 || d > 2) return false;
  }
  return true;
}

TEST_P(DragWndXvfbTest, XTestDragShowsTheTranslucentPictureUnderThePointer) {
  constexpr uint32_t kWhite = 0xFFFFFF;
  const RECT from{150, 150, 350, 250};
  const RECT to{500, 150, 700, 250};
  source = pxy_input::OpenHost(&set, L"pane", from, true);
  target = pxy_input::OpenHost(&set, L"pane", to, false);
  ASSERT_NE(source, nullptr);
  ASSERT_NE(target, nullptr);
  drag_wnd::CPaintingSourcePxy* pxy = drag_wnd::MakePaintingSource(&set, source.get(), L"pane");
  ASSERT_NE(pxy, nullptr);
  const PixelRect targetPixels = ui_xvfb::ToPixels(to);
  ASSERT_EQ(WaitForInk(targetPixels, targetPixels, Bare()), targetPixels) << "the target is on the X screen";

  // Press on the element "ok" (skin 60,10 - 100,30) and wait for the drag.
  const POINT press = pxy_input::ScreenPoint(source.get(), 70, 15);
  Input().MoveTo(press.x, press.y);
  Input().Press();
  ASSERT_TRUE(RunUntil([&] { return (pxy->GetFlags() & QVS_PXYF_DRAGGING) != 0; }));

  // Over the target, in steps as a hand moves.
  const POINT over = pxy_input::ScreenPoint(target.get(), 100, 50);
  for (int step = 1; step <= 4; ++step)
    Input().MoveTo(press.x + (over.x - press.x) * step / 4, press.y + (over.y - press.y) * step / 4);
  RECT picture{};
  ASSERT_TRUE(RunUntil([&] {
    const HWND window = drag_wnd::DragWindow();
    if (window == nullptr || !IsWindowVisible(window)) return false;
    GetWindowRect(window, &picture);
    return PtInRect(&picture, over) != FALSE;
  })) << "the picture follows the pointer";
  EXPECT_EQ(picture.right - picture.left, 40);
  EXPECT_EQ(picture.bottom - picture.top, 20);

  // The target's white shows through the picture, and as it is through the
  // picture's transparent margin, on X as in the layer.
  const PixelRect area = ui_xvfb::ToPixels(picture);
  int differ = -1;
  uint32_t middle = 0, margin = 0;
  EXPECT_TRUE(ScreenShows([&](const ScreenImage& shot) {
    middle = shot.Pixel(area.x + area.width / 2, area.y + area.height / 2);
    margin = shot.Pixel(area.x + drag_wnd::kMargin / 2, area.y + drag_wnd::kMargin / 2);
    differ = ui_xvfb::DifferingPixels(pelk::testing::CaptureScreenImage(), area, shot, POINT{area.x, area.y});
    if (differ == 0) shot.SaveShot("skin_drag_image_on_x.png");
    return differ == 0 && Near(middle, kBlendedOverWhite) && margin == kWhite;
  })) << differ
      << " pixels differ from the layer's screenshot; middle " << std::hex << middle << ", margin " << margin;

  Input().Release();
  ASSERT_TRUE(RunUntil([&] { return drag_wnd::DragWindow() == nullptr; }))
      << "the drop takes the picture off";
  EXPECT_EQ(WaitForInk(targetPixels, PixelRect{}, kWhite), PixelRect{});
  EXPECT_EQ(target->Codes().back(), QVS_NM_DRAGLEAVE) << "the target refused the drop";
}

INSTANTIATE_TEST_SUITE_P(Screens, DragWndXvfbTest, ::testing::Values("sdl-screen"), ui_xvfb::ScreenName);

}  // namespace
