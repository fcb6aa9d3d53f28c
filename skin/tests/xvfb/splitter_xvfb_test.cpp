// The engine's splitter on a real X screen: an XTest drag of a "vert"
// splitter moves the pane placed after it on the X screen by the distance
// dragged, and the dialog hears that distance.
#include <gtest/gtest.h>

#include <vector>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
//
#include "skin/tests/splitter_ctrl_fixture.h"
#include "skin/windowed/panes/splitter_wnd.h"

namespace {

using pelk::testing::ColourBounds;
using ui_xvfb::PixelRect;
using ui_xvfb::ScreenImage;

std::vector<int> g_distances;

INT_PTR CALLBACK SplitterDlgProc(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_NOTIFY) {
    const auto* notice = reinterpret_cast<const QVSNMSPLITTER*>(lParam);
    if (notice->hdr.code == QVS_SPN_MOVED) g_distances.push_back(notice->distance);
  }
  return FALSE;
}

class SplitterXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  std::string Elements() const override { return splitter_test::SplitterElements(); }
  std::string MoreWindows() const override { return splitter_test::SplitterSkinWindows(); }
  void SetUp() override {
    SkinnedDialogXvfbFixture::SetUp();
    g_distances.clear();
  }
};

TEST_P(SplitterXvfbTest, ADragMovesThePaneAfterTheSplitterByTheDistance) {
  dlg = Open(RECT{100, 100, 500, 400}, SplitterDlgProc);
  ASSERT_NE(dlg, nullptr);
  HWND bar = GetDlgItem(dlg, splitter_test::kVertId);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(bar) != FALSE; }));
  const uint32_t red = ui_xvfb::Rgb(splitter_test::kRightPane);
  RECT bars{};
  GetWindowRect(bar, &bars);
  // The red pane starts at the splitter's right edge, 60 wide and as tall as the splitter.
  const PixelRect start{bars.right, bars.top, 60, bars.bottom - bars.top};
  ASSERT_TRUE(ScreenShows([&](const ScreenImage& shot) { return ColourBounds(shot, red) == start; }))
      << "the pane drawn";

  constexpr int kDragged = 60;
  const int x = (bars.left + bars.right) / 2, y = (bars.top + bars.bottom) / 2;
  Input().MoveTo(x, y);
  Input().Press();
  ASSERT_TRUE(RunUntil([&] { return GetCapture() != nullptr; })) << "the press";
  Input().MoveTo(x + kDragged / 2, y);
  Input().MoveTo(x + kDragged, y);
  Input().Release();
  ASSERT_TRUE(RunUntil([&] { return !g_distances.empty(); })) << "the release";
  EXPECT_EQ(g_distances, (std::vector<int>{kDragged}));

  PixelRect moved = start;
  moved.x += kDragged;
  EXPECT_TRUE(ScreenShows([&](const ScreenImage& shot) { return ColourBounds(shot, red) == moved; }))
      << "the pane moved";
  RECT after{};
  GetWindowRect(bar, &after);
  EXPECT_EQ(after.left, bars.left + kDragged);
}

INSTANTIATE_TEST_SUITE_P(Screens, SplitterXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
