// Waiting for events and waking from other threads, on both SDL screens, and
// what happens without a display.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include "platform/ui/screen/sdl/tests/sdl_test_support.h"
#include "testing/xvfb/scoped_display.h"

namespace ui::screen::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Screen {
  const char* name;
  std::unique_ptr<Backend> (*create)(std::string*);
};

const Screen kScreens[] = {{"sdl", &CreateSdlDesktopBackend}, {"sdl_screen", &CreateSdlComposedBackend}};

class SdlWaitTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    if (!Server()) GTEST_SKIP() << XvfbServer::kProgram << " is not installed";
    std::string error;
    backend_ = GetParam().create(&error);
    ASSERT_TRUE(backend_) << error;
    Drain(*backend_, recorder_);
  }

  std::unique_ptr<Backend> backend_;
  Recorder recorder_;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST_P(SdlWaitTest, WakeFromAnotherThreadEndsAnEndlessWait) {
  for (int round = 0; round < 3; ++round) {
    std::atomic<Clock::rep> wokeAt{0};
    std::thread waker([&] {
      std::this_thread::sleep_for(milliseconds(30));
      wokeAt = Clock::now().time_since_epoch().count();
      backend_->Wake();
    });
    // A stray pointer event may end a wait before the wake; the first wait
    // that sees the wake must end with it.
    Clock::time_point returned;
    do {
      backend_->Wait(-1);
      returned = Clock::now();
      backend_->PollEvents(recorder_);
    } while (wokeAt == 0);
    waker.join();
    const double latency = Ms(returned - Clock::time_point(Clock::duration(wokeAt.load())));
    // Generous: a loaded machine may be slow to run the woken thread; a lost
    // wake would leave the endless wait hanging.
    EXPECT_LT(latency, 500.0) << "round " << round;
  }
}

TEST_P(SdlWaitTest, WaitsItsTimeWithoutEventsAndNotAfterAWake) {
  auto start = Clock::now();
  backend_->Wait(50);
  const double waited = Ms(Clock::now() - start);
  EXPECT_GE(waited, 49.0);
  EXPECT_LT(waited, 1000.0);

  // Several wakes before a wait end that one wait only.
  for (int i = 0; i < 3; ++i) backend_->Wake();
  start = Clock::now();
  backend_->Wait(1000);
  EXPECT_LT(Ms(Clock::now() - start), 500.0) << "well before its time: the wakes ended it";
  start = Clock::now();
  backend_->Wait(50);
  EXPECT_GE(Ms(Clock::now() - start), 49.0);

  // A wake taken by PollEvents still ends the next wait at once.
  backend_->Wake();
  backend_->PollEvents(recorder_);
  start = Clock::now();
  backend_->Wait(1000);
  EXPECT_LT(Ms(Clock::now() - start), 500.0) << "well before its time: the wake ended it";
}

// SDL puts back the X error handler it found whenever its video subsystem
// closes; a wake-up sent to a window that is gone must still be dropped after
// the screen is opened again, not end the program.
TEST_P(SdlWaitTest, ASendToAGoneWindowIsDroppedAfterReopening) {
  backend_.reset();
  std::string error;
  backend_ = GetParam().create(&error);
  ASSERT_TRUE(backend_) << error;

  Display* display = XOpenDisplay(Server()->DisplayName().c_str());
  ASSERT_NE(display, nullptr);
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = gone;
  event.xclient.format = 32;
  XSendEvent(display, gone, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Screens, SdlWaitTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlNoDisplayTest, BothScreensFailWithTheReason) {
  if (!Server()) GTEST_SKIP() << XvfbServer::kProgram << " is not installed";
  pelk::testing::ScopedDisplay missing(":4093");
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    std::string error;
    EXPECT_EQ(screen.create(&error), nullptr);
    EXPECT_NE(error.find("video"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ui::screen::testing
