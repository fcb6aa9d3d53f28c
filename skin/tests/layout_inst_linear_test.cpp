// The linear layout: children in a row or a column from an edge, a new run
// for each new "index", further lines with "multiline" (never for the first
// two of a run or the child after a wrap), hidden children realized but
// taking no room; measuring gives the bounds a self-sizing layout takes.
#include <gtest/gtest.h>

#include "skin/tests/layout_inst_fixture.h"

namespace {

class LinearLayoutTest : public LayoutInstTest {};

TEST_F(LinearLayoutTest, PlacesChildrenByDirectionRunsAndLines) {
  const struct {
    const char* what;
    Props props;
    std::vector<LayoutChild> children;
    RECT area;
    std::vector<RECT> expected;
  } cases[] = {
      {"horzlr multiline: the third wraps below the first line plus the space",
       {{L"layout", L"horzlr"}, {L"multiline", L"true"}, {L"space", L"10"}},
       {{40, 20}, {40, 20}, {40, 20}},
       {0, 0, 100, 100},
       {{0, 0, 40, 20}, {50, 0, 90, 20}, {0, 30, 40, 50}}},
      {"the first two of a run and the child after a wrap stay although they overflow",
       {{L"layout", L"horzlr"}, {L"multiline", L"true"}},
       {{120, 20}, {120, 20}, {30, 20}, {120, 20}, {120, 20}},
       {0, 0, 100, 100},
       {{0, 0, 120, 20}, {120, 0, 240, 20}, {0, 20, 30, 40}, {30, 20, 150, 40}, {0, 40, 120, 60}}},
      {"a new index starts at the area's edges and restarts the line counter",
       {{L"layout", L"horzlr"}, {L"multiline", L"true"}},
       {{60, 20, L"0"}, {60, 20, L"0"}, {60, 20, L"1"}, {60, 20, L"1"}, {60, 20, L"1"}},
       {0, 0, 100, 100},
       {{0, 0, 60, 20}, {60, 0, 120, 20}, {0, 0, 60, 20}, {60, 0, 120, 20}, {0, 20, 60, 40}}},
      {"a hidden child is realized where the edge is but does not move it",
       {{L"layout", L"horzlr"}, {L"space", L"5"}},
       {{30, 20}, {30, 20, L"", L"false"}, {30, 20}},
       {0, 0, 100, 100},
       {{0, 0, 30, 20}, {35, 0, 65, 20}, {35, 0, 65, 20}}},
      {"horzrl runs from the right edge",
       {{L"layout", L"horzrl"}, {L"space", L"5"}},
       {{30, 20}, {30, 20}, {30, 20}},
       {0, 0, 100, 50},
       {{70, 0, 100, 20}, {35, 0, 65, 20}, {0, 0, 30, 20}}},
      {"verttb runs down from the top, the default direction",
       {{L"space", L"5"}},
       {{30, 20}, {30, 20}, {30, 20}},
       {10, 10, 100, 200},
       {{10, 10, 40, 30}, {10, 35, 40, 55}, {10, 60, 40, 80}}},
      {"vertbt runs up from the bottom",
       {{L"layout", L"vertbt"}, {L"space", L"5"}},
       {{30, 20}, {30, 20}, {30, 20}},
       {0, 0, 100, 200},
       {{0, 180, 30, 200}, {0, 155, 30, 175}, {0, 130, 30, 150}}},
      {"verttb multiline wraps into a column right of the first",
       {{L"layout", L"verttb"}, {L"multiline", L"true"}, {L"space", L"5"}},
       {{30, 20}, {30, 20}, {30, 20}},
       {0, 0, 100, 50},
       {{0, 0, 30, 20}, {0, 25, 30, 45}, {35, 0, 65, 20}}},
      {"vertbt multiline wraps into a column right of the first, from the bottom",
       {{L"layout", L"vertbt"}, {L"multiline", L"true"}},
       {{30, 20}, {30, 20}, {30, 20}},
       {0, 0, 100, 50},
       {{0, 30, 30, 50}, {0, 10, 30, 30}, {30, 30, 60, 50}}},
  };
  for (const auto& c : cases) {
    auto* layout = Linear(c.props);
    const auto children = Children(layout, c.children);
    EXPECT_EQ(RectsText(Place(layout, children, c.area)), RectsText(c.expected)) << c.what;
  }
}

// "undef" leaves every child to its own positions in the area.
TEST_F(LinearLayoutTest, UndefRealizesChildrenUnsteered) {
  auto* layout = Linear({{L"layout", L"undef"}, {L"space", L"10"}});
  CQVSDrawElementInst* a = Make(L"a", {{L"left", L"10"}, {L"width", L"20"}, {L"height", L"5"}}, layout);
  CQVSDrawElementInst* b = Make(L"b", {{L"right", L"default:right,-10"}, {L"width", L"20"}}, layout);
  EXPECT_EQ(RectsText(Place(layout, {a, b}, {0, 0, 100, 50})), RectsText({{10, 0, 30, 5}, {70, 0, 90, 50}}));
  EXPECT_EQ(b->GetDefinition()->m_nHorzAlign, 0);
}

TEST_F(LinearLayoutTest, MeasuresTheVisibleChildren) {
  auto* layout = Linear({{L"space", L"5"}});
  Children(layout, {{30, 20}, {50, 20, L"", L"false"}, {40, 20}, {30, 20}});
  RECT bounds{};
  const RECT start{10, 10, 10, 10};
  EXPECT_EQ(layout->CheckChildArea(&proxy, nullptr, &start, 0, &bounds), QVS_OK);
  EXPECT_EQ(RectText(bounds), RectText({10, 10, 50, 80}));
}

// A self-sizing layout takes its children's extent.
TEST_F(LinearLayoutTest, AutoSizedLayoutTakesItsChildrensExtent) {
  auto* column = Linear({{L"space", L"5"}, {L"autoheight", L"true"}, {L"width", L"100"}});
  Children(column, {{30, 20}, {30, 20}, {30, 20}});
  auto* row = Linear({{L"layout", L"horzlr"}, {L"space", L"4"}, {L"autowidth", L"true"}, {L"height", L"30"}});
  Children(row, {{30, 20}, {40, 20}});
  const RECT reference{0, 0, 300, 200};
  ASSERT_EQ(column->RealizeArea(&proxy, nullptr, nullptr, &reference, nullptr, 0, 0, 0, 0), QVS_OK);
  ASSERT_EQ(row->RealizeArea(&proxy, nullptr, nullptr, &reference, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(RectText(column->GetArea()), RectText({0, 0, 100, 70}));
  EXPECT_EQ(RectText(row->GetArea()), RectText({0, 0, 74, 30}));
}

// Measuring breaks lines where the last layout broke them: the first layout
// stores the area it wrapped against and asks to be laid out again, which
// then measures two lines of two.
TEST_F(LinearLayoutTest, MultilineHeightFollowsTheWrapExtentAfterRelayout) {
  auto* layout = Linear({{L"layout", L"horzlr"},
                         {L"multiline", L"true"},
                         {L"space", L"10"},
                         {L"width", L"100"},
                         {L"autoheight", L"true"}});
  const auto children = Children(layout, {{40, 20}, {40, 20}, {40, 20}, {40, 20}});
  const RECT reference{0, 0, 300, 200};
  ASSERT_EQ(layout->RealizeArea(&proxy, nullptr, nullptr, &reference, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(layout->GetWrapExtent().left, 0);
  EXPECT_EQ(layout->GetWrapExtent().right, 100);
  ASSERT_EQ(ctrl.List(QVS_LIST_DIRTY).GetCount(), 1);

  RECT dirty{};
  ctrl.RealizeChangedArea(&proxy, &dirty);
  EXPECT_EQ(RectText(layout->GetArea()), RectText({0, 0, 100, 50}));
  EXPECT_EQ(RectsText(Areas(children)),
            RectsText({{0, 0, 40, 20}, {50, 0, 90, 20}, {0, 30, 40, 50}, {50, 30, 90, 50}}));
  // The extent holds: no further request.
  EXPECT_EQ(ctrl.List(QVS_LIST_DIRTY).GetCount(), 0);
}

// A child that changes moves those after it (regression: only the changed
// child was placed again, at its old place, the others stayed).
TEST_F(LinearLayoutTest, ChangedChildMovesTheFollowingOnes) {
  auto* layout = Linear({{L"layout", L"horzlr"}, {L"space", L"5"}});
  const auto children = Children(layout, {{30, 20}, {30, 20}, {30, 20}});
  const RECT reference{0, 0, 300, 200};
  ASSERT_EQ(layout->RealizeArea(&proxy, nullptr, nullptr, &reference, nullptr, 0, 0, 0, 0), QVS_OK);
  ASSERT_EQ(children[1]->SetProp(L"width", L"50", nullptr, 0), QVS_OK);
  ASSERT_EQ(children[0]->SetProp(L"visible", L"false", nullptr, 0), QVS_OK);
  RECT dirty{};
  ctrl.RealizeChangedArea(&proxy, &dirty);
  EXPECT_EQ(RectsText(Areas(children)), RectsText({{0, 0, 30, 20}, {0, 0, 50, 20}, {55, 0, 85, 20}}));
}

// The y list runs top to bottom after each pass: kept when the pass placed
// the children in its order, sorted when the direction turned it round, or
// when a hidden child in the middle leaves the pass unsure of it.
TEST_F(LinearLayoutTest, YListRunsTopToBottomAfterEachPass) {
  auto* layout = Linear({{L"layout", L"verttb"}, {L"space", L"5"}});
  const auto children = Children(layout, {{30, 20}, {30, 20, L"", L"false"}, {30, 20}, {30, 20}});
  // As the tree adds them: unplaced, each after the last.
  for (CQVSDrawElementInst* child : children)
    layout->Children().List(QVS_LIST_Y).AddTail(&child->Node(QVS_LIST_Y));
  const auto yNames = [&] {
    std::wstring names;
    for (CQVListNode* n = layout->Children().List(QVS_LIST_Y).GetHead(); n; n = n->GetNext())
      names += std::wstring(CQVSDrawElementInstPos::FromNode(n)->GetName()) + L" ";
    return names;
  };
  const struct {
    const wchar_t* direction;
    const wchar_t* order;  // c1 is hidden: placed where the next one goes, at its top
  } passes[] = {{L"verttb", L"c0 c1 c2 c3 "}, {L"vertbt", L"c3 c1 c2 c0 "}, {L"verttb", L"c0 c1 c2 c3 "}};
  for (const auto& pass : passes) {
    ASSERT_EQ(layout->GetDefinition()->PutPropText(L"layout", pass.direction, L"API", nullptr), QVS_OK);
    Place(layout, children, {0, 0, 100, 200});
    EXPECT_EQ(yNames(), pass.order) << pass.direction;
  }
}

}  // namespace
