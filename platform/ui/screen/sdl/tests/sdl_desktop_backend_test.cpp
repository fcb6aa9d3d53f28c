// The desktop screen under Xvfb: what the native windows show, where.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/screen/sdl/tests/sdl_test_support.h"

namespace ui::screen::testing {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xCC2020;
constexpr uint32_t kGreen = 0x20AA40;
constexpr uint32_t kBlue = 0x3050E0;

// The right and bottom edges of a RECT lie just outside it, so {50, 40, 250, 140} becomes 200 by
// 100 pixels at (50, 40).
PixelRect ToPixels(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Gives each test its own back end and event recorder. A skip or a failed assertion in SetUp keeps
// the test body from running, so the bodies use backend_ without checking it.
class SdlDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Server()) GTEST_SKIP() << XvfbServer::kProgram << " is not installed";
    std::string error;
    backend_ = CreateSdlDesktopBackend(&error);
    ASSERT_TRUE(backend_) << error;
  }

  // A shown native window whose backing is one colour, presented whole before it shows.
  SurfacePtr Open(NativeId id, const RECT& rect, uint32_t rgb) {
    NativeWindowDesc desc;
    desc.rect = rect;
    EXPECT_TRUE(backend_->CreateNative(id, desc));
    // The backing has the window's size but its own origin: rectangles passed to a present count
    // from the window's corner, not the screen's. The caller gets the surface back and can repaint
    // it for a later present.
    SurfacePtr backing = FilledSurface(rect.right - rect.left, rect.bottom - rect.top, rgb);
    const RECT all{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    backend_->PresentNative(id, backing.get(), &all, 1);
    backend_->ShowNative(id, true, false);
    return backing;
  }

  bool Shows(const std::function<bool(const ScreenImage&)>& check) {
    return ScreenShows(*backend_, recorder_, check);
  }

  std::unique_ptr<Backend> backend_;
  Recorder recorder_;
};

TEST_F(SdlDesktopTest, NativeWindowsShowTheirImagesAtTheirRectangles) {
  EXPECT_EQ(backend_->GetMode(), Mode::PerWindow);
  EXPECT_STREQ(backend_->Name(), "sdl");
  const SIZE size = backend_->GetDisplaySize();
  EXPECT_EQ(size.cx, 1024);
  EXPECT_EQ(size.cy, 768);
  const RECT work = backend_->GetWorkArea();
  EXPECT_EQ(ToPixels(work), (PixelRect{0, 0, 1024, 768}));

  const RECT a{50, 40, 250, 140}, b{400, 300, 520, 380};
  SurfacePtr imageA = Open(1, a, kRed);
  SurfacePtr imageB = Open(2, b, kGreen);
  // Presented while hidden: the exposure on showing brings the image.
  EXPECT_TRUE(Shows([&](const ScreenImage& s) {
    // The box round everything that is not black runs from a's top left (50, 40) to b's bottom
    // right (520, 380), which is 470 by 340. A window placed too far out would widen it.
    return ShowsRect(s, ToPixels(a), kRed) && ShowsRect(s, ToPixels(b), kGreen) &&
           InkBounds(s, {0, 0, s.width, s.height}, kBlack) == (PixelRect{50, 40, 470, 340});
  }));

  const RECT moved{600, 100, 720, 180};
  backend_->MoveNative(2, moved);
  // Green at the new place is not enough: the old corner must be black again, or the move left a
  // copy behind.
  EXPECT_TRUE(Shows([&](const ScreenImage& s) {
    return ShowsRect(s, ToPixels(moved), kGreen) && s.Pixel(b.left, b.top) == kBlack;
  }));

  backend_->ShowNative(1, false, false);
  EXPECT_TRUE(Shows([&](const ScreenImage& s) {
    // With window 1 hidden, the moved window alone is left, so the box shrinks to exactly its
    // rectangle.
    return InkBounds(s, {0, 0, s.width, s.height}, kBlack) == ToPixels(moved);
  }));

  // Shown again, the window still has its picture without a present.
  backend_->ShowNative(1, true, false);
  EXPECT_TRUE(Shows([&](const ScreenImage& s) { return ShowsRect(s, ToPixels(a), kRed); }));
}

TEST_F(SdlDesktopTest, OnlyDirtyRectanglesChangeUntilAResizeNeedsTheWholeImage) {
  const RECT r{100, 100, 300, 200};
  SurfacePtr image = Open(1, r, kRed);
  ASSERT_TRUE(Shows([&](const ScreenImage& s) { return ShowsRect(s, ToPixels(r), kRed); }));

  // All of the image turns blue but only a part is presented, so corners that stay red prove that
  // the rest was not copied.
  Fill(image.get(), kBlue);
  const RECT dirty{10, 20, 50, 40};
  backend_->PresentNative(1, image.get(), &dirty, 1);
  EXPECT_TRUE(Shows([&](const ScreenImage& s) {
    // The dirty rectangle starts at (10, 20) in a window at (100, 100), hence (110, 120) on the
    // screen. Pixel (299, 199) is the window's last one.
    return ShowsRect(s, {110, 120, 40, 20}, kBlue) && s.Pixel(100, 100) == kRed && s.Pixel(299, 199) == kRed;
  }));

  // A new size gives the window a new surface: a small dirty rectangle must
  // not leave the rest of it empty.
  const RECT bigger{100, 100, 400, 260};
  // The resize comes before the present, and the new image matches it: 400 - 100 by 260 - 100, so
  // 300 by 160. The dirty rectangle is still the old 40 by 20 one.
  backend_->MoveNative(1, bigger);
  SurfacePtr larger = FilledSurface(300, 160, kGreen);
  backend_->PresentNative(1, larger.get(), &dirty, 1);
  EXPECT_TRUE(Shows([&](const ScreenImage& s) { return ShowsRect(s, ToPixels(bigger), kGreen); }));
}

