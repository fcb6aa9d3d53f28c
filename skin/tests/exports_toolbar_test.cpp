// The tool-bar and tab window exports: walks over the item tree, the item's
// element and values, texts cut at the caller's buffer, deleting and moving,
// and handles that name nothing of the bar.
#include "skin/tests/exports_toolbar_cases.h"
#include "skin/tests/toolbar_ctrl_fixture.h"
#include "skin/windowed/trees/tree_wnd.h"

namespace {

using exports_items::kMadeUp;
using exports_items::kRoot;

// Runs the qvsTB* exports against a live bar from the fixture and compares their answers with the
// bar's own item tree. A test first builds its items, then passes the exports two untyped
// pointers: the control, converted through its CQVSWndPxy base, and an item as the handle its tree
// hands out. Handles are taken once and kept through moves and deletions, so a test can also offer
// one whose item is gone. Checks that reach beyond a single export go through the function table
// api.
const char kRow[] = "itemwidth=\"20\" arrowstyle=\"both\"";

class ExportsToolbarTest : public toolbar_test::ToolbarCtrlTest {
 protected:
  // a(a1, a2), b, c in a row bar.
  exports_toolbar::Items MakeItems() {
    // The EXPECT_ forms are needed because an ASSERT_ returns without a value, which a function
    // returning Items does not allow. A failed step is reported and building goes on.
    EXPECT_NE(MakeBar(kRow, "", 300), nullptr);
    // Appending in this order gives the top-level indexes a 0, b 1 and c 2, which the move test
    // counts on.
    for (const wchar_t* id : {L"a", L"b", L"c"}) EXPECT_NE(Insert(id, nullptr, QVTREE_LAST, id), nullptr);
    // Node looks the parent up by id, so a has to be in the tree before its children.
    EXPECT_NE(Insert(L"a1", Node(L"a")), nullptr);
    EXPECT_NE(Insert(L"a2", Node(L"a")), nullptr);
    Settle();
    return {H(L"a"), H(L"a1"), H(L"a2"), H(L"b"), H(L"c")};
  }
  // Looks the id up at the time of the call, so the handle of an item about to be deleted must be
  // fetched beforehand.
  void* H(const wchar_t* id) { return bar->GetTree().HandleOf(Node(id)); }
  // The cast to the base comes before the conversion to void*, because the base's address may
  // differ from the derived object's and a void* can no longer be adjusted.
  void* Control() { return static_cast<CQVSWndPxy*>(bar.get()); }

