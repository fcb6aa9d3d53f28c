// The windowless tree exports: walks over a(a1(a11, a12), a2), b where the
// root handle has no first child but counts its children, the item's element
// and values, the context item, inserting, moving and deleting, and handles
// that name nothing of the tree.
#include "skin/tests/exports_item_cases.h"
#include "skin/tests/tree_less_fixture.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/trees/tree_wnd.h"

namespace {

using exports_items::Answer;
using exports_items::kMadeUp;
using exports_items::kRoot;

// Runs the qvsTL* exports on a windowless tree that lives in the fixture's dialog and compares the
// answers with the tree's own items. Each test calls MakeItems first, since it makes the control,
// fills in the three levels and returns the pointer that the exports take. Results are read back
// from the items or the tree where that shows more than another export would. Refusal checks run
// through the function table api, after which the live count shows that the tree kept its items.
class ExportsTreeLessTest : public tree_less_test::TreeLessTest {
 protected:
  // The tree is held by a plain pointer, since the window manager destroys the control. The cast
  // to the proxy base must come before the conversion to void*.
  void* Control() { return static_cast<CQVSWndPxy*>(tree); }
  // The tree with its three levels.
  void* MakeItems() {
    // Null is passed on, so the ASSERT_NE in each test stops it before an item is used.
    if (MakeTree() == nullptr) return nullptr;
    ThreeLevels();
    return Control();
  }

