// The tree window's items: static items from the skin, inserting in display
// order (hidden under a collapsed parent), deleting children first with the
// tree's references cleared, handles checked before use, and the tree-view
// messages that read and write items.
#include <cstdint>

#include "skin/tests/tree_ctrl_fixture.h"

namespace tree_ctrl_test {
namespace {

// Drives the tree window's items through its own methods and through tree-view messages, starting
// from the six static items the fixture's skin supplies. Results are read in three views: Children
// gives the node order under one parent, ContainerOrder the flat list that also holds hidden
// items, and Shown the items on display. Layout is posted, so Settle has to run before areas or
// the display are checked. Notifications gather in Host().heard, which a test clears just before
// the step it measures. The made-up address stands for a node no tree created.
QVTREENODE* MadeUp() { return reinterpret_cast<QVTREENODE*>(static_cast<uintptr_t>(0x1234560)); }

class TreeCtrlItemsTest : public TreeCtrlTest {
 protected:
  // Where an item's "content" child starts, from the item's left edge.
  int ContentLeft(const wchar_t* id) {
    // Measured from the item's own left edge, so the result is the indent alone: 32 for a1, two
    // levels deep at 16 per level.
    CQVSTreeCtrlItem* item = Item(id);
    return item->GetContent()->GetArea().left - item->GetArea().left;
  }
};

TEST_F(TreeCtrlItemsTest, StaticItemsShowCollapsedAndIndentedPerLevel) {
  ASSERT_NE(MakeTree(), nullptr);
  EXPECT_EQ(Children(QVTREE_ROOT), L"a,b");
  EXPECT_EQ(Children(Node(L"a")), L"a1,a2");
  EXPECT_EQ(Shown(), L"a,b");
  // The container holds all six items, depth first, although only two are shown; collapsing hides
  // items and does not remove them.
  EXPECT_EQ(ContainerOrder(), L"a,a1,a11,a12,a2,b");
  EXPECT_EQ(SendMessageW(hwnd, TVM_GETCOUNT, 0, 0), 6);
  // Text and icon reach the template's children.
  CQVString text;
  Item(L"a")->GetProp(L"text", &text);
  EXPECT_STREQ(text.GetString(), L"A");

  tree->Expand(Node(L"a"), TVE_EXPAND);
  // Opening a alone would show a1 but not a11 and a12; their parent has to be open as well.
  tree->Expand(Node(L"a1"), TVE_EXPAND);
  Settle();
  EXPECT_EQ(Shown(), L"a,a1,a11,a12,a2,b");
  const struct {
    const wchar_t* id;
    int left;
  } indents[] = {{L"a", kIndent}, {L"a1", 2 * kIndent}, {L"a11", 3 * kIndent}};
  for (const auto& c : indents) {
    EXPECT_EQ(ContentLeft(c.id), c.left) << c.id;
    // Stacked one below the other at the skin's item height.
    EXPECT_EQ(Item(c.id)->GetArea().bottom - Item(c.id)->GetArea().top, kItemHeight) << c.id;
  }
  // The first child starts exactly where its parent ends, with no gap between rows.
  EXPECT_EQ(Item(L"a1")->GetArea().top, Item(L"a")->GetArea().bottom);
}

TEST_F(TreeCtrlTest, InsertingKeepsDisplayOrderAndStaysHiddenUnderACollapsedParent) {
  ASSERT_NE(MakeTree(), nullptr);
  // Taken before the insert, because the check is that the number does not change for an item
  // nobody can see.
  const int pending = tree->GetPendingRanges();
  QVTREENODE* hidden = tree->InsertItem(L"n", nullptr, Node(L"a"), QVTREE_LAST, nullptr, L"N", nullptr, nullptr);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(tree->GetPendingRanges(), pending);  // no layout asked
  Settle();
  EXPECT_EQ(Shown(), L"a,b");
  EXPECT_FALSE(tree->ItemOf(hidden)->IsVisible());

  // The place is either a position in after or a sibling's id in afterId, which wins when set. A
  // null parent stands for the root.
  const struct {
    const wchar_t* id;
    const wchar_t* parent;
    QVTREENODE* after;
    const wchar_t* afterId;
  } inserts[] = {
      {L"f", L"a", QVTREE_FIRST, nullptr},   // after the parent itself
      {L"s", L"a", nullptr, L"a1"},          // after a1's whole subtree
      {L"r0", nullptr, QVTREE_FIRST, nullptr},
      {L"r9", nullptr, nullptr, nullptr},    // null: the last place
  };
  for (const auto& c : inserts) {
    QVTREENODE* parent = c.parent ? Node(c.parent) : QVTREE_ROOT;
    QVTREENODE* after = c.afterId ? Node(c.afterId) : c.after;
    EXPECT_NE(tree->InsertItem(c.id, nullptr, parent, after, nullptr, nullptr, nullptr, nullptr), nullptr) << c.id;
  }
  // The item n was inserted last before the table ran, so f goes to the front, s lands between a1
  // and a2, and n keeps the end.
  EXPECT_EQ(Children(Node(L"a")), L"f,a1,s,a2,n");
  EXPECT_EQ(Children(QVTREE_ROOT), L"r0,a,b,r9");
  // In the flat list s follows a12 and not a1 directly: a1 owns the block a1,a11,a12, and a
  // sibling placed inside it would break the display order.
  EXPECT_EQ(ContainerOrder(), L"r0,a,f,a1,a11,a12,s,a2,n,b,r9");

  tree->Expand(Node(L"a"), TVE_EXPAND);
  Settle();
  // a11 and a12 are absent because a1 itself is still collapsed.
  EXPECT_EQ(Shown(), L"r0,a,f,a1,s,a2,n,b,r9");
  // A template of its own height keeps it.
  QVTREENODE* tall = tree->InsertItem(L"t", L"tall", QVTREE_ROOT, nullptr, nullptr, nullptr, nullptr, nullptr);
  Settle();
  // The "tall" template states a height of 35, which wins over the tree's item height of 20.
  EXPECT_EQ(tree->ItemOf(tall)->GetArea().bottom - tree->ItemOf(tall)->GetArea().top, 35);
  EXPECT_EQ(tree->InsertItem(L"x", L"nosuchtemplate", QVTREE_ROOT, nullptr, nullptr, nullptr, nullptr, nullptr),
            nullptr);
}

TEST_F(TreeCtrlTest, HandlesAreCheckedBeforeTheyAreRead) {
  ASSERT_NE(MakeTree(), nullptr);
  // Keeps the address of a node that is then deleted, the case where reading through the pointer
  // would touch freed memory.
  QVTREENODE* stale = Node(L"b");
  ASSERT_EQ(tree->DeleteItem(stale, TRUE), 1);
  // The deletion above notified the host; clearing that lets the check after the loop show that
  // refused calls tell it nothing.
  Host().heard.clear();
  wchar_t buffer[16] = L"";
  for (QVTREENODE* bad : {stale, MadeUp(), QVTREE_FIRST, QVTREE_LAST}) {
    EXPECT_EQ(tree->InsertItem(L"x", nullptr, bad, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    // The two positions are valid as a place to insert after, so they are refused only as a parent
    // or as the item itself.
    if (bad != QVTREE_FIRST && bad != QVTREE_LAST) {
      EXPECT_EQ(tree->InsertItem(L"x", nullptr, QVTREE_ROOT, bad, nullptr, nullptr, nullptr, nullptr), nullptr);
    }
    EXPECT_EQ(tree->DeleteItem(bad, TRUE), 0);
    EXPECT_EQ(tree->SetItemHeight(bad, 30), QVS_E_NOTFOUND);
    EXPECT_EQ(tree->GetItemProp(bad, L"text", buffer, 16), QVS_E_NOTFOUND);
    tree->Expand(bad, TVE_EXPAND);
    tree->SelectItem(bad, 1, TRUE);
    EXPECT_EQ(tree->MoveBeforeItem(bad, QVTREE_FIRST), 0);
    TVITEMW item{};
    item.mask = TVIF_STATE | TVIF_PARAM;
    item.hItem = reinterpret_cast<HTREEITEM>(bad);  // a node address is no handle
    EXPECT_EQ(SendMessageW(hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(SendMessageW(hwnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
  }
  // A sibling of another parent is no place under this one.
  EXPECT_EQ(tree->InsertItem(L"x", nullptr, QVTREE_ROOT, Node(L"a1"), nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(Host().heard.empty());
  // Six static items less b: none of the refused inserts left an item behind.
  EXPECT_EQ(tree->GetItemCount(), 5);
  // Positions name the first and last top-level item for the id.
  EXPECT_EQ(tree->GetItemId(QVTREE_LAST, buffer, 16), 1);
  // With b deleted, a is the one top-level item left and so also the last.
  EXPECT_STREQ(buffer, L"a");
  EXPECT_EQ(tree->GetItemId(stale, buffer, 16), 0);
}

TEST_F(TreeCtrlTest, DeletingTellsChildrenFirstAndClearsEveryReference) {
  ASSERT_NE(MakeTree(), nullptr);
  tree->Expand(Node(L"a"), TVE_EXPAND);
  tree->Expand(Node(L"a1"), TVE_EXPAND);
  Settle();
  // Selects an item two levels below the one to be deleted, so the selection has to be cleared
  // through the descendants and not just for a itself.
  tree->SelectItem(Node(L"a12"), 1, FALSE);
  Host().heard.clear();
  QVTREENODE* a = Node(L"a");
  EXPECT_EQ(tree->DeleteItem(a, TRUE), 1);
  for (const Heard& h : Host().heard) EXPECT_EQ(h.code, QVS_TVN_DELETEITEM);
  // Five are a, a1, a11, a12 and a2. Losing the selected item adds no selection notification.
  ASSERT_EQ(Host().heard.size(), 5u);
  EXPECT_EQ(tree->GetSelected(), nullptr);
  // The address is dead by now, so the lookup has to answer null without reading it.
  EXPECT_EQ(tree->ItemOf(a), nullptr);
  EXPECT_EQ(Children(QVTREE_ROOT), L"b");
  EXPECT_EQ(ContainerOrder(), L"b");
  Settle();
  EXPECT_EQ(tree->GetFirstVisible(), Node(L"b"));

  // Deleting everything tells each item once.
  tree->InsertItem(L"c", nullptr, Node(L"b"), nullptr, nullptr, nullptr, nullptr, nullptr);
  Host().heard.clear();
  tree->DeleteAllItems();
  // One for b and one for the c just put under it.
  EXPECT_EQ(Host().heard.size(), 2u);
  EXPECT_EQ(tree->GetItemCount(), 0);
  EXPECT_EQ(tree->GetFirstVisible(), nullptr);
}

TEST_F(TreeCtrlTest, DeleteNotificationsComeDescendantsFirst) {
  ASSERT_NE(MakeTree(), nullptr);
  std::vector<std::wstring> ids;
  // The shared record keeps the id from itemNew, while a deletion names its item in itemOld, so
  // this test collects the ids itself. They are copied during the call, while the notification's
  // data is still valid.
  Host().during = [&](int code, const QVSNMTREECTRL* nm) {
    if (code == QVS_TVN_DELETEITEM) ids.push_back(nm->itemOld.pszId);
  };
  tree->DeleteItem(Node(L"a"), TRUE);
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"a11", L"a12", L"a1", L"a2", L"a"}));
}

TEST_F(TreeCtrlItemsTest, TreeViewMessagesReadAndWriteItems) {
  ASSERT_NE(MakeTree(), nullptr);
  TVINSERTSTRUCTW insert{};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_FIRST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<wchar_t*>(L"Fresh");
  auto* fresh = reinterpret_cast<HTREEITEM>(SendMessageW(hwnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  ASSERT_NE(fresh, nullptr);
  // The message returns a handle, not a node address, so it goes through NodeOf. Finding the node
  // by L"Fresh" shows that an item inserted by message takes its text as its id.
  EXPECT_EQ(Node(L"Fresh"), tree->GetTree().NodeOf(fresh));
  EXPECT_EQ(SendMessageW(hwnd, TVM_GETCOUNT, 0, 0), 7);

  TVITEMW set{};
  set.mask = TVIF_TEXT | TVIF_PARAM;
  set.hItem = tree->GetTree().HandleOf(Node(L"a"));
  set.pszText = const_cast<wchar_t*>(L"Apples");
  set.lParam = 77;
  EXPECT_EQ(SendMessageW(hwnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set)), 1);
  tree->Expand(Node(L"a"), TVE_EXPAND);

  wchar_t text[4] = L"";
  TVITEMW get{};
  get.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN | TVIF_IMAGE;
  get.hItem = set.hItem;
  get.pszText = text;
  get.cchTextMax = 4;
  // A value the reply has to overwrite; the 0 checked below could otherwise be a field left
  // untouched.
  get.iImage = 9;
  EXPECT_EQ(SendMessageW(hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get)), 1);
  EXPECT_STREQ(text, L"App");  // cut to the buffer
  EXPECT_EQ(get.lParam, 77);
  EXPECT_EQ(get.state, static_cast<UINT>(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
  // Counts the direct children a1 and a2; the two below a1 are not included.
  EXPECT_EQ(get.cChildren, 2);
  EXPECT_EQ(get.iImage, 0);
  // The mask still asks for text, and a buffer with no room makes the whole request fail.
  get.cchTextMax = 0;
  EXPECT_EQ(SendMessageW(hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get)), 0);

  EXPECT_EQ(SendMessageW(hwnd, TVM_GETINDENT, 0, 0), kIndent);
  SendMessageW(hwnd, TVM_SETINDENT, 10, 0);
  EXPECT_EQ(SendMessageW(hwnd, TVM_GETINDENT, 0, 0), 10);
  // Setting the height returns the previous one, 20.
  EXPECT_EQ(SendMessageW(hwnd, TVM_SETITEMHEIGHT, 30, 0), kItemHeight);
  EXPECT_EQ(SendMessageW(hwnd, TVM_GETITEMHEIGHT, 0, 0), 30);
  // Three items per step: 3 x 30 = 90.
  EXPECT_EQ(tree->GetBar(1).nLineStep, 90);  // the wheel step follows
  Settle();
  EXPECT_EQ(Item(L"a")->GetArea().bottom - Item(L"a")->GetArea().top, 30);
  // The new indent reaches existing items once laid out: a1 is on level 2, so 2 x 10 = 20.
  EXPECT_EQ(ContentLeft(L"a1"), 20);

  EXPECT_EQ(SendMessageW(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(fresh)), 1);
  EXPECT_EQ(SendMessageW(hwnd, TVM_GETCOUNT, 0, 0), 6);
  EXPECT_EQ(SendMessageW(hwnd, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(set.hItem)), 1);
  Settle();
  EXPECT_EQ(Shown(), L"a,b");
}

}  // namespace
}  // namespace tree_ctrl_test
