// The till's main window and pay view on a real X screen (a private Xvfb at
// each of the till's screen sizes, the "sdl" screen): both shown, and real
// clicks on a tool-bar button of the main window and on a keypad key of the
// pay view send their command ids to the window. Pictures of the screen are
// kept as "<window>-<width>x<height>-xvfb.png".
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/skin_session.h"
#include "cashier/tests/skin_walk.h"
#include "cashier/tests/skinned_window.h"
#include "platform/ui/screen.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/scoped_display.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::skin_tests {
namespace {

using namespace std::chrono_literals;

// Runs the thread's messages until done holds or the time is up.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    pelk::testing::Pump();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
}

// The element of a window that sends one of `commands`, shown, and its command.
std::optional<std::pair<RECT, int>> ButtonSending(HWND window, std::span<const int> commands) {
  std::optional<std::pair<RECT, int>> found;
  ForEachShownElement(window, [&](const ShownElement& e) {
    const int command = CommandOf(e.instance);
    if (found || command == 0 || IsRectEmpty(&e.screen)) return;
    for (int wanted : commands)
      if (wanted == command) found = std::make_pair(e.screen, command);
  });
  return found;
}

pelk::testing::ScreenImage Crop(const pelk::testing::ScreenImage& screen, const RECT& r) {
  return screen.Crop(r.left, r.top, r.right, r.bottom);
}

// One X server of the suite's size for the whole suite, the engine started on it.
class TillOnXTest : public ::testing::Test {
 protected:
  static void StartOn(int width, int height) {
    size() = {width, height};
    if (access(pelk::testing::XvfbServer::kProgram, X_OK) != 0) return;
    server() = std::make_unique<pelk::testing::XvfbServer>(width, height);
    display().emplace(server()->DisplayName());
    setenv("SDL_VIDEODRIVER", "x11", 1);
    SkinSuite::StartEngine("sdl");
  }
  static void Stop() {
    if (server() == nullptr) return;
    SkinSuite::StopEngine();
    ui::CloseScreen();
    display().reset();
    server().reset();
  }
  void SetUp() override {
    if (server() == nullptr) GTEST_SKIP() << pelk::testing::XvfbServer::kProgram << " is not installed";
    server()->Input().MoveTo(size().cx - 1, size().cy - 1);
    ReceivedCommands().clear();
  }

  // Shows both windows as the till does and checks the clicks.
  void ShowsAndClicks() {
    void* skin = SkinSuite::TillSkin();
    ASSERT_NE(skin, nullptr);
    const skin_ids::SkinWindowIds& mainIds = skin_ids::main_window::kIds;
    const skin_ids::SkinWindowIds& payIds = skin_ids::dlg_order_pay::kIds;
    const std::string sizeName = SizeName(size().cx, size().cy);
    SkinnedWindow main(skin, mainIds);
    ASSERT_EQ(main.code(), QVS_OK);
    main.Place(RECT{});
    RECT view{};
    if (payIds.placement == skin_ids::Placement::kView) {
      ASSERT_EQ(qvsGetElementClientPos(main.hwnd(), nullptr, L"online/mainpanel", &view, nullptr, 0), QVS_OK);
      MapWindowPoints(main.hwnd(), nullptr, reinterpret_cast<POINT*>(&view), 2);
    }
    Keep(main.hwnd(), mainIds.name, sizeName);

    // A tool-bar button of the main window, clicked for real.
    const auto button = ButtonSending(main.hwnd(), mainIds.commands);
    ASSERT_TRUE(button) << "no shown button of main sends one of its commands";
    ClickAndExpect(main.hwnd(), button->first, button->second);

    SkinnedWindow pay(skin, payIds);
    ASSERT_EQ(pay.code(), QVS_OK);
    pay.Place(view);
    Keep(pay.hwnd(), payIds.name, sizeName);
    ASSERT_FALSE(payIds.keypad.empty());
    const std::optional<RECT> key = ShownPath(pay.hwnd(), payIds.keypad[0]);
    ASSERT_TRUE(key) << "keypad key not shown";
    const int command = CommandOf(FindPath(pay.hwnd(), payIds.keypad[0]));
    ASSERT_NE(command, 0) << "the keypad key sends no command";
    ClickAndExpect(pay.hwnd(), *key, command);
  }

  void ClickAndExpect(HWND window, const RECT& at, int command) {
    ReceivedCommands().clear();
    const int x = (at.left + at.right) / 2, y = (at.top + at.bottom) / 2;
    server()->Input().Click(x, y);
    const bool heard = RunUntil([&] {
      for (const auto& [hwnd, wParam] : ReceivedCommands())
        if (hwnd == window && LOWORD(wParam) == command) return true;
      return false;
    });
    EXPECT_TRUE(heard) << "a click at (" << x << "," << y << ") did not send command " << command;
    server()->Input().MoveTo(size().cx - 1, size().cy - 1);  // no hover left in the next picture
  }

  // Waits until the X screen shows the window as the layer drew it, then
  // keeps the picture.
  void Keep(HWND window, const wchar_t* name, const std::string& sizeName) {
    const RECT r = ScreenRect(window);
    pelk::testing::ScreenImage shot;
    const bool shown = RunUntil([&] {
      const pelk::testing::ScreenImage drawn = pelk::testing::CaptureWindowImage(window);
      shot = Crop(server()->Screenshot(), r);
      return shot.width == drawn.width && shot.height == drawn.height && shot.rgb == drawn.rgb;
    });
    EXPECT_TRUE(shown) << Narrow(name) << " is not on the X screen as drawn";
    EXPECT_TRUE(shot.SaveShot(Narrow(name) + "-" + sizeName + "-xvfb.png"));
  }

  static std::unique_ptr<pelk::testing::XvfbServer>& server() {
    static std::unique_ptr<pelk::testing::XvfbServer> s;
    return s;
  }
  static std::optional<pelk::testing::ScopedDisplay>& display() {
    static std::optional<pelk::testing::ScopedDisplay> d;
    return d;
  }
  static SIZE& size() {
    static SIZE s{};
    return s;
  }
};

class TillOnX1024Test : public TillOnXTest {
 protected:
  static void SetUpTestSuite() { StartOn(1024, 768); }
  static void TearDownTestSuite() { Stop(); }
};

class TillOnX1366Test : public TillOnXTest {
 protected:
  static void SetUpTestSuite() { StartOn(1366, 768); }
  static void TearDownTestSuite() { Stop(); }
};

TEST_F(TillOnX1024Test, MainAndPayShowAndTheirButtonsSendTheirCommands) { ShowsAndClicks(); }
TEST_F(TillOnX1366Test, MainAndPayShowAndTheirButtonsSendTheirCommands) { ShowsAndClicks(); }

}  // namespace
}  // namespace cashier::skin_tests