  const exports_items::ItemExports api = QVS_ITEM_EXPORTS(TL);
};

TEST_F(ExportsTreeLessTest, WalksTheItemTree) {
  void* c = MakeItems();
  ASSERT_NE(c, nullptr);
  // The root handle and null give no first or last child here, although both count two children
  // below. The way to the first top-level item is qvsTLGetRootItem.
  const Answer<void*> rows[] = {
      {"root item: the root's first child", qvsTLGetRootItem(c), H(a)},
      {"first child of the root", qvsTLGetFirstChildItem(c, kRoot), nullptr},
      {"last child of the root", qvsTLGetLastChildItem(c, kRoot), nullptr},
      {"first child of null", qvsTLGetFirstChildItem(c, nullptr), nullptr},
      {"first child of a", qvsTLGetFirstChildItem(c, H(a)), H(a1)},
      {"last child of a1", qvsTLGetLastChildItem(c, H(a1)), H(a12)},
      {"parent of a1", qvsTLGetParentItem(c, H(a1)), H(a)},
      {"parent of a top item", qvsTLGetParentItem(c, H(a)), nullptr},
      {"sibling after a", qvsTLGetNextSiblingItem(c, H(a)), H(b)},
      {"sibling before a2", qvsTLGetPrevSiblingItem(c, H(a2)), H(a1)},
      {"sibling after the root", qvsTLGetNextSiblingItem(c, kRoot), nullptr},
      {"child of a (code 4)", qvsTLGetNextItem(c, H(a), 4), H(a1)},
      {"element of a", qvsTLGetItemElement(c, H(a)), static_cast<CQVSDrawElementInst*>(Item(a))},
  };
  exports_items::CheckAnswers(rows);
  EXPECT_EQ(qvsTLGetChildCount(c, kRoot), 2);
  EXPECT_EQ(qvsTLGetChildCount(c, nullptr), 2);
  EXPECT_EQ(qvsTLGetChildCount(c, H(a)), 2);
  EXPECT_EQ(qvsTLItemHasChildren(c, kRoot), 1);
  EXPECT_EQ(qvsTLItemHasChildren(c, H(b)), 0);
}

TEST_F(ExportsTreeLessTest, ItemValuesAndTheRootHandle) {
  void* c = MakeItems();
  ASSERT_NE(c, nullptr);
  const DWORD_PTR allOnes = ~static_cast<DWORD_PTR>(0);
  EXPECT_EQ(qvsTLSetItemData(c, H(b), allOnes), QVS_OK);
  EXPECT_EQ(qvsTLGetItemData(c, H(b)), allOnes);
  // The part comes before the property's name.
  EXPECT_EQ(qvsTLSetItemProp(c, H(a), L"content/text", L"tooltip", L"Part"), QVS_OK);
  // The argument order differs between setters: the text comes before its part here, while the
  // image call below takes the part before the picture.
  EXPECT_EQ(qvsTLSetItemText(c, H(b), L"Bee", L"content/text"), QVS_OK);
  EXPECT_EQ(qvsTLSetItemImage(c, H(b), L"content/icon", L"b.png"), QVS_OK);
  CQVString value;
  // Reads the values back from the elements themselves, so a setter is not judged by a getter that
  // could share its mistake.
  EXPECT_EQ(Item(a)->FindChild(L"content/text")->GetProp(L"tooltip", &value), QVS_OK);
  EXPECT_STREQ(value.GetString(), L"Part");
  EXPECT_STREQ(Item(b)->GetText(&value, L"content/text"), L"Bee");
  EXPECT_EQ(Item(b)->GetProp(L"src", &value, L"content/icon"), QVS_OK);
  EXPECT_STREQ(value.GetString(), L"b.png");
  EXPECT_EQ(qvsTLSetItemHeight(c, H(b), 35), QVS_OK);
  exports_items::CheckRootReachesNoElement(api, c);
}

TEST_F(ExportsTreeLessTest, ContextItemIsTheRightPressedThenTheSelected) {
  void* c = MakeItems();
  ASSERT_NE(c, nullptr);
  // Nothing is selected and no button is down, so there is no context item.
  EXPECT_EQ(qvsTLGetContextItem(c), nullptr);
  tree->SelectItem(b);
  EXPECT_EQ(qvsTLGetSelectedItem(c), H(b));
  EXPECT_EQ(qvsTLGetContextItem(c), H(b));
  // While the right button is down over a2.
  const POINT p = ScreenOf(a2);
  // The pointer has to be over a2 before the button goes down, because the press decides which
  // item is meant.
  pelk::testing::MoveMouse(p.x, p.y);
  pelk::testing::MouseButton(3, true);
  Settle();
  EXPECT_EQ(qvsTLGetContextItem(c), H(a2));
  pelk::testing::MouseButton(3, false);
  Settle();
  // After the release the answer falls back to the selected b. The tree window differs: it still
  // names the right-pressed item after a full click.
  EXPECT_EQ(qvsTLGetContextItem(c), H(b));
}

TEST_F(ExportsTreeLessTest, InsertsMovesAndDeletes) {
  void* c = MakeItems();
  ASSERT_NE(c, nullptr);
  // QVTREE_FIRST puts the new item ahead of a1.
  void* made = qvsTLInsertAfter(c, nullptr, H(a), QVTREE_FIRST, L"content/text", L"N", nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(qvsTLGetFirstChildItem(c, H(a)), made);
  EXPECT_EQ(qvsTLInsertAfter(c, nullptr, kMadeUp, nullptr, nullptr, L"L", nullptr, nullptr), nullptr);
  // The parent is valid and only the sibling is unknown: the insertion is refused, and the item is
  // not simply appended.
  EXPECT_EQ(qvsTLInsertAfter(c, nullptr, H(a), kMadeUp, nullptr, L"L", nullptr, nullptr), nullptr);
  // Since a2 is the last child of a, following it makes the new item the last one.
  EXPECT_EQ(qvsTLMoveAfterItem(c, made, H(a2)), 1);
  EXPECT_EQ(qvsTLGetLastChildItem(c, H(a)), made);
  EXPECT_EQ(qvsTLDeleteAllChild(c, H(a1), 1), QVS_OK);
  EXPECT_EQ(qvsTLGetChildCount(c, H(a1)), 0);
  // The root handle stands for the whole tree, so both top-level items and everything below them
  // go.
  EXPECT_EQ(qvsTLDeleteItem(c, kRoot), QVS_OK);
  EXPECT_EQ(qvsTLGetChildCount(c, kRoot), 0);
  EXPECT_EQ(tree->GetTree().GetLiveCount(), 0u);
}

TEST_F(ExportsTreeLessTest, RefusesHandlesThatNameNothingOfTheTree) {
  void* c = MakeItems();
  ASSERT_NE(c, nullptr);
  // The handle is fetched while a12 still exists, and deleting the item then makes it stale.
  void* gone = H(a12);
  ASSERT_EQ(qvsTLDeleteItem(c, gone), QVS_OK);
  exports_items::ForeignHandles foreign;
  // Gives a live proxy of the windowed kind, which the windowless exports must not accept.
  CQVSTreeCtrl windowed(set);
  const exports_items::Refusal rows[] = {
      {"deleted item", c, gone},
      {"another tree's item", c, foreign.treeItem},
      {"a tool bar's item", c, foreign.toolbarItem},
      {"made-up item", c, kMadeUp},
      {"a tree window as the control", static_cast<CQVSWndPxy*>(&windowed), H(a)},
      {"made-up control", kMadeUp, H(a)},
  };
  for (const exports_items::Refusal& row : rows) exports_items::CheckRefused(api, row);
  // The six items a, a1, a11, a12, a2 and b, less the deleted a12, leave five.
  EXPECT_EQ(tree->GetTree().GetLiveCount(), 5u) << "nothing was deleted";

  // H needs the living tree, so the handle is taken before the control is destroyed.
  void* item = H(a);
  ASSERT_EQ(g_qvsWndMang.DeleteWndless(dlg, tree), QVS_OK);
  // Clears the fixture's pointer to the destroyed control; c keeps the old address for the last
  // check.
  tree = nullptr;
  exports_items::CheckRefused(api, {"destroyed tree", c, item});
}

}  // namespace
