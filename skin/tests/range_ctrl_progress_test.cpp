// A skinned progress bar: "chanelfore" covers the part of "chanelback" the
// position fills, measured from the range's lower end, both in the part
// rectangle the control data answers and in what reaches the screen.
#include "platform/ui/controls/commctrl.h"
#include "skin/model/skin_types.h"
#include "skin/tests/range_ctrl_fixture.h"
#include "skin/window/stdpaint/range_paint.h"

namespace range_ctrl_test {
namespace {

std::string ProgressSkin() {
  return std::string("<window name=\"bar\" type=\"progress\"><property bkcolor=\"RGB(255,255,255)\"/>") +
         PartRect("chanelback", kSkinBlue) + PartRect("chanelfore", kSkinRed) + "</window>";
}

TEST_F(RangeCtrlTest, ProgressForegroundFollowsThePositionWithinTheRange) {
  struct Case {
    const char* name;
    DWORD style;
    int width, height;
    int lower, upper, pos;
    RECT fore;  // expected "chanelfore"; an empty one draws nothing
  } const cases[] = {
      {"30 of 0..120", 0, 200, 20, 0, 120, 30, {0, 0, 50, 20}},
      {"at 0", 0, 200, 20, 0, 120, 0, {0, 0, 0, 20}},
      // Measured from the lower end: 10 of 100, not 30 of 100.
      {"30 of 20..120", 0, 200, 20, 20, 120, 30, {0, 0, 20, 20}},
      {"a range of width 0", 0, 200, 20, 50, 50, 50, {0, 0, 0, 20}},
      {"upright, 30 of 0..120", PBS_VERTICAL, 20, 100, 0, 120, 30, {0, 75, 20, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND bar = SkinnedChild(ProgressSkin(), PROGRESS_CLASSW, c.style,
                            RECT{10, 10, 10 + c.width, 10 + c.height}, L"bar", 73);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(dynamic_cast<CQVSProgressData*>(control), nullptr);
    SendMessageW(bar, PBM_SETRANGE32, c.lower, c.upper);
    SendMessageW(bar, PBM_SETPOS, c.pos, 0);

    RECT fore{};
    ASSERT_EQ(control->GetPartRect(nullptr, nullptr, L"chanelfore", &fore), QVS_OK);
    EXPECT_EQ(Box(fore), Box(c.fore));
    RECT back{};
    ASSERT_EQ(control->GetPartRect(nullptr, nullptr, L"chanelback", &back), QVS_OK);
    EXPECT_EQ(Box(back), (PixelRect{0, 0, c.width, c.height}));

    // The setters alone bring the drawing up to date.
    const auto image = Shot(bar);
    const PixelRect whole{0, 0, c.width, c.height};
    EXPECT_EQ(pelk::testing::InkBounds(image, whole, kBlue),
              IsRectEmpty(&c.fore) ? PixelRect{} : Box(c.fore));
    EXPECT_EQ(ColourBounds(image, kRed), IsRectEmpty(&c.fore) ? PixelRect{} : Box(c.fore));
    DestroyWindow(dlg);
    pelk::testing::Pump();
  }
}

TEST_F(RangeCtrlTest, ProgressFollowsAMoveByADelta) {
  HWND bar = SkinnedChild(ProgressSkin(), PROGRESS_CLASSW, 0, RECT{10, 10, 210, 30}, L"bar", 73);
  ASSERT_NE(bar, nullptr);
  SendMessageW(bar, PBM_SETRANGE32, 0, 100);
  SendMessageW(bar, PBM_SETPOS, 10, 0);
  ASSERT_EQ(ColourBounds(Shot(bar), kRed), (PixelRect{0, 0, 20, 20}));
  SendMessageW(bar, PBM_DELTAPOS, 40, 0);
  EXPECT_EQ(ColourBounds(Shot(bar), kRed), (PixelRect{0, 0, 100, 20}));
}

TEST_F(RangeCtrlTest, ProgressAnswersOnlyItsOwnParts) {
  HWND bar = SkinnedChild(ProgressSkin(), PROGRESS_CLASSW, 0, RECT{10, 10, 110, 30}, L"bar", 73);
  ASSERT_NE(bar, nullptr);
  RECT r{};
  EXPECT_EQ(control->GetPartRect(nullptr, nullptr, L"thumb", &r), QVS_E_CREATEFAILED);
  // The messages still reach the control, whose answers come back.
  EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 40, 0), 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 40);
}

}  // namespace
}  // namespace range_ctrl_test
