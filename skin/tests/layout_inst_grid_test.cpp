// The grid layout: cells of the item size row by row, in "columns" columns,
// in as many as the children over "rows" need, or flowing up to the area's
// right edge wherever the area starts.
#include <gtest/gtest.h>

#include <string>

#include "skin/tests/layout_inst_fixture.h"

namespace {

class GridLayoutTest : public LayoutInstTest {};

TEST_F(GridLayoutTest, PlacesChildrenInCells) {
  const Props cell{
      {L"itemwidth", L"30"}, {L"itemheight", L"10"}, {L"columnSpace", L"5"}, {L"rowSpace", L"2"}};
  auto with = [&](Props more) {
    Props props = cell;
    props.insert(props.end(), more.begin(), more.end());
    return props;
  };
  const struct {
    const char* what;
    Props props;
    int children;
    RECT area;
    std::vector<RECT> expected;
  } cases[] = {
      {"rows 2 with five children: three columns",
       with({{L"rows", L"2"}}),
       5,
       {0, 0, 300, 100},
       {{0, 0, 30, 10}, {35, 0, 65, 10}, {70, 0, 100, 10}, {0, 12, 30, 22}, {35, 12, 65, 22}}},
      {"columns 2",
       with({{L"columns", L"2"}}),
       3,
       {10, 10, 300, 100},
       {{10, 10, 40, 20}, {45, 10, 75, 20}, {10, 22, 40, 32}}},
      {"flowing in an area 100 wide from x 0",
       with({}),
       4,
       {0, 0, 100, 100},
       {{0, 0, 30, 10}, {35, 0, 65, 10}, {70, 0, 100, 10}, {0, 12, 30, 22}}},
      // Regression: the width was compared with the absolute x, so an area
      // starting at 20 wrapped one cell early.
      {"flowing in an area 100 wide from x 20",
       with({}),
       4,
       {20, 0, 120, 100},
       {{20, 0, 50, 10}, {55, 0, 85, 10}, {90, 0, 120, 10}, {20, 12, 50, 22}}},
      {"no width: one column", with({}), 2, {40, 0, 40, 100}, {{40, 0, 70, 10}, {40, 12, 70, 22}}},
  };
  for (const auto& c : cases) {
    auto* layout = Grid(c.props);
    std::vector<LayoutChild> sizes(c.children, LayoutChild{1, 1});
    const auto children = Children(layout, sizes);
    EXPECT_EQ(RectsText(Place(layout, children, c.area)), RectsText(c.expected)) << c.what;
    // Measuring from the same rectangle gives the box of those cells.
    RECT bounds{}, box = c.expected[0];
    for (const RECT& r : c.expected) UnionRect(&box, &box, &r);
    EXPECT_EQ(layout->CheckChildArea(&proxy, nullptr, &c.area, 0, &bounds), QVS_OK);
    EXPECT_EQ(RectText(bounds), RectText(box)) << c.what;
  }
}

// A child's definition holds its cell's offsets from the area, as a script
// reads them, also after a resize moved the cell; a changed child placed
// again on its own stays in its cell.
TEST_F(GridLayoutTest, ChangedChildAloneStaysInItsCellAfterAResize) {
  auto* layout = Grid({{L"itemwidth", L"30"}, {L"itemheight", L"10"}});
  const auto children = Children(layout, std::vector<LayoutChild>(3, LayoutChild{1, 1}));
  const auto offsets = [&](int k) {
    const CQVSDrawElement* def = children[k]->GetDefinition();
    return std::to_string(def->m_left.m_offset) + "," + std::to_string(def->m_top.m_offset);
  };
  Place(layout, children, {0, 0, 100, 100});
  EXPECT_EQ(offsets(2), "60,0");
  Place(layout, children, {0, 0, 70, 100});  // the third cell moves to the second row
  ASSERT_EQ(RectText(children[2]->GetArea()), RectText({0, 10, 30, 20}));
  EXPECT_EQ(offsets(2), "0,10");
  Place(layout, children, {0, 0, 100, 100});  // and back, from the record
  EXPECT_EQ(offsets(2), "60,0");
  Place(layout, children, {0, 0, 70, 100});
  layout->RequestRealize(children[2], TRUE);
  RECT update{};
  EXPECT_EQ(layout->RealizeChangedArea(&proxy, nullptr, &update, nullptr, 0), QVS_OK);
  EXPECT_EQ(RectText(children[2]->GetArea()), RectText({0, 10, 30, 20}));
}

// Measuring places the cells against the start rectangle: a self-sizing
// grid takes the extent of its rows.
TEST_F(GridLayoutTest, AutoSizedGridTakesItsRows) {
  auto* layout = Grid({{L"columns", L"2"},
                       {L"itemwidth", L"30"},
                       {L"itemheight", L"10"},
                       {L"columnSpace", L"5"},
                       {L"rowSpace", L"2"},
                       {L"autowidth", L"true"},
                       {L"autoheight", L"true"}});
  Children(layout, std::vector<LayoutChild>(3, LayoutChild{1, 1}));
  const RECT reference{0, 0, 300, 200};
  ASSERT_EQ(layout->RealizeArea(&proxy, nullptr, nullptr, &reference, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(RectText(layout->GetArea()), RectText({0, 0, 65, 22}));
}

// Regression: a grid written in a skin advanced by its sizes as written
// (the device-pixel members stayed 0); its sizes are scaled as it loads and
// it advances by those.
TEST_F(GridLayoutTest, SkinWrittenGridAdvancesByScaledSizesAt144Dpi) {
  struct Dpi144 {
    Dpi144() { Set(144); }
    ~Dpi144() { Set(96); }
    static void Set(int dpi) {
      ui::SetScreenDpi(dpi);
      QvsInitScreenMetrics();
    }
  } dpi;
  CMarkup reader;
  Open(reader,
       L"<gridlayout name='grid' columns='2' itemwidth='20' itemheight='10' columnSpace='4' rowSpace='6'/>");
  auto* def = new CQVSDrawElementGridLayout(set.NextObjId(1), &set);
  defs.emplace_back(def);
  ASSERT_EQ(doc()->LoadGridLayout(&reader, def, nullptr), QVS_OK);
  auto* layout = new CQVSDrawElementGridLayoutInst(def, nullptr, &ctrl, nullptr);
  made.push_back(layout);
  const auto children = Children(layout, std::vector<LayoutChild>(3, LayoutChild{1, 1}));
  EXPECT_EQ(RectsText(Place(layout, children, {0, 0, 300, 200})),
            RectsText({{0, 0, 30, 15}, {36, 0, 66, 15}, {0, 24, 30, 39}}));
}

}  // namespace