TEST_F(SdlDesktopTest, AMaskCutsTheWindowAndNullGivesItBack) {
  const RECT r{200, 200, 300, 260};
  SurfacePtr image = Open(1, r, kBlue);
  // The left half and a one-pixel dot at the bottom right stay.
  std::vector<uint8_t> mask(100 * 60, 0);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 50; ++x) mask[y * 100 + x] = 1;
  // Column 99 of row 59, the last byte. It holds 0xFF where the others hold 1, as any non-zero
  // byte keeps its pixel. Rows 0 to 58 merge into one 50 by 59 rectangle; row 59 has two runs, so
  // it starts a band of its own.
  mask[59 * 100 + 99] = 0xFF;
  backend_->SetNativeShape(1, mask.data(), 100, 60);
  EXPECT_TRUE(Shows([&](const ScreenImage& s) {
    // The dot lands at (299, 259). Its black neighbour at 298 shows that the gap in the last row
    // is cut out too.
    return ShowsRect(s, {200, 200, 50, 59}, kBlue) && s.Pixel(250, 200) == kBlack &&
           s.Pixel(298, 259) == kBlack && s.Pixel(299, 259) == kBlue;
  }));

  backend_->SetNativeShape(1, nullptr, 0, 0);
  EXPECT_TRUE(Shows([&](const ScreenImage& s) { return ShowsRect(s, ToPixels(r), kBlue); }));
}

TEST_F(SdlDesktopTest, ShowingWithoutActivationLeavesTheFocusWhereItWas) {
  SurfacePtr a = Open(1, RECT{0, 0, 100, 100}, kRed);
  // Window 1 must hold the focus first, or there would be nothing for the second window to take.
  backend_->SetInputFocus(1);
  ASSERT_TRUE(PumpUntil(*backend_, recorder_, [&] {
    return !recorder_.events.empty() && recorder_.events.back().kind == BackendEvent::Kind::FocusGained &&
           recorder_.events.back().window == 1;
  }));
  // Drops the events of the set-up, so that window 1's own FocusGained does not fail the check
  // below.
  recorder_.events.clear();

  SurfacePtr b = Open(2, RECT{200, 0, 300, 100}, kGreen);
  Drain(*backend_, recorder_);
  for (const BackendEvent& e : recorder_.events) {
    EXPECT_NE(e.kind, BackendEvent::Kind::FocusGained);
    EXPECT_NE(e.kind, BackendEvent::Kind::FocusLost);
  }

  // Activation moves it, and the window system reports both sides.
  backend_->ShowNative(2, true, true);
  backend_->SetInputFocus(2);
  // Searches everything recorded since the clear, so the loss and the gain may arrive in either
  // order with other events between them.
  auto has = [&](BackendEvent::Kind kind, NativeId id) {
    for (const BackendEvent& e : recorder_.events)
      if (e.kind == kind && e.window == id) return true;
    return false;
  };
  EXPECT_TRUE(PumpUntil(*backend_, recorder_, [&] {
    return has(BackendEvent::Kind::FocusLost, 1) && has(BackendEvent::Kind::FocusGained, 2);
  }));
}

TEST_F(SdlDesktopTest, UnknownIdsAreRefusedOrIgnored) {
  NativeWindowDesc desc;
  desc.rect = RECT{0, 0, 10, 10};
  EXPECT_TRUE(backend_->CreateNative(7, desc));
  // An id in use is refused; destroying its window frees the id for another create.
  EXPECT_FALSE(backend_->CreateNative(7, desc));
  backend_->DestroyNative(7);
  EXPECT_TRUE(backend_->CreateNative(7, desc));
  // None of these may touch a window that is not there.
  SurfacePtr image = FilledSurface(10, 10, kRed);
  const RECT all{0, 0, 10, 10};
  // These calls return nothing to check: the test passes when they all come back without bringing
  // the process down.
  backend_->PresentNative(99, image.get(), &all, 1);
  backend_->ShowNative(99, true, true);
  backend_->MoveNative(99, all);
  backend_->SetNativeShape(99, nullptr, 0, 0);
  backend_->SetInputFocus(99);
  backend_->DestroyNative(99);
}

}  // namespace
}  // namespace ui::screen::testing
