// The windowless list's rows: where they are inserted, handles that are no
// longer rows, the selection and its notification, deletions with theirs,
// and the record every notification carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/tests/list_less_fixture.h"

namespace list_less {
namespace {

// The steps build on one list, so each expected order includes the rows of the earlier cases. The
// handle of s1 is looked up once, when the table is built, and still has to name that row after h,
// t and n have gone in around it.
TEST_F(ListLessTest, RowsGoFirstLastOrAfterARow) {
  ASSERT_NE(MakeList("list", "<listitem id=\"s1\"/><listitem id=\"s2\"/>"), nullptr);
  EXPECT_EQ(Order(), L"s1,s2");
  // A null position appends just as QVLIST_TAIL does: n lands behind t. A row's handle inserts
  // directly behind that row, so m goes between s1 and s2.
  const struct {
    CQVListNode* after;
    const wchar_t* id;
    const wchar_t* order;
  } cases[] = {
      {QVLIST_HEAD, L"h", L"h,s1,s2"},
      {QVLIST_TAIL, L"t", L"h,s1,s2,t"},
      {nullptr, L"n", L"h,s1,s2,t,n"},
      {Row(L"s1"), L"m", L"h,s1,m,s2,t,n"},
  };
  for (const auto& c : cases) {
    // Only m passes a command, which is read back below as the row's "command" property.
    CQVListNode* handle = list->InsertItem(nullptr, c.after, c.id, nullptr, nullptr, nullptr, nullptr,
                                           c.id == std::wstring(L"m") ? L"cmd" : nullptr, nullptr);
    EXPECT_EQ(handle, Row(c.id));
    EXPECT_EQ(Order(), c.order);
  }
  CQVString command;
  ASSERT_EQ(list->GetItemColumnProp(Row(L"m"), nullptr, L"command", &command), QVS_OK);
  EXPECT_STREQ(command.GetString(), L"cmd");
  Settle();
  // With h and s1 above it, m is at index 2, so its top is two item heights down.
  EXPECT_EQ(Area(Item(L"m")).top, 2 * kItemHeight);
}

// Two kinds of bad handle go through every call: one that was a row until its deletion, and a node
// that never belonged to the list.
TEST_F(ListLessTest, HandlesThatAreNoRowsAreRefused) {
  ASSERT_NE(MakeList("list"), nullptr);
  AddRows({L"a", L"b"});
  CQVListNode* gone = Row(L"a");
  ASSERT_EQ(list->DeleteItem(gone, TRUE), QVS_OK);
  CQVListNode foreign;
  CQVString out;
  for (CQVListNode* handle : {gone, &foreign}) {
    EXPECT_EQ(list->DeleteItem(handle, TRUE), QVS_E_NOTFOUND);
    EXPECT_EQ(list->SelectItem(handle, 3, FALSE), QVS_E_NOTFOUND);
    EXPECT_EQ(list->GetItemColumnProp(handle, nullptr, L"command", &out), QVS_E_NOTFOUND);
    EXPECT_EQ(list->SetItemColumnProp(handle, nullptr, L"command", L"x", 0), QVS_E_NOTFOUND);
    EXPECT_EQ(list->SetItemColumnText(handle, nullptr, L"x", nullptr), QVS_E_NOTFOUND);
    EXPECT_EQ(list->SetItemColumnImage(handle, nullptr, L"x", nullptr), QVS_E_NOTFOUND);
    EXPECT_EQ(list->InsertItem(nullptr, handle, L"c", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              nullptr);
  }
  // The refused inserts of c left no row behind, and the refused selections selected nothing.
  EXPECT_EQ(Order(), L"b");
  EXPECT_EQ(list->GetSelected(), nullptr);
}

TEST_F(ListLessTest, SelectionChangesAreToldOnlyWhenAsked) {
  ASSERT_NE(MakeList("list"), nullptr);
  AddRows({L"a", L"b"});
  Settle();
  // Drops anything logged while the list was filled, so the entry counts below start from zero.
  log.Clear();
  // The host's selection (action 3, no notification) sends nothing.
  ASSERT_EQ(list->SelectItem(Row(L"a"), 3, FALSE), QVS_OK);
  EXPECT_EQ(list->GetSelected(), Row(L"a"));
  EXPECT_EQ(Item(L"a")->GetState(), QVS_LLIS_SELECTED);
  // The second argument is the opposite of the expected answer here and in the later check on row
  // a, so getting that argument handed back cannot pass.
  EXPECT_TRUE(Item(L"a")->GetPropBool(L"select", FALSE));
  EXPECT_TRUE(log.entries.empty());

  // Different data values show which row each half of the record was filled from.
  Item(L"a")->SetData(5);
  Item(L"b")->SetData(6);
  ASSERT_EQ(list->SelectItem(Row(L"b"), 2, TRUE), QVS_OK);
  ASSERT_EQ(log.Codes(), std::vector<int>{QVS_LLN_SELCHANGED});
  const QVSNMTOOLBAR& r = log.entries[0].record;
  EXPECT_EQ(r.hdr.idFrom, 7u);
  EXPECT_EQ(r.hdr.hwndFrom, dlg);
  EXPECT_EQ(r.action, 2u);
  EXPECT_EQ(r.itemOld.mask, QVS_LLNM_MASK);
  EXPECT_EQ(HandleIn(r.itemOld), Row(L"a"));
  EXPECT_EQ(r.itemOld.pszId, nullptr);
  // The record shows the states after the change: the old row is already unselected and the new
  // one already selected.
  EXPECT_EQ(r.itemOld.state, 0u);
  EXPECT_EQ(r.itemOld.dwData, 5u);
  EXPECT_EQ(r.itemNew.mask, QVS_LLNM_MASK);
  EXPECT_EQ(HandleIn(r.itemNew), Row(L"b"));
  EXPECT_EQ(r.itemNew.state, QVS_LLIS_SELECTED);
  EXPECT_EQ(r.itemNew.dwData, 6u);
  EXPECT_EQ(Item(L"a")->GetState(), 0u);
  EXPECT_FALSE(Item(L"a")->GetPropBool(L"select", TRUE));

  // The selected row again: nothing.
  ASSERT_EQ(list->SelectItem(Row(L"b"), 2, TRUE), QVS_OK);
  // The log is not cleared between these steps, so a count still at 1 proves silence, and the next
  // notification is entry 1.
  EXPECT_EQ(log.entries.size(), 1u);
  // No selection at all.
  ASSERT_EQ(list->SelectItem(nullptr, 3, TRUE), QVS_OK);
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(HandleIn(log.entries[1].record.itemOld), Row(L"b"));
  // A zero mask marks the half of the record that holds no row.
  EXPECT_EQ(log.entries[1].record.itemNew.mask, 0u);
}

TEST_F(ListLessTest, DeletionsAreToldRowByRow) {
  ASSERT_NE(MakeList("list"), nullptr);
  AddRows({L"a", L"b", L"c"});
  Settle();
  ASSERT_EQ(list->SelectItem(Row(L"b"), 3, FALSE), QVS_OK);
  Item(L"b")->SetData(9);
  log.Clear();

  // The selected row goes with -409 only, and nothing is selected after it.
  CQVListNode* b = Row(L"b");
  // After this call b serves only as a value to compare with the handle in the record.
  ASSERT_EQ(list->DeleteItem(b, TRUE), QVS_OK);
  ASSERT_EQ(log.Codes(), std::vector<int>{QVS_LLN_DELETEITEM});
  const QVSNMTOOLBAR& r = log.entries[0].record;
  EXPECT_EQ(HandleIn(r.itemOld), b);
  EXPECT_EQ(r.itemOld.mask, QVS_LLNM_MASK);
  // Unlike a selection change, the deletion record still shows the row as selected, although
  // GetSelected returns null once the call is over.
  EXPECT_EQ(r.itemOld.state, QVS_LLIS_SELECTED);
  EXPECT_EQ(r.itemOld.dwData, 9u);
  EXPECT_EQ(r.itemNew.mask, 0u);
  EXPECT_EQ(list->GetSelected(), nullptr);
  EXPECT_EQ(Order(), L"a,c");
  Settle();
  // Row c moves up from index 2 to index 1.
  EXPECT_EQ(Area(Item(L"c")).top, kItemHeight);
  EXPECT_EQ(list->GetLastVisible(), Row(L"c"));

  // A host deleting the row again while it is told hears of it once.
  log.Clear();
  CQVListNode* a = Row(L"a");
  log.onNotify = [&](int code, const QVSNMTOOLBAR&) {
    if (code == QVS_LLN_DELETEITEM) {
      // The nested call succeeds instead of returning QVS_E_NOTFOUND, because the row is still
      // known while its deletion is being told.
      EXPECT_EQ(list->DeleteItem(a, TRUE), QVS_OK);
    }
  };
  ASSERT_EQ(list->DeleteItem(a, TRUE), QVS_OK);
  // The callback is removed before the next phase, which deletes other rows and installs its own.
  log.onNotify = nullptr;
  EXPECT_EQ(log.Codes(), std::vector<int>{QVS_LLN_DELETEITEM});
  EXPECT_EQ(Order(), L"c");

  // All rows: each told in order, then -410; a host deleting a later row
  // meanwhile does not make it told twice.
  AddRows({L"d", L"e"});
  log.Clear();
  CQVListNode* e = Row(L"e");
  log.onNotify = [&](int code, const QVSNMTOOLBAR& record) {
    // The nested deletion is told at once, inside the notification for c, so the rows are heard as
    // c, e, d and e is not repeated when the outer pass goes on.
    if (code == QVS_LLN_DELETEITEM && HandleIn(record.itemOld) == Row(L"c")) list->DeleteItem(e, TRUE);
  };
  list->DeleteAllItems();
  log.onNotify = nullptr;
  EXPECT_EQ(log.Codes(), (std::vector<int>{QVS_LLN_DELETEITEM, QVS_LLN_DELETEITEM, QVS_LLN_DELETEITEM,
                                           QVS_LLN_DELETEALLITEMS}));
  std::vector<CQVListNode*> told;
  // The closing notification adds an entry too, so told has four elements, with e expected at
  // index 1.
  for (const auto& entry : log.entries) told.push_back(HandleIn(entry.record.itemOld));
  EXPECT_EQ(told[1], e);
  EXPECT_EQ(list->GetRows().GetCount(), 0);
  Settle();
  EXPECT_EQ(list->GetContentSize().cy, 0);
}

}  // namespace
}  // namespace list_less
