// The engine's combo box on a real X screen: a click on its arrow opens the
// drop-down, which the screen shows as a window of its own 3 pixels below the
// box; an XTest click on an item selects it and closes the list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/host_window_class.h"
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
//
#include "skin/tests/combobox_fixture.h"

namespace {

constexpr uint32_t kRowBack = 0xE6E6FA;  // RGB(230,230,250): a row of the list
constexpr int kComboId = combobox_test::kComboId;

std::vector<UINT> g_heard;

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kComboId) {
    g_heard.push_back(HIWORD(wParam));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ComboBoxXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  std::string MoreWindows() const override { return combobox_test::ComboBoxSkinWindows(); }

  void SetUp() override {
    SkinnedDialogXvfbFixture::SetUp();
    g_heard.clear();
    skin_test::RegisterHostClass(L"QVS_XVFBCOMBOHOST", HostProc,
                                 static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  void TearDown() override {
    if (combo && combo->GetHwnd() && IsWindow(combo->GetHwnd())) DestroyWindow(combo->GetHwnd());
    combo.reset();
    if (host && IsWindow(host)) DestroyWindow(host);
    SkinnedDialogXvfbFixture::TearDown();
  }

  std::unique_ptr<CQVSComboBox> combo;
  HWND host = nullptr;
};

TEST_P(ComboBoxXvfbTest, TheListShowsBelowTheBoxAndAClickChoosesAnItem) {
  host = CreateWindowExW(0, L"QVS_XVFBCOMBOHOST", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                         nullptr, nullptr, nullptr);
  combo = std::make_unique<CQVSComboBox>(set);
  const RECT rect{20, 20, 220, 44};
  ASSERT_EQ(combo->Create(set, L"cb", L"cb", L"", WS_CHILD | WS_VISIBLE, 0, &rect, host,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboId))),
            QVS_OK);
  CQVSComboListBox* list = combo->GetDropList();
  ASSERT_NE(list, nullptr);
  RECT box{};
  GetWindowRect(combo->GetHwnd(), &box);

  // On screen first: a click made before would never reach the box.
  ASSERT_TRUE(ShowsInk(box));
  // The arrow at the box's right end.
  Input().Click(box.right - 8, (box.top + box.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(list->GetHwnd()) && list->Items().HasVisibleRange(); }))
      << "the drop-down";
  RECT placed{};
  GetWindowRect(list->GetHwnd(), &placed);
  EXPECT_EQ(placed.top, box.bottom + 3);
  EXPECT_EQ(placed.left, box.left);
  const int x = placed.left + 170;
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    return shot.Pixel(x, placed.top + 1 + 5) == kRowBack && shot.Pixel(x, box.bottom + 1) != kRowBack;
  })) << "the rows drawn 3 pixels below the box";

  RECT area = list->Items().ItemAt(2)->Area();
  list->SkinToScreen(&area);
  Input().Click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return !IsWindowVisible(list->GetHwnd()); })) << "the list closed";
  EXPECT_EQ(SendMessageW(combo->GetHwnd(), CB_GETCURSEL, 0, 0), 2);
  wchar_t text[32] = L"";
  GetWindowTextW(combo->GetHwnd(), text, 32);
  EXPECT_STREQ(text, L"Cherry");
  std::vector<UINT> choices;
  for (UINT code : g_heard)
    if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS) choices.push_back(code);
  EXPECT_EQ(choices, (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK}));
}

INSTANTIATE_TEST_SUITE_P(Screens, ComboBoxXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
