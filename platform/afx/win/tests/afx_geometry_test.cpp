/*
 * Checks rectangle, point and size arithmetic against results worked out by hand. Plain rectangle
 * operations run from a table whose rows each build a value and name the result wanted; operations
 * that also report success have a second table, holding the return value too. The remaining tests
 * cover access to the corners, the empty and null predicates, and the packed coordinate
 * constructors. The tests share only constants, so their order does not matter.
 */
#include "platform/afx/win/afx_geometry.h"

#include <gtest/gtest.h>

#include "platform/afx/win/tests/geometry_print.h"

namespace {

// One row: make builds the result from scratch, so no row sees another's changes. The lambdas
// capture nothing, which lets them convert to this plain function pointer.
struct RectCase {
  const char* name;
  CRect (*make)();
  CRect want;
};

// The common operand, 40 wide and 60 high. It is const, so rows that change a rectangle work on a
// copy.
const CRect kBox(10, 20, 50, 80);

const RectCase kRectCases[] = {
    {"normalize swaps both axes",
     [] {
       CRect r(50, 80, 10, 20);
       r.NormalizeRect();
       return r;
     },
     kBox},
    {"normalize swaps one axis",
     [] {
       // Only top and bottom are inverted here; left and right must stay as they are.
       CRect r(10, 80, 50, 20);
       r.NormalizeRect();
       return r;
     },
     kBox},
    {"inflate x,y",
     [] {
       CRect r(kBox);
       // The x amount goes to both left and right, so the width grows by 4, from 40 to 44, and the
       // height by 6.
       r.InflateRect(2, 3);
       return r;
     },
     {8, 17, 52, 83}},
    {"inflate size",
     [] {
       CRect r(kBox);
       r.InflateRect(CSize(2, 3));
       return r;
     },
     {8, 17, 52, 83}},
    {"inflate sides",
     [] {
       CRect r(kBox);
       // Four amounts apply to left, top, right and bottom in turn: 10-1, 20-2, 50+3, 80+4.
       r.InflateRect(1, 2, 3, 4);
       return r;
     },
     {9, 18, 53, 84}},
    {"inflate by rect sides",
     [] {
       CRect r(kBox);
       CRect by(1, 2, 3, 4);
       // The rectangle passed is read as four side amounts, not as a position, so the result
       // equals the row above.
       r.InflateRect(&by);
       return r;
     },
     {9, 18, 53, 84}},
    {"deflate x,y",
     [] {
       CRect r(kBox);
       r.DeflateRect(2, 3);
       return r;
     },
     {12, 23, 48, 77}},
    {"deflate size",
     [] {
       CRect r(kBox);
       r.DeflateRect(CSize(2, 3));
       return r;
     },
     {12, 23, 48, 77}},
    {"deflate sides",
     [] {
       CRect r(kBox);
       r.DeflateRect(1, 2, 3, 4);
       return r;
     },
     {11, 22, 47, 76}},
    {"deflate by rect sides",
     [] {
       CRect r(kBox);
       CRect by(1, 2, 3, 4);
       r.DeflateRect(&by);
       return r;
     },
     {11, 22, 47, 76}},
    {"deflate past empty keeps going",
     [] {
       CRect r(0, 0, 4, 4);
       // Each side moves by 3 without a stop at the middle: left becomes 0+3 and right 4-3, which
       // leaves an inverted rectangle rather than a clamped one.
       r.DeflateRect(3, 3);
       return r;
     },
     {3, 3, 1, 1}},
    {"move keeps the size",
     [] {
       CRect r(kBox);
       // Right and bottom follow the new corner: -5+40 is 35 and 7+60 is 67.
       r.MoveToXY(-5, 7);
       return r;
     },
     {-5, 7, 35, 67}},
    {"plus point offsets", [] { return kBox + CPoint(1, -1); }, {11, 19, 51, 79}},
    {"minus size offsets", [] { return kBox - CSize(10, 20); }, {0, 0, 40, 60}},
    {"plus rect inflates",
     [] {
       CRect by(1, 2, 3, 4);
       // Adding a pointer to a rectangle grows the sides, while adding a point, as above, shifts
       // the whole rectangle.
       return kBox + &by;
     },
     {9, 18, 53, 84}},
    {"minus rect deflates",
     [] {
       CRect by(1, 2, 3, 4);
       return kBox - &by;
     },
     {11, 22, 47, 76}},
    {"and intersects", [] { return kBox & CRect(40, 0, 100, 30); }, {40, 20, 50, 30}},
    {"or unites", [] { return kBox | CRect(40, 0, 100, 30); }, {10, 0, 100, 80}},
    {"and-assign",
     [] {
       CRect r(kBox);
       r &= CRect(0, 70, 20, 100);
       return r;
     },
     {10, 70, 20, 80}},
    {"or-assign",
     [] {
       CRect r(kBox);
       r |= CRect(0, 70, 20, 100);
       return r;
     },
     {0, 20, 50, 100}},
    {"or with an empty one is the other", [] { return kBox | CRect(0, 0, 0, 0); }, kBox},
    {"point plus rect offsets", [] { return CPoint(1, 2) + static_cast<LPCRECT>(kBox); }, {11, 22, 51, 82}},
    {"size minus rect offsets back",
     [] { return CSize(1, 2) - static_cast<LPCRECT>(kBox); },
     {9, 18, 49, 78}},
};

TEST(CRectOps, Table) {
  for (const auto& c : kRectCases) EXPECT_EQ(c.make(), c.want) << c.name;
}

// The set operations report an empty result with FALSE and leave the rectangle empty.
TEST(CRectOps, EmptyResults) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop run intersect, union and subtract, which share this
    // signature.
    BOOL (CRect::*op)(LPCRECT, LPCRECT);
    CRect a, b;
    BOOL ok;
    CRect want;
  } cases[] = {
      {"disjoint intersect", &CRect::IntersectRect, kBox, {60, 0, 70, 10}, FALSE, {}},
      {"touching edges do not intersect", &CRect::IntersectRect, kBox, {50, 20, 60, 80}, FALSE, {}},
      {"intersect with empty", &CRect::IntersectRect, kBox, {20, 30, 20, 40}, FALSE, {}},
      {"overlap intersects", &CRect::IntersectRect, kBox, {0, 0, 20, 30}, TRUE, {10, 20, 20, 30}},
      {"union of empties", &CRect::UnionRect, {5, 5, 5, 9}, {1, 1, 0, 0}, FALSE, {}},
      {"union skips an empty one", &CRect::UnionRect, {5, 5, 5, 9}, kBox, TRUE, kBox},
      {"subtract all", &CRect::SubtractRect, kBox, {0, 0, 100, 100}, FALSE, {}},
      {"subtract a whole side", &CRect::SubtractRect, kBox, {0, 0, 100, 30}, TRUE, {10, 30, 50, 80}},
      {"subtract a hole leaves it whole", &CRect::SubtractRect, kBox, {20, 30, 30, 40}, TRUE, kBox},
  };
  for (const auto& c : cases) {
    // Starts with a non-empty value, so an operation that fails without clearing its target is
    // caught by the comparison with the empty rectangle.
    CRect r(1, 2, 3, 4);
    EXPECT_EQ((r.*c.op)(&c.a, &c.b), c.ok) << c.name;
    EXPECT_EQ(r, c.want) << c.name;
  }
  CRect r(kBox);
  r &= CRect(60, 0, 70, 10);
  EXPECT_TRUE(r.IsRectNull()) << "and-assign of disjoint rectangles empties";
}

