// The tree window exports: walks over the static items a(a1(a11, a12), a2), b,
// the item's element and values with texts cut at the caller's buffer, the
// selection and context item, inserting, moving and deleting, and handles that
// name nothing of the tree.
#include "skin/tests/exports_item_cases.h"
#include "skin/tests/tree_ctrl_fixture.h"
#include "skin/windowed/bars/toolbar_wnd.h"

namespace {

using exports_items::Answer;
using exports_items::kMadeUp;
using exports_items::kRoot;

// Runs the qvsTree* exports on a tree window filled with static items and compares the answers
// with the control's own tree. Each test makes the tree first, then hands the exports the control
// as its CQVSWndPxy base and items as handles looked up by id. Walks and states are listed in
// tables of expected answers, while stale and foreign handles go through the function table api.
// Handles that must outlive their item or the tree are fetched before the deletion.
class ExportsTreeTest : public tree_ctrl_test::TreeCtrlTest {
 protected:
  // Goes through the tree and the id on each call, so it serves only while both the tree and the
  // item exist.
  void* H(const wchar_t* id) { return tree->GetTree().HandleOf(Node(id)); }
  void* Control() { return static_cast<CQVSWndPxy*>(tree.get()); }

  const exports_items::ItemExports api = QVS_ITEM_EXPORTS(Tree);
};

TEST_F(ExportsTreeTest, WalksTheItemTree) {
  ASSERT_NE(MakeTree(), nullptr);
  void* c = Control();
  // With a collapsed, the rows below show that the walks follow the item structure and not what is
  // visible: a1 is still found as the child of a.
  tree->Expand(Node(L"a"), TVE_COLLAPSE);
  // Here the root handle and null both lead to the first top-level item, unlike in the windowless
  // tree, where they give no child.
  const Answer<void*> rows[] = {
      {"root item", qvsTreeGetRootItem(c), H(L"a")},
      {"found by id", qvsTreeGetItemById(c, L"a12"), H(L"a12")},
      {"parent of a1", qvsTreeGetParentItem(c, H(L"a1")), H(L"a")},
      {"parent of a top item", qvsTreeGetParentItem(c, H(L"a")), nullptr},
      {"parent of the root", qvsTreeGetParentItem(c, kRoot), nullptr},
      {"first child of null", qvsTreeGetFirstChildItem(c, nullptr), H(L"a")},
      {"first child of the root", qvsTreeGetFirstChildItem(c, kRoot), H(L"a")},
      {"last child of the root", qvsTreeGetLastChildItem(c, kRoot), H(L"b")},
      {"last child of a1", qvsTreeGetLastChildItem(c, H(L"a1")), H(L"a12")},
      {"sibling after a", qvsTreeGetNextSiblingItem(c, H(L"a")), H(L"b")},
      {"sibling before a", qvsTreeGetPrevSiblingItem(c, H(L"a")), nullptr},
      {"child of a (code 4)", qvsTreeGetNextItem(c, H(L"a"), 4), H(L"a1")},
      {"element of a", qvsTreeGetItemElement(c, H(L"a")), static_cast<CQVSDrawElementInst*>(Item(L"a"))},
  };
  exports_items::CheckAnswers(rows);
  // The rows are evaluated from top to bottom and their order matters: a is read as collapsed,
  // then expanded by a row of its own, then read again. An expanded item answers 0x20, the root 1.
  const Answer<int> counts[] = {
      {"children of the root", qvsTreeGetChildCount(c, kRoot), 2},
      {"children of null", qvsTreeGetChildCount(c, nullptr), 2},
      {"children of a1", qvsTreeGetChildCount(c, H(L"a1")), 2},
      {"root has children", qvsTreeItemHasChildren(c, kRoot), 1},
      {"a11 has children", qvsTreeItemHasChildren(c, H(L"a11")), 0},
      {"root expanded", qvsTreeIsItemExpanded(c, kRoot), 1},
      {"collapsed a", qvsTreeIsItemExpanded(c, H(L"a")), 0},
      {"expanding a", qvsTreeExpand(c, H(L"a"), TVE_EXPAND), QVS_OK},
      {"expanded a", qvsTreeIsItemExpanded(c, H(L"a")), 0x20},
      {"stale handle expanded", qvsTreeIsItemExpanded(c, kMadeUp), 0},
  };
  exports_items::CheckAnswers(counts);
}

TEST_F(ExportsTreeTest, ItemValuesAndTextsCutAtTheBuffer) {
  ASSERT_NE(MakeTree(), nullptr);
  void* c = Control();
  void* a12 = H(L"a12");
  // All bits set, so that a value cut short on its way in or out does not compare equal.
  const DWORD_PTR allOnes = ~static_cast<DWORD_PTR>(0);
  EXPECT_EQ(qvsTreeSetItemData(c, a12, allOnes), QVS_OK);
  EXPECT_EQ(qvsTreeGetItemData(c, a12), allOnes);
  EXPECT_EQ(qvsTreeSetItemText(c, a12, L"abcd", L"content/text"), QVS_OK);
  EXPECT_EQ(qvsTreeSetItemProp(c, a12, L"tooltip", L"abcd", L"content/text"), QVS_OK);
  // The item is live, so the refusal comes from the null value alone.
  EXPECT_EQ(qvsTreeSetItemProp(c, a12, L"text", nullptr, L"content/text"), QVS_E_NULLARG);
  EXPECT_EQ(qvsTreeSetItemProp(c, kRoot, L"text", L"x", nullptr), QVS_E_NOTFOUND);

  exports_items::CheckCutText("text", [&](wchar_t* buffer, int length) {
    return qvsTreeGetItemText(c, a12, L"content/text", buffer, length);
  });
  exports_items::CheckCutText("property", [&](wchar_t* buffer, int length) {
    return qvsTreeGetItemProp(c, a12, L"tooltip", buffer, length, L"content/text");
  });
  // The id "a12" needs four places with its terminator. Three places hold "a1" and the terminator,
  // and the return code reports the cut.
  wchar_t id[3];
  EXPECT_EQ(qvsTreeGetItemId(c, a12, id, 3), QVS_E_BUFFERTOOSMALL);
  EXPECT_STREQ(id, L"a1");
  // A length of zero leaves no room even for the terminator and is answered as a missing argument,
  // not as a buffer that is too small.
  EXPECT_EQ(qvsTreeGetItemId(c, a12, id, 0), QVS_E_NULLARG);
  EXPECT_EQ(qvsTreeGetItemText(c, kRoot, nullptr, id, 3), QVS_E_NOTFOUND);
  exports_items::CheckRootReachesNoElement(api, c);
}

TEST_F(ExportsTreeTest, SelectionAndContextItem) {
  ASSERT_NE(MakeTree(), nullptr);
  void* c = Control();
  // Without a press and without a selection there is nothing to name.
  EXPECT_EQ(qvsTreeGetContextItem(c), nullptr);
  EXPECT_EQ(qvsTreeSelectItem(c, H(L"b"), 0), QVS_OK);
  EXPECT_EQ(qvsTreeGetSelectedItem(c), H(L"b"));
  EXPECT_EQ(qvsTreeGetContextItem(c), H(L"b")) << "no press: the selected item";
  const POINT p = ScreenOf(L"b");
  // A whole click with the right button, pressed and released, over b.
  pelk::testing::Click(p.x, p.y, 3);
  Settle();
  // Selecting a makes the two sources differ, so the next line can tell the remembered press on b
  // from the selection.
  EXPECT_EQ(qvsTreeSelectItem(c, H(L"a"), 0), QVS_OK);
  EXPECT_EQ(qvsTreeGetContextItem(c), H(L"b")) << "the right-pressed item before the selected one";
  EXPECT_EQ(qvsTreeSelectItem(c, kMadeUp, 0), QVS_E_NOTFOUND);
}

TEST_F(ExportsTreeTest, InsertsMovesAndDeletes) {
  ASSERT_NE(MakeTree(), nullptr);
  void* c = Control();
  // QVTREE_FIRST puts the new item ahead of a1, and the later move with QVTREE_LAST takes it
  // behind a2.
  void* made = qvsTreeInsertItem(c, nullptr, L"n", H(L"a"), L"N", QVTREE_FIRST);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(qvsTreeGetFirstChildItem(c, H(L"a")), made);
  // An unknown parent and, in the next line, an unknown sibling under a valid parent both stop the
  // insertion.
  EXPECT_EQ(qvsTreeInsertItem(c, nullptr, L"lost", kMadeUp, L"L", nullptr), nullptr);
  EXPECT_EQ(qvsTreeInsertItem(c, nullptr, L"lost", H(L"a"), L"L", kMadeUp), nullptr);
  EXPECT_EQ(qvsTreeMoveAfterItem(c, made, QVTREE_LAST), 1);
  EXPECT_EQ(qvsTreeGetLastChildItem(c, H(L"a")), made);
  // The item to move is live but the target names nothing, so the move answers 0.
  EXPECT_EQ(qvsTreeMoveBeforeItem(c, made, kMadeUp), 0);

  // Removes a11 and a12 but leaves a1 itself, whose handle can still be asked for its count.
  EXPECT_EQ(qvsTreeDeleteAllChild(c, H(L"a1"), 1), QVS_OK);
  EXPECT_EQ(qvsTreeGetChildCount(c, H(L"a1")), 0);
  EXPECT_EQ(qvsTreeDeleteItem(c, made), QVS_OK);
  // The second deletion through the same handle finds no item, so a repeated call is answered with
  // an error code.
  EXPECT_EQ(qvsTreeDeleteItem(c, made), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsTreeDeleteItem(c, kRoot), QVS_OK);
  EXPECT_EQ(tree->GetItemCount(), 0);
}

TEST_F(ExportsTreeTest, RefusesHandlesThatNameNothingOfTheTree) {
  ASSERT_NE(MakeTree(), nullptr);
  void* c = Control();
  // Fetched before the deletion, because a12 cannot be looked up by id afterwards.
  void* a12 = H(L"a12");
  ASSERT_EQ(qvsTreeDeleteItem(c, a12), QVS_OK);
  exports_items::ForeignHandles foreign;
  // A proxy of another window kind, offered below with a valid item handle so that only the
  // control is wrong.
  CQVSToolbarCtrl bar(set, nullptr, FALSE);
  const exports_items::Refusal rows[] = {
      {"deleted item", c, a12},
      {"another tree's item", c, foreign.treeItem},
      {"a tool bar's item", c, foreign.toolbarItem},
      {"made-up item", c, kMadeUp},
      {"a tool-bar window as the control", static_cast<CQVSWndPxy*>(&bar), H(L"a")},
      {"made-up control", kMadeUp, H(L"a")},
  };
  for (const exports_items::Refusal& row : rows) exports_items::CheckRefused(api, row);
  // Six items less a12 make five. The refused calls include deletions, so a handle taken for a
  // valid one would lower the count.
  EXPECT_EQ(tree->GetItemCount(), 5) << "nothing was deleted";

  // Taken while the tree exists, since H reads through it. Together with c it forms a pair that
  // was valid until the tree was destroyed.
  void* a = H(L"a");
  DestroyWindow(hwnd);
  tree.reset();
  exports_items::CheckRefused(api, {"destroyed tree", c, a});
}

}  // namespace
