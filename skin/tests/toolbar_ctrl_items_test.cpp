// The tool-bar window's items: insertion order, selection and removal with
// their notifications, the close button, tab content, clicks, expanding, and
// handles that are no longer (or never were) items of the bar.
#include <algorithm>

#include "skin/tests/toolbar_ctrl_fixture.h"

namespace {

using toolbar_test::ToolbarCtrlTest;

// Without tabmode a press selects nothing, so the tests on this skin call SelectItem themselves.
// Items are 20 wide: the five that the largest test inserts just fill the default bar of 100 and
// no arrow moves them.
const char kRow[] = "itemwidth=\"20\" arrowstyle=\"both\"";
// The "tab" template brings the "close" element, and tabmode makes a press select the tab under
// it. Two tabs take 60 of the 100 pixels, so both can be clicked without scrolling.
const char kTabs[] = "itemwidth=\"30\" tabmode=\"true\" itemtemplate=\"tab\" arrowstyle=\"both\"";

// The container is one flat row in which children stand directly behind their parent, while
// GetNextItem walks the tree. The test checks both views after the same insertions, since a new
// item has to land at the matching place in each.
TEST_F(ToolbarCtrlTest, FirstPlaceUnderAParentGoesRightAfterTheParent) {
  ASSERT_NE(MakeBar(kRow), nullptr);
  ASSERT_NE(Insert(L"a"), nullptr);
  ASSERT_NE(Insert(L"b"), nullptr);
  ASSERT_NE(Insert(L"a1", Node(L"a")), nullptr);
  ASSERT_NE(Insert(L"a2", Node(L"a")), nullptr);
  ASSERT_NE(Insert(L"a0", Node(L"a"), QVTREE_FIRST), nullptr);
  // "b" is offered as its own child's predecessor. The insertion fails, and the order checked next
  // shows that no half-made "b1" stays in the row.
  EXPECT_EQ(Insert(L"b1", Node(L"b"), Node(L"b")), nullptr) << "the place must be a child of the parent";
  // "a0" was inserted last but stands second: QVTREE_FIRST puts it behind "a" and ahead of "a1",
  // not at the head of the whole row.
  EXPECT_EQ(ContainerOrder(), L"a,a0,a1,a2,b");
  EXPECT_EQ(bar->GetNextItem(Node(L"a"), 4), Node(L"a0"));
  EXPECT_EQ(bar->GetNextItem(Node(L"a0"), 1), Node(L"a1"));
  EXPECT_EQ(bar->GetNextItem(Node(L"a0"), 3), Node(L"a"));
  EXPECT_EQ(bar->GetNextItem(QVTREE_ROOT, 2), Node(L"b"));
}

TEST_F(ToolbarCtrlTest, RemovingTheSelectedItemSelectsItsNeighbourFirst) {
  ASSERT_NE(MakeBar(kRow), nullptr);
  for (const wchar_t* id : {L"a", L"b", L"c"}) ASSERT_NE(Insert(id), nullptr);
  QVTREENODE* a = Node(L"a");
  QVTREENODE* b = Node(L"b");
  QVTREENODE* c = Node(L"c");
  // The second argument comes back unchanged as the notification's action, which tells the host
  // what caused the selection.
  ASSERT_EQ(bar->SelectItem(b, 5), QVS_OK);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].action, 5u);
  notes.clear();

  // The previous visible item takes the selection, announced before the removal.
  ASSERT_EQ(bar->DeleteItem(L"b"), QVS_OK);
  ASSERT_EQ(Codes(), (std::vector<int>{QVS_TBN_SELCHANGED, QVS_TBN_DELETEITEM}));
  // The bar moved the selection itself, so the action is 0 and not the 5 of the earlier SelectItem
  // call.
  EXPECT_EQ(notes[0].action, 0u);
  // The node behind b is gone by now; the pointer serves only as a value to compare with what the
  // host recorded during the handler.
  EXPECT_EQ(notes[0].first, b);
  EXPECT_EQ(notes[0].second, a);
  EXPECT_EQ(notes[0].secondId, L"a");
  EXPECT_EQ(notes[0].secondState & TVIS_SELECTED, TVIS_SELECTED);
  EXPECT_EQ(notes[1].first, b);
  EXPECT_EQ(notes[1].firstId, L"b");
  EXPECT_EQ(bar->GetSelected(), a);

  // The first item has no previous one: the next takes it.
  notes.clear();
  // With "b" removed the row is a, c, so "c" is the only neighbour left to take the selection.
  ASSERT_EQ(bar->DeleteItemInst(a, TRUE), QVS_OK);
  EXPECT_EQ(bar->GetSelected(), c);
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_TBN_SELCHANGED, QVS_TBN_DELETEITEM}));
  EXPECT_EQ(ContainerOrder(), L"c");
}

