// The windowless list's exports: rows inserted, walked, read and written by
// handle, by column and part; the selection; deletions told to the callback
// or by the custom notify message; and handles that name no live list or no
// row of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/api/qvs_api.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/list_less_fixture.h"

namespace list_less {
namespace {

// Rows travel through the exports as void* addresses of their CQVListNode base. The helpers below
// turn them back to read the results from the list's own objects, so that a write by an export is
// not checked by the same family alone.
class ExportsListLessTest : public ListLessTest {
 protected:
  void* Handle() { return static_cast<CQVSWndPxy*>(list); }
  // A row through the export: template default, text part "text".
  void* Insert(void* after, const wchar_t* id) {
    // The id is passed a second time as the text, so a row's text is expected to equal its id
    // until a test changes it.
    return qvsLLInsertItem(Handle(), nullptr, after, id, L"text", id, nullptr, nullptr, nullptr, nullptr);
  }
  // A null column is passed on as it is, which leaves the choice of the cell to the list.
  std::wstring Text(void* row, const wchar_t* column, const wchar_t* part) {
    CQVString out;
    EXPECT_EQ(list->GetItemColumnText(static_cast<CQVListNode*>(row), column, &out, part), QVS_OK);
    return out.GetString();
  }
  // The element has to be a handle from qvsLLGetItemElement or a CQVSDrawElementInst, since the
  // cast from void* checks nothing.
  static std::wstring Prop(void* element, const wchar_t* name, const wchar_t* part) {
    CQVString out;
    static_cast<CQVSDrawElementInst*>(element)->GetProp(name, &out, part);
    return out.GetString();
  }
  // The ids of the rows walked with the exports, from the first.
  std::wstring Walk(void* first) {
    std::wstring ids;
    // Ends at the null that follows the last row. Started at a later row, it gives only the tail
    // of the list, so callers pass the first one.
    for (void* row = first; row != nullptr; row = qvsLLGetNextItem(Handle(), row)) {
      if (!ids.empty()) ids += L',';
      // Two casts are needed: the handle is a node address, and only the step from the node down
      // to the item corrects the pointer if the base lies at an offset.
      ids += static_cast<CQVSListItem*>(static_cast<CQVListNode*>(row))->GetName();
    }
    return ids;
  }
  std::vector<int> DeletedCodes() {
    std::vector<int> codes;
    // Keeps the deletions only, so other notifications do not disturb the count.
    for (int code : log.Codes())
      if (code == QVS_LLN_DELETEITEM) codes.push_back(code);
    return codes;
  }
};

TEST_F(ExportsListLessTest, RowsAreInsertedWalkedAndSelectedByHandle) {
  ASSERT_NE(MakeList("list"), nullptr);
  // The rows grow as b, then a,b, then a,b,d, then a,b,c,d. The calls come in another order than
  // the rows, so a place that was ignored would show in the walk.
  void* b = Insert(nullptr, L"b");                                       // null: last
  void* a = Insert(reinterpret_cast<void*>(QV_POS_FIRST_VALUE), L"a");  // first
  void* d = Insert(reinterpret_cast<void*>(QV_POS_LAST_VALUE), L"d");   // last
  void* c = Insert(b, L"c");
  ASSERT_TRUE(a && b && c && d);
  EXPECT_EQ(Walk(a), L"a,b,c,d");
  EXPECT_EQ(qvsLLGetPrevItem(Handle(), a), nullptr);
  EXPECT_EQ(qvsLLGetPrevItem(Handle(), c), b);
  EXPECT_EQ(qvsLLGetNextItem(Handle(), d), nullptr);
  EXPECT_EQ(Text(c, nullptr, L"text"), L"c");
  // The row's element is the row's own instance.
  void* element = qvsLLGetItemElement(Handle(), c);
  ASSERT_NE(element, nullptr);
  EXPECT_STREQ(static_cast<CQVSDrawElementInst*>(element)->GetName(), L"c");

  // Selecting tells the host nothing; the selection moves.
  log.Clear();
  EXPECT_EQ(qvsLLGetSelectedItem(Handle()), nullptr);
  // b is selected first so that selecting c has something to undo: b must lose its state flag, not
  // just its place as the selected row.
  EXPECT_EQ(qvsLLSelectItem(Handle(), b), QVS_OK);
  EXPECT_EQ(qvsLLSelectItem(Handle(), c), QVS_OK);
  EXPECT_EQ(qvsLLGetSelectedItem(Handle()), c);
  EXPECT_EQ(Item(L"b")->GetState() & QVS_LLIS_SELECTED, 0u);
  EXPECT_NE(Item(L"c")->GetState() & QVS_LLIS_SELECTED, 0u);
  EXPECT_TRUE(log.entries.empty());

  // Deleting the selected row clears the selection and is told once.
  EXPECT_EQ(qvsLLDeleteItem(Handle(), c), QVS_OK);
  // The whole log is compared, so clearing the selection along with the row must add no
  // notification of its own.
  EXPECT_EQ(log.Codes(), (std::vector<int>{QVS_LLN_DELETEITEM}));
  EXPECT_EQ(qvsLLGetSelectedItem(Handle()), nullptr);
  EXPECT_EQ(Walk(a), L"a,b,d");
  // The neighbours of the deleted row are linked to each other.
  EXPECT_EQ(qvsLLGetNextItem(Handle(), b), d);
}

TEST_F(ExportsListLessTest, DataTextsImagesAndPropertiesReachTheRowTheColumnAndThePart) {
  ASSERT_NE(MakeList("report"), nullptr);
  void* row = Insert(nullptr, L"r");
  ASSERT_NE(row, nullptr);
  // Data is pointer-sized: all ones come back as they went.
  constexpr DWORD_PTR kAllOnes = ~static_cast<DWORD_PTR>(0);
  // A new row's data is 0, the same answer a refused handle gets, so 0 alone does not tell the two
  // apart.
  EXPECT_EQ(qvsLLGetItemData(Handle(), row), 0u);
  EXPECT_EQ(qvsLLSetItemData(Handle(), row, kAllOnes), QVS_OK);
  EXPECT_EQ(qvsLLGetItemData(Handle(), row), kAllOnes);

  void* element = qvsLLGetItemElement(Handle(), row);
  struct Set {
    const char* what;
    const wchar_t* column;
    const wchar_t* part;
    int code;
  };
  // A null and an empty column both mean the row itself. A named column has to exist and be a
  // group; otherwise the call answers QVS_E_NOTFOUND even though the row is valid.
  const Set props[] = {
      {"the row", nullptr, nullptr, QVS_OK},
      {"the row's part", L"", L"icon", QVS_OK},
      {"a column's part", L"price", L"icon", QVS_OK},
      {"a column that is missing", L"nothing", nullptr, QVS_E_NOTFOUND},
      {"a column that is no group", L"icon", nullptr, QVS_E_NOTFOUND},
  };
  for (const Set& s : props) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(qvsLLSetItemProp(Handle(), row, s.column, L"tooltip", L"tip", s.part), s.code);
    if (s.code != QVS_OK) continue;
    CQVSDrawElementInst* target = static_cast<CQVSDrawElementInst*>(element);
    // Finds the target the way the export is expected to: the row for a null or empty column, else
    // the child of that name. The null test has to come first, since the second one reads the
    // string.
    if (s.column != nullptr && *s.column != L'\0') target = target->FindChild(s.column);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Prop(target, L"tooltip", s.part), L"tip");
  }

