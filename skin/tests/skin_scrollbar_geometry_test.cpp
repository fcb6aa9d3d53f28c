// The skinned bars' geometry on plain bar records: the thumb, the room the
// bars take from the client area and the parts under a point.
#include <gtest/gtest.h>

#include "skin/window/scrollbar/skin_scrollbar.h"

namespace {

// A bar of the given numbers with a 17-pixel arrow and thickness.
tagQVSSBBAR Bar(int nMin, int nMax, UINT nPage, int nPos, UINT type = 0) {
  // A new record counts as stale, so the first CalcThumb or BarHitTest works out the thumb without
  // the test setting a flag.
  tagQVSSBBAR bar;
  bar.scrollInfo = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, nMin, nMax, nPage, nPos, 0};
  bar.nArrowLength = 17;
  bar.nBarSize = 17;
  bar.nBarType = type;
  return bar;
}

TEST(SkinScrollBarGeometryTest, ThumbSizeAndPlaceAlongA200PixelBar) {
  // The track is 200 - 2 * 17 = 166 pixels. A page of 2 gives MulDiv(2, 166, 100) = 3, which the
  // minimum raises to 6. With a thumb of 17 the largest offset is 166 - 17 = 149, where position
  // 500 stops too. For the range 100..199 the distance from nMin counts: 145 - 100 = 45 gives the
  // same 75 as the first row.
  struct Case {
    const char* what;
    int nMin, nMax;
    UINT nPage;
    int nPos;
    int size;    // thumb size
    int offset;  // from the end of the first arrow
  } const cases[] = {
      // Track 166; MulDiv(10, 166, 100) = 17; MulDiv(45, 149, 90) = 75.
      {"the worked example", 0, 99, 10, 45, 17, 75},
      {"at the start", 0, 99, 10, 0, 17, 0},
      {"at the end", 0, 99, 10, 90, 17, 149},
      {"a computed thumb of 3 raised to 6", 0, 99, 2, 0, 6, 0},
      {"a page of 0 is an arrow long", 0, 99, 0, 99, 17, 149},
      {"a position beyond the end stays in the track", 0, 99, 10, 500, 17, 149},
      {"a range with nMin", 100, 199, 10, 145, 17, 75},
      // The divisor range - page is 0: the thumb fills the track and stays.
      {"a thumb filling its track", 0, 99, 100, 40, 166, 0},
      {"no range: no thumb", 10, 5, 10, 7, 0, 0},
  };
  for (const Case& c : cases) {
    // The type chooses the axis: 0 measures along x and 1 along y. The same expected numbers must
    // hold for both.
    for (UINT type : {0u, 1u}) {
      tagQVSSBBAR bar = Bar(c.nMin, c.nMax, c.nPage, c.nPos, type);
      // The same bar lying along x or along y, starting at 50.
      const RECT rect = type == 0 ? RECT{50, 300, 250, 317} : RECT{300, 50, 317, 250};
      CalcThumb(&bar, rect);
      EXPECT_EQ(bar.nThumbSize, c.size) << c.what << " type " << type;
      // nThumbPos is in the coordinates of the given rectangle, not counted from the bar: the
      // worked example gives 50 + 17 + 75 = 142.
      EXPECT_EQ(bar.nThumbPos, 50 + 17 + c.offset) << c.what << " type " << type;
      EXPECT_EQ(bar.nThumbStale, 0u);
    }
  }
}

TEST(SkinScrollBarGeometryTest, ThumbIsRecomputedOnlyWhenStale) {
  tagQVSSBBAR bar = Bar(0, 99, 10, 45);
  const RECT rect{50, 300, 250, 317};
  CalcThumb(&bar, rect);
  // The position is changed behind the cache without marking it stale, so the next call must keep
  // the old place. Code that changes a bar's numbers has to set nThumbStale too.
  bar.scrollInfo.nPos = 0;
  CalcThumb(&bar, rect);
  EXPECT_EQ(bar.nThumbPos, 50 + 17 + 75) << "not stale: the cached place";
  bar.nThumbStale = 1;
  CalcThumb(&bar, rect);
  EXPECT_EQ(bar.nThumbPos, 50 + 17);
}

