/*
 * Checks regions as sets of pixels: combining them, turning curved shapes into pixel rows, and
 * saving and rebuilding their data. Results are judged by the region kind (null, simple or
 * complex), the bounding box and hit tests on single points. Coordinates are half-open, so a
 * region up to 10 holds pixel 9 and not 10.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/tests/gdi_canvas.h"

namespace {

// Kind is expected both from the combine call and from the box query; box is the bounding box,
// which for a complex region also covers pixels outside it.
struct CombineCase {
  const char* name;
  RECT a, b;
  int mode, kind;
  RECT box;
};

TEST(Regions, CombineTable) {
  // Kind tells apart results with the same box: cutting a hole in the middle leaves the box at
  // 0..10 but makes the region complex. Two rectangles sharing a full edge must merge into one
  // simple region.
  const CombineCase cases[] = {
      {"and overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
      {"and apart", {0, 0, 10, 10}, {20, 20, 30, 30}, RGN_AND, NULLREGION, {0, 0, 0, 0}},
      {"or overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
      {"or side by side merges", {0, 0, 10, 10}, {10, 0, 20, 10}, RGN_OR, SIMPLEREGION, {0, 0, 20, 10}},
      {"xor identical", {0, 0, 10, 10}, {0, 0, 10, 10}, RGN_XOR, NULLREGION, {0, 0, 0, 0}},
      {"xor overlap", {0, 0, 10, 10}, {5, 0, 15, 10}, RGN_XOR, COMPLEXREGION, {0, 0, 15, 10}},
      {"diff cuts a side", {0, 0, 10, 10}, {5, -5, 20, 20}, RGN_DIFF, SIMPLEREGION, {0, 0, 5, 10}},
      {"diff makes a hole", {0, 0, 10, 10}, {4, 4, 6, 6}, RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
      {"copy", {1, 2, 3, 4}, {0, 0, 0, 0}, RGN_COPY, SIMPLEREGION, {1, 2, 3, 4}},
      {"empty rectangle", {5, 5, 5, 9}, {0, 0, 0, 0}, RGN_COPY, NULLREGION, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The destination must exist before combining, so d starts as an empty region.
    HRGN a = CreateRectRgnIndirect(&c.a), b = CreateRectRgnIndirect(&c.b), d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.kind);
    RECT box;
    EXPECT_EQ(GetRgnBox(d, &box), c.kind);
    EXPECT_EQ(box, c.box);
    for (HRGN r : {a, b, d}) DeleteObject(r);
  }
  HRGN r = CreateRectRgn(0, 0, 1, 1);
  // A mode outside the known ones is refused, even with valid handles.
  EXPECT_EQ(CombineRgn(r, r, r, 99), ERROR);
  DeleteObject(r);
}

TEST(Regions, EllipseAndRoundRectAreScanConverted) {
  HRGN e = CreateEllipticRgn(0, 0, 20, 10);
  RECT box;
  EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 20, 10}));
  EXPECT_TRUE(PtInRegion(e, 10, 5));
  // Halfway down, the ellipse reaches its leftmost pixel, while the corners of its box stay
  // outside.
  EXPECT_TRUE(PtInRegion(e, 0, 5));
  EXPECT_FALSE(PtInRegion(e, 0, 0));
  EXPECT_FALSE(PtInRegion(e, 19, 9));
  // Symmetric about the centre lines.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(PtInRegion(e, x, y), PtInRegion(e, 19 - x, 9 - y)) << x << "," << y;

  // The last two arguments are the full width and height of the corner ellipse, so each corner
  // curves over 5 pixels and the edges between are straight.
  HRGN rr = CreateRoundRectRgn(0, 0, 30, 20, 10, 10);
  EXPECT_FALSE(PtInRegion(rr, 0, 0));
  EXPECT_TRUE(PtInRegion(rr, 15, 0)) << "straight top edge";
  EXPECT_TRUE(PtInRegion(rr, 0, 10)) << "straight left edge";
  EXPECT_FALSE(PtInRegion(rr, 29, 19));
  GetRgnBox(rr, &box);
  EXPECT_EQ(box, (RECT{0, 0, 30, 20}));
  DeleteObject(e);
  DeleteObject(rr);
}

TEST(Regions, DataRoundTripAndQueries) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN hole = CreateRectRgn(3, 3, 6, 6);
  // The destination may also be a source; a becomes a frame around the hole.
  CombineRgn(a, a, hole, RGN_DIFF);
  // With no buffer the call answers the bytes needed, header included.
  DWORD size = GetRegionData(a, 0, nullptr);
  ASSERT_GT(size, sizeof(RGNDATAHEADER));
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  // One byte short must fail outright with 0, not write part of the data.
  EXPECT_EQ(GetRegionData(a, size - 1, data), 0u);
  ASSERT_EQ(GetRegionData(a, size, data), size);
  EXPECT_EQ(data->rdh.iType, static_cast<DWORD>(RDH_RECTANGLES));
  EXPECT_EQ(data->rdh.rcBound, (RECT{0, 0, 10, 10}));
  HRGN b = ExtCreateRegion(nullptr, size, data);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(EqualRgn(a, b));
  // A size smaller than the header cannot describe a region.
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) - 1, data), nullptr);

  EXPECT_EQ(OffsetRgn(b, 100, 0), COMPLEXREGION);
  EXPECT_FALSE(EqualRgn(a, b));
  EXPECT_TRUE(PtInRegion(b, 100, 0));
  // The hole covers pixels 3 to 5, so inHole touches nothing, while across reaches pixel 6, which
  // belongs to the frame.
  RECT inHole{3, 3, 6, 6}, across{5, 5, 7, 7};
  EXPECT_FALSE(RectInRegion(a, &inHole));
  EXPECT_TRUE(RectInRegion(a, &across));
  // Resetting to a rectangle drops the complex shape but keeps the handle.
  EXPECT_TRUE(SetRectRgn(b, 0, 0, 2, 2));
  RECT box;
  EXPECT_EQ(GetRgnBox(b, &box), SIMPLEREGION);
  for (HRGN r : {a, b, hole}) DeleteObject(r);
}

}  // namespace
