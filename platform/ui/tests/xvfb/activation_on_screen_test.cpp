// Activation of several top-level windows on a real X screen: the window
// system's focus reports of what the layer itself asked for arrive after the
// layer moved on, and must neither hand the activation back nor set windows
// switching it between them without end.
// GoogleTest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/keysym.h>
// clang-format on

#include <vector>

#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

constexpr uint32_t kGreen = 0x30B040;
constexpr uint32_t kBlue = 0x2040C0;

struct Activation {
  int window;  // 0 the first, 1 the second
  bool active;
  bool operator==(const Activation&) const = default;
};

void PrintTo(const Activation& a, std::ostream* os) { *os << (a.active ? "+" : "-") << a.window; }

class ActivationOnScreenTest : public ScreenTest {};

TEST_P(ActivationOnScreenTest, TheLastActivatedOfTwoShownWindowsKeepsTheActivationAndTheKeys) {
  const RECT rects[2] = {RECT{100, 100, 600, 450}, RECT{200, 150, 500, 350}};
  struct Case {
    const char* name;
    bool reactivateFirst;  // SetActiveWindow on the first after both are shown
    std::vector<Activation> expected;
  };
  for (const Case& c :
       {Case{"shown in turn", false, {{0, true}, {0, false}, {1, true}}},
        Case{"the first activated again", true, {{0, true}, {0, false}, {1, true}, {1, false}, {0, true}}}}) {
    SCOPED_TRACE(c.name);
    // Both shown with activation before the loop runs, as a program opens a dialog over its main window.
    HWND windows[2] = {Solid(rects[0], kGreen), Solid(rects[1], kBlue)};
    if (c.reactivateFirst) SetActiveWindow(windows[0]);
    const int last = c.reactivateFirst ? 0 : 1;
    const RECT& lastRect = rects[last];
    const POINT inLast{lastRect.left + 5, lastRect.top + 5};
    const uint32_t lastColour = last == 0 ? kGreen : kBlue;
    ASSERT_TRUE(ScreenShows([&](const ScreenImage& shot) {
      return shot.Pixel(inLast.x, inLast.y) == lastColour && shot.Pixel(150, 120) == kGreen;
    }));

    std::vector<Activation> seen;
    auto collect = [&] {
      for (const Seen& s : Take({WM_ACTIVATE}))
        seen.push_back({s.hwnd == windows[1], LOWORD(s.wParam) != WA_INACTIVE});
    };
    // Long enough for the window system to answer every focus request many times over.
    EXPECT_TRUE(HoldsFor(
        [&] {
          collect();
          return GetActiveWindow() == windows[last] && seen.size() <= c.expected.size();
        },
        500ms));
    EXPECT_EQ(seen, c.expected);

    // The X server sends the keys where the layer put the activation.
    Input().Key('k');
    std::vector<Seen> keys;
    ASSERT_TRUE(RunUntil([&] {
      for (const Seen& s : Take({WM_KEYUP})) keys.push_back(s);
      return !keys.empty();
    }));
    EXPECT_EQ(keys.front().hwnd, windows[last]);

    for (HWND h : windows) DestroyWindow(h);
    Take({});
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ActivationOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
