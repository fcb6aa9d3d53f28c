// The windowless tool bar's items: insertion places, the order of the
// notifications when the selected item goes, the close part and its -808
// answer, tab mode, the visible order's end, and stale handles.
#include "skin/tests/tool_less_fixture.h"

namespace {

using tool_less_test::ToolLessTest;

TEST_F(ToolLessTest, InsertingAtTheFirstPlaceShowsTheItemBeforeItsSiblings) {
  ASSERT_NE(MakeBar("itemwidth=\"30\""), nullptr);
  ASSERT_NE(Insert(tb, L"a"), nullptr);
  ASSERT_NE(Insert(tb, L"b"), nullptr);
  CQVSTBCtrlItem* first = Insert(tb, L"first", nullptr, QVTREE_FIRST);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(dynamic_cast<CQVSTBLItem*>(first), nullptr);
  Settle();
  EXPECT_EQ(toolbar_test::ContainerIds(tb->GetItemContainer()), L"first,a,b");
  EXPECT_EQ(tb->GetNextItem(nullptr, 0), first->GetNode());
  EXPECT_LT(first->GetArea().left, ItemRect(tb, L"a").left);
  EXPECT_EQ(tb->GetFirstVisible(), first->GetNode());
}

// The removed item's -805 comes before the new selection's -802; the item
// before it in the visible order is selected, or the one after the first.
TEST_F(ToolLessTest, DeletingTheSelectedItemReportsTheRemovalThenTheNewSelection) {
  struct Case {
    const wchar_t* removed;
    const wchar_t* selected;
  } cases[] = {{L"b", L"a"}, {L"a", L"b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "removed " << c.removed);
    ASSERT_NE(MakeBar("itemwidth=\"30\""), nullptr);
    for (const wchar_t* id : {L"a", L"b", L"c"}) ASSERT_NE(Insert(tb, id), nullptr);
    QVTREENODE* removed = tb->FindNodeById(c.removed);
    const HTREEITEM removedHandle = tb->GetTree().HandleOf(removed);
    ASSERT_EQ(tb->SelectItem(removed, 3), QVS_OK);
    notes.Clear();
    ASSERT_EQ(tb->DeleteItem(c.removed), QVS_OK);
    EXPECT_EQ(notes.Codes(), (std::vector<int>{QVS_TBN_DELETEITEM, QVS_TBN_SELCHANGED}));
    ASSERT_EQ(notes.entries.size(), 2u);
    EXPECT_EQ(notes.entries[0].record.itemOld.hItem, removedHandle);
    EXPECT_EQ(notes.entries[0].record.itemOld.mask, QVS_ITEMNM_MASK);
    EXPECT_EQ(notes.entries[0].record.hdr.idFrom, tool_less_test::kToolId);
    EXPECT_EQ(notes.entries[1].record.itemOld.hItem, removedHandle) << "the removed item's handle, now stale";
    EXPECT_EQ(tb->GetTree().NodeOf(removedHandle), nullptr);
    EXPECT_EQ(notes.entries[1].record.itemNew.hItem, tb->GetTree().HandleOf(tb->FindNodeById(c.selected)));
    EXPECT_EQ(tb->GetSelected(), tb->FindNodeById(c.selected));
    DestroyWindow(dlg);
    Settle();
  }
}

// A click on an item's close part asks the host with -808: nonzero keeps
// the item, 0 deletes it (-805). A click elsewhere on it is a click (-2).
TEST_F(ToolLessTest, CloseClicksAskTheHostFirst) {
  ASSERT_NE(MakeBar("itemtemplate=\"tab\" tabmode=\"true\""), nullptr);
  for (const wchar_t* id : {L"a", L"b"}) ASSERT_NE(Insert(tb, id), nullptr);
  Settle();
  CQVSTBCtrlItem* b = tb->FindItemById(L"b");
  ASSERT_NE(b, nullptr);
  CQVSDrawElementInst* close = b->GetCloseElementInstance();
  ASSERT_NE(close, nullptr);
  const POINT onClose = OnScreen(tb, close->GetArea());
  const POINT onItem = OnScreen(tb, b->GetArea(), -8);

  notes.Clear();
  ClickAt(onItem);
  EXPECT_EQ(notes.Codes(), (std::vector<int>{QVS_TBN_SELCHANGED, -2}));
  ASSERT_EQ(notes.entries.size(), 2u);
  EXPECT_EQ(notes.entries[0].record.action, 1u) << "selected by the mouse";
  EXPECT_EQ(notes.entries[1].record.itemNew.hItem, tb->GetTree().HandleOf(b->GetNode()));

  notes.Clear();
  notes.Reply(QVS_TBN_CLOSEITEM, 1);
  ClickAt(onClose);
  EXPECT_EQ(notes.Codes(), (std::vector<int>{QVS_TBN_CLOSEITEM}));
  EXPECT_NE(tb->FindItemById(L"b"), nullptr) << "kept";

  notes.Clear();
  notes.Reply(QVS_TBN_CLOSEITEM, 0);
  QVTREENODE* node = b->GetNode();
  const HTREEITEM handle = tb->GetTree().HandleOf(node);
  ClickAt(onClose);
  EXPECT_EQ(notes.Codes(), (std::vector<int>{QVS_TBN_CLOSEITEM, QVS_TBN_DELETEITEM, QVS_TBN_SELCHANGED}));
  EXPECT_EQ(notes.entries[0].record.itemOld.hItem, handle);
  EXPECT_FALSE(tb->GetTree().IsLive(node));
  EXPECT_EQ(tb->GetSelected(), tb->FindNodeById(L"a"));
}

// Tab mode: the first item is selected as it comes (-802, action 0); the
// later items' pages start hidden, the selected one's shown.
TEST_F(ToolLessTest, TabModeSelectsTheFirstItemAndHidesTheOtherPages) {
  ASSERT_NE(MakeBar("tabmode=\"true\"",
                    "<tbitem id=\"t1\" tabelement=\"x\" tabelementwnd=\"201\"/>"
                    "<tbitem id=\"t2\" tabelement=\"x\" tabelementwnd=\"202\"/>"
                    "<tbitem id=\"t3\" tabelement=\"x\" tabelementwnd=\"page3\"/>"),
            nullptr);
  EXPECT_TRUE(tb->IsTabMode());
  EXPECT_EQ(tb->GetSelected(), tb->FindNodeById(L"t1"));
  EXPECT_TRUE(IsWindowVisible(Page(0)));
  EXPECT_FALSE(IsWindowVisible(Page(1)));
  EXPECT_FALSE(IsWindowVisible(Page(2)));

  ClickAt(OnScreen(tb, ItemRect(tb, L"t3")));
  EXPECT_EQ(tb->GetSelected(), tb->FindNodeById(L"t3"));
  EXPECT_FALSE(IsWindowVisible(Page(0)));
  EXPECT_TRUE(IsWindowVisible(Page(2))) << "found by its text";

  // Inserted at run time: selected only when nothing was.
  notes.Clear();
  ASSERT_NE(Insert(tb, L"t4"), nullptr);
  EXPECT_TRUE(notes.Codes().empty());
  ASSERT_EQ(tb->DeleteAllChild(QVTREE_ROOT, TRUE), QVS_OK);
  notes.Clear();
  ASSERT_NE(Insert(tb, L"again"), nullptr);
  ASSERT_EQ(notes.Codes(), (std::vector<int>{QVS_TBN_SELCHANGED}));
  EXPECT_EQ(notes.entries[0].record.action, 0u);
  EXPECT_EQ(notes.entries[0].record.itemNew.hItem, tb->GetTree().HandleOf(tb->FindNodeById(L"again")));
}

// A double click toggles an item even without sub-items, reported before
// and after; there is no double-click notification of its own.
TEST_F(ToolLessTest, DoubleClickTogglesAnItemWithoutChildren) {
  ASSERT_NE(MakeBar("itemwidth=\"30\""), nullptr);
  CQVSTBCtrlItem* a = Insert(tb, L"a");
  ASSERT_NE(a, nullptr);
  Settle();
  const POINT at = OnScreen(tb, a->GetArea());
  pelk::testing::Click(at.x, at.y);
  pelk::testing::Click(at.x, at.y);
  Settle();
  const std::vector<int> codes = notes.Codes();
  const std::vector<int> expandCodes(std::find(codes.begin(), codes.end(), QVS_TBN_ITEMEXPANDING),
                                     codes.end());
  EXPECT_EQ(expandCodes, (std::vector<int>{QVS_TBN_ITEMEXPANDING, QVS_TBN_ITEMEXPANDED}));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), -3), 0);
  EXPECT_TRUE(a->GetState() & TVIS_EXPANDED);
}