TEST(SkinScrollBarGeometryTest, BarsTakeTheirRoomWhereTheyFit) {
  // A shown bar takes its 17 pixels from one side of the client rectangle: 100 by 80 becomes 83 by
  // 63 with both bars. A bar that does not fit is not shown and leaves the rectangle as it was. A
  // client 17 wide still gets its vertical bar and keeps a width of 0, while one 17 high gets no
  // horizontal bar.
  struct Case {
    const char* what;
    bool horz, vert, left;
    RECT client;
    RECT after;
    bool horzShown, vertShown;
  } const cases[] = {
      {"both bars", true, true, false, {0, 0, 100, 80}, {0, 0, 83, 63}, true, true},
      {"the vertical bar on the left", false, true, true, {0, 0, 100, 80}, {17, 0, 100, 80}, false, true},
      // The horizontal test is strict, the vertical one is not.
      {"a horizontal bar as thick as the client height",
       true,
       false,
       false,
       {0, 0, 100, 17},
       {0, 0, 100, 17},
       false,
       false},
      {"a vertical bar as wide as the client",
       false,
       true,
       false,
       {0, 0, 17, 80},
       {0, 0, 0, 80},
       false,
       true},
      {"a vertical bar wider than the client",
       false,
       true,
       false,
       {0, 0, 16, 80},
       {0, 0, 16, 80},
       false,
       false},
      {"bars not enabled", false, false, false, {0, 0, 100, 80}, {0, 0, 100, 80}, false, false},
  };
  for (const Case& c : cases) {
    tagQVSSBSTATE state;
    state.sbarHorz = Bar(0, 99, 10, 0, 0);
    state.sbarVert = Bar(0, 99, 10, 0, 1);
    // The enabled flag is the request; fScrollVisible, checked below, is the outcome after the
    // room has been tested.
    if (c.horz) state.sbarHorz.fScrollFlags |= QVS_SB_ENABLED;
    if (c.vert) state.sbarVert.fScrollFlags |= QVS_SB_ENABLED;
    state.fLeftScrollbar = c.left;
    // Reset by hand so that the 1 expected below can only come from SBTakeClientRoom. It marks
    // both rectangles stale even when neither bar is shown.
    state.sbarHorz.nRectStale = state.sbarVert.nRectStale = 0;
    RECT client = c.client;
    SBTakeClientRoom(&state, &client);
    EXPECT_TRUE(EqualRect(&client, &c.after))
        << c.what << ": " << client.left << "," << client.top << "," << client.right << "," << client.bottom;
    EXPECT_EQ(state.sbarHorz.fScrollVisible != FALSE, c.horzShown) << c.what;
    EXPECT_EQ(state.sbarVert.fScrollVisible != FALSE, c.vertShown) << c.what;
    EXPECT_EQ(state.sbarHorz.nRectStale, 1u) << c.what;
    EXPECT_EQ(state.sbarVert.nRectStale, 1u) << c.what;
  }
}

TEST(SkinScrollBarGeometryTest, PartsUnderAPoint) {
  // Bar 50..250 along x: arrows 50..67 and 233..250, thumb 142..159.
  const RECT rect{50, 300, 250, 317};
  // Each part includes its first pixel and excludes its end: 141 is still the page before the
  // thumb, 142 is the thumb and 159 already the page after it. Across the bar, 316 hits and 317
  // misses. The short bar is 30 pixels long, less than two arrows of 17, so it is split at 50 + 15
  // = 65.
  struct Case {
    const char* what;
    UINT nPage;
    RECT bar;
    POINT point;
    int part;
  } const cases[] = {
      {"first arrow", 10, rect, {50, 305}, SB_LINEUP},
      {"second arrow", 10, rect, {249, 305}, SB_LINEDOWN},
      {"page before the thumb", 10, rect, {141, 305}, SB_PAGEUP},
      {"thumb", 10, rect, {142, 316}, SB_THUMBTRACK},
      {"page after the thumb", 10, rect, {159, 305}, SB_PAGEDOWN},
      {"beside the bar", 10, rect, {150, 317}, -1},
      {"a thumb filling the track", 100, rect, {150, 305}, -1},
      // Arrows longer than half the bar share it.
      {"a short bar's first half", 10, RECT{50, 300, 80, 317}, {64, 305}, SB_LINEUP},
      {"a short bar's second half", 10, RECT{50, 300, 80, 317}, {65, 305}, SB_LINEDOWN},
  };
  for (const Case& c : cases) {
    for (UINT type : {0u, 1u}) {
      tagQVSSBBAR bar = Bar(0, 99, c.nPage, 45, type);
      RECT r = c.bar;
      POINT p = c.point;
      // For the vertical bar x and y are swapped in both the rectangle and the point, so one table
      // serves both directions.
      if (type == 1) {
        r = RECT{c.bar.top, c.bar.left, c.bar.bottom, c.bar.right};
        p = POINT{c.point.y, c.point.x};
      }
      // No CalcThumb call comes before this: the hit test has to bring the stale thumb up to date
      // itself. With position 45 it lies at 142..159.
      EXPECT_EQ(BarHitTest(&bar, r, p), c.part) << c.what << " type " << type;
    }
  }
}

// A bar scrolls only with nMax above both 0 and nMin, a page not above nMax and at least one arrow
// enabled. The range -10..0 therefore does not count as scrollable, although it holds eleven
// positions.
TEST(SkinScrollBarGeometryTest, ScrollableBars) {
  struct Case {
    const char* what;
    int nMin, nMax;
    UINT nPage;
    UINT arrows;
    bool scrollable;
  } const cases[] = {
      {"a range and a page", 0, 99, 10, ESB_ENABLE_BOTH, true},
      {"one arrow disabled", 0, 99, 10, ESB_DISABLE_LTUP, true},
      {"both arrows disabled", 0, 99, 10, ESB_DISABLE_BOTH, false},
      {"a page above nMax", 0, 99, 100, ESB_ENABLE_BOTH, false},
      {"nMax 0", -10, 0, 1, ESB_ENABLE_BOTH, false},
      {"nMax not above nMin", 5, 5, 0, ESB_ENABLE_BOTH, false},
  };
  for (const Case& c : cases) {
    tagQVSSBBAR bar = Bar(c.nMin, c.nMax, c.nPage, 0);
    // The whole flag word is replaced by the arrow bits. The scrollable rows therefore pass
    // without QVS_SB_ENABLED, which this question does not depend on.
    bar.fScrollFlags = c.arrows;
    EXPECT_EQ(SBIsScrollable(bar) != FALSE, c.scrollable) << c.what;
  }
}

}  // namespace