TEST_F(ToolbarCtrlTest, SkinItemsTheLaterSelectWins) {
  ASSERT_NE(MakeBar(kRow, "<tbitem id=\"x\" select=\"true\"/><tbitem id=\"y\"/><tbitem id=\"z\" select=\"true\"/>"),
            nullptr);
  EXPECT_EQ(ContainerOrder(), L"x,y,z");
  EXPECT_EQ(bar->GetSelected(), Node(L"z"));
  // GetSelected alone would not show a stale bit: "x" was selected first and has to lose
  // TVIS_SELECTED when "z" takes over.
  EXPECT_EQ(bar->FindItemById(L"x")->GetState() & TVIS_SELECTED, 0u);
}

// "a" gets a text and a tab element, "b" gets neither. Anything of "a" that shows up in "b" would
// mean that insertion data carried over from one item to the next.
TEST_F(ToolbarCtrlTest, AnItemsInfoStaysWithThatItem) {
  ASSERT_NE(MakeBar(kRow), nullptr);
  ASSERT_NE(bar->InsertItem(nullptr, nullptr, QVTREE_LAST, L"a", nullptr, L"hello", nullptr, nullptr, -1, -1, nullptr,
                            nullptr, L"pageA", nullptr, nullptr),
            nullptr);
  ASSERT_NE(Insert(L"b"), nullptr);
  CQVString text;
  ASSERT_EQ(bar->GetItemText(L"a", &text, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"hello");
  ASSERT_EQ(bar->GetItemText(L"b", &text, nullptr), QVS_OK);
  // The same string object still held "hello", so this also shows that GetItemText overwrites its
  // target when the item's text is empty.
  EXPECT_STREQ(text.GetString(), L"");
  EXPECT_STREQ(bar->FindItemById(L"a")->GetItemTemplate()->m_strTabElement.GetString(), L"pageA");
  EXPECT_STREQ(bar->FindItemById(L"b")->GetItemTemplate()->m_strTabElement.GetString(), L"");
  EXPECT_EQ(bar->GetItemText(L"nothing", &text, nullptr), QVS_E_NOTFOUND);
}

// The host's answer to QVS_TBN_CLOSEITEM decides: 0 lets the bar remove the item, 1 keeps it. In
// both cases the question is sent exactly once.
TEST_F(ToolbarCtrlTest, CloseButtonAsksTheHost) {
  struct Case {
    LRESULT answer;
    bool removed;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.answer);
    ASSERT_NE(MakeBar(kTabs), nullptr);
    ASSERT_NE(Insert(L"t1"), nullptr);
    CQVSTBCtrlItem* t2 = Insert(L"t2");
    ASSERT_NE(t2, nullptr);
    Settle();
    CQVSDrawElementInst* close = t2->GetCloseElementInstance();
    ASSERT_NE(close, nullptr);
    // Drops what the insertions recorded, and in the second round also the notes of the first,
    // which TearDown does not clear.
    notes.clear();
    onNotify = [&](const QVSNMTOOLBAR& r) { return static_cast<int>(r.hdr.code) == QVS_TBN_CLOSEITEM ? c.answer : 0; };
    ClickAt(OnScreen(close->GetArea()));
    const std::vector<int> codes = Codes();
    ASSERT_FALSE(codes.empty());
    // Counted instead of compared as a whole list, because the press may add other notifications,
    // such as a selection change in tab mode.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), QVS_TBN_CLOSEITEM), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), QVS_TBN_DELETEITEM), c.removed ? 1 : 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), -2), 0) << "a close click is no click";
    EXPECT_EQ(bar->FindItemById(L"t2") != nullptr, !c.removed);
    // The handler refers to this round's case and would also see messages sent while the bar is
    // destroyed, so it goes before TearDown.
    onNotify = nullptr;
    // MakeBar needs a fresh fixture for each round. The last SetUp is matched by the TearDown that
    // the test framework runs.
    TearDown();
    SetUp();
  }
}