// A quick second tap after the first tap's item was removed or moved (the
// item after it moved under the finger) reaches nothing: no selection, no
// click, no toggle. After the item beside it went, it is the double click it
// was.
TEST_F(ToolLessTest, QuickSecondTapAfterTheItemLeftOrMovedReachesNothing) {
  const struct {
    const wchar_t* removed;
    bool dropped;
  } cases[] = {{L"b", true}, {L"a", true}, {L"c", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "removed " << k.removed);
    ASSERT_NE(MakeBar("itemwidth=\"30\""), nullptr);
    for (const wchar_t* id : {L"a", L"b", L"c"}) ASSERT_NE(Insert(tb, id), nullptr);
    Settle();
    pelk::testing::Advance(1000);
    const POINT at = OnScreen(tb, ItemRect(tb, L"b"));
    pelk::testing::Click(at.x, at.y);
    Settle();
    ASSERT_EQ(tb->DeleteItem(k.removed), QVS_OK);
    Settle();
    QVTREENODE* selected = tb->GetSelected();
    notes.Clear();
    pelk::testing::Click(at.x, at.y);
    Settle();
    const std::vector<int> codes = notes.Codes();
    if (k.dropped) {
      EXPECT_EQ(codes, std::vector<int>{});
      EXPECT_EQ(tb->GetSelected(), selected);
    } else {
      EXPECT_EQ(std::count(codes.begin(), codes.end(), QVS_TBN_ITEMEXPANDED), 1)
          << "the double click's toggle";
    }
    DestroyWindow(dlg);
    Settle();
  }
}

