// Menus on a real X screen, on both SDL screens: a popup menu shows where it
// was asked for, and a real click on one of its items chooses it.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

constexpr uint32_t kRed = 0xC02020;

using MenuOnScreenTest = ScreenTest;

TEST_P(MenuOnScreenTest, APopupMenuShowsAtItsPointAndARealClickChoosesAnItem) {
  const RECT ownerRect{100, 100, 500, 400};
  HWND owner = Solid(ownerRect, kRed);
  ASSERT_EQ(WaitForInk(ToPixels(ownerRect), ToPixels(ownerRect), Bare()), ToPixels(ownerRect));
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"One");
  AppendMenuW(menu, MF_STRING, 2, L"Two");

  const uint32_t menuColour = Rgb(GetSysColor(COLOR_MENU));
  RECT popup{};
  bool clicked = false;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  ui::SetIdleStep([&] {
    if (std::chrono::steady_clock::now() > deadline) return EndMenu() != FALSE;  // never hang
    RECT two{};
    if (clicked || !GetMenuItemRect(nullptr, menu, 1, &two)) return false;
    // Click only once the item is on the X screen, in the menu's colour.
    const ScreenImage shot = XScreen();
    const POINT at{two.left + 4, (two.top + two.bottom) / 2};
    if (shot.Pixel(at.x, at.y) != menuColour) return false;
    GetWindowRect(FindWindowW(L"#32768", nullptr), &popup);
    clicked = true;
    Input().Click(at.x, at.y);
    return true;
  });
  SetTimer(owner, 1, 20, nullptr);  // wakes the menu loop to look at the X screen again
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 200, 150, 0, owner, nullptr);
  KillTimer(owner, 1);
  ui::SetIdleStep(nullptr);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(popup.left, 200);
  EXPECT_EQ(popup.top, 150);
  EXPECT_EQ(FindWindowW(L"#32768", nullptr), nullptr);
  DestroyMenu(menu);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
