// Real X input (XTest) through the layer on both SDL screens: clicks and
// motion reach the window under the pointer in client coordinates, a click
// activates its top-level window, keys reach the focus window.
// GoogleTest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/keysym.h>
// clang-format on

#include <cwchar>
#include <vector>

#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

constexpr uint32_t kRed = 0xC02020;
constexpr uint32_t kBlue = 0x2040C0;

struct Delivered {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  bool operator==(const Delivered&) const = default;
};

void PrintTo(const Delivered& d, std::ostream* os) {
  *os << "{hwnd " << d.hwnd << ", msg 0x" << std::hex << d.msg << ", wParam 0x" << d.wParam << std::dec
      << "}";
}

class InputOnScreenTest : public ScreenTest {
 protected:
  // Waits for the windows to be on the X screen, so input finds them there.
  void Showing(const RECT& rect) {
    ASSERT_EQ(WaitForInk(ToPixels(rect), ToPixels(rect), Bare()), ToPixels(rect));
  }

  // Runs the loop until a message `last` arrived; then everything listed, in order.
  std::vector<Seen> Until(UINT last, std::initializer_list<UINT> only) {
    std::vector<Seen> got;
    RunUntil([&] {
      for (const Seen& s : Take(only)) got.push_back(s);
      return !got.empty() && got.back().msg == last;
    });
    return got;
  }
};

POINT ClientPoint(const Seen& s) { return POINT{GET_X_LPARAM(s.lParam), GET_Y_LPARAM(s.lParam)}; }

TEST_P(InputOnScreenTest, ClicksAndMotionReachTheWindowUnderThePointerInClientCoordinates) {
  const RECT topRect{100, 100, 400, 300};
  HWND top = Solid(topRect, kRed);
  HWND child = SolidChild(top, RECT{50, 40, 150, 120}, kBlue);  // screen 150,140 .. 250,220
  Showing(topRect);
  Take({});

  struct Case {
    POINT screen;
    HWND target;
    POINT client;
  };
  for (const Case& c :
       {Case{{101, 101}, top, {1, 1}}, Case{{150, 140}, child, {0, 0}}, Case{{249, 219}, child, {99, 79}},
        Case{{250, 220}, top, {150, 120}}, Case{{399, 299}, top, {299, 199}}}) {
    SCOPED_TRACE(::testing::Message() << "at " << c.screen.x << "," << c.screen.y);
    Input().MoveTo(c.screen.x, c.screen.y);
    const std::vector<Seen> moves = Until(WM_MOUSEMOVE, {WM_MOUSEMOVE});
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().hwnd, c.target);
    EXPECT_EQ(ClientPoint(moves.back()).x, c.client.x);
    EXPECT_EQ(ClientPoint(moves.back()).y, c.client.y);

    Input().Click(c.screen.x, c.screen.y);
    const std::vector<Seen> clicks = Until(WM_LBUTTONUP, {WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(clicks.size(), 2u);
    for (const Seen& s : clicks) {
      EXPECT_EQ(s.hwnd, c.target);
      EXPECT_EQ(ClientPoint(s).x, c.client.x);
      EXPECT_EQ(ClientPoint(s).y, c.client.y);
    }
    EXPECT_EQ(clicks[0].msg, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(clicks[0].wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(clicks[1].wParam & MK_LBUTTON, 0u);
  }
}

TEST_P(InputOnScreenTest, AClickActivatesItsWindowAndKeysFollowTheActivation) {
  const RECT leftRect{100, 100, 300, 250};
  const RECT rightRect{400, 100, 600, 250};
  HWND left = Solid(leftRect, kRed);
  HWND right = Solid(rightRect, kBlue);
  Showing(leftRect);
  Showing(rightRect);
  ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == right; }));

  struct Case {
    HWND window;
    POINT at;
    uint32_t keysym;
    HWND other;
  };
  for (const Case& c : {Case{left, {150, 150}, 'l', right}, Case{right, {450, 150}, 'r', left}}) {
    Take({});
    Input().Click(c.at.x, c.at.y);
    ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == c.window; }));
    const std::vector<Seen> activations = Take({WM_ACTIVATE});
    ASSERT_FALSE(activations.empty());
    EXPECT_EQ(activations.front().hwnd, c.other);
    EXPECT_EQ(LOWORD(activations.front().wParam), WA_INACTIVE);
    EXPECT_EQ(activations.back().hwnd, c.window);
    EXPECT_NE(LOWORD(activations.back().wParam), WA_INACTIVE);

    // The X server sends keys to the window the layer activated.
    Input().Key(c.keysym);
    const std::vector<Seen> keys = Until(WM_KEYUP, {WM_KEYDOWN, WM_KEYUP});
    ASSERT_FALSE(keys.empty());
    for (const Seen& s : keys) EXPECT_EQ(s.hwnd, c.window);
  }
}

TEST_P(InputOnScreenTest, KeysReachTheFocusWindowAsKeyDownThenChar) {
  const RECT topRect{100, 100, 400, 300};
  HWND top = Solid(topRect, kRed);
  HWND focus = SolidChild(top, RECT{20, 20, 120, 60}, kBlue);
  Showing(topRect);
  SetFocus(focus);
  ASSERT_EQ(GetFocus(), focus);
  Take({});

  Input().Key('a');
  Input().Key('A');  // with Shift
  Input().Key(XK_Return);
  Input().Key(XK_BackSpace);
  std::vector<Delivered> got;
  RunUntil([&] {
    for (const Seen& s : Take({WM_KEYDOWN, WM_CHAR})) got.push_back(Delivered{s.hwnd, s.msg, s.wParam});
    return got.size() >= 9;
  });
  const std::vector<Delivered> expected{
      {focus, WM_KEYDOWN, 'A'}, {focus, WM_CHAR, L'a'},       {focus, WM_KEYDOWN, VK_SHIFT},
      {focus, WM_KEYDOWN, 'A'}, {focus, WM_CHAR, L'A'},       {focus, WM_KEYDOWN, VK_RETURN},
      {focus, WM_CHAR, L'\r'},  {focus, WM_KEYDOWN, VK_BACK}, {focus, WM_CHAR, L'\b'},
  };
  EXPECT_EQ(got, expected);
}

// The screen makes no text for keys while a password edit has the focus;
// keys it read then, typed right after a click on a plain edit, still arrive.
TEST_P(InputOnScreenTest, KeysTypedRightAfterAClickFromAPasswordToAPlainEditArrive) {
  const RECT topRect{100, 100, 400, 300};
  HWND top = Solid(topRect, kRed);
  auto edit = [&](int y, DWORD style) {
    return CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | style, 20, y,
                           200, 28, top, nullptr, nullptr, nullptr);
  };
  HWND password = edit(20, ES_PASSWORD);
  HWND plain = edit(80, 0);
  Showing(topRect);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    SetWindowTextW(plain, L"");
    SetFocus(password);
    ASSERT_TRUE(RunUntil([&] { return GetFocus() == password; }));
    // Apart from the last round's click, which would make a double click.
    Input().Click(topRect.left + 40 + 30 * round, topRect.top + 94);
    Input().TypeText("6901");
    wchar_t text[16] = {};
    EXPECT_TRUE(RunUntil([&] {
      GetWindowTextW(plain, text, 16);
      return wcslen(text) >= 4;
    }));
    EXPECT_STREQ(text, L"6901");
    wchar_t hidden[16] = {};
    GetWindowTextW(password, hidden, 16);
    EXPECT_STREQ(hidden, L"");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, InputOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
