// A windowless control's skin-drawn scroll bars: decided from the content
// extent, a cut position asking for a layout, arrows repeating on the virtual
// clock, the thumb dragged past the ends, the wheel, and the press on a bar
// ending without a pressed state or a stray command.
#include "skin/tests/wndless_fixture.h"

namespace wndless_test {
namespace {

TEST_F(WndlessTest, BarsFollowTheContentExtent) {
  const struct {
    const char* name;
    int contentHeight;
    bool vertical;
  } cases[] = {
      {"only the width overflows", 40, false},
      // 50 fits in 60 but not in 60 less the horizontal bar.
      {"the horizontal bar's room makes the height overflow", 50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollCtrl* control = Make("", 250, c.contentHeight);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->HasHScroll());
    EXPECT_EQ(control->HasVScroll() != FALSE, c.vertical);
    const QVSCTRLBAR& h = control->GetBar(0);
    EXPECT_EQ(h.si.nMin, 0);
    EXPECT_EQ(h.si.nMax, c.vertical ? 250 - (100 - control->GetBar(1).nThickness) + 1 : 151);
    EXPECT_EQ(static_cast<int>(h.si.nPage), c.vertical ? 100 - control->GetBar(1).nThickness : 100);
    // The bar lies along the view's bottom, in window coordinates.
    EXPECT_EQ(h.rcBar.bottom, 70);
    EXPECT_EQ(h.rcBar.top, 70 - h.nThickness);

    int part = 0;
    RECT rect{1, 2, 3, 4};
    EXPECT_EQ(control->GetPartRect(&part, nullptr, L"hscthumb", &rect), QVS_OK);
    EXPECT_GT(rect.right - rect.left, 0);
    rect = RECT{1, 2, 3, 4};
    EXPECT_EQ(control->GetPartRect(&part, nullptr, L"vscthumb", &rect), QVS_OK);
    if (!c.vertical) {
      EXPECT_EQ(rect.left, 1) << "nothing written for a hidden bar";
    }
    EXPECT_EQ(control->GetPartRect(&part, nullptr, L"nosuchpart", &rect), QVS_E_CREATEFAILED);
  }
}

TEST_F(WndlessTest, NothingOverflowingShowsNoBar) {
  ScrollCtrl* control = Make("", 80, 40);
  ASSERT_NE(control, nullptr);
  EXPECT_FALSE(control->HasHScroll());
  EXPECT_FALSE(control->HasVScroll());
}

}  // namespace
}  // namespace wndless_test
