// The windowless tool-bar and tab-strip exports: the walks and values they
// share with the windows' exports, tab pages, deleting by the root handle,
// and handles that name nothing of the bar.
#include "skin/tests/exports_toolbar_cases.h"
#include "skin/tests/tool_less_fixture.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/bars/toolbar_wnd.h"

namespace {

using exports_items::kMadeUp;
using exports_items::kRoot;

// Runs the shared tool-bar checks against the windowless bar, then adds what needs the control
// itself: values read back through its objects, tab pages and handles from elsewhere. MakeItems
// fills the fixture's bar and has to come before Control() and H(), which both read that bar. The
// tab strip is a separate fixture control, so the tab test takes its control handle from there.
const char kRow[] = "itemwidth=\"20\" arrowstyle=\"both\"";

class ExportsToolLessTest : public tool_less_test::ToolLessTest {
 protected:
  // a(a1, a2), b, c in a row bar.
  exports_toolbar::Items MakeItems() {
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_NE(MakeBar(kRow), nullptr);
    for (const wchar_t* id : {L"a", L"b", L"c"}) EXPECT_NE(Insert(tb, id), nullptr);
    EXPECT_NE(Insert(tb, L"a1", tb->FindNodeById(L"a")), nullptr);
    EXPECT_NE(Insert(tb, L"a2", tb->FindNodeById(L"a")), nullptr);
    Settle();
    // The order follows the fields of Items, which are filled by position.
    return {H(L"a"), H(L"a1"), H(L"a2"), H(L"b"), H(L"c")};
  }
  void* H(const wchar_t* id) { return tb->GetTree().HandleOf(tb->FindNodeById(id)); }
  void* Control() { return static_cast<CQVSWndPxy*>(tb); }

  const exports_toolbar::ToolbarExports api = QVS_TOOLBAR_EXPORTS(TBL);
};

TEST_F(ExportsToolLessTest, WalksTheItemTree) {
  const exports_toolbar::Items items = MakeItems();
  exports_toolbar::CheckWalks(api, Control(), items);
}

TEST_F(ExportsToolLessTest, ItemValuesAndTheRootHandle) {
  const exports_toolbar::Items items = MakeItems();
  void* c = Control();
  // With every bit set, data cut to 32 bits on the way through would no longer compare equal in a
  // 64-bit build.
  const DWORD_PTR allOnes = ~static_cast<DWORD_PTR>(0);
  EXPECT_EQ(qvsTBLSetItemData(c, items.b, allOnes), QVS_OK);
  EXPECT_EQ(qvsTBLGetItemData(c, items.b), allOnes);
  // The part comes before the property's name.
  EXPECT_EQ(qvsTBLSetItemProp(c, items.a, L"text", L"tooltip", L"Part"), QVS_OK);
  EXPECT_EQ(qvsTBLSetItemText(c, items.b, L"text", L"Hello"), QVS_OK);
  CQVString text;
  // Read from the child element directly, which shows that the value reached the part and not the
  // item around it.
  EXPECT_EQ(tb->FindItemById(L"a")->FindChild(L"text")->GetProp(L"tooltip", &text), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"Part");
  EXPECT_STREQ(tb->FindItemById(L"b")->GetText(&text, L"text"), L"Hello");
  RECT pos{};
  EXPECT_EQ(qvsTBLGetItemPos(c, items.c, &pos), QVS_OK);
  EXPECT_TRUE(EqualRect(&pos, &tb->FindItemById(L"c")->GetArea()));
  // Selecting c first gives the deletion by the root handle below a selection to clear.
  EXPECT_EQ(qvsTBLSelectItem(c, items.c), QVS_OK);
  EXPECT_STREQ(qvsTBLGetSelectedItemName(c), L"c");
  exports_toolbar::CheckRootReachesNoElement(api, c);

  EXPECT_EQ(qvsTBLDeleteItem(c, kRoot), QVS_OK);
  EXPECT_EQ(qvsTBLGetChildCount(c, kRoot), 0);
  EXPECT_EQ(qvsTBLGetSelectedItem(c), nullptr);
}

TEST_F(ExportsToolLessTest, TabItemShowsTheWindowAttachedByHandle) {
  ASSERT_NE(MakeTabs("itemwidth=\"30\" tabmode=\"true\" itemtemplate=\"tab\""), nullptr);
  void* c = static_cast<CQVSWndPxy*>(tabs);
  void* t1 = qvsTBLInsertItem(c, nullptr, nullptr, nullptr, L"t1", nullptr, nullptr, nullptr, nullptr, -1, -1,
                              nullptr, nullptr, nullptr, nullptr, nullptr);
  void* t2 = qvsTBLInsertItem(c, nullptr, nullptr, nullptr, L"t2", nullptr, nullptr, nullptr, nullptr, -1, -1,
                              nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(qvsTBLSetTabWindow(c, t1, Page(0), L"page"), QVS_OK);
  // The first page is attached by its window and this one by its control id; the cast settles
  // which overload is called.
  EXPECT_EQ(qvsTBLSetTabWindow(c, t2, static_cast<UINT>(tool_less_test::kPageIds[1]), L"page"), QVS_OK);
  EXPECT_EQ(qvsTBLSelectItem(c, t2), QVS_OK);
  Settle();
  EXPECT_TRUE(IsWindowVisible(Page(1)));
  EXPECT_FALSE(IsWindowVisible(Page(0)));
}

TEST_F(ExportsToolLessTest, RefusesHandlesThatNameNothingOfTheBar) {
  const exports_toolbar::Items items = MakeItems();
  void* c = Control();
  // Only the item goes; items.a2 keeps the old handle value for the first row below. It also
  // leaves a with the single child counted at the end.
  ASSERT_EQ(qvsTBLDeleteItem(c, items.a2), QVS_OK);
  tabs = MakeWndless<CQVSTabLess>(L"tabl", L"tabl", tool_less_test::kTabId);
  ASSERT_NE(tabs, nullptr);
  void* tabItem =
      qvsTBLInsertItem(static_cast<CQVSWndPxy*>(tabs), nullptr, nullptr, nullptr, L"t1", nullptr, nullptr,
                       nullptr, nullptr, -1, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(tabItem, nullptr);
  exports_items::ForeignHandles foreign;
  CQVSToolbarCtrl windowed(set, nullptr, FALSE);
  // Each row has one wrong half: the first four pair the live bar with an item that is not its
  // own, the last two pair a real item with a wrong control.
  const exports_items::Refusal rows[] = {
      {"deleted item", c, items.a2},
      {"the tab strip's item", c, tabItem},
      {"a tree's item", c, foreign.treeItem},
      {"made-up item", c, kMadeUp},
      {"a tool-bar window as the control", static_cast<CQVSWndPxy*>(&windowed), items.a},
      {"made-up control", kMadeUp, items.a},
  };
  for (const exports_items::Refusal& row : rows) exports_toolbar::CheckRefused(api, row);
  EXPECT_EQ(qvsTBLGetChildCount(c, kRoot), 3) << "nothing was deleted";
  EXPECT_EQ(qvsTBLGetChildCount(c, items.a), 1);

  ASSERT_EQ(g_qvsWndMang.DeleteWndless(dlg, tb), QVS_OK);
  // The bar is gone, so the fixture's pointer is cleared. The last check therefore uses the
  // handles saved in c and items, as Control() and H() would read the cleared pointer.
  tb = nullptr;
  exports_toolbar::CheckRefused(api, {"destroyed bar", c, items.a});
}

}  // namespace
