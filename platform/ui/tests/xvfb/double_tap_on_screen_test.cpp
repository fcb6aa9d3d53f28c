// A double tap on a button that opens a window at the spot on its release:
// the second tap happened before the window was on screen, so neither its
// press nor its release reaches the window; a tap once it is on screen does.
// The second tap waits in the program's input as the window shows, or is
// still on its way from the X server, made while the window was being opened
// or once it was shown but before the screen showed it.
#include <gtest/gtest.h>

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

struct Opening {
  HWND dialog = nullptr;
  XTestInput* input = nullptr;
  SecondTap second = SecondTap::kWithTheFirst;
};
Opening g_opening;
WNDPROC g_openerProc = nullptr;

LRESULT CALLBACK OpenOnRelease(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcW(g_openerProc, hwnd, msg, wParam, lParam);
  if (msg == WM_LBUTTONUP && !IsWindowVisible(g_opening.dialog)) {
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

    // A tap once the dialog is on screen reaches it.
    ASSERT_EQ(WaitForInk(ToPixels(kDialog), ToPixels(kDialog), kMainColour), ToPixels(kDialog));
    Input().Click(kTap.x, kTap.y);
    std::vector<Seen> later;
    ASSERT_TRUE(RunUntil([&] {
      for (const Seen& s : Take({WM_LBUTTONDOWN, WM_LBUTTONUP})) later.push_back(s);
      return later.size() >= 2;
    }));
    EXPECT_EQ(Presses(later, {inside_}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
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

INSTANTIATE_TEST_SUITE_P(Screens, DoubleTapOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
