// The windowless tree's items: the layout that stacks and indents them,
// items under collapsed parents, navigation with checked handles, expanding,
// selecting, deleting and moving.
#include "skin/tests/tree_less_fixture.h"

namespace tree_less_test {
namespace {

// Builds small trees through the fixture and checks what the tree reports after each change: item
// areas, the display order Shown() reads back, expansion and selection state, and the logged
// notifications. All but the collapsed-parent test start from ThreeLevels(), which leaves a
// settled six-item tree and an empty log. Areas and visible ranges are read only after Settle()
// has let the layout catch up, while notifications are checked without one. Pointers to deleted
// items are kept and passed back in on purpose, since the tree must refuse them.
TEST_F(TreeLessTest, LayoutStacksShownItemsAndIndentsTheirContentByLevel) {
  ASSERT_NE(MakeTree(), nullptr);
  ThreeLevels();
  EXPECT_EQ(Shown(), L"A,A1,A11,A12,A2,B");
  const int top = Item(a)->GetArea().top;
  // One indent left of A's content, so that level 1 gives A itself. A11 at level 3 is then
  // expected at x0 + 48, which is 32 right of A.
  const int x0 = Item(a)->GetContent()->GetArea().left - kIndent;
  struct Row {
    QVTREENODE* const* node;
    int index;  // place in display order
    int level;
  };
  for (const Row& row :
       {Row{&a, 0, 1}, Row{&a1, 1, 2}, Row{&a11, 2, 3}, Row{&a12, 3, 3}, Row{&a2, 4, 2}, Row{&b, 5, 1}}) {
    CQVSTreeLessElementInst* item = Item(*row.node);
    EXPECT_EQ(item->GetArea().top, top + row.index * kItemHeight) << row.index;
    EXPECT_EQ(item->GetArea().bottom - item->GetArea().top, kItemHeight) << row.index;
    EXPECT_EQ(item->GetContent()->GetArea().left, x0 + row.level * kIndent) << row.index;
  }
  // 120 in all, more than the view's 100: the content size counts the row that does not fit.
  EXPECT_EQ(tree->GetContentSize().cy, 6 * kItemHeight);

  // A template of its own height; the icon lands on the named element.
  QVTREENODE* tall =
      tree->InsertAfter(L"tltall", QVTREE_ROOT, QVTREE_FIRST, nullptr, nullptr, L"content/icon", L"t.png");
  ASSERT_NE(tall, nullptr);
  CQVString src;
  EXPECT_EQ(Item(tall)->GetProp(L"src", &src, L"content/icon"), QVS_OK);
  EXPECT_STREQ(src.GetString(), L"t.png");
  Settle();
  // The height of 35 comes from the "tltall" template and overrides the tree's item height of 20.
  EXPECT_EQ(Item(tall)->GetArea().bottom - Item(tall)->GetArea().top, 35);
  EXPECT_EQ(Item(a)->GetArea().top, Item(tall)->GetArea().bottom);
  // Takes the tall row out again so that "top", measured before it was inserted, is A's position
  // once more for the check after the collapse.
  tree->DeleteItem(tall, TRUE);
  Settle();

  // Collapsing hides the subtree and closes the gap; the states follow.
  tree->Expand(a1, TVE_COLLAPSE);
  Settle();
  EXPECT_EQ(Shown(), L"A,A1,A2,B");
  EXPECT_FALSE(Item(a11)->IsVisible());
  // A11 and A12 no longer take up rows, so A2 moves up from row 4 to row 2.
  EXPECT_EQ(Item(a2)->GetArea().top, top + 2 * kItemHeight);
  EXPECT_EQ(Item(a1)->GetState() & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), static_cast<UINT>(TVIS_EXPANDEDONCE));
}

TEST_F(TreeLessTest, AnItemUnderACollapsedParentStaysHiddenWithoutALayoutUntilExpanded) {
  ASSERT_NE(MakeTree(), nullptr);
  QVTREENODE* p = Add(QVTREE_ROOT, L"P");
  Settle();
  // Taken after Settle() so that the layout for P is already counted.
  const int layouts = tree->GetLayoutCount();
  QVTREENODE* c = Add(p, L"C");
  ASSERT_NE(c, nullptr);
  // Compared before the next Settle(), so this covers the insert call itself.
  EXPECT_EQ(tree->GetLayoutCount(), layouts);
  Settle();
  EXPECT_FALSE(Item(c)->IsVisible());
  EXPECT_EQ(Shown(), L"P");

  tree->Expand(p, TVE_EXPAND);
  Settle();
  EXPECT_TRUE(Item(c)->IsVisible());
  EXPECT_EQ(Item(c)->GetArea().top, Item(p)->GetArea().bottom);
}

TEST_F(TreeLessTest, ExpandSendsBeforeAndAfterOnlyWhenTheStateChanges) {
  ASSERT_NE(MakeTree(), nullptr);
  ThreeLevels();
  struct Case {
    QVTREENODE* const* node;
    UINT code;
    std::vector<int> codes;
    UINT action;
  };
  const std::vector<int> both{QVS_TVN_ITEMEXPANDING, QVS_TVN_ITEMEXPANDED};
  // The cases run in order and each starts from the state the one before left. The collapse closes
  // A, so the toggle after it opens A and reports 2, the expand action, not the toggle code. A
  // case that changes nothing expects an empty log.
  for (const Case& c : {Case{&a, TVE_EXPAND, {}, 0},    // already expanded
                        Case{&b, TVE_COLLAPSE, {}, 0},  // already collapsed
                        Case{&b, 0, {}, 0},             // no code
                        Case{&a, TVE_COLLAPSE | 0x8000, both, 0x8001}, Case{&a, TVE_TOGGLE, both, 2},
                        Case{&b, TVE_EXPAND, both, 2}}) {  // no children: still told
    log.Clear();
    tree->Expand(*c.node, c.code);
    EXPECT_EQ(log.Codes(), c.codes) << c.code;
    for (const auto& entry : log.entries) {
      EXPECT_EQ(entry.record.action, c.action);
      EXPECT_EQ(entry.record.itemNew.hItem, H(*c.node));
      EXPECT_EQ(entry.record.itemNew.mask, QVS_TREELESS_ITEMMASK);
      EXPECT_EQ(entry.record.itemNew.pszId, nullptr);
    }
  }
  // A reset collapse clears "expanded once" too.
  EXPECT_EQ(Item(a)->GetState() & TVIS_EXPANDEDONCE, static_cast<UINT>(TVIS_EXPANDEDONCE));
  tree->Expand(QVTREE_ROOT, TVE_TOGGLE);  // the root is no item
  // The two entries are those of the last case, B's expand; the toggle on the root added none.
  EXPECT_TRUE(log.entries.size() == 2u);
}

TEST_F(TreeLessTest, GetNextItemChecksItsHandleFirst) {
  ASSERT_NE(MakeTree(), nullptr);
  ThreeLevels();
  QVTREENODE* gone = Add(QVTREE_ROOT, L"Gone");
  tree->DeleteItem(gone, TRUE);
  Settle();
  // Needs the settled visible range. With 20 high rows in a view of 100 it runs from A to A2, and
  // B is the sixth row.
  ASSERT_EQ(tree->GetNextItem(a, QVS_TVGN_FIRSTVISIBLE), a);
  struct Case {
    QVTREENODE* node;
    int code;
    QVTREENODE* expected;
  };
  // The node is checked even for codes that do not depend on it: null with the first-visible code
  // gives null here, whereas the tree window answers that call with its first visible item.
  const Case cases[] = {
      {a1, QVS_TVGN_ROOT, a},
      {a1, QVS_TVGN_NEXT, a2},
      {a1, QVS_TVGN_PREVIOUS, nullptr},
      {a11, QVS_TVGN_PARENT, a1},
      {a, QVS_TVGN_PARENT, nullptr},
      {a1, QVS_TVGN_CHILD, a11},
      {a12, QVS_TVGN_NEXTVISIBLE, a2},
      {a2, QVS_TVGN_PREVIOUSVISIBLE, a12},
      {a, QVS_TVGN_PREVIOUSVISIBLE, nullptr},  // the first visible item
      {a2, 8, nullptr},
      // The root, null, the positions and a deleted handle name nothing, whatever the code.
      {QVTREE_ROOT, QVS_TVGN_ROOT, nullptr},
      {QVTREE_ROOT, QVS_TVGN_CHILD, nullptr},
      {nullptr, QVS_TVGN_FIRSTVISIBLE, nullptr},
      {QVTREE_FIRST, QVS_TVGN_NEXT, nullptr},
      {QVTREE_LAST, QVS_TVGN_PREVIOUS, nullptr},
      {gone, QVS_TVGN_NEXT, nullptr},
      {gone, QVS_TVGN_NEXTVISIBLE, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tree->GetNextItem(c.node, c.code), c.expected) << "code " << c.code << " node " << c.node;
  // Five rows fit the view: the walk ends at the last visible item though B follows.
  EXPECT_EQ(tree->GetNextItem(a, QVS_TVGN_LASTVISIBLE), a2);
  EXPECT_EQ(tree->GetNextItem(a2, QVS_TVGN_NEXTVISIBLE), nullptr);
}

TEST_F(TreeLessTest, SelectItemAlwaysTellsAndStaleHandlesAreRefused) {
  ASSERT_NE(MakeTree(), nullptr);
  ThreeLevels();
  tree->SelectItem(a1);
  tree->SelectItem(a1);
  tree->SelectItem(b);
  // Three calls give three entries, so selecting A1 a second time is told as well.
  ASSERT_EQ(log.Codes(), (std::vector<int>{QVS_TVN_SELCHANGED, QVS_TVN_SELCHANGED, QVS_TVN_SELCHANGED}));
  // Refers into the log, so it must be read before the log is cleared below.
  const QVSNMTREECTRL& last = log.entries[2].record;
  EXPECT_EQ(last.action, 1u);
  EXPECT_EQ(last.itemOld.hItem, H(a1));
  EXPECT_EQ(last.itemNew.hItem, H(b));
  EXPECT_EQ(last.itemNew.state & TVIS_SELECTED, static_cast<UINT>(TVIS_SELECTED));
  // The record carries the states after the change: the old item is already unselected.
  EXPECT_EQ(last.itemOld.state & TVIS_SELECTED, 0u);
  EXPECT_EQ(Item(a1)->GetState() & TVIS_SELECTED, 0u);

  QVTREENODE* gone = Add(QVTREE_ROOT, L"Gone");
  tree->DeleteItem(gone, TRUE);
  // Drops what the insert and delete told, so that the empty log checked at the end speaks for the
  // refused calls alone.
  log.Clear();
  EXPECT_EQ(tree->SetItemText(QVTREE_ROOT, nullptr, L"x"), QVS_E_NOTFOUND);
  EXPECT_EQ(tree->SetItemText(gone, nullptr, L"x"), QVS_E_NOTFOUND);
  EXPECT_EQ(tree->MoveAfterItem(gone, a), 0);
  EXPECT_EQ(tree->MoveBeforeItem(a, a1), 0);  // not a sibling
  EXPECT_EQ(tree->InsertAfter(nullptr, gone, QVTREE_LAST, nullptr, nullptr, nullptr, nullptr), nullptr);
  // A1 exists but is a child of A, so it is no position among the root's children.
  EXPECT_EQ(tree->InsertAfter(nullptr, QVTREE_ROOT, a1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(tree->InsertAfter(L"nosuch", QVTREE_ROOT, QVTREE_LAST, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(tree->DeleteItem(gone, TRUE), 0);
  tree->SelectItem(gone);
  tree->Expand(gone, TVE_TOGGLE);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(tree->GetSelected(), b);
}

TEST_F(TreeLessTest, DeletingTheSelectedItemLeavesNoSelection) {
  ASSERT_NE(MakeTree(), nullptr);
  ThreeLevels();
  tree->SelectItem(a11);
  log.Clear();
  // Fetched while both items still exist, to compare with the records of their deletion.
  const HTREEITEM ha11 = H(a11), ha1 = H(a1);
  tree->DeleteItem(a1, TRUE);
  // Children first, each told once; no new selection is made.
  ASSERT_EQ(log.Codes(), (std::vector<int>{QVS_TVN_DELETEITEM, QVS_TVN_DELETEITEM, QVS_TVN_DELETEITEM}));
  // The order is A11, A12, A1. The selected A11 goes with its parent, yet no selection change is
  // among the codes.
  EXPECT_EQ(log.entries[0].record.itemOld.hItem, ha11);
  EXPECT_EQ(log.entries[2].record.itemOld.hItem, ha1);
  EXPECT_EQ(tree->GetSelected(), nullptr);
  Settle();
  EXPECT_EQ(Shown(), L"A,A2,B");
  EXPECT_EQ(Item(a2)->GetArea().top, Item(a)->GetArea().bottom);

  // Deleting everything tells each item and leaves no references behind.
  tree->SelectItem(b);
  log.Clear();
  tree->DeleteAllItems();
  // A, A2 and B are what the first deletion left.
  EXPECT_EQ(log.Codes().size(), 3u);
  EXPECT_EQ(tree->GetSelected(), nullptr);
  EXPECT_EQ(tree->GetNextItem(a, QVS_TVGN_ROOT), nullptr);
  Settle();
  EXPECT_EQ(tree->GetContentSize().cy, 0);
}

TEST_F(TreeLessTest, MoveBeforeAndAfterReorderSiblingsWithTheirSubtrees) {
  ASSERT_NE(MakeTree(), nullptr);
  ThreeLevels();
  EXPECT_EQ(tree->MoveBeforeItem(b, a), 1);
  Settle();
  EXPECT_EQ(Shown(), L"B,A,A1,A11,A12,A2");
  EXPECT_EQ(tree->MoveAfterItem(a1, a2), 1);
  Settle();
  EXPECT_EQ(Shown(), L"B,A,A2,A1,A11,A12");
  EXPECT_EQ(Item(a11)->GetArea().top, Item(a1)->GetArea().bottom);
  // Positions among siblings.
  EXPECT_EQ(tree->MoveAfterItem(b, QVTREE_LAST), 1);
  Settle();
  EXPECT_EQ(Shown(), L"A,A2,A1,A11,A12,B");
  // The elements keep display order in the instance tree.
  std::wstring order;
  // Items of every level are direct children of the instance, in one flat list. Checking it apart
  // from Shown() matters because that walks the nodes, not this list.
  for (CQVListNode* n = tree->GetInstance()->List(QVS_LIST_CHILD).GetHead(); n != nullptr; n = n->GetNext()) {
    auto* item = dynamic_cast<CQVSTreeLessElementInst*>(CQVSDrawElementInst::FromNode(n));
    // The list can hold elements that are not tree items; they are skipped.
    if (item == nullptr) continue;
    CQVString text;
    item->GetText(&text, L"content/text");
    order += text.GetString();
    order += L',';
  }
  // The loop adds a comma after each item, hence the one at the end.
  EXPECT_EQ(order, L"A,A2,A1,A11,A12,B,");
}

}  // namespace
}  // namespace tree_less_test
