/*
 * Checks rectangle arithmetic, first with a table of pairs run through intersection, union and
 * subtraction, then with single calls on points, empty rectangles and colour packing. The expected
 * values rest on right and bottom being exclusive.
 */
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_canvas.h"

namespace {

// The last three rectangles are the expected results for a and b; difference is what is left of a
// once b is taken away.
struct RectCase {
  const char* name;
  RECT a, b;
  BOOL intersects;
  RECT intersection, onion, difference;
};

TEST(Geometry, RectangleOperationsTable) {
  // Subtraction trims only when b spans a whole side of a. In "overlap" the remainder is L-shaped,
  // no rectangle, so all of a is expected back.
  const RectCase cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}, {0, 0, 10, 10}},
      {"touching edges share nothing",
       {0, 0, 10, 10},
       {10, 0, 20, 10},
       FALSE,
       {0, 0, 0, 0},
       {0, 0, 20, 10},
       {0, 0, 10, 10}},
      {"b covers the right half",
       {0, 0, 10, 10},
       {5, -1, 11, 11},
       TRUE,
       {5, 0, 10, 10},
       {0, -1, 11, 11},
       {0, 0, 5, 10}},
      {"b covers the top",
       {0, 0, 10, 10},
       {-1, -1, 11, 4},
       TRUE,
       {0, 0, 10, 4},
       {-1, -1, 11, 10},
       {0, 4, 10, 10}},
      {"b covers all", {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}, {0, 0, 0, 0}},
      {"empty b adds nothing", {1, 1, 3, 3}, {5, 5, 5, 9}, FALSE, {0, 0, 0, 0}, {1, 1, 3, 3}, {1, 1, 3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r;
    EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.intersects);
    EXPECT_EQ(r, c.intersection);
    UnionRect(&r, &c.a, &c.b);
    EXPECT_EQ(r, c.onion);
    SubtractRect(&r, &c.a, &c.b);
    EXPECT_EQ(r, c.difference);
  }
}

TEST(Geometry, HalfOpenPointsAndColours) {
  RECT r;
  SetRect(&r, 0, 0, 10, 5);
  EXPECT_TRUE(PtInRect(&r, POINT{0, 0}));
  EXPECT_FALSE(PtInRect(&r, POINT{10, 0}));
  EXPECT_FALSE(PtInRect(&r, POINT{0, 5}));
  // Five off each side turns 0..10 into 5..5, which has no width and counts as empty.
  InflateRect(&r, -5, 0);
  EXPECT_TRUE(IsRectEmpty(&r));
  EXPECT_FALSE(IntersectRect(nullptr, &r, &r));
  COLORREF c = RGB(1, 2, 3);
  EXPECT_EQ(c, 0x030201u);
  EXPECT_EQ(GetRValue(c), 1);
  EXPECT_EQ(GetGValue(c), 2);
  EXPECT_EQ(GetBValue(c), 3);
}

}  // namespace
