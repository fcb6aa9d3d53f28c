// The tree window's expanding, collapsing, selecting by keys and sorting
// through the host's comparison.
#include "skin/tests/tree_ctrl_fixture.h"

namespace tree_ctrl_test {
namespace {

TEST_F(TreeCtrlTest, ExpandCodesChangeStateAndTellTheHost) {
  ASSERT_NE(MakeTree(), nullptr);
  constexpr UINT kOnce = TVIS_EXPANDEDONCE, kOpen = TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  const struct {
    const char* what;
    bool startExpanded;
    UINT code;
    std::vector<int> codes;
    UINT action;
    UINT state;
  } cases[] = {
      {"expand a collapsed item", false, TVE_EXPAND, {-405, -406}, 2, kOpen},
      {"expand an expanded item: nothing", true, TVE_EXPAND, {}, 0, kOpen},
      {"collapse keeps the expanded-once flag", true, TVE_COLLAPSE, {-405, -406}, 1, kOnce},
      {"collapse a collapsed item: nothing", false, TVE_COLLAPSE, {}, 0, 0},
      {"collapse with reset clears it", true, TVE_COLLAPSE | TVE_COLLAPSERESET, {-405, -406}, 0x8001, 0},
      {"toggle opens", false, TVE_TOGGLE, {-405, -406}, 2, kOpen},
      {"toggle closes", true, TVE_TOGGLE, {-405, -406}, 1, kOnce},
      {"code 0 toggles too", false, 0, {-405, -406}, 2, kOpen},
  };
  QVTREENODE* a = Node(L"a");
  for (const auto& c : cases) {
    // The start: collapsed with nothing remembered, or expanded.
    tree->Expand(a, TVE_EXPAND);
    tree->Expand(a, TVE_COLLAPSE | TVE_COLLAPSERESET);
    if (c.startExpanded) tree->Expand(a, TVE_EXPAND);
    Host().heard.clear();
    tree->Expand(a, c.code);
    EXPECT_EQ(Codes(), c.codes) << c.what;
    for (const Heard& h : Host().heard) {
      EXPECT_EQ(h.action, c.action) << c.what;
      EXPECT_EQ(h.second, a) << c.what;
    }
    EXPECT_EQ(Item(L"a")->GetState(), c.state) << c.what;
    EXPECT_EQ(Item(L"a")->GetPropBool(L"expand", FALSE), (c.state & TVIS_EXPANDED) != 0) << c.what;
    EXPECT_EQ(Children(a), L"a1,a2") << c.what;  // a collapse never deletes children
  }
  // The root and positions are ignored.
  Host().heard.clear();
  for (QVTREENODE* n : {QVTREE_ROOT, QVTREE_FIRST, QVTREE_LAST}) tree->Expand(n, TVE_TOGGLE);
  EXPECT_TRUE(Host().heard.empty());
}

TEST_F(TreeCtrlTest, ExpandingCannotBeStoppedAndTheExpandPropertyToggles) {
  ASSERT_NE(MakeTree(), nullptr);
  // The host's answer to -405 is not read: it deletes nothing and the item opens.
  tree->Expand(Node(L"a"), TVE_EXPAND);
  Settle();
  EXPECT_EQ(Shown(), L"a,a1,a2,b");
  // Written from outside, "expand" collapses and reopens the item.
  Item(L"a")->SetProp(L"expand", L"false", nullptr, 0);
  Settle();
  EXPECT_EQ(Item(L"a")->GetState() & TVIS_EXPANDED, 0u);
  EXPECT_EQ(Shown(), L"a,b");
  Item(L"a")->SetProp(L"expand", L"true", nullptr, 0);
  Settle();
  EXPECT_EQ(Shown(), L"a,a1,a2,b");
}

TEST_F(TreeCtrlTest, KeysMoveTheSelectionThroughShownItems) {
  ASSERT_NE(MakeTree(), nullptr);
  SetFocus(hwnd);
  const struct {
    WORD key;
    const wchar_t* selected;
    const wchar_t* shown;
  } steps[] = {
      {VK_DOWN, L"a", L"a,b"},              // no selection: the first top-level item
      {VK_RIGHT, L"a", L"a,a1,a2,b"},       // collapsed: expands
      {VK_RIGHT, L"a1", L"a,a1,a2,b"},      // expanded: the next shown item
      {VK_DOWN, L"a2", L"a,a1,a2,b"},       // a1 is collapsed: its children are skipped
      {VK_DOWN, L"b", L"a,a1,a2,b"},
      {VK_DOWN, L"b", L"a,a1,a2,b"},        // nothing after the last
      {VK_UP, L"a2", L"a,a1,a2,b"},
      {VK_LEFT, L"a1", L"a,a1,a2,b"},       // collapsed: the previous shown item
      {VK_LEFT, L"a", L"a,a1,a2,b"},
      {VK_LEFT, L"a", L"a,b"},              // expanded: collapses
  };
  for (const auto& s : steps) {
    Host().heard.clear();
    pelk::testing::Key(s.key);
    Settle();
    EXPECT_EQ(tree->GetSelected(), Node(s.selected)) << s.key;
    EXPECT_EQ(Shown(), s.shown) << s.key;
    for (const Heard& h : Host().heard) {
      if (h.code == QVS_TVN_SELCHANGED) {
        EXPECT_EQ(h.action, 2u);
      }
    }
  }
}

TEST_F(TreeCtrlTest, SortingBubblesByTheHostsComparisonKeepingEqualsInOrder) {
  ASSERT_NE(MakeTree(), nullptr);
  struct Case {
    const char* what;
    std::vector<std::pair<const wchar_t*, LPARAM>> children;
    const wchar_t* sorted;
    int compares;
  } const cases[] = {
      {"2, 3, 1 in two passes", {{L"x2", 2}, {L"x3", 3}, {L"x1", 1}}, L"x1,x2,x3", 3},
      {"equal values keep their order", {{L"p", 1}, {L"q", 1}, {L"r", 0}}, L"r,p,q", 3},
      {"one child: no comparison", {{L"only", 5}}, L"only", 0},
  };
  for (const auto& c : cases) {
    QVTREENODE* parent = tree->InsertItem(L"sort", nullptr, QVTREE_ROOT, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const auto& [id, data] : c.children) {
      QVTREENODE* n = tree->InsertItem(id, nullptr, parent, nullptr, nullptr, nullptr, nullptr, nullptr);
      tree->ItemOf(n)->SetData(data);
    }
    Host().compares = 0;
    tree->SortChild(parent);
    EXPECT_EQ(Children(parent), c.sorted) << c.what;
    EXPECT_EQ(Host().compares, c.compares) << c.what;
    tree->DeleteItem(parent, TRUE);
  }
  // The container follows the nodes: a sorted subtree moves as one block.
  Item(L"a")->SetData(9);
  Item(L"b")->SetData(1);
  tree->SortChild(QVTREE_ROOT);
  EXPECT_EQ(Children(QVTREE_ROOT), L"b,a");
  tree->Expand(Node(L"a"), TVE_EXPAND);
  Settle();
  EXPECT_EQ(Shown(), L"b,a,a1,a2");
  EXPECT_LT(Item(L"b")->GetArea().top, Item(L"a2")->GetArea().top);

  // One item to its place: after the siblings it sorts after.
  Item(L"a1")->SetData(5);
  Item(L"a2")->SetData(6);
  QVTREENODE* late = tree->InsertItem(L"late", nullptr, Node(L"a"), QVTREE_FIRST, nullptr, nullptr, nullptr, nullptr);
  tree->ItemOf(late)->SetData(7);
  tree->SortItem(late);
  EXPECT_EQ(Children(Node(L"a")), L"a1,a2,late");
  tree->ItemOf(late)->SetData(0);
  tree->SortItem(late);
  EXPECT_EQ(Children(Node(L"a")), L"late,a1,a2");
  Settle();
  EXPECT_EQ(Shown(), L"b,a,late,a1,a2");
}

TEST_F(TreeCtrlTest, MovingAnItemTakesItsSubtreeAlong) {
  ASSERT_NE(MakeTree(), nullptr);
  EXPECT_EQ(tree->MoveAfterItem(Node(L"a"), Node(L"b")), 1);
  EXPECT_EQ(Children(QVTREE_ROOT), L"b,a");
  EXPECT_EQ(ContainerOrder(), L"b,a,a1,a11,a12,a2");
  EXPECT_EQ(tree->MoveBeforeItem(Node(L"a2"), QVTREE_FIRST), 1);
  EXPECT_EQ(ContainerOrder(), L"b,a,a2,a1,a11,a12");
  EXPECT_EQ(tree->MoveBeforeItem(Node(L"a2"), Node(L"b")), 0);   // another parent's child
  EXPECT_EQ(tree->MoveBeforeItem(Node(L"a2"), Node(L"a1")), 0);  // already there
  tree->Expand(Node(L"a"), TVE_EXPAND);
  Settle();
  EXPECT_EQ(Shown(), L"b,a,a2,a1");
  EXPECT_LT(Item(L"a2")->GetArea().top, Item(L"a1")->GetArea().top);
}

}  // namespace
}  // namespace tree_ctrl_test