  // Texts: without a column the first column's cell, else the named one.
  EXPECT_EQ(qvsLLSetItemText(Handle(), row, nullptr, L"Tea", L"text"), QVS_OK);
  EXPECT_EQ(qvsLLSetItemText(Handle(), row, L"price", L"12", L"text"), QVS_OK);
  // Written with no column named and read from "name", which shows that the first column was
  // meant.
  EXPECT_EQ(Text(row, L"name", L"text"), L"Tea");
  EXPECT_EQ(Text(row, L"price", L"text"), L"12");
  EXPECT_EQ(qvsLLSetItemText(Handle(), row, L"nothing", L"x", nullptr), QVS_E_NOTFOUND);
  // Images: "src" of the named part, the "icon" when none is named.
  EXPECT_EQ(qvsLLSetItemImage(Handle(), row, L"price", L"a.png", nullptr), QVS_OK);
  EXPECT_EQ(Prop(static_cast<CQVSDrawElementInst*>(element)->FindChild(L"price"), L"src", L"icon"), L"a.png");

  // The row is alive and the height plausible, so the refusal concerns the operation itself and
  // not its arguments.
  EXPECT_EQ(qvsLLSetItemHeight(Handle(), row, 40), QVS_E_NOTSUPPORTED);
  const RECT rect{0, 0, 10, 10};
  EXPECT_EQ(qvsLLDrawDragImage(Handle(), nullptr, row, &rect), 0);
}

