// A skinned dialog's list box of 100 items with skin-drawn bars on a real X
// screen: an XTest press held on the down arrow and an XTest drag of the
// thumb scroll the list, and the X screen shows the thumb where the bars'
// state puts it, as the layer's own screenshot has it.
#include <gtest/gtest.h>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
// Then the skin of the bars' parts.
#include "skin/tests/scrollbar_fixture.h"
#include "skin/tests/skin_scrollbar_track_fixture.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "testing/ui/ui_testing.h"

namespace {

using ui_xvfb::PixelRect;
using ui_xvfb::ScreenImage;
using namespace std::chrono_literals;

constexpr int kListId = 101;
constexpr uint32_t kThumb = scrollbar_fixture::Pixel(scrollbar_fixture::kVThumb);

INT_PTR CALLBACK PlainDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class SkinScrollBarXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  std::string MoreWindows() const override { return scrollbar_fixture::ScrollBarSkin().moreWindows; }

  // The dialog with its filled list box, skinned and shown; false when the
  // list did not come up with skinned bars.
  bool OpenList() {
    dlg =
        Open(RECT{200, 150, 500, 450}, PlainDialog, WS_POPUP | WS_SYSMENU, [](ui::DialogTemplateBuilder& b) {
          b.Item(ui::DialogAtom::ListBox, kListId, RECT{5, 5, 90, 100},
                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT);
        });
    if (dlg == nullptr) return false;
    list = GetDlgItem(dlg, kListId);
    CQVSWndPxy* control = nullptr;
    if (list == nullptr ||
        g_qvsWndMang.__SkinWindow(set, list, nullptr, nullptr, 67, nullptr, FALSE, FALSE, nullptr,
                                  &control) != QVS_OK ||
        SBGetState(list) == nullptr)
      return false;
    for (int i = 0; i < 100; ++i) {
      const std::wstring text = L"item " + std::to_wstring(i);
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return RunUntil([&] { return IsWindowVisible(dlg) != FALSE; });
  }
  RECT Bar() const { return sb_track::VertBar(list); }
  // The thumb as the bars' state has it.
  PixelRect Thumb() const { return ui_xvfb::ToPixels(sb_track::VertThumb(list)); }
  // The X screen shows the thumb where the state puts it, and so does the
  // layer's own screenshot.
  bool ThumbShownWhereTheStateSaysIt() {
    PixelRect onX, onLayer, expected;
    const bool shown = ScreenShows([&](const ScreenImage& shot) {
      expected = Thumb();
      onX = pelk::testing::ColourBounds(shot, kThumb);
      onLayer = pelk::testing::ColourBounds(pelk::testing::CaptureScreenImage(), kThumb);
      return onX == expected && onLayer == expected;
    });
    EXPECT_TRUE(shown) << "thumb on X " << onX.y << "+" << onX.height << ", in the layer " << onLayer.y << "+"
                       << onLayer.height << ", by the state " << expected.y << "+" << expected.height;
    return shown;
  }

  int Top() const { return sb_track::TopIndex(list); }

  HWND list = nullptr;
};

TEST_P(SkinScrollBarXvfbTest, HeldDownArrowAndThumbDragScrollTheList) {
  ASSERT_TRUE(OpenList());
  ASSERT_TRUE(ThumbShownWhereTheStateSaysIt());
  const PixelRect atTop = Thumb();

  // Held on the down arrow: one line at the press, then the repeats.
  const RECT bar = Bar();
  const int x = (bar.left + bar.right) / 2;
  Input().MoveTo(x, bar.bottom - 3);
  Input().Press();
  EXPECT_TRUE(RunUntil([&] { return Top() >= 4; })) << "the held arrow repeats";
  Input().Release();
  ASSERT_TRUE(RunUntil([&] { return !ScrollBarIsTracking(list); }));
  const int afterArrow = Top();
  EXPECT_TRUE(HoldsFor([&] { return Top() == afterArrow; }, 200ms)) << "no repeat after release";
  ASSERT_TRUE(ThumbShownWhereTheStateSaysIt());
  const PixelRect afterRepeat = Thumb();
  EXPECT_GT(afterRepeat.y, atTop.y);

  // Dragged 60 pixels down the bar.
  const int grabY = afterRepeat.y + afterRepeat.height / 2;
  Input().MoveTo(x, grabY);
  Input().Press();
  for (int step = 1; step <= 4; ++step) Input().MoveTo(x, grabY + 15 * step);
  Input().Release();
  ASSERT_TRUE(RunUntil([&] { return !ScrollBarIsTracking(list) && Top() > afterArrow + 10; }))
      << "the drag scrolls the list; top now " << Top();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR) << "the list selected nothing under the drag";
  ASSERT_TRUE(ThumbShownWhereTheStateSaysIt());
  EXPECT_GT(Thumb().y, afterRepeat.y + 40);
}

INSTANTIATE_TEST_SUITE_P(Screens, SkinScrollBarXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
