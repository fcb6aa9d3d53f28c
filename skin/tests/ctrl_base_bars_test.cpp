// Which bars a control window's content needs, their ranges and thumbs, and
// a shrinking content clamping the position.
#include "skin/tests/ctrl_base_fixture.h"

namespace ctrl_base_test {
namespace {

struct BarCase {
  const char* name;
  int width, height;  // the content
  bool hBar, vBar;
  int hMax, vMax, vPage;
};

class CtrlBaseBarsTest : public CtrlBaseTest, public ::testing::WithParamInterface<BarCase> {};

// A 300 x 300 window; the bars are 17 pixels.
TEST_P(CtrlBaseBarsTest, ContentDecidesTheBars) {
  const BarCase& c = GetParam();
  RowsCtrl* rows = MakeRows(2, c.height, 1, c.width);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->HasHScroll() != 0, c.hBar);
  EXPECT_EQ(rows->HasVScroll() != 0, c.vBar);
  if (c.hBar) {
    EXPECT_EQ(rows->GetBar(0).si.nMax, c.hMax);
  }
  if (c.vBar) {
    const QVSCTRLBAR& v = rows->GetBar(1);
    EXPECT_EQ(v.si.nMin, 0);
    EXPECT_EQ(v.si.nMax, c.vMax);
    EXPECT_EQ(static_cast<int>(v.si.nPage), c.vPage);
    // The track lies between the two 17-pixel arrows.
    const int track = (v.rcBar.bottom - v.rcBar.top) - 2 * kBar;
    EXPECT_EQ(v.rcThumb.bottom - v.rcThumb.top, std::max(16, c.vPage * track / (c.vMax + c.vPage)));
    EXPECT_EQ(v.rcBar.right, kSize);
    EXPECT_EQ(v.rcBar.left, kSize - kBar);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Contents, CtrlBaseBarsTest,
    ::testing::Values(BarCase{"vertical_only", 200, 1000, false, true, 0, 701, 300},
                      BarCase{"fitting", 250, 250, false, false, 0, 0, 0},
                      // 290 fits 300 but not the 283 the vertical bar leaves.
                      BarCase{"vertical_forces_horizontal", 290, 1000, true, true, 8, 718, 283}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

class CtrlBaseShrinkTest : public CtrlBaseTest, public ::testing::WithParamInterface<int> {};

// Scrolled to the end, the content shrinks: the position is clamped to the
// new maximum and, in the content and realtime modes, a layout pass follows
// although the bars stay. Once the content fits, the bar goes and the
// content shows from its start. The content mode moves the content instance
// with the position; the realtime mode leaves it where it is.
TEST_P(CtrlBaseShrinkTest, ShrinkClampsThePosition) {
  const int mode = GetParam();
  RowsCtrl* rows = MakeRows(mode, 1000, 1, 200);
  ASSERT_NE(rows, nullptr);
  const int top = rows->GetContentInstance()->GetArea().top;
  auto placed = [&](int pos) { return mode == 1 ? top - pos : top; };
  rows->OnPxyScroll(1, SB_BOTTOM, 0);
  pelk::testing::Pump();
  ASSERT_EQ(rows->GetBar(1).si.nPos, 701);
  EXPECT_EQ(rows->GetContentInstance()->GetArea().top, placed(701));
  const int layouts = rows->layouts;
  rows->SetRows(500, 1, 200);
  pelk::testing::Pump();
  EXPECT_TRUE(rows->HasVScroll());
  EXPECT_EQ(rows->GetBar(1).si.nMax, 201);
  EXPECT_EQ(rows->GetBar(1).si.nPos, 201);
  EXPECT_EQ(rows->GetContentInstance()->GetArea().top, placed(201));
  EXPECT_GT(rows->layouts, layouts);
  rows->SetRows(100, 1, 200);
  pelk::testing::Pump();
  EXPECT_FALSE(rows->HasVScroll());
  EXPECT_EQ(rows->GetBar(1).si.nPos, 0);
  EXPECT_EQ(rows->GetContentInstance()->GetArea().top, top);
}

INSTANTIATE_TEST_SUITE_P(Modes, CtrlBaseShrinkTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace ctrl_base_test

namespace ctrl_base_test {
namespace {

// The window grows: WM_SIZE becomes the view, the visible size and the
// content size, and the bar follows with its new page.
TEST_F(CtrlBaseTest, ResizeLaysTheBarsOutAgain) {
  RowsCtrl* rows = MakeRows(2, 1000, 1, 200);
  ASSERT_NE(rows, nullptr);
  SetWindowPos(hwnd, nullptr, 0, 0, kSize, 600, SWP_NOMOVE | SWP_NOZORDER);
  pelk::testing::Pump();
  RECT visible{};
  rows->GetVisibleRect(&visible);
  EXPECT_EQ(visible.bottom, 600);
  const QVSCTRLBAR& v = rows->GetBar(1);
  EXPECT_EQ(static_cast<int>(v.si.nPage), 600);
  EXPECT_EQ(v.si.nMax, 401);
  EXPECT_EQ(v.rcBar.bottom, 600);
  EXPECT_EQ(v.rcArrow2.top, 600 - kBar);
}

}  // namespace
}  // namespace ctrl_base_test

namespace ctrl_base_test {
namespace {

// Scroll mode 0 moves the visible rectangle; scrolling one bar keeps the
// other axis where its bar left it.
TEST_F(CtrlBaseTest, ViewModeKeepsTheOtherAxis) {
  RowsCtrl* rows = MakeRows(0, 1000, 1, 1000);
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(rows->HasHScroll() && rows->HasVScroll());
  rows->OnPxyScroll(0, QVS_SB_SET, 50);
  rows->OnPxyScroll(1, QVS_SB_SET, 100);
  pelk::testing::Pump();
  RECT visible{};
  rows->GetVisibleRect(&visible);
  EXPECT_EQ(visible.left, 50);
  EXPECT_EQ(visible.top, 100);
  EXPECT_EQ(visible.right - visible.left, kSize);
}

}  // namespace
}  // namespace ctrl_base_test