// The codes the sink window took by the custom notify message.
std::vector<int>& SinkCodes() {
  // A window procedure is a plain function without access to the test object, so the codes live in
  // a static. They outlast a test, so whoever counts them has to clear them first.
  static std::vector<int> codes;
  return codes;
}
LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message number is read at run time. Were it still 0, it would equal WM_NULL, and an lParam
  // that is no NMHDR pointer would be dereferenced.
  if (message != 0 && message == QVS_MSG_NOTIFY) {
    // Only the code is copied out and the pointer is not kept. The code is unsigned in NMHDR and
    // is cast to int to compare with the notification constants.
    SinkCodes().push_back(static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(ExportsListLessTest, DeletingAllRowsTellsEachRowToTheCallbackOrByTheNotifyMessage) {
  ASSERT_NE(MakeList("list"), nullptr);
  // With a message number of 0 the sink would record nothing, so the second case could not
  // succeed.
  ASSERT_NE(QVS_MSG_NOTIFY, 0u);
  skin_test::RegisterHostClass(L"ExportsListLessSink", SinkProc);
  HWND sink = CreateWindowExW(0, L"ExportsListLessSink", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
  ASSERT_NE(sink, nullptr);
  struct Case {
    const char* what;
    bool callback;
  };
  // The order of the cases matters: the second one takes the callback away and does not put it
  // back.
  for (const Case& c : {Case{"to the callback", true}, Case{"by the notify message", false}}) {
    SCOPED_TRACE(c.what);
    // Each case needs its own rows, as the one before has emptied the list. Both logs are cleared
    // after the insertions so that only the deletion is counted.
    AddRows({L"a", L"b", L"c"});
    log.Clear();
    SinkCodes().clear();
    if (!c.callback) {
      // The callback is removed before the sink window is named, so the notifications have only
      // the message as a way out.
      qvsWLSetNotifyCallback(Handle(), nullptr, 0, nullptr);
      qvsSetNotifyWindow(nullptr, Handle(), sink);
    }
    EXPECT_EQ(qvsLLDeleteAllItems(Handle()), QVS_OK);
    // Round brackets give three copies of the code; braces would give two elements, 3 and the
    // code.
    const std::vector<int> three(3, QVS_LLN_DELETEITEM);
    if (c.callback) {
      EXPECT_EQ(DeletedCodes(), three);
      EXPECT_TRUE(SinkCodes().empty());
    } else {
      // The callback's log must be wholly empty, while the sink's codes are filtered because it
      // may be sent other notifications too.
      EXPECT_TRUE(log.entries.empty());
      std::vector<int> deleted;
      for (int code : SinkCodes())
        if (code == QVS_LLN_DELETEITEM) deleted.push_back(code);
      EXPECT_EQ(deleted, three);
    }
    EXPECT_EQ(list->GetRows().GetCount(), 0);
  }
  DestroyWindow(sink);
}

TEST_F(ExportsListLessTest, HandlesOfNoLiveListOrRowAreRefused) {
  ASSERT_NE(MakeList("list"), nullptr);
  void* row = Insert(nullptr, L"r");
  void* gone = Insert(nullptr, L"gone");
  ASSERT_TRUE(row && gone);
  ASSERT_EQ(qvsLLDeleteItem(Handle(), gone), QVS_OK);
  // A row of another list made from the same skin.
  void* other = nullptr;
  ASSERT_EQ(qvsWLCreate(set, dlg, L"lv", L"lv2", nullptr, 8, &other), QVS_OK);
  void* foreign = qvsLLInsertItem(other, nullptr, nullptr, L"f", nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr);
  ASSERT_NE(foreign, nullptr);
  // A destroyed list.
  void* dead = nullptr;
  ASSERT_EQ(qvsWLCreate(set, dlg, L"lv", L"lv3", nullptr, 9, &dead), QVS_OK);
  void* deadRow = qvsLLInsertItem(dead, nullptr, nullptr, L"d", nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr);
  // From here on dead and deadRow are only addresses, passed in to be refused.
  ASSERT_EQ(qvsWLDestroy(dlg, dead), QVS_OK);

  struct Bad {
    const char* what;
    void* control;
    void* row;
  };
  // In the last two rows the control is the bad handle: a destroyed list with the row it had, and
  // a control of another kind with a row that is alive elsewhere.
  const Bad bads[] = {
      {"a deleted row", Handle(), gone},
      {"another list's row", Handle(), foreign},
      {"no row", Handle(), nullptr},
      {"a destroyed list", dead, deadRow},
      {"a control of another kind", control, row},
  };
  for (const Bad& b : bads) {
    SCOPED_TRACE(b.what);
    EXPECT_EQ(qvsLLGetItemElement(b.control, b.row), nullptr);
    EXPECT_EQ(qvsLLGetPrevItem(b.control, b.row), nullptr);
    EXPECT_EQ(qvsLLGetNextItem(b.control, b.row), nullptr);
    EXPECT_EQ(qvsLLGetItemData(b.control, b.row), 0u);
    EXPECT_EQ(qvsLLSetItemData(b.control, b.row, 1), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsLLSetItemProp(b.control, b.row, nullptr, L"tooltip", L"x", nullptr), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsLLSetItemText(b.control, b.row, nullptr, L"x", nullptr), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsLLSetItemImage(b.control, b.row, nullptr, L"x", nullptr), QVS_E_NOTFOUND);
    // Null is refused here as well: it does not clear the selection, as it does for the list box
    // and the grid.
    EXPECT_EQ(qvsLLSelectItem(b.control, b.row), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsLLDeleteItem(b.control, b.row), QVS_E_NOTFOUND);
    if (b.row != nullptr) {  // null is a place: the end
      // A place that names no row of this list must give null, and the new row must not end up at
      // the end instead.
      EXPECT_EQ(qvsLLInsertItem(b.control, nullptr, b.row, L"n", nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr),
                nullptr);
    }
  }
  // These exports take no row, so the control alone has to bring about the refusal.
  for (void* bad : {dead, static_cast<void*>(control)}) {
    EXPECT_EQ(qvsLLGetSelectedItem(bad), nullptr);
    EXPECT_EQ(qvsLLDeleteAllItems(bad), QVS_E_NOTFOUND);
  }
  // The row "gone" was deleted before the table ran, so r alone shows that no refused call
  // inserted or removed anything.
  EXPECT_EQ(Order(), L"r");
  // The other list's row still has no successor: an "n" inserted after it through the wrong list
  // would turn up here.
  EXPECT_EQ(qvsLLGetNextItem(other, foreign), nullptr);
}

}  // namespace
}  // namespace list_less