// The corner accessors return references into the rectangle, so writing through them changes it:
// right goes from 50 to 55.
TEST(CRectOps, CornersAreTheRectsOwnFields) {
  CRect r(kBox);
  r.TopLeft() = CPoint(1, 2);
  r.BottomRight().x += 5;
  EXPECT_EQ(r, CRect(1, 2, 55, 80));
  const CRect& c = r;
  EXPECT_EQ(c.BottomRight(), CPoint(55, 80));
  // The conversion yields a pointer to the same storage, not to a copy; the write to top shows up
  // in r.
  LPRECT raw = r;
  raw->top = 9;
  EXPECT_EQ(r.TopLeft().y, 9);
  EXPECT_EQ(r.Size(), CSize(54, 71));
  // The rectangle is now (1, 9, 55, 80). Its middle is 28 across, and 89 / 2 down, which integer
  // division cuts to 44.
  EXPECT_EQ(r.CenterPoint(), CPoint(28, 44));
}

TEST(CRectOps, EmptyNullAndContainment) {
  EXPECT_TRUE(CRect().IsRectNull());
  EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
  // Null asks for four zero fields, empty only for no width or no height; this one has no width
  // but is not null.
  EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
  EXPECT_TRUE(CRect(9, 9, 1, 1).IsRectEmpty()) << "inverted is empty";
  EXPECT_TRUE(kBox.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(kBox.PtInRect(CPoint(50, 20))) << "right edge is outside";
  EXPECT_FALSE(kBox.PtInRect(CPoint(10, 80))) << "bottom edge is outside";
  EXPECT_TRUE(kBox == CRect(10, 20, 50, 80));
  EXPECT_TRUE(kBox != CRect(10, 20, 50, 81));
}

TEST(CPointSize, Arithmetic) {
  CPoint p(3, 4);
  EXPECT_EQ(p - CPoint(1, 1), CSize(2, 3)) << "point minus point is a size";
  EXPECT_EQ(p + CSize(1, 1), CPoint(4, 5));
  EXPECT_EQ(-p, CPoint(-3, -4));
  // Adding (1, 1) gives (4, 5), and taking off (2, 2) then leaves (2, 3).
  p += CPoint(1, 1);
  p -= CSize(2, 2);
  EXPECT_EQ(p, CPoint(2, 3));
  EXPECT_EQ(CSize(5, 6) + CPoint(1, 1), CPoint(6, 7));
  EXPECT_EQ(CSize(5, 6) - CSize(1, 2), CSize(4, 4));
  // Packed coordinates are two signed 16-bit halves.
  EXPECT_EQ(CPoint(static_cast<LPARAM>(0x0007FFFB)), CPoint(-5, 7));
  // The low half 0x0003 is the width 3; the high half 0xFFFE, sign-extended, is the height -2.
  EXPECT_EQ(CSize(static_cast<DWORD>(0xFFFE0003)), CSize(3, -2));
}

}  // namespace