TEST_F(ToolbarCtrlTest, ACloseHandlerThatRemovesTheItemItselfLeavesNothingToRemoveAgain) {
  ASSERT_NE(MakeBar(kTabs), nullptr);
  ASSERT_NE(Insert(L"t1"), nullptr);
  CQVSTBCtrlItem* t2 = Insert(L"t2");
  ASSERT_NE(t2, nullptr);
  Settle();
  // Copied by value before the click, since the handler destroys the item together with its close
  // element.
  const RECT closeArea = t2->GetCloseElementInstance()->GetArea();
  onNotify = [&](const QVSNMTOOLBAR& r) -> LRESULT {
    if (static_cast<int>(r.hdr.code) != QVS_TBN_CLOSEITEM) return 0;
    EXPECT_EQ(bar->DeleteItemInst(bar->GetTree().NodeOf(r.itemOld.hItem), TRUE), QVS_OK);
    return 0;  // lets the bar remove it too: it is gone already
  };
  ClickAt(OnScreen(closeArea));
  const std::vector<int> codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), QVS_TBN_DELETEITEM), 1);
  EXPECT_EQ(bar->FindItemById(L"t2"), nullptr);
  EXPECT_EQ(ContainerOrder(), L"t1");
  Settle();
}

// Removing "c" announces it, and the handler then removes its parent "p", which takes "c" along.
// The outer removal has to notice on return that its item is gone, still report QVS_OK, and leave
// the sibling "d" alone.
TEST_F(ToolbarCtrlTest, ARemovalHandlerThatRemovesTheParentLeavesNoItemBehind) {
  ASSERT_NE(MakeBar(kRow), nullptr);
  ASSERT_NE(Insert(L"p"), nullptr);
  ASSERT_NE(Insert(L"c", Node(L"p")), nullptr);
  ASSERT_NE(Insert(L"d"), nullptr);
  QVTREENODE* p = Node(L"p");
  onNotify = [&](const QVSNMTOOLBAR& r) -> LRESULT {
    // Building a wstring makes this compare the text; two plain pointers would compare addresses.
    // The notification for "p" itself does not match, so it starts no further removal.
    if (static_cast<int>(r.hdr.code) == QVS_TBN_DELETEITEM && r.itemOld.pszId == std::wstring(L"c")) {
      EXPECT_EQ(bar->DeleteItemInst(p, TRUE), QVS_OK);
    }
    return 0;
  };
  ASSERT_EQ(bar->DeleteItem(L"c"), QVS_OK);
  EXPECT_EQ(ContainerOrder(), L"d");
  EXPECT_EQ(bar->ItemOfNode(p), nullptr);
  Settle();
}

