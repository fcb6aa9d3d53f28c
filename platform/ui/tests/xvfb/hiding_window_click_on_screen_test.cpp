// A window that hides under a pointer standing still: the clicks that follow
// reach the window now under the pointer at that window's own coordinates,
// not at the point the hidden window had them. A button of the window below
// that sits at the hidden window's coordinates must get nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

constexpr uint32_t kMainColour = 0x208040;
constexpr uint32_t kPopupColour = 0xC02020;
constexpr uint32_t kButtonColour = 0x2040C0;
constexpr RECT kMain{100, 100, 600, 500};
constexpr RECT kPopup{300, 250, 500, 330};
// The pointer over the popup at its (60, 30); the main window's (260, 180).
constexpr POINT kPointer{360, 280};
constexpr POINT kMainPoint{260, 180};
// In the main window's client area around the popup's (60, 30).
constexpr RECT kButton{40, 15, 100, 55};

WNDPROC g_popupProc = nullptr;

// The popup hides itself on a press, as a floating message does.
LRESULT CALLBACK HideOnPress(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcW(g_popupProc, hwnd, msg, wParam, lParam);
  if (msg == WM_LBUTTONDOWN) ShowWindow(hwnd, SW_HIDE);
  return result;
}

POINT ClientPoint(const Seen& s) { return POINT{GET_X_LPARAM(s.lParam), GET_Y_LPARAM(s.lParam)}; }

class HidingWindowClickOnScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    main_ = Solid(kMain, kMainColour);
    button_ = SolidChild(main_, kButton, kButtonColour);
    ASSERT_EQ(WaitForInk(ToPixels(kMain), ToPixels(kMain), Bare()), ToPixels(kMain));
    popup_ = Solid(kPopup, kPopupColour, false);
    g_popupProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(popup_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HideOnPress)));
    ShowWindow(popup_, SW_SHOWNA);
    ASSERT_EQ(PopupInk(), ToPixels(kPopup));
    Input().MoveTo(kPointer.x, kPointer.y);
    ASSERT_TRUE(RunUntil([&] {
      for (const Seen& s : Take({WM_MOUSEMOVE})) {
        if (s.hwnd == popup_) return true;
      }
      return false;
    }));
  }

  PixelRect PopupInk() { return WaitForInk(ToPixels(kPopup), ToPixels(kPopup), kMainColour); }
  void PopupGone() {
    ASSERT_TRUE(RunUntil([&] { return !IsWindowVisible(popup_); }));
    ASSERT_EQ(WaitForInk(ToPixels(kPopup), PixelRect{}, kMainColour), PixelRect{});
  }

  // Runs the loop until `count` button messages arrived (or a while passed);
  // those and the motion between them.
  std::vector<Seen> Buttons(size_t count) {
    std::vector<Seen> got;
    size_t buttons = 0;
    const auto take = [&] {
      for (const Seen& s : Take({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE})) {
        got.push_back(s);
        if (s.msg != WM_MOUSEMOVE) ++buttons;
      }
      return buttons >= count;
    };
    RunUntil(take);
    // Anything late (a click gone astray) shows too.
    HoldsFor([] { return true; }, std::chrono::milliseconds(200));
    take();
    return got;
  }

  static std::vector<Seen> Without(std::vector<Seen> got, UINT msg) {
    std::erase_if(got, [&](const Seen& s) { return s.msg == msg; });
    return got;
  }

  void ExpectAtThePointerInTheMainWindow(const std::vector<Seen>& got) {
    for (const Seen& s : got) {
      SCOPED_TRACE(::testing::Message() << "message 0x" << std::hex << s.msg);
      EXPECT_NE(s.hwnd, button_);
      if (s.hwnd != main_) continue;
      EXPECT_EQ(ClientPoint(s).x, kMainPoint.x);
      EXPECT_EQ(ClientPoint(s).y, kMainPoint.y);
    }
  }

  HWND main_ = nullptr;
  HWND button_ = nullptr;
  HWND popup_ = nullptr;
};

TEST_P(HidingWindowClickOnScreenTest, AClickAfterTheWindowHidUnderAStillPointerLandsWhereThePointerIs) {
  ShowWindow(popup_, SW_HIDE);
  PopupGone();
  Take({});

  Input().Press();
  Input().Release();
  const std::vector<Seen> all = Buttons(2);
  ExpectAtThePointerInTheMainWindow(all);
  const std::vector<Seen> got = Without(all, WM_MOUSEMOVE);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, main_);
  EXPECT_EQ(got[0].msg, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(got[1].msg, static_cast<UINT>(WM_LBUTTONUP));
}

TEST_P(HidingWindowClickOnScreenTest, ADoubleClickWhoseWindowHidesOnThePressFiresNothingBelowElsewhere) {
  Take({});
  Input().Press();
  PopupGone();
  Input().Release();
  Input().Press();
  Input().Release();
  // The popup's press, then the release, press and release at the pointer.
  const std::vector<Seen> all = Buttons(4);
  ExpectAtThePointerInTheMainWindow(all);
  const std::vector<Seen> got = Without(all, WM_MOUSEMOVE);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].hwnd, popup_);
  EXPECT_EQ(got[0].msg, static_cast<UINT>(WM_LBUTTONDOWN));
  for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].hwnd, main_);
}

INSTANTIATE_TEST_SUITE_P(Screens, HidingWindowClickOnScreenTest, ::testing::Values("sdl", "sdl-screen"),
                         ScreenName);

}  // namespace
}  // namespace ui_xvfb
