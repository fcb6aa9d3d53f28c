// The windowless progress bar: the position is limited to the range the
// skin wrote and comes back as set at every screen scale; "chanelfore"
// covers the share of the channel the position fills, in the part
// rectangle and on the screen.
#include <gtest/gtest.h>

#include "platform/ui/metrics.h"
#include "skin/ctrlskins/progress_skin.h"
#include "skin/model/skin_object.h"
#include "skin/tests/btnless_fixture.h"
#include "skin/window/wnd_mang.h"

namespace btnless {
namespace {

// A part of the bar, in its skin coordinates.
PixelRect PartRect(CQVSProgressLess* bar, const wchar_t* part) {
  RECT rect{};
  EXPECT_EQ(bar->GetPartRect(nullptr, nullptr, part, &rect), QVS_OK) << part;
  return PixelRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

class ProgressLessDpiTest : public BtnLessTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ui::SetScreenDpi(GetParam());
    QvsInitScreenMetrics();
    BtnLessTest::SetUp();
  }
  void TearDown() override {
    BtnLessTest::TearDown();
    ui::SetScreenDpi(96);
    QvsInitScreenMetrics();
  }
};

TEST_P(ProgressLessDpiTest, SetPosLimitsToTheWrittenRangeAndGivesBackTheValueSet) {
  ASSERT_NE(Host(), nullptr);
  auto* bar = MakeWndless<CQVSProgressLess>(L"lessbar", L"bar", 201);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetProgressSkin(), nullptr);
  EXPECT_EQ(bar->GetRangeWidth(), 100);
  const struct { int set, result; } cases[] = {{-5, 0}, {40, 40}, {130, 100}, {100, 100}, {0, 0}, {33, 33}};
  const PixelRect back = PartRect(bar, L"chanelback");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(bar->SetPos(c.set), c.result);
    EXPECT_EQ(bar->GetPos(), c.result);
    // The share filled is the design fraction, whatever the scale.
    EXPECT_EQ(PartRect(bar, L"chanelfore").width, back.width * c.result / 100);
  }
  // The current position again changes nothing and tells no listener.
  ChangeCount count(bar->GetSkinCtrl());
  EXPECT_EQ(bar->SetPos(33), 33);
  EXPECT_EQ(bar->SetPos(150), 100);
  EXPECT_EQ(bar->SetPos(200), 100);
  EXPECT_EQ(count.changes, 1);
}

INSTANTIATE_TEST_SUITE_P(Dpi, ProgressLessDpiTest, ::testing::Values(96, 120, 144),
                         ::testing::PrintToStringParamName());

class ProgressLessTest : public BtnLessTest {};

TEST_F(ProgressLessTest, TheFilledChannelFollowsThePositionWithinTheRange) {
  ASSERT_NE(Host(), nullptr);
  auto* bar = MakeWndless<CQVSProgressLess>(L"lessbar", L"bar", 201);
  ASSERT_NE(bar, nullptr);
  const PixelRect view = ViewPixels(bar);
  ASSERT_EQ(view.width, 200);
  ASSERT_EQ(view.height, 20);
  const struct {
    const char* name;
    const wchar_t *lower, *upper;
    int pos;
    int filled;  // width of "chanelfore"
  } cases[] = {
      {"25 of 0..100: a quarter", L"0", L"100", 25, 50},
      {"100 of 50..150: half", L"50", L"150", 100, 100},
      {"a range of width 0", L"50", L"50", 50, 0},
      {"a range turned round", L"60", L"40", 50, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(bar->SetSkinProp(L"rangelower", c.lower), QVS_OK);
    ASSERT_EQ(bar->SetSkinProp(L"rangeupper", c.upper), QVS_OK);
    bar->SetPos(c.pos);
    EXPECT_EQ(PartRect(bar, L"chanelback"), (PixelRect{0, 0, 200, 20}));
    EXPECT_EQ(PartRect(bar, L"chanelfore"), (PixelRect{0, 0, c.filled, 20}));
    const auto image = Shot();
    const PixelRect fill = c.filled ? PixelRect{view.x, view.y, c.filled, 20} : PixelRect{};
    EXPECT_EQ(pelk::testing::ColourBounds(image, kFill), fill);
    const PixelRect channel{view.x + c.filled, view.y, 200 - c.filled, 20};
    EXPECT_EQ(pelk::testing::ColourBounds(image, kChannel), channel);
  }
}

TEST_F(ProgressLessTest, OtherPartsAreTheWindowlessBasesOwn) {
  ASSERT_NE(Host(), nullptr);
  auto* bar = MakeWndless<CQVSProgressLess>(L"lessbar", L"bar", 201);
  ASSERT_NE(bar, nullptr);
  RECT rect{};
  EXPECT_EQ(bar->GetPartRect(nullptr, nullptr, L"thumb", &rect), QVS_E_CREATEFAILED);
  EXPECT_EQ(bar->GetPartRect(nullptr, nullptr, L"border", &rect), QVS_OK);
}

}  // namespace
}  // namespace btnless
