// Walking the tree window's items by parent, child and sibling: the root
// position stands for the root, the first and last positions and stale,
// deleted or made-up handles give null, and so does an empty tree.
#include <cstdint>

#include "skin/tests/tree_ctrl_fixture.h"

namespace tree_ctrl_test {
namespace {

enum Walk { kParent, kFirstChild, kLastChild, kPrevSibling, kNextSibling };

QVTREENODE* Step(CQVSTreeCtrl* tree, Walk walk, QVTREENODE* node) {
  switch (walk) {
    case kParent: return tree->GetParentItem(node);
    case kFirstChild: return tree->GetFirstChildItem(node);
    case kLastChild: return tree->GetLastChildItem(node);
    case kPrevSibling: return tree->GetPrevSiblingItem(node);
    default: return tree->GetNextSiblingItem(node);
  }
}

TEST_F(TreeCtrlTest, NavigationFollowsTheTreeAndRefusesWhatIsNoItem) {
  ASSERT_NE(MakeTree(), nullptr);
  QVTREENODE* a12 = Node(L"a12");
  QVTREENODE* deleted = tree->InsertItem(L"gone", nullptr, Node(L"a2"), nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(tree->DeleteItem(deleted, TRUE), 1);
  QVTREENODE* madeUp = reinterpret_cast<QVTREENODE*>(static_cast<uintptr_t>(0x7777770));
  const struct {
    Walk walk;
    QVTREENODE* from;
    const wchar_t* expected;  // null: no item
  } cases[] = {
      {kParent, QVTREE_ROOT, nullptr},
      {kFirstChild, QVTREE_ROOT, L"a"},
      {kNextSibling, QVTREE_ROOT, L"a"},
      {kLastChild, QVTREE_ROOT, L"b"},
      {kPrevSibling, QVTREE_ROOT, L"b"},
      {kParent, Node(L"a"), nullptr},  // a top-level item's parent is no item
      {kParent, a12, L"a1"},
      {kFirstChild, Node(L"a1"), L"a11"},
      {kLastChild, Node(L"a"), L"a2"},
      {kPrevSibling, a12, L"a11"},
      {kNextSibling, a12, nullptr},
      {kFirstChild, Node(L"b"), nullptr},
  };
  for (const auto& c : cases) {
    QVTREENODE* got = Step(tree.get(), c.walk, c.from);
    EXPECT_EQ(got, c.expected ? Node(c.expected) : nullptr) << c.walk << " " << (c.expected ? "item" : "none");
  }
  for (QVTREENODE* bad : {static_cast<QVTREENODE*>(nullptr), QVTREE_FIRST, QVTREE_LAST, deleted, madeUp}) {
    for (Walk walk : {kParent, kFirstChild, kLastChild, kPrevSibling, kNextSibling})
      EXPECT_EQ(Step(tree.get(), walk, bad), nullptr) << walk;
    for (int code : {1, 2, 3, 4, 6, 7}) EXPECT_EQ(tree->GetNextItem(bad, code), nullptr) << code;
  }
  // GetNextItem's tree relations, and an unknown code.
  EXPECT_EQ(tree->GetNextItem(nullptr, QVS_TVGN_ROOT), Node(L"a"));
  EXPECT_EQ(tree->GetNextItem(a12, QVS_TVGN_PARENT), Node(L"a1"));
  EXPECT_EQ(tree->GetNextItem(Node(L"a"), QVS_TVGN_CHILD), Node(L"a1"));
  EXPECT_EQ(tree->GetNextItem(Node(L"a"), 8), nullptr);

  // A deleted item with children: its handle and its children's are refused.
  QVTREENODE* a1 = Node(L"a1");
  QVTREENODE* a11 = Node(L"a11");
  tree->DeleteItem(a1, TRUE);
  for (Walk walk : {kParent, kFirstChild, kLastChild, kPrevSibling, kNextSibling})
    EXPECT_EQ(Step(tree.get(), walk, a11), nullptr) << walk;
  for (Walk walk : {kParent, kFirstChild, kLastChild, kPrevSibling, kNextSibling})
    EXPECT_EQ(Step(tree.get(), walk, a1), nullptr) << walk;

  // An empty tree answers nothing.
  tree->DeleteAllItems();
  for (Walk walk : {kParent, kFirstChild, kLastChild, kPrevSibling, kNextSibling})
    EXPECT_EQ(Step(tree.get(), walk, QVTREE_ROOT), nullptr) << walk;
  for (int code : {0, 5, 10}) EXPECT_EQ(tree->GetNextItem(nullptr, code), nullptr) << code;
}

}  // namespace
}  // namespace tree_ctrl_test