TEST_F(ToolbarCtrlTest, TabModeShowsOnlyTheSelectedItemsWindow) {
  ASSERT_NE(MakeBar(kTabs), nullptr);
  HWND pages[2];
  for (int i = 0; i < 2; ++i)
    pages[i] = CreateWindowExW(0, L"QVS_TBTESTHOST", L"", WS_CHILD | WS_VISIBLE, 0, 40, 50, 50, host,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(101 + i)), GetModuleHandleW(nullptr),
                               nullptr);
  // The string "101" is the control id of a child window of the host, which is how the tab finds
  // its page.
  ASSERT_NE(bar->InsertItem(nullptr, nullptr, QVTREE_LAST, L"t1", nullptr, nullptr, nullptr, nullptr, -1, -1,
                            nullptr, nullptr, nullptr, L"101", nullptr),
            nullptr);
  ASSERT_NE(bar->InsertItem(nullptr, nullptr, QVTREE_LAST, L"t2", nullptr, nullptr, nullptr, nullptr, -1, -1,
                            nullptr, nullptr, nullptr, L"102", nullptr),
            nullptr);
  // Nobody called SelectItem: in tab mode the first inserted item becomes selected by itself.
  EXPECT_EQ(bar->GetSelected(), Node(L"t1"));
  EXPECT_TRUE(IsWindowVisible(pages[0]));
  EXPECT_FALSE(IsWindowVisible(pages[1]));
  EXPECT_EQ(bar->FindItemById(L"t1")->GetTabWindow(), pages[0]);

  // A press selects (single selection is forced in tab mode).
  Settle();
  notes.clear();
  // A tab is 30 wide, so its centre less 8 is 7 pixels in, well clear of the close box at 24 to
  // 30.
  ClickAt(OnScreen(bar->FindItemById(L"t2")->GetArea(), -8));
  EXPECT_EQ(bar->GetSelected(), Node(L"t2"));
  EXPECT_FALSE(IsWindowVisible(pages[0]));
  EXPECT_TRUE(IsWindowVisible(pages[1]));
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0].code, QVS_TBN_SELCHANGED);
  // A selection by mouse press carries action 1.
  EXPECT_EQ(notes[0].action, 1u);
}

TEST_F(ToolbarCtrlTest, AClickIsAPressAndAReleaseOnTheSameItem) {
  ASSERT_NE(MakeBar(kRow), nullptr);
  ASSERT_NE(Insert(L"a"), nullptr);
  ASSERT_NE(Insert(L"b"), nullptr);
  Settle();
  const POINT a = OnScreen(bar->FindItemById(L"a")->GetArea());
  const POINT b = OnScreen(bar->FindItemById(L"b")->GetArea());
  // Press and release are sent separately here because ClickAt would do both at one point.
  pelk::testing::MoveMouse(a.x, a.y);
  pelk::testing::MouseButton(1, true);
  pelk::testing::MoveMouse(b.x, b.y);
  pelk::testing::MouseButton(1, false);
  pelk::testing::Pump();
  EXPECT_TRUE(notes.empty()) << "released on another item";
  EXPECT_EQ(bar->GetSelected(), nullptr) << "no single selection";

  ClickAt(b);
  ASSERT_EQ(Codes(), (std::vector<int>{-2}));
  EXPECT_EQ(notes[0].second, Node(L"b"));
  // The record holds client coordinates: "b" covers 20 to 40, so its centre is 130 on the screen
  // and 30 in the record.
  EXPECT_EQ(notes[0].point.x, b.x - toolbar_test::kLeft);
  EXPECT_EQ(notes[0].point.y, b.y - toolbar_test::kTop);
}