  const exports_toolbar::ToolbarExports api = QVS_TOOLBAR_EXPORTS(TB);
};

TEST_F(ExportsToolbarTest, WalksTheItemTree) {
  const exports_toolbar::Items items = MakeItems();
  exports_toolbar::CheckWalks(api, Control(), items);
}

TEST_F(ExportsToolbarTest, ItemElementAndValues) {
  const exports_toolbar::Items items = MakeItems();
  void* c = Control();
  CQVSTBCtrlItem* a = bar->FindItemById(L"a");
  // The element export hands out the CQVSDrawElementInst base, so the expected pointer is
  // converted to that base before the addresses are compared.
  EXPECT_EQ(qvsTBGetItemElement(c, items.a), static_cast<CQVSDrawElementInst*>(a));

  // Uses every bit of the pointer-sized value: cut to an unsigned 32-bit number on the way, it
  // would come back as 0xFFFFFFFF in a 64-bit build and not match.
  const DWORD_PTR allOnes = ~static_cast<DWORD_PTR>(0);
  EXPECT_EQ(qvsTBSetItemData(c, items.a, allOnes), QVS_OK);
  EXPECT_EQ(qvsTBGetItemData(c, items.a), allOnes);

  // The part comes before the property's name.
  EXPECT_EQ(qvsTBSetItemProp(c, items.a, L"text", L"tooltip", L"Part"), QVS_OK);
  wchar_t buffer[32] = {};
  EXPECT_EQ(qvsTBGetItemProp(c, items.a, L"tooltip", buffer, 32, L"text"), QVS_OK);
  EXPECT_STREQ(buffer, L"Part");
  // With a null part the property is read from the item itself. The buffer still holds "Part" from
  // the call before, so the check passes only if this call overwrites it.
  EXPECT_EQ(qvsTBGetItemProp(c, items.a, L"tooltip", buffer, 32, nullptr), QVS_OK);
  EXPECT_STRNE(buffer, L"Part") << "the item's own property stays";

  EXPECT_EQ(qvsTBSetItemText(c, items.c, L"text", L"Hello"), QVS_OK);
  EXPECT_EQ(qvsTBGetItemText(c, items.c, L"text", buffer, 32), QVS_OK);
  EXPECT_STREQ(buffer, L"Hello");

  RECT pos{};
  EXPECT_EQ(qvsTBGetItemPos(c, items.b, &pos), QVS_OK);
  EXPECT_TRUE(EqualRect(&pos, &bar->FindItemById(L"b")->GetArea()));
  EXPECT_EQ(qvsTBGetItemPos(c, items.b, nullptr), QVS_E_NULLARG);

  // This overload selects by id, and the selection is then read back both as a handle and as a
  // name.
  EXPECT_EQ(qvsTBSelectItem(c, L"b"), QVS_OK);
  EXPECT_EQ(qvsTBGetSelectedItem(c), items.b);
  EXPECT_STREQ(qvsTBGetSelectedItemName(c), L"b");
  exports_toolbar::CheckRootReachesNoElement(api, c);
}

TEST_F(ExportsToolbarTest, TextsStopAtTheBuffer) {
  const exports_toolbar::Items items = MakeItems();
  void* c = Control();
  // Four characters and a terminator need five places. Text and property get the same value so
  // that one cut check serves both.
  ASSERT_EQ(qvsTBSetItemText(c, items.a, L"text", L"abcd"), QVS_OK);
  ASSERT_EQ(qvsTBSetItemProp(c, items.a, L"text", L"tooltip", L"abcd"), QVS_OK);
  exports_items::CheckCutText("text", [&](wchar_t* buffer, int length) {
    return qvsTBGetItemText(c, items.a, L"text", buffer, length);
  });
  exports_items::CheckCutText("property", [&](wchar_t* buffer, int length) {
    return qvsTBGetItemProp(c, items.a, L"tooltip", buffer, length, L"text");
  });
  wchar_t buffer[4];
  EXPECT_EQ(qvsTBGetItemText(c, items.a, L"text", buffer, 0), QVS_E_NULLARG);
  EXPECT_EQ(qvsTBGetItemText(c, items.a, L"text", nullptr, 4), QVS_E_NULLARG);
  EXPECT_EQ(qvsTBGetItemProp(c, items.a, nullptr, buffer, 4, nullptr), QVS_E_NULLARG);
}

TEST_F(ExportsToolbarTest, DeletesAndMoves) {
  const exports_toolbar::Items items = MakeItems();
  void* c = Control();
  // The order a, b, c becomes c, a, b, so c has index 0. Moves answer 1 or 0 and not a QVS_ code.
  EXPECT_EQ(qvsTBMoveBeforeItem(c, items.c, items.a), 1);
  EXPECT_EQ(qvsTBFindItemIndex(c, items.c), 0);
  EXPECT_EQ(qvsTBMoveAfterItem(c, items.c, QVTREE_LAST), 1);
  EXPECT_EQ(qvsTBFindItemIndex(c, items.c), 2);
  // The child a1 sits under a while b is a top-level item, so the move is turned down.
  EXPECT_EQ(qvsTBMoveBeforeItem(c, items.a1, items.b), 0) << "not a sibling";

  EXPECT_EQ(qvsTBDeleteAllChild(c, items.a, 1), QVS_OK);
  EXPECT_EQ(qvsTBGetChildCount(c, items.a), 0);
  EXPECT_EQ(qvsTBDeleteItem(c, L"b"), QVS_OK);
  EXPECT_EQ(qvsTBGetChildCount(c, kRoot), 2);
  EXPECT_EQ(qvsTBDeleteItem(c, items.b), QVS_E_NOTFOUND) << "already gone";
  // Deleting the root handle empties the bar: a and c go, and the live count shows that the tree
  // holds no item any more.
  EXPECT_EQ(qvsTBDeleteItem(c, kRoot), QVS_OK);
  EXPECT_EQ(qvsTBGetChildCount(c, kRoot), 0);
  EXPECT_EQ(bar->GetTree().GetLiveCount(), 0u);
}

TEST_F(ExportsToolbarTest, InsertsUnderAParentAfterASibling) {
  const exports_toolbar::Items items = MakeItems();
  void* c = Control();
  // With a as parent and a1 as the sibling to follow, the children become a1, new, a2, which puts
  // the new item at index 1.
  void* made = qvsTBInsertItem(c, nullptr, items.a, items.a1, L"new", nullptr, L"N", nullptr, nullptr, -1, -1,
                               nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made, H(L"new"));
  EXPECT_EQ(qvsTBGetParentItem(c, made), items.a);
  EXPECT_EQ(qvsTBFindItemIndex(c, made), 1);
  // An unknown parent yields null, and the search below shows that the item was not put anywhere
  // else instead.
  EXPECT_EQ(qvsTBInsertItem(c, nullptr, kMadeUp, nullptr, L"lost", nullptr, nullptr, nullptr, nullptr, -1, -1,
                            nullptr, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(qvsTBFindItem(c, L"lost"), nullptr);
}

TEST_F(ExportsToolbarTest, RefusesHandlesThatNameNothingOfTheBar) {
  const exports_toolbar::Items items = MakeItems();
  void* c = Control();
  // Makes the handle of a2 stale and leaves a1 as the only child of a, hence the count of 1 after
  // the loop.
  ASSERT_EQ(qvsTBDeleteItem(c, items.a2), QVS_OK);
  exports_items::ForeignHandles foreign;
  // A control of the wrong kind is paired with a valid item handle, so that only the control can
  // be the reason for the refusal.
  CQVSTreeCtrl tree(set);
  const exports_items::Refusal rows[] = {
      {"deleted item", c, items.a2},
      {"an item of another bar", c, foreign.toolbarItem},
      {"a tree's item", c, foreign.treeItem},
      {"made-up item", c, kMadeUp},
      {"a tree window as the control", static_cast<CQVSWndPxy*>(&tree), items.a},
      {"made-up control", kMadeUp, items.a},
  };
  for (const exports_items::Refusal& row : rows) exports_toolbar::CheckRefused(api, row);
  EXPECT_EQ(qvsTBGetChildCount(c, kRoot), 3) << "nothing was deleted";
  EXPECT_EQ(qvsTBGetChildCount(c, items.a), 1);

  DestroyWindow(bar->GetHwnd());
  pelk::testing::Pump();
  // From here on c holds the address of an object that no longer exists, and the refusal has to
  // come without a live bar behind it.
  bar.reset();
  exports_toolbar::CheckRefused(api, {"destroyed bar", c, items.a});
}

TEST_F(ExportsToolbarTest, TabWindowTakesTheSameExports) {
  makeTab = true;
  ASSERT_NE(MakeBar("itemwidth=\"30\" tabmode=\"true\" itemtemplate=\"tab\""), nullptr);
  for (const wchar_t* id : {L"t1", L"t2"}) ASSERT_NE(Insert(id), nullptr);
  void* c = Control();
  EXPECT_EQ(qvsTBSelectItem(c, H(L"t2")), QVS_OK);
  EXPECT_EQ(qvsTBGetSelectedItem(c), H(L"t2"));
  // A null parent counts the top-level items, here t1 and t2.
  EXPECT_EQ(qvsTBGetChildCount(c, nullptr), 2);
}

}  // namespace