// A tap's release clicks a tool only when it lands on the tool pressed, still
// where it stood: tools removed under the finger between the press and the
// release (the tool itself, or one before it, so that the next moved in), or
// a finger slid onto another tool with the same command, click nothing. The
// tool's click is as it was after a tool beside it went.
TEST_F(ToolLessTest, ReleaseClicksTheToolPressedOnlyWhileItStaysInPlace) {
  const struct {
    const char* what;
    const wchar_t* removed;  // while the button is held
    const wchar_t* releasedOn;
    bool clicks;
  } cases[] = {
      {"the tool removed", L"b", L"b", false},           {"the tool before it removed", L"a", L"b", false},
      {"slid onto the next tool", nullptr, L"c", false}, {"the tool after it removed", L"c", L"b", true},
      {"nothing changed", nullptr, L"b", true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_NE(MakeBar("itemwidth=\"30\""), nullptr);
    for (const wchar_t* id : {L"a", L"b", L"c"})
      ASSERT_NE(tb->InsertItem(nullptr, nullptr, QVTREE_LAST, id, nullptr, nullptr, nullptr, nullptr, -1, -1,
                               L"101", nullptr, nullptr, nullptr, nullptr),
                nullptr);
    Settle();
    pelk::testing::Advance(1000);
    const POINT pressAt = OnScreen(tb, ItemRect(tb, L"b"));
    const POINT releaseAt = OnScreen(tb, ItemRect(tb, k.releasedOn));
    notes.Clear();
    pelk::testing::MoveMouse(pressAt.x, pressAt.y);
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
    if (k.removed != nullptr) {
      ASSERT_EQ(tb->DeleteItem(k.removed), QVS_OK);
    }
    pelk::testing::Pump();
    pelk::testing::MoveMouse(releaseAt.x, releaseAt.y);
    pelk::testing::MouseButton(1, false);
    Settle();
    const std::vector<int> codes = notes.Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), QVS_NM_CLICK), k.clicks ? 1 : 0);
    DestroyWindow(dlg);
    Settle();
  }
}

// A deleted (or made-up) handle is refused everywhere; the last visible
// item has no next item in the visible order even when more follow.
TEST_F(ToolLessTest, StaleHandlesAreRefusedAndTheVisibleOrderEndsInView) {
  ASSERT_NE(MakeBar("itemwidth=\"30\" arrowstyle=\"both\""), nullptr);
  for (const wchar_t* id : {L"a", L"b", L"c", L"d", L"e"}) ASSERT_NE(Insert(tb, id), nullptr);
  Settle();
  // The second arrow cuts c: it is the last visible item.
  QVTREENODE* last = tb->GetLastVisible();
  ASSERT_EQ(last, tb->FindNodeById(L"c"));
  EXPECT_EQ(tb->GetNextItem(last, 6), nullptr) << "d follows outside the view";
  EXPECT_EQ(tb->GetNextItem(tb->FindNodeById(L"a"), 6), tb->FindNodeById(L"b"));

  QVTREENODE* gone = tb->FindNodeById(L"d");
  ASSERT_EQ(tb->DeleteItemInst(gone, TRUE), QVS_OK);
  notes.Clear();
  for (QVTREENODE* stale : {gone, reinterpret_cast<QVTREENODE*>(0x1234)}) {
    EXPECT_EQ(tb->SelectItem(stale, 3), QVS_E_NOTFOUND);
    EXPECT_EQ(tb->Expand(stale, TVE_TOGGLE), QVS_E_NOTFOUND);
    EXPECT_EQ(tb->DeleteItemInst(stale, TRUE), QVS_E_NOTFOUND);
    EXPECT_EQ(tb->SetTabWindow(stale, 201u, L"x"), QVS_E_NOTFOUND);
    EXPECT_EQ(tb->GetNextItem(stale, 1), nullptr);
    EXPECT_EQ(tb->InsertItem(nullptr, stale, QVTREE_LAST, L"n", nullptr, nullptr, nullptr, nullptr, -1, -1,
                             nullptr, nullptr, nullptr, nullptr, nullptr),
              nullptr);
  }
  EXPECT_TRUE(notes.Codes().empty());
  CQVString text(L"old");
  EXPECT_EQ(tb->GetItemText(L"d", &text, nullptr), QVS_E_NOTFOUND);
  EXPECT_EQ(tb->GetItemImage(L"d", &text, nullptr), QVS_E_NOTFOUND);
  EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