TEST_F(ToolbarCtrlTest, ExpandSendsOnlyForAChange) {
  ASSERT_NE(MakeBar(kRow), nullptr);
  ASSERT_NE(Insert(L"p"), nullptr);
  ASSERT_NE(Insert(L"c", Node(L"p")), nullptr);
  QVTREENODE* p = Node(L"p");
  struct Case {
    int code;
    std::vector<int> codes;
    UINT action;
    bool expanded;
  };
  // The rows run in order on one item, each starting from the state the previous one left.
  // TVE_TOGGLE is reported as what it did, here 1 for a collapse, and the last row keeps its reset
  // flag: 0x8000 | 1.
  const Case cases[] = {
      {TVE_COLLAPSE, {}, 0, false},
      {TVE_EXPAND, {QVS_TBN_ITEMEXPANDING, QVS_TBN_ITEMEXPANDED}, 2, true},
      {TVE_EXPAND, {}, 0, true},
      {TVE_TOGGLE, {QVS_TBN_ITEMEXPANDING, QVS_TBN_ITEMEXPANDED}, 1, false},
      {TVE_EXPAND, {QVS_TBN_ITEMEXPANDING, QVS_TBN_ITEMEXPANDED}, 2, true},
      {TVE_COLLAPSE | TVE_COLLAPSERESET, {QVS_TBN_ITEMEXPANDING, QVS_TBN_ITEMEXPANDED}, 0x8001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    notes.clear();
    ASSERT_EQ(bar->Expand(p, c.code), QVS_OK);
    EXPECT_EQ(Codes(), c.codes);
    if (!notes.empty()) {
      EXPECT_EQ(notes[0].action, c.action);
    }
    EXPECT_EQ((bar->FindItemById(L"p")->GetState() & TVIS_EXPANDED) != 0, c.expanded);
  }
  // The reset flag of the last row also clears the mark that the item was ever expanded.
  EXPECT_EQ(bar->FindItemById(L"p")->GetState() & TVIS_EXPANDEDONCE, 0u);
  Settle();
  EXPECT_FALSE(bar->FindItemById(L"c")->IsVisible()) << "under a collapsed item";
}

TEST_F(ToolbarCtrlTest, HandlesThatAreNoItemsAreRefused) {
  ASSERT_NE(MakeBar(kRow), nullptr);
  ASSERT_NE(Insert(L"a"), nullptr);
  ASSERT_NE(Insert(L"gone"), nullptr);
  QVTREENODE* gone = Node(L"gone");
  ASSERT_EQ(bar->DeleteItem(L"gone"), QVS_OK);
  // Drops the removal of "gone", so that the empty list at the end speaks only for the refused
  // calls.
  notes.clear();
  // A node of another tree, and a made-up value.
  CQVSItemTree other{QVS_ITEMKIND_TOOLBAR};
  QVTREENODE* foreign = other.InsertItem(nullptr, nullptr, QVTREE_LAST);
  // This value points to no node at all, and gone to a removed one, so the bar has to look a
  // handle up among its own items before reading through it.
  QVTREENODE* madeUp = reinterpret_cast<QVTREENODE*>(static_cast<uintptr_t>(0x1230));
  for (QVTREENODE* node : {gone, foreign, madeUp}) {
    EXPECT_EQ(bar->ItemOfNode(node), nullptr);
    EXPECT_EQ(bar->SelectItem(node, 0), QVS_E_NOTFOUND);
    EXPECT_EQ(bar->Expand(node, TVE_TOGGLE), QVS_E_NOTFOUND);
    EXPECT_EQ(bar->DeleteItemInst(node, TRUE), QVS_E_NOTFOUND);
    EXPECT_EQ(bar->DeleteAllChild(node, TRUE), QVS_E_NOTFOUND);
    for (int code : {1, 2, 3, 4, 6, 7}) EXPECT_EQ(bar->GetNextItem(node, code), nullptr) << code;
    CQVString text;
    EXPECT_EQ(bar->GetItemElementText(node, &text, nullptr), QVS_E_NOTFOUND);
    // A bad handle is refused both as the parent and, in the next line, as the place to insert
    // after.
    EXPECT_EQ(Insert(L"child", node), nullptr);
    EXPECT_EQ(Insert(L"after", nullptr, node), nullptr);
  }
  // The positions stay reserved: they are places, not items.
  EXPECT_EQ(bar->SelectItem(QVTREE_FIRST, 0), QVS_E_NOTFOUND);
  // The refused calls changed nothing and told the host nothing.
  EXPECT_EQ(ContainerOrder(), L"a");
  EXPECT_TRUE(notes.empty());
}

}  // namespace
