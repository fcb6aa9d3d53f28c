// A double tap on a button that opens a window at the spot on its release:
// the second tap happened before the window was on screen, so neither its
// press nor its release reaches the window; a tap once it is on screen does.
// The second tap waits in the program's input as the window shows, or is
// still on its way from the X server, made while the window was being opened
// or once it was shown but before the screen showed it. A dialog a press
// opens, at once or a moment later, gets no second tap made within the
// double-click time and rectangle of that press, even once it is on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

constexpr uint32_t kMainColour = 0x208040;
constexpr uint32_t kOpenerColour = 0x2040C0;
constexpr uint32_t kDialogColour = 0xC02020;
constexpr uint32_t kInsideColour = 0xE0C020;
constexpr RECT kMain{100, 100, 600, 500};
constexpr RECT kOpener{150, 150, 250, 200};  // main's client coordinates
constexpr RECT kDialog{200, 200, 500, 400};
constexpr RECT kInside{20, 20, 280, 180};  // dialog's client coordinates
constexpr POINT kTap{300, 275};            // on the opener and, once it shows, inside the dialog

enum class SecondTap { kWithTheFirst, kBeforeShowing, kAfterShowing };
// When the opener shows the dialog: on the release, or from the press, at
// once or on a timer.
enum class Opens { kOnRelease, kOnPress, kAfterPress };
constexpr UINT_PTR kOpenTimer = 7;

struct Opening {
  HWND dialog = nullptr;
  XTestInput* input = nullptr;
  SecondTap second = SecondTap::kWithTheFirst;
  Opens opens = Opens::kOnRelease;
  UINT afterMs = 0;
};
Opening g_opening;
WNDPROC g_openerProc = nullptr;

LRESULT CALLBACK OpenOnRelease(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcW(g_openerProc, hwnd, msg, wParam, lParam);
  if (msg == WM_LBUTTONDOWN && g_opening.opens == Opens::kOnPress) ShowWindow(g_opening.dialog, SW_SHOW);
  if (msg == WM_LBUTTONDOWN && g_opening.opens == Opens::kAfterPress) {
    SetTimer(hwnd, kOpenTimer, g_opening.afterMs, nullptr);
  }
  if (msg == WM_TIMER && wParam == kOpenTimer) {
    KillTimer(hwnd, kOpenTimer);
    ShowWindow(g_opening.dialog, SW_SHOW);
  }
  if (msg == WM_LBUTTONUP && g_opening.opens == Opens::kOnRelease && !IsWindowVisible(g_opening.dialog)) {
    const auto tap = [] {
      g_opening.input->Press();
      g_opening.input->Release();
    };
    if (g_opening.second == SecondTap::kBeforeShowing) tap();
    ShowWindow(g_opening.dialog, SW_SHOW);
    if (g_opening.second == SecondTap::kAfterShowing) tap();
  }
  return result;
}

class DoubleTapOnScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    main_ = Solid(kMain, kMainColour);
    opener_ = SolidChild(main_, kOpener, kOpenerColour);
    g_openerProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(opener_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OpenOnRelease)));
    dialog_ = Solid(kDialog, kDialogColour, false);
    inside_ = SolidChild(dialog_, kInside, kInsideColour);
    g_opening = Opening{dialog_, &Input()};
    ASSERT_EQ(WaitForInk(ToPixels(kMain), ToPixels(kMain), Bare()), ToPixels(kMain));
    Input().MoveTo(kTap.x, kTap.y);
    ASSERT_TRUE(RunUntil([&] {
      for (const Seen& s : Take({WM_MOUSEMOVE})) {
        if (s.hwnd == opener_) return true;
      }
      return false;
    }));
  }
  void TearDown() override {
    g_opening = Opening{};
    ScreenTest::TearDown();
  }

  // The button messages of the dialog's windows, and of the opener.
  std::vector<UINT> Presses(const std::vector<Seen>& seen, std::initializer_list<HWND> of) {
    std::vector<UINT> out;
    for (const Seen& s : seen) {
      for (HWND hwnd : of) {
        if (s.hwnd == hwnd) out.push_back(s.msg);
      }
    }
    return out;
  }

  void DoubleTapOpensTheDialogUntouched(SecondTap second) {
    g_opening.second = second;
    Take({});
    Input().Press();
    Input().Release();
    if (second == SecondTap::kWithTheFirst) {
      Input().Press();
      Input().Release();
    }
    ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(dialog_) != FALSE; }));
    // Anything late (a tap gone astray) shows too.
    HoldsFor([] { return true; }, 300ms);
    const std::vector<Seen> seen = Take({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
    EXPECT_EQ(Presses(seen, {opener_}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(Presses(seen, {dialog_, inside_, main_}).empty());

    // A tap once the dialog is on screen, past the double-click time, reaches it.
    ASSERT_EQ(WaitForInk(ToPixels(kDialog), ToPixels(kDialog), kMainColour), ToPixels(kDialog));
    WaitOutLastPress();
    Input().Click(kTap.x, kTap.y);
    std::vector<Seen> later;
    ASSERT_TRUE(RunUntil([&] {
      for (const Seen& s : Take({WM_LBUTTONDOWN, WM_LBUTTONUP})) later.push_back(s);
      return later.size() >= 2;
    }));
    EXPECT_EQ(Presses(later, {inside_}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  }

  // How far apart the opener's press and the dialog's came, by the messages' times.
  std::chrono::milliseconds PressesApart(const std::vector<Seen>& seen) const {
    LONG opened = 0, reached = 0;
    for (const Seen& s : seen) {
      if (s.msg != WM_LBUTTONDOWN) continue;
      if (s.hwnd == opener_ && opened == 0) opened = s.time;
      if ((s.hwnd == dialog_ || s.hwnd == inside_) && reached == 0) reached = s.time;
    }
    return std::chrono::milliseconds(static_cast<DWORD>(reached - opened));
  }

  HWND main_ = nullptr;
  HWND opener_ = nullptr;
  HWND dialog_ = nullptr;
  HWND inside_ = nullptr;
};

TEST_P(DoubleTapOnScreenTest, ASecondTapWaitingAsTheDialogShowsIsDropped) {
  DoubleTapOpensTheDialogUntouched(SecondTap::kWithTheFirst);
}

TEST_P(DoubleTapOnScreenTest, ASecondTapMadeWhileTheDialogOpensIsDropped) {
  DoubleTapOpensTheDialogUntouched(SecondTap::kBeforeShowing);
}

TEST_P(DoubleTapOnScreenTest, ASecondTapMadeBeforeTheShownDialogIsOnScreenIsDropped) {
  DoubleTapOpensTheDialogUntouched(SecondTap::kAfterShowing);
}

// The opener shows the dialog under the finger as the first tap presses it,
// at once or 50 ms later; a second tap 80, 250 or 450 ms after the first, at
// its spot or a few pixels off, presses nothing even once the dialog is on
// screen; a tap past the double-click time, or 60 px away, presses it.
TEST_P(DoubleTapOnScreenTest, ASecondTapWithinTheDoubleClickTimeNeverReachesTheDialogTheFirstOpened) {
  const auto dbl = std::chrono::milliseconds(GetDoubleClickTime());
  struct Case {
    UINT shownAfter;  // ms after the first press
    std::chrono::milliseconds gap;
    POINT off;
    bool reaches;
  };
  std::vector<Case> cases;
  for (UINT shown : {0u, 50u}) {
    for (auto gap : {80ms, 250ms, 450ms}) {
      for (POINT off : {POINT{0, 0}, POINT{4, 5}}) cases.push_back({shown, gap, off, false});
    }
    cases.push_back({shown, dbl + 100ms, {0, 0}, true});
    cases.push_back({shown, 80ms, {60, 0}, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown after " << c.shownAfter << " ms, second tap after "
                                    << c.gap.count() << " ms, off " << c.off.x << "," << c.off.y);
    // A loaded machine can make the second tap later than planned: one the
    // layer took past the double-click time tells nothing, and is tapped again.
    for (int attempt = 1;; ++attempt) {
      g_opening.opens = c.shownAfter == 0 ? Opens::kOnPress : Opens::kAfterPress;
      g_opening.afterMs = c.shownAfter;
      Input().MoveTo(kTap.x, kTap.y);
      WaitOutLastPress();  // no double tap with the case before
      Take({});
      const auto first = std::chrono::steady_clock::now();
      Input().Press();
      Input().Release();
      ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(dialog_) != FALSE; }));
      // A tap that reaches the dialog needs it on screen; one that must not may
      // come before, as a hurried finger does.
      if (c.reaches) {
        ASSERT_EQ(WaitForInk(ToPixels(kDialog), ToPixels(kDialog), kMainColour), ToPixels(kDialog));
      }
      RunUntil([&] { return std::chrono::steady_clock::now() >= first + c.gap; }, c.gap + 1s);
      Input().MoveTo(kTap.x + c.off.x, kTap.y + c.off.y);
      Input().Press();
      Input().Release();
      HoldsFor([] { return true; }, 300ms);
      const std::vector<Seen> seen = Take({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
      ShowWindow(dialog_, SW_HIDE);
      ASSERT_TRUE(
          ScreenShows([](const ScreenImage& shot) { return shot.Pixel(kTap.x, kTap.y) == kOpenerColour; }));
      const std::vector<UINT> reached = Presses(seen, {dialog_, inside_});
      if (!c.reaches && !reached.empty() && attempt < 4 && PressesApart(seen) > dbl) continue;
      // The opener had the first press (its release too when the dialog came later), nothing else.
      const std::vector<UINT> opener = Presses(seen, {opener_});
      EXPECT_EQ(std::count(opener.begin(), opener.end(), WM_LBUTTONDOWN), 1);
      EXPECT_TRUE(Presses(seen, {main_}).empty());
      if (c.reaches) {
        EXPECT_EQ(reached, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
      } else {
        EXPECT_TRUE(reached.empty()) << "taken " << PressesApart(seen).count() << " ms apart";
      }
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DoubleTapOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
