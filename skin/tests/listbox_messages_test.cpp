// The list box's LB_* answers: inserting at the ends and past them, the
// current selection, items under a point, finding by text, texts, data and
// item heights from the template, the skin's "itemheight" and
// LB_SETITEMHEIGHT.
#include <string>

#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/tests/listbox_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace listbox_test {
namespace {

// Only the pointer travels in the LPARAM, so the string must stay alive until the message is
// answered. The literals passed here live for the whole program.
LPARAM Text(const wchar_t* text) { return reinterpret_cast<LPARAM>(text); }

// Checks two separate sequences: Order walks the item list, while ContainerOrder walks the
// children of the content instance. An insertion that updated only one of them would fail here.
TEST_F(ListBoxTest, StaticItemsAreStackedAtTheSkinsItemHeight) {
  ASSERT_NE(MakeList(), nullptr);
  EXPECT_EQ(Order(), L"a,b,c");
  EXPECT_EQ(ContainerOrder(), L"a,b,c");
  for (const wchar_t* id : {L"a", L"b", L"c"}) {
    const RECT& area = list->Items().ItemOf(Item(id))->Area();
    EXPECT_EQ(area.bottom - area.top, kItemHeight) << id;
  }
  // Items touch with no gap: the second starts exactly where the first ends.
  EXPECT_EQ(list->Items().ItemOf(Item(L"b"))->Area().top, list->Items().ItemOf(Item(L"a"))->Area().bottom);
  // The text reaches the template's "text" child.
  CQVString text;
  // The id is "b" and the text is "B", so the comparison also shows that the text is answered and
  // not the id.
  EXPECT_EQ(list->GetItemText(L"b", &text, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"B");
  EXPECT_EQ(list->GetItemText(L"zz", &text, nullptr), QVS_E_NOTFOUND);
}

// The capture is set up before the two failing calls and read after both, so one text holds the
// lines of the insertion and of the deletion. The list must come out unchanged.
TEST_F(ListBoxTest, AnItemWithoutATemplateIsNotMadeAndTheFailureIsLogged) {
  ASSERT_NE(MakeList(), nullptr);
  LogCapture log(folder);
  // Here "nosuch" is the template name and "x" the item id; in the deletion below "nosuch" is an
  // item id. The expected log lines keep the two roles apart.
  EXPECT_EQ(list->InsertItem(L"nosuch", QVLIST_TAIL, L"x", nullptr, L"X", nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(list->DeleteItem(L"nosuch"), 0);
  const std::string text = log.Text();
  for (const char* line : {"cannot find item template:template=nosuch", "fail to create listbox item:item=x",
                           "item not find: id=nosuch"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(Order(), L"a,b,c");
}

TEST_F(ListBoxTest, MessagesAnswerAsAListBoxDoes) {
  ASSERT_NE(MakeList(), nullptr);  // a, b, c
  // The rows run in order on one list, so each depends on the rows before it. With h added the
  // count is 4, so index 4 appends t; the count is then 5, so index 6 fails. Index -1 appends n
  // but answers -1 instead of the new index 5, and the following add therefore answers 6. A row
  // inserted in the middle shifts the indexes and counts of those after it.
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
    const wchar_t* order;  // the ids afterwards (null: unchanged)
  } cases[] = {
      {"insert at the head", LB_INSERTSTRING, 0, Text(L"h"), 0, L"h,a,b,c"},
      {"insert at the count appends", LB_INSERTSTRING, 4, Text(L"t"), 4, L"h,a,b,c,t"},
      {"insert past the count", LB_INSERTSTRING, 6, Text(L"x"), LB_ERR, nullptr},
      {"insert with a negative index appends", LB_INSERTSTRING, static_cast<WPARAM>(-1), Text(L"n"), -1,
       L"h,a,b,c,t,n"},
      {"add answers the new index", LB_ADDSTRING, 0, Text(L"z"), 6, L"h,a,b,c,t,n,z"},
      {"count", LB_GETCOUNT, 0, 0, 7, nullptr},
      {"delete out of range", LB_DELETESTRING, 7, 0, LB_ERR, nullptr},
      {"delete answers the new count", LB_DELETESTRING, 0, 0, 6, L"a,b,c,t,n,z"},
      {"select the count", LB_SETCURSEL, 6, 0, LB_ERR, nullptr},
      {"no selection yet", LB_GETCURSEL, 0, 0, LB_ERR, nullptr},
      {"select the second", LB_SETCURSEL, 1, 0, 0, nullptr},
      {"the second is current", LB_GETCURSEL, 0, 0, 1, nullptr},
      {"select -1 clears", LB_SETCURSEL, static_cast<WPARAM>(-1), 0, 0, nullptr},
      {"nothing current", LB_GETCURSEL, 0, 0, LB_ERR, nullptr},
      {"text length", LB_GETTEXTLEN, 1, 0, 1, nullptr},
      {"text length out of range", LB_GETTEXTLEN, 9, 0, LB_ERR, nullptr},
      {"data out of range", LB_GETITEMDATA, 9, 0, LB_ERR, nullptr},
      {"set data", LB_SETITEMDATA, 2, 77, 0, nullptr},
      {"get data", LB_GETITEMDATA, 2, 0, 77, nullptr},
      {"selected state out of range", LB_GETSEL, 9, 0, LB_ERR, nullptr},
      {"set the selected state", LB_SETSEL, TRUE, 2, 0, nullptr},
      {"range selection does nothing", LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 3), 0, nullptr},
      {"reset", LB_RESETCONTENT, 0, 0, 1, L""},
      {"empty count", LB_GETCOUNT, 0, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    // Taken before the message is sent, because rows without an expected order are compared with
    // the order as it was.
    const std::wstring before = Order();
    EXPECT_EQ(SendMessageW(hwnd, c.message, c.wParam, c.lParam), c.answer) << c.what;
    EXPECT_EQ(Order(), c.order != nullptr ? std::wstring(c.order) : before) << c.what;
    // Runs the posted layouts before the next row, so each message meets a settled list.
    Settle();
  }
  // LB_SETCURSEL never notifies; the deletions did.
  for (const Heard& h : Host().heard) EXPECT_NE(h.code, QVS_LVN_SELCHANGED);
}

TEST_F(ListBoxTest, SelectedStateFollowsTheElementAndTextCopiesWithItsZero) {
  ASSERT_NE(MakeList(), nullptr);
  EXPECT_EQ(SendMessageW(hwnd, LB_SETSEL, TRUE, 1), 0);
  EXPECT_EQ(SendMessageW(hwnd, LB_SETSEL, TRUE, 2), 0);
  Settle();
  // A selected item answers 256, not TRUE, so callers should test for a nonzero value. Selecting
  // index 2 has left index 1 selected, which makes the count below 2.
  EXPECT_EQ(SendMessageW(hwnd, LB_GETSEL, 1, 0), 256);
  EXPECT_EQ(SendMessageW(hwnd, LB_GETSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageW(hwnd, LB_GETSELCOUNT, 0, 0), 2);
  int indexes[4] = {-1, -1, -1, -1};
  // The wParam is the room in the array. Two items are selected but only one slot is offered, so
  // one index is written and answered; the -1 in the second slot shows that nothing was written
  // past the limit.
  EXPECT_EQ(SendMessageW(hwnd, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(indexes)), 1);
  EXPECT_EQ(indexes[0], 1);
  EXPECT_EQ(indexes[1], -1);

  wchar_t buffer[8];
  // With the buffer full of '#', the string comparison succeeds only if the terminating zero was
  // copied too. The answer 1 counts the characters without that zero.
  wmemset(buffer, L'#', 8);
  EXPECT_EQ(SendMessageW(hwnd, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buffer)), 1);
  EXPECT_STREQ(buffer, L"C");
  EXPECT_EQ(SendMessageW(hwnd, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
}

// A hit has the index in the high word and 0 in the low word: the item at index 2 gives 2 << 16 =
// 0x20000. A miss has 0xFFFF in the high word and 1 in the low word. Code that reads the index
// from the low word, as with the system list box, would get 0 for every hit tested here.
TEST_F(ListBoxTest, ItemFromPointAnswersTheIndexInTheHighWord) {
  ASSERT_NE(MakeList(), nullptr);
  const RECT area = list->Items().ItemOf(Item(L"c"))->Area();
  const struct {
    int x, y;
    LRESULT answer;
  } cases[] = {
      {10, (area.top + area.bottom) / 2, 0x20000},
      {10, 1, 0},
      {10, kHeight - 5, static_cast<LRESULT>(0xFFFF0001)},  // below the last item
  };
  for (const auto& c : cases)
    EXPECT_EQ(SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(c.x, c.y)), c.answer) << c.y;
}

// The indexes are AB 0, Cab 1, xyz 2, ab 3. LB_FINDSTRING looks for the text anywhere and minds
// the case; LB_FINDSTRINGEXACT wants the whole text and ignores the case, so "ca" does not find
// Cab. The start item is examined first: "Ca" from 3 tests ab, wraps to AB and stops at Cab. A
// start of 4 equals the count and fails although matches exist.
TEST_F(ListBoxTest, FindStringMatchesAnywhereCaseSensitivelyFromTheStartAndWraps) {
  ASSERT_NE(MakeList(), nullptr);
  // The static items would otherwise take indexes 0 to 2 and shift the expected ones.
  SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
  for (const wchar_t* text : {L"AB", L"Cab", L"xyz", L"ab"}) Add(text);
  const struct {
    UINT message;
    int start;
    const wchar_t* text;
    LRESULT found;
  } cases[] = {
      {LB_FINDSTRING, -1, L"ab", 1},                                          // Cab, not AB
      {LB_FINDSTRING, 1, L"ab", 1},                                           // the start item itself
      {LB_FINDSTRING, 2, L"ab", 3},      {LB_FINDSTRING, 3, L"Ca", 1},        // wraps past the tail
      {LB_FINDSTRING, 4, L"ab", LB_ERR},                                      // a start past the end
      {LB_FINDSTRING, -1, L"q", LB_ERR}, {LB_FINDSTRINGEXACT, -1, L"ab", 0},  // AB, in any case
      {LB_FINDSTRINGEXACT, 1, L"ab", 3}, {LB_FINDSTRINGEXACT, -1, L"ca", LB_ERR},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SendMessageW(hwnd, c.message, static_cast<WPARAM>(c.start), Text(c.text)), c.found)
        << c.message << " " << c.start;
  }
  // The search matches inside "xyz" and also makes that item current, which the next line reads
  // back.
  EXPECT_EQ(SendMessageW(hwnd, LB_SELECTSTRING, 2, Text(L"y")), 2);
  EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), 2);
  // The lookup by text ignores case as well: "cAB" finds Cab.
  EXPECT_EQ(list->GetItemByText(L"cAB"), list->Items().ItemAt(1)->Instance());
}

TEST_F(ListBoxTest, ItemHeightsComeFromTheItemTheTemplateOrTheList) {
  ASSERT_NE(MakeList(), nullptr);
  const LPARAM tall = reinterpret_cast<LPARAM>(
      list->InsertItem(L"tall", QVLIST_TAIL, L"t", nullptr, L"T", nullptr, nullptr, nullptr, nullptr));
  ASSERT_NE(tall, 0);
  CQVSListViewItemInfo own;
  own.m_strId.Assign(L"own");
  // The bit marks the height as given. This info is filled by hand, so the plain and the scaled
  // value are both written here.
  own.m_ullBits |= QvsListItemProp::m_height;
  own.m_height.m_value = own.m_height.m_scaled = 44;
  ASSERT_NE(list->InsertItem(&own, QVLIST_TAIL), nullptr);
  // The old height is answered; items already in keep theirs.
  EXPECT_EQ(SendMessageW(hwnd, LB_SETITEMHEIGHT, 0, 30), kItemHeight);
  Settle();
  Add(L"new");
  Settle();
  // Index 0 is a static item, 3 takes its height from the "tall" template, 4 carries its own 44,
  // and 5 was added after the list height became 30. Index 6 is one past the end.
  const struct {
    int index;
    LRESULT height;
  } cases[] = {{0, kItemHeight}, {3, 35}, {4, 44}, {5, 30}, {6, LB_ERR}};
  for (const auto& c : cases)
    EXPECT_EQ(SendMessageW(hwnd, LB_GETITEMHEIGHT, c.index, 0), c.height) << c.index;
  // The answer is the list's last set height, 30, and not the 20 that item 0 still has.
  EXPECT_EQ(SendMessageW(hwnd, LB_SETITEMHEIGHT, 0, 12), 30);
}

}  // namespace
}  // namespace listbox_test
