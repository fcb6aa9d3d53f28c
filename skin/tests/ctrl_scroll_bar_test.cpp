// The scroll-bar arithmetic engine controls share: the position each scroll
// code leads to, the bar's parts and what lies under a point.
#include <gtest/gtest.h>

#include "skin/window/ctrlbase/ctrl_scroll_bar.h"

namespace {

// A bar over 0..701 with a page of 300, at 100, line step 10.
QVSCTRLBAR MakeBar() {
  QVSCTRLBAR bar;
  QvsInitCtrlBar(&bar);
  bar.si.nMin = 0;
  bar.si.nMax = 701;
  bar.si.nPage = 300;
  bar.si.nPos = 100;
  // The track position differs from nPos and from the values the cases pass, so a thumb code that
  // answers 333 must have read nTrackPos.
  bar.si.nTrackPos = 333;
  bar.nLineStep = 10;
  return bar;
}

struct PosCase {
  int pos, code, value, expected;
};

TEST(CtrlScrollBarTest, NewPositionOfEachCode) {
  const PosCase cases[] = {
      {100, SB_LINEUP, 0, 90},
      {5, SB_LINEUP, 0, 0},
      {100, SB_LINEDOWN, 0, 110},
      {695, SB_LINEDOWN, 0, 701},
      {100, SB_PAGEUP, 0, 0},
      {100, SB_PAGEDOWN, 0, 400},
      {500, SB_PAGEDOWN, 0, 701},
      {100, SB_THUMBTRACK, 7, 333},
      {100, SB_THUMBPOSITION, 7, 333},
      {100, SB_TOP, 0, 0},
      {100, SB_BOTTOM, 0, 701},
      {100, QVS_SB_WHEEL, 240, 80},
      {100, QVS_SB_WHEEL, -240, 120},
      {100, QVS_SB_WHEEL, 100, 100},
      {100, QVS_SB_WHEEL, 120 * 50, 0},
      {100, QVS_SB_WHEEL, -120 * 80, 701},
      {100, QVS_SB_SET, 5000, 701},
      {100, QVS_SB_SET, -3, 0},
      {100, 99, 0, 100},
  };
  for (const PosCase& c : cases) {
    QVSCTRLBAR bar = MakeBar();
    bar.si.nPos = c.pos;
    EXPECT_EQ(QvsCtrlBarNewPos(bar, c.code, c.value), c.expected)
        << "code " << c.code << " value " << c.value;
  }
}

TEST(CtrlScrollBarTest, PartsAndHitTest) {
  QVSCTRLBAR bar = MakeBar();
  bar.nThickness = 17;
  // An arrow of 17 at either end leaves 300 - 2 * 17 = 266 for the track.
  QvsLayoutCtrlBar(&bar, RECT{283, 0, 300, 300}, TRUE);
  EXPECT_EQ(QvsCtrlBarTrackStart(bar, TRUE), 17);
  EXPECT_EQ(QvsCtrlBarTrackLength(bar, TRUE), 266);
  // With the thumb at 100 to 180, the point at 50 falls in the page part before it and 200 in the
  // one after it.
  bar.rcThumb = RECT{283, 100, 300, 180};
  const struct {
    int y, code;
  } hits[] = {{5, QVS_CBHIT_ARROW1},
              {295, QVS_CBHIT_ARROW2},
              {50, QVS_CBHIT_PAGE1},
              {120, QVS_CBHIT_THUMB},
              {200, QVS_CBHIT_PAGE2}};
  for (const auto& h : hits) EXPECT_EQ(QvsHitTestCtrlBar(bar, TRUE, 290, h.y), h.code | QVS_CBHIT_VERTICAL);
  EXPECT_EQ(QvsHitTestCtrlBar(bar, TRUE, 100, 120), 0);  // off the bar
  QvsOffsetCtrlBar(&bar, -10, 5);
  EXPECT_EQ(bar.rcThumb.top, 105);
  EXPECT_EQ(bar.rcArrow2.left, 273);
}

}  // namespace
