// A group with an item skin stacks its children from one edge: children of
// one "index" follow each other, a new index starts again at the edge, a
// hidden child takes no room; a group that sizes itself takes its
// children's extent.
#include <gtest/gtest.h>

#include <string>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/tests/element_instance_fixture.h"

namespace {

constexpr RECT kRef{0, 0, 200, 100};

class GroupLayoutTest : public ElementInstanceTest {
 protected:
  // A group whose item skin stacks by "layout".
  CQVSDrawElementGroupInst* Stacked(const wchar_t* layout, Props props = {}, int leftPadding = 0,
                                    int rightPadding = 0) {
    CQVSCtrl itemSkin(set.NextObjId(1), &set);
    EXPECT_EQ(itemSkin.PutPropText(L"layout", layout, L"API", nullptr), QVS_OK);
    auto* group =
        new CQVSDrawElementGroupInst(Define<CQVSDrawElementGroup>(L"g", props), nullptr, &ctrl, &itemSkin);
    made.push_back(group);
    // The loader alone writes the paddings.
    group->GetDefinition()->m_leftPadding.m_scaled = leftPadding;
    group->GetDefinition()->m_rightPadding.m_scaled = rightPadding;
    return group;
  }
  // A child of a fixed square size.
  CQVSDrawElementInst* Square(const wchar_t* name, const wchar_t* index, const wchar_t* size,
                              CQVSDrawElementGroupInst* group, const wchar_t* visible = L"true") {
    return Make(name, {{L"index", index}, {L"width", size}, {L"height", size}, {L"visible", visible}}, group);
  }
};

TEST_F(GroupLayoutTest, StackedChildrenRunFromTheEdgeAndRestartForANewIndex) {
  // The leading edge (left, right, top or bottom by the mode) of a, b, c, e:
  // a and b run on from the edge, c starts a new index there, the hidden d
  // leaves the edge where it was for e.
  const struct {
    const wchar_t* layout;
    int side;  // 0 left, 1 right, 2 top, 3 bottom
    int edges[4];
  } cases[] = {
      {L"1", 0, {0, 20, 0, 10}},
      {L"2", 1, {200, 180, 200, 190}},
      {L"3", 2, {0, 20, 0, 10}},
      {L"4", 3, {100, 80, 100, 90}},
  };
  for (const auto& c : cases) {
    CQVSDrawElementGroupInst* group = Stacked(c.layout);
    CQVSDrawElementInst* kids[] = {Square(L"a", L"0", L"20", group), Square(L"b", L"0", L"30", group),
                                   Square(L"c", L"1", L"10", group), nullptr};
    Square(L"d", L"1", L"40", group, L"false");
    kids[3] = Square(L"e", L"1", L"5", group);
    ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
    for (int i = 0; i < 4; ++i) {
      const RECT& a = kids[i]->GetArea();
      const LONG edges[] = {a.left, a.right, a.top, a.bottom};
      EXPECT_EQ(edges[c.side], c.edges[i]) << "layout " << c.layout << " child " << i;
    }
  }
}

// A child with an alignment of its own is placed in the whole content
// rectangle and leaves the running edge alone; the paddings shrink the content.
TEST_F(GroupLayoutTest, AlignedChildStaysOutOfTheRun) {
  CQVSDrawElementGroupInst* group = Stacked(L"1", {}, 4, 6);
  CQVSDrawElementInst* a = Square(L"a", L"0", L"20", group);
  CQVSDrawElementInst* right =
      Make(L"r", {{L"index", L"0"}, {L"width", L"10"}, {L"horzalign", L"right"}}, group);
  CQVSDrawElementInst* b = Square(L"b", L"0", L"20", group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(a->GetArea().left, 4);
  EXPECT_EQ(right->GetArea().right, 194);
  EXPECT_EQ(b->GetArea().left, 24);
}

// A stacked group that sizes itself is as wide as its run plus its paddings;
// after a child grows, the changed-area pass re-stacks the run.
TEST_F(GroupLayoutTest, SelfSizingGroupTakesItsChildrenExtent) {
  CQVSDrawElementGroupInst* group = Stacked(L"1", {{L"autowidth", L"true"}}, 3);
  CQVSDrawElementInst* a = Square(L"a", L"0", L"20", group);
  CQVSDrawElementInst* b = Square(L"b", L"0", L"30", group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(group->GetArea().right - group->GetArea().left, 53);
  EXPECT_EQ(b->GetArea().left, 23);

  ASSERT_EQ(a->GetDefinition()->PutPropText(L"width", L"25", L"API", nullptr), QVS_OK);
  group->RequestRealize(a, TRUE);
  RECT update{};
  ASSERT_EQ(group->RealizeChangedArea(&proxy, nullptr, &update, nullptr, 0), QVS_OK);
  EXPECT_EQ(b->GetArea().left, 28);
}

// Measuring a free group that sizes itself takes the children in anchor
// order: one placed after a sibling it comes before in the list is measured
// from that sibling's new extent.
TEST_F(GroupLayoutTest, SelfSizingFreeGroupMeasuresAnchorsFirst) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {{L"autowidth", L"true"}});
  Make(L"b", {{L"left", L"a:right,5"}, {L"width", L"10"}}, group);
  Make(L"a", {{L"width", L"20"}}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(group->GetArea().right - group->GetArea().left, 35);
  EXPECT_EQ(group->FindChild(L"b")->GetArea().left, 25);
}

}  // namespace
