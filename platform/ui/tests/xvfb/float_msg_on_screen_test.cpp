// The floating message over the program's main window on a real X screen:
// centred where the layer says, held while the pointer is over it, gone at
// once when the pointer leaves. Real clock, a short hide delay.
#include <gtest/gtest.h>

#include <chrono>

#include "foundation/ui/float_panel.h"
#include "platform/ui/screen.h"
#include "platform/ui/tests/xvfb/screen_test.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace ui_xvfb {
namespace {

constexpr uint32_t kMainColour = 0x208040;
constexpr RECT kMain{200, 150, 701, 501};  // 501x351
constexpr SIZE kPanel{201, 61};
// Centred with integer division toward zero: (450 - 100, 325 - 30).
constexpr RECT kExpected{350, 295, 551, 356};
// Long enough that a loaded machine sees the panel before it hides itself.
constexpr UINT kHideDelay = 1200;

class FloatMsgOnScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(main_.Attach(Solid(kMain, kMainColour)));
    AfxSetMainWnd(&main_);
    ASSERT_TRUE(panel_.Create());
    panel_.SetWindowPos(nullptr, 0, 0, kPanel.cx, kPanel.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    panel_.SetDelayHideTime(kHideDelay);
    ASSERT_EQ(WaitForInk(ToPixels(kMain), ToPixels(kMain), Bare()), ToPixels(kMain));
  }
  void TearDown() override {
    AfxSetMainWnd(nullptr);
    panel_.DestroyWindow();
    main_.DestroyWindow();
    ScreenTest::TearDown();
  }

  // The panel's ink over the main window as the X screen shows it.
  PixelRect PanelInk(PixelRect expected) { return WaitForInk(ToPixels(kMain), expected, kMainColour); }
  bool Visible() const { return panel_.IsWindowVisible() != FALSE; }

  CWnd main_;
  CWndFloatMsg panel_;
};

TEST_P(FloatMsgOnScreenTest, ShowsCentredOverTheMainWindowAsInTheLayersScreenshot) {
  panel_.Show(L"商品库存不足！", TRUE, TRUE);
  CRect rect;
  panel_.GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(kExpected));
  EXPECT_EQ(PanelInk(ToPixels(kExpected)), ToPixels(kExpected));
  EXPECT_NE(GetActiveWindow(), panel_.m_hWnd);

  ScreenImage shot;
  int differ = -1;
  EXPECT_TRUE(ScreenShows([&](const ScreenImage& s) {
    shot = s;
    differ = DifferingPixels(pelk::testing::CaptureScreenImage(), ToPixels(kMain), s,
                             POINT{kMain.left, kMain.top});
    return differ == 0;
  })) << differ
      << " pixels differ";
  EXPECT_EQ(shot.Pixel(450, 325), Rgb(GetSysColor(COLOR_MENU)));

  const pelk::testing::TempProgramFolder folder;
  const std::string png = folder.NativePath("float_msg_" + ScreenName({GetParam(), 0}) + ".png");
  std::string error;
  EXPECT_TRUE(shot.SavePng(png, &error)) << error;
  RecordProperty("screenshot", png);
}

TEST_P(FloatMsgOnScreenTest, HidesItselfAfterTheDelayWhenThePointerIsElsewhere) {
  const auto shown = std::chrono::steady_clock::now();
  panel_.Show(L"text", TRUE, TRUE);
  ASSERT_EQ(PanelInk(ToPixels(kExpected)), ToPixels(kExpected));
  ASSERT_TRUE(RunUntil([&] { return !Visible(); }, 6s));
  // Timers count whole milliseconds of the tick count, so the wait can be a fraction short.
  EXPECT_GE(std::chrono::steady_clock::now() - shown,
            std::chrono::milliseconds(kHideDelay) - std::chrono::milliseconds(1));
  EXPECT_EQ(PanelInk(PixelRect{}), PixelRect{});
}

TEST_P(FloatMsgOnScreenTest, ThePointerOverItHoldsItAndLeavingHidesItAtOnce) {
  struct Away {
    const char* name;
    POINT to;
  };
  for (const Away& away :
       {Away{"onto the main window", {260, 200}}, Away{"onto the bare screen", {900, 650}}}) {
    SCOPED_TRACE(away.name);
    panel_.Show(L"text", TRUE, TRUE);
    ASSERT_EQ(PanelInk(ToPixels(kExpected)), ToPixels(kExpected));
    Input().MoveTo(400, 320);
    Input().MoveTo(410, 322);
    EXPECT_TRUE(HoldsFor([&] { return Visible(); }, std::chrono::milliseconds(2 * kHideDelay)));
    EXPECT_EQ(PanelInk(ToPixels(kExpected)), ToPixels(kExpected));

    // The hide timer is gone by now: only leaving hides it.
    Input().MoveTo(away.to.x, away.to.y);
    EXPECT_TRUE(RunUntil([&] { return !Visible(); }, 1s));
    EXPECT_EQ(PanelInk(PixelRect{}), PixelRect{});
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FloatMsgOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
