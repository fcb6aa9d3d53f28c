// List box: LB_ messages as tables of results and errors, owner drawing,
// the keyboard and the mouse with their notifications, and the scroll bar.
#include <functional>
#include <string>
#include <variant>

#include "platform/ui/controls/listbox.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Click;
using pelk::testing::Key;
using pelk::testing::Pump;

// One message and its answer; text (when not null) goes as lParam.
struct Step {
  UINT msg;
  WPARAM wParam;
  // The alternative held tells RunSteps how to form lParam, so one table can mix numbers and
  // strings without casts.
  std::variant<LPARAM, const wchar_t*> lParam;
  LRESULT result;
};

// Sends the steps in order to one box, so each builds on the state the earlier ones left. A
// mismatch does not stop the run; the step number and the message in hex say which row of the
// table failed.
void RunSteps(HWND box, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const LPARAM l = std::holds_alternative<LPARAM>(s.lParam)
                         ? std::get<LPARAM>(s.lParam)
                         : reinterpret_cast<LPARAM>(std::get<const wchar_t*>(s.lParam));
    EXPECT_EQ(SendMessageW(box, s.msg, s.wParam, l), s.result)
        << "step " << i << " message 0x" << std::hex << s.msg;
  }
}

std::wstring Text(HWND box, int i) {
  // LB_GETTEXT is not told the buffer size, so test items have to stay under 64 characters. An
  // index it rejects leaves the zeroed buffer, which reads as an empty string.
  wchar_t buf[64] = {};
  SendMessageW(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
  return buf;
}

// Takes the log and returns the notification codes sent to this parent since the last call, in
// order. Tests also call it just to throw away notices they don't check. The code is the high word
// of wParam, cast to short because list box codes can be negative, such as LBN_ERRSPACE.
std::vector<int> Notices(HWND parent) {
  std::vector<int> codes;
  for (const Logged& l : Log().Take()) {
    if (l.hwnd == parent && l.msg == WM_COMMAND) codes.push_back(static_cast<short>(HIWORD(l.wParam)));
  }
  return codes;
}

// Its meaning depends on the message: append for LB_INSERTSTRING, clear for LB_SETCURSEL, search
// from the first item for the find messages.
constexpr WPARAM kNone = static_cast<WPARAM>(-1);

class ListBoxTest : public UiTest {
 protected:
  // The default box shows five items at the theme's row height.
  HWND Make(DWORD style, RECT rc = RECT{10, 10, 110, 240}) {
    // With the parent at (100, 100) and the default box at (10, 10), a point in the box is its
    // client position plus 110 on screen. The mouse tests add that offset.
    parent_ = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 500});
    return Child(L"ListBox", parent_, rc, WS_CHILD | WS_VISIBLE | style, 5);
  }
  HWND parent_ = nullptr;
};

TEST_F(ListBoxTest, SingleSelectionMessages) {
  HWND box = Make(LBS_NOTIFY);
  // The table is one story. Adding pear and apple, then fig at 1 and kiwi at the end, gives pear,
  // fig, apple, kiwi, so item 2 has length 5. Later kiwi at 3 is selected, and deleting item 0
  // moves that selection to 2.
  RunSteps(box, {
                    {LB_GETCURSEL, 0, 0, LB_ERR},
                    {LB_ADDSTRING, 0, L"pear", 0},
                    {LB_ADDSTRING, 0, L"apple", 1},
                    {LB_INSERTSTRING, 1, L"fig", 1},
                    {LB_INSERTSTRING, 4, L"x", LB_ERR},  // past the end
                    {LB_INSERTSTRING, kNone, L"kiwi", 3},
                    {LB_GETCOUNT, 0, 0, 4},
                    {LB_GETTEXTLEN, 2, 0, 5},
                    {LB_GETTEXTLEN, 4, 0, LB_ERR},
                    {LB_SETCURSEL, 2, 0, 2},
                    {LB_SETCURSEL, 9, 0, LB_ERR},
                    {LB_GETCURSEL, 0, 0, 2},           // unchanged by the bad index
                    {LB_SETCURSEL, kNone, 0, LB_ERR},  // clears, and answers LB_ERR
                    {LB_GETCURSEL, 0, 0, LB_ERR},
                    {LB_FINDSTRING, kNone, L"AP", 2},  // prefix, any case
                    {LB_FINDSTRING, 2, L"ap", 2},      // from after 2, wrapping round
                    {LB_FINDSTRING, kNone, L"z", LB_ERR},
                    {LB_FINDSTRINGEXACT, kNone, L"ap", LB_ERR},
                    {LB_FINDSTRINGEXACT, kNone, L"KIWI", 3},
                    {LB_SELECTSTRING, kNone, L"k", 3},
                    {LB_SELECTSTRING, kNone, L"q", LB_ERR},
                    {LB_GETCURSEL, 0, 0, 3},
                    {LB_SETITEMDATA, 1, 77, TRUE},
                    {LB_GETITEMDATA, 1, 0, 77},
                    {LB_GETITEMDATA, 7, 0, LB_ERR},
                    {LB_SETITEMDATA, 7, 1, LB_ERR},
                    {LB_GETSEL, 3, 0, 1},
                    {LB_GETSEL, 0, 0, 0},
                    {LB_GETSEL, 8, 0, LB_ERR},
                    {LB_GETSELCOUNT, 0, 0, LB_ERR},  // multiple selection only
                    {LB_SETSEL, TRUE, 0, LB_ERR},
                    {LB_SETCARETINDEX, 9, 0, LB_ERR},
                    {LB_SETCARETINDEX, 2, 0, LB_OKAY},
                    {LB_GETCARETINDEX, 0, 0, 2},
                    {LB_SETTOPINDEX, 9, 0, LB_ERR},
                    {LB_DELETESTRING, 9, 0, LB_ERR},
                    {LB_DELETESTRING, 0, 0, 3},
                    {LB_GETCURSEL, 0, 0, 2},  // kiwi moved up with the rest
                    {LB_SETITEMHEIGHT, 0, 0, LB_ERR},
                    {LB_SETITEMHEIGHT, 0, 300, LB_ERR},
                    {LB_SETITEMHEIGHT, 0, 20, LB_OKAY},
                    {LB_GETITEMHEIGHT, 0, 0, 20},
                    {LB_RESETCONTENT, 0, 0, LB_OKAY},
                    {LB_GETCOUNT, 0, 0, 0},
                    {LB_GETCURSEL, 0, 0, LB_ERR},
                });
  // The box has LBS_NOTIFY, so the empty result means that changes by message stay silent, not
  // that notices are switched off.
  EXPECT_TRUE(Notices(parent_).empty());  // messages from the program are not told back
}

TEST_F(ListBoxTest, SortedAndMultipleSelection) {
  HWND box = Make(LBS_SORT | LBS_MULTIPLESEL);
  // Sorting ignores case and gives Apple, banana, fig, pear; zebra is then forced in at 0.
  // LB_SETSEL takes the flag in wParam and the index in lParam, with -1 for the whole list. With
  // five selected and item 1 taken out, items 0, 2, 3 and 4 remain.
  RunSteps(box, {
                    {LB_ADDSTRING, 0, L"pear", 0},
                    {LB_ADDSTRING, 0, L"Apple", 0},
                    {LB_ADDSTRING, 0, L"fig", 1},
                    {LB_ADDSTRING, 0, L"banana", 1},
                    {LB_INSERTSTRING, 0, L"zebra", 0},  // inserting ignores the order
                    {LB_SETCURSEL, 1, 0, LB_ERR},       // single selection only
                    {LB_SELECTSTRING, kNone, L"fig", LB_ERR},
                    {LB_SETSEL, TRUE, 2, LB_OKAY},
                    {LB_SETSEL, TRUE, 4, LB_OKAY},
                    {LB_SETSEL, TRUE, 9, LB_ERR},
                    {LB_GETSELCOUNT, 0, 0, 2},
                    {LB_SETSEL, TRUE, static_cast<LPARAM>(-1), LB_OKAY},  // all
                    {LB_GETSELCOUNT, 0, 0, 5},
                    {LB_SETSEL, FALSE, 1, LB_OKAY},
                });
  EXPECT_EQ(Text(box, 0), L"zebra");
  EXPECT_EQ(Text(box, 1), L"Apple");
  EXPECT_EQ(Text(box, 4), L"pear");
  int items[8] = {};
  // Four items are selected, but the count passed in is 3, so the copy stops after 0, 2 and 3.
  EXPECT_EQ(SendMessageW(box, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(items)), 3);
  EXPECT_EQ(items[0], 0);
  EXPECT_EQ(items[1], 2);
  EXPECT_EQ(items[2], 3);
}

TEST_F(ListBoxTest, SortedChineseNamesReadInPinyinOrder) {
  HWND box = Make(LBS_SORT);
  // By code point the Chinese names would sort the other way round: U+9C7C, U+9C9C, U+9EBB. The
  // expected order therefore shows that the sort goes by reading and not by character value.
  for (const wchar_t* name : {L"鱼香肉丝", L"麻婆豆腐", L"鲜榨橙汁", L"Cola"})
    SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  EXPECT_EQ(Text(box, 0), L"Cola");
  EXPECT_EQ(Text(box, 1), L"麻婆豆腐");  // ma
  EXPECT_EQ(Text(box, 2), L"鲜榨橙汁");  // xian
  EXPECT_EQ(Text(box, 3), L"鱼香肉丝");  // yu
}

// What the owner's window procedure was asked to do. It is global because the procedure gets no
// pointer to the test, and the test resets it before creating its windows.
struct OwnerLog {
  std::vector<UINT> measured;  // item ids
  std::vector<UINT> drawn;
  std::vector<ULONG_PTR> deleted;
  int compares = 0;
};
OwnerLog g_owner;

// Plays the owner of the items: it sizes and orders them by their data and records the requests.
// It paints nothing, since the test checks just which items it was asked to draw.
LRESULT CALLBACK OwnerParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      g_owner.measured.push_back(mis->itemID);
      // Data 10, 20 and 30 give heights 20, 30 and 40, so the heights reveal which item stands
      // where.
      mis->itemHeight = 10 + static_cast<UINT>(mis->itemData);  // the data says how tall
      return TRUE;
    }
    case WM_DRAWITEM: g_owner.drawn.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(l)->itemID); return TRUE;
    case WM_DELETEITEM:
      // Records the data rather than the index, because indices shift as items go.
      g_owner.deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(l)->itemData);
      return TRUE;
    case WM_COMPAREITEM: {
      ++g_owner.compares;
      const auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(l);
      // The data is unsigned, so a subtraction would wrap for the smaller value; hence the two
      // comparisons.
      return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
    default: return DefWindowProcW(h, m, w, l);
  }
}

TEST_F(ListBoxTest, OwnerDrawnVariableItems) {
  g_owner = {};
  HWND parent = TopLevel(Class(OwnerParent), WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300});
  HWND box = Child(L"ListBox", parent, RECT{0, 0, 100, 100},
                   WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_SORT, 3);
  // Without LBS_HASSTRINGS the lParam is the item's data, sorted by WM_COMPAREITEM.
  for (LPARAM data : {30, 10, 20}) SendMessageW(box, LB_ADDSTRING, 0, data);
  EXPECT_GT(g_owner.compares, 0);
  EXPECT_EQ(SendMessageW(box, LB_GETITEMDATA, 0, 0), 10);
  EXPECT_EQ(SendMessageW(box, LB_GETITEMDATA, 2, 0), 30);
  EXPECT_EQ(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0), 20);
  EXPECT_EQ(SendMessageW(box, LB_GETITEMHEIGHT, 2, 0), 40);
  EXPECT_EQ(SendMessageW(box, LB_FINDSTRING, kNone, 20), 1);  // finds by data
  RECT r{};
  ASSERT_EQ(SendMessageW(box, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)), LB_OKAY);
  // Item 2 starts below heights 20 and 30, at 50, and ends at 90.
  EXPECT_EQ(r.top, 20 + 30);
  EXPECT_EQ(r.bottom, 20 + 30 + 40);
  // The low word is the item, the high word is 1 when the point lies outside the items. y = 25
  // falls into item 1, which spans 20 to 50; y = 95 is past 90, so the nearest item, 2, is
  // returned with the flag set.
  EXPECT_EQ(SendMessageW(box, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 25)), MAKELRESULT(1, 0));
  EXPECT_EQ(SendMessageW(box, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 95)), MAKELRESULT(2, 1));  // below the last

  // Earlier drawing is forgotten, then UpdateWindow paints at once, without waiting for the
  // message loop.
  g_owner.drawn.clear();
  UpdateWindow(box);
  EXPECT_EQ(g_owner.drawn, (std::vector<UINT>{0, 1, 2}));
  SendMessageW(box, LB_DELETESTRING, 1, 0);
  SendMessageW(box, LB_RESETCONTENT, 0, 0);
  // Deleting index 1 reports data 20 first; the reset then reports the remaining 10 and 30 in list
  // order.
  EXPECT_EQ(g_owner.deleted, (std::vector<ULONG_PTR>{20, 10, 30}));
}

TEST_F(ListBoxTest, KeyboardAndMouseSelectAndNotify) {
  HWND box = Make(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
  for (const wchar_t* t : {L"alpha", L"beta", L"bravo", L"charlie", L"delta"}) {
    SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  }
  SetFocus(box);
  Pump();
  // Reading the focus notice here also takes it out of the log, so the first case below starts
  // with nothing pending.
  EXPECT_EQ(Notices(parent_), (std::vector<int>{LBN_SETFOCUS}));
  // The cases run as a chain, each starting from the selection left by the one before. The second
  // b therefore moves from beta at 1 to bravo at 2.
  const struct {
    std::function<void()> input;
    int sel;
    std::vector<int> notices;
  } cases[] = {
      {[] { Key(VK_DOWN); }, 0, {LBN_SELCHANGE}},  // nothing selected: the caret's item first
      {[] { Key(VK_DOWN); }, 1, {LBN_SELCHANGE}},
      {[] { Key(VK_END); }, 4, {LBN_SELCHANGE}},
      {[] { Key(VK_END); }, 4, {}},  // no change, no notice
      {[] { Key(VK_HOME); }, 0, {LBN_SELCHANGE}},
      {[] { pelk::testing::TypeText(L"b"); }, 1, {LBN_SELCHANGE}},
      {[] { pelk::testing::TypeText(L"b"); }, 2, {LBN_SELCHANGE}},  // the next b after a while
      {[] { pelk::testing::TypeText(L"c"); }, 3, {LBN_SELCHANGE}},
  };
  for (const auto& c : cases) {
    // Time enough for a typed prefix to lapse, so each letter starts a search of its own.
    ui::AdvanceClock(2000);
    c.input();
    Pump();
    EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), c.sel);
    EXPECT_EQ(Notices(parent_), c.notices);
  }
  // Typed quickly, the letters make one prefix.
  ui::AdvanceClock(2000);
  // The selection stands on charlie. Were the letters searched separately, b would wrap round to
  // beta at 1 and r would match nothing; reaching bravo at 2 shows they were joined.
  pelk::testing::TypeText(L"br");
  Pump();
  EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 2);
  Notices(parent_);

  // The mouse: parent at (100,100), box at (10,10).
  RECT item{};
  SendMessageW(box, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  // LB_GETITEMRECT answers in client coordinates, so the box's screen offset of 110 is added.
  Click(110 + 20, 110 + (item.top + item.bottom) / 2);
  Pump();
  EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Notices(parent_), (std::vector<int>{LBN_SELCHANGE}));
  // The same spot again with the clock unchanged. The item is already selected, so the double
  // click is the one notice expected.
  Click(110 + 20, 110 + (item.top + item.bottom) / 2);
  Pump();
  EXPECT_EQ(Notices(parent_), (std::vector<int>{LBN_DBLCLK}));
  // Two quick clicks a few pixels apart across the border of two items are one on each.
  ui::AdvanceClock(2000);
  // Two pixels above the top of item 1 is item 0. The selection goes from 1 to 0 and back, which
  // makes two changes and no double click.
  Click(110 + 20, 110 + item.top - 2);
  Click(110 + 20, 110 + item.top + 2);
  Pump();
  EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Notices(parent_), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
  SetFocus(parent_);
  EXPECT_EQ(Notices(parent_), (std::vector<int>{LBN_KILLFOCUS}));
}

// A quick second press after the first press's item left or moved (the item
// below moved up under the finger, the list was reloaded or scrolled)
// reaches nothing; after a change beside it, it is the double click it was.
TEST_F(ListBoxTest, QuickSecondPressAfterTheItemLeftOrMovedReachesNothing) {
  HWND box = Make(LBS_NOTIFY);
  // Serves as the starting state of each case and, for the reload, as the change itself. Eight
  // items are more than the box shows, so it can scroll by one. They read the same, so a press
  // cannot be told apart by text.
  const auto fill = [box] {
    SendMessageW(box, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 8; ++i) SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"row"));
  };
  // The text is passed with each message, but just the insert and add messages use it. Message and
  // index are captured by value, as the function runs later from the table.
  const auto send = [box](UINT msg, WPARAM w) {
    return [box, msg, w] { SendMessageW(box, msg, w, reinterpret_cast<LPARAM>(L"row")); };
  };
  // The first press selects item 1. Removing item 0 turns that into 0, inserting above makes it 2,
  // and removing item 1 or reloading leaves none, -1. A dropped press must leave these values as
  // they are.
  const struct {
    const char* what;
    std::function<void()> change;
    int sel;  // after the second press
    std::vector<int> notices;
  } cases[] = {
      {"the item removed", send(LB_DELETESTRING, 1), -1, {}},
      {"the item above removed", send(LB_DELETESTRING, 0), 0, {}},
      {"an item inserted above", send(LB_INSERTSTRING, 0), 2, {}},
      {"the list reloaded", fill, -1, {}},
      {"the list scrolled", send(LB_SETTOPINDEX, 1), 1, {}},
      {"the item below removed", send(LB_DELETESTRING, 2), 1, {LBN_DBLCLK}},
      {"an item appended", send(LB_ADDSTRING, 0), 1, {LBN_DBLCLK}},
  };
  for (const auto& c : cases) {
    fill();
    ui::AdvanceClock(2000);
    RECT item{};
    SendMessageW(box, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // Worked out before the change and reused, so that the second press hits the same place on
    // screen and not the same item.
    const POINT at{110 + 20, 110 + (item.top + item.bottom) / 2};
    Click(at.x, at.y);
    Pump();
    c.change();
    // Throws away the notices of the first press and of the change, so the check below sees the
    // second press alone.
    Notices(parent_);
    Click(at.x, at.y);
    Pump();
    EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), c.sel) << c.what;
    EXPECT_EQ(Notices(parent_), c.notices) << c.what;
  }
}

TEST_F(ListBoxTest, ExtendedSelectionWithShiftAndControl) {
  HWND box = Make(LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 110, 300});
  for (int i = 0; i < 6; ++i) SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"row"));
  // Holds the modifier, if there is one, down for the whole click. The row's rectangle is asked
  // for each time, so the point follows the current scroll position.
  const auto clickRow = [&](int row, WORD modifier) {
    RECT r{};
    SendMessageW(box, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    if (modifier != 0) pelk::testing::KeyDown(modifier);
    Click(110 + 10, 110 + (r.top + r.bottom) / 2);
    if (modifier != 0) pelk::testing::KeyUp(modifier);
    Pump();
    ui::AdvanceClock(1000);  // no double clicks
  };
  const auto selected = [&] {
    int items[8] = {};
    const int n = static_cast<int>(SendMessageW(box, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)));
    // An error from LB_GETSELITEMS is -1, which would make an end before the beginning; it is
    // turned into an empty list.
    return std::vector<int>(items, items + std::max(0, n));
  };
  clickRow(1, 0);
  EXPECT_EQ(selected(), (std::vector<int>{1}));
  // Shift selects from the last plain click, row 1, through row 3. The Ctrl clicks after it toggle
  // a single row and keep the others, until a plain click drops them.
  clickRow(3, VK_SHIFT);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
  clickRow(5, VK_CONTROL);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 5}));
  clickRow(2, VK_CONTROL);
  EXPECT_EQ(selected(), (std::vector<int>{1, 3, 5}));
  clickRow(4, 0);
  EXPECT_EQ(selected(), (std::vector<int>{4}));
}

TEST_F(ListBoxTest, ScrollBarFollowsTheTopItem) {
  // The 85 pixels asked for need not be a multiple of the row height; without LBS_NOINTEGRALHEIGHT
  // the box cuts itself to whole rows.
  HWND box = Make(WS_VSCROLL, RECT{10, 10, 110, 95});
  const int itemHeight = static_cast<int>(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0));
  RECT client{};
  GetClientRect(box, &client);
  EXPECT_EQ(client.bottom % itemHeight, 0);  // integral height
  const int rows = client.bottom / itemHeight;
  for (int i = 0; i < 20; ++i) SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(box, SB_VERT, &si));
  // The range ends at the last index, 19, not at the count of 20.
  EXPECT_EQ(si.nMax, 19);
  EXPECT_EQ(si.nPage, static_cast<UINT>(rows));
  // Item 19 is a valid index, so the message succeeds, but the top stops at 20 - rows. With four
  // rows showing that is 16, where items 16 to 19 fill the box.
  EXPECT_EQ(SendMessageW(box, LB_SETTOPINDEX, 19, 0), LB_OKAY);
  EXPECT_EQ(SendMessageW(box, LB_GETTOPINDEX, 0, 0), 20 - rows);  // the last page stays full
  EXPECT_EQ(GetScrollPos(box, SB_VERT), 20 - rows);
  // Back to the top first, so that one line down must give exactly 1.
  SendMessageW(box, WM_VSCROLL, SB_TOP, 0);
  SendMessageW(box, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessageW(box, LB_GETTOPINDEX, 0, 0), 1);
  SendMessageW(box, LB_SETCURSEL, 15, 0);  // brought into view
  const int top = static_cast<int>(SendMessageW(box, LB_GETTOPINDEX, 0, 0));
  EXPECT_LE(top, 15);
  // The test asks that item 15 be among the visible rows and leaves open where in the box it
  // lands.
  EXPECT_GT(top + rows, 15);
  // Few enough items: the bar goes.
  SendMessageW(box, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & WS_VSCROLL, 0);
}

// LBS_WANTKEYBOARDINPUT: the parent sees each key first (WM_VKEYTOITEM) and
// answers -2 (done), -1 (the default action) or an item to go to.
LRESULT CALLBACK KeyParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The key is in the low word of wParam, and the returned value tells the box what to do with it.
  if (m == WM_VKEYTOITEM) {
    if (LOWORD(w) == VK_DOWN) return -2;
    if (LOWORD(w) == VK_END) return 1;
    return -1;
  }
  return DefWindowProcW(h, m, w, l);
}

TEST_F(ListBoxTest, ParentTakesKeysFirst) {
  HWND parent = TopLevel(Class(KeyParent), WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300});
  HWND box =
      Child(L"ListBox", parent, RECT{10, 10, 110, 90}, WS_CHILD | WS_VISIBLE | LBS_WANTKEYBOARDINPUT, 1);
  for (int i = 0; i < 4; ++i) SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"row"));
  SendMessageW(box, LB_SETCURSEL, 2, 0);
  SetFocus(box);
  // Starting from item 2 of four, the answers can be told from the default moves: Down would go to
  // 3 and End to 3, while the parent's replies give 2 and 1. Home is left to the box and goes to
  // 0.
  const struct {
    WORD vk;
    int sel;
  } cases[] = {{VK_DOWN, 2}, {VK_END, 1}, {VK_HOME, 0}};
  for (const auto& c : cases) {
    Key(c.vk);
    Pump();
    EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), c.sel) << c.vk;
  }
}

// The brush belongs to the test; the window procedure hands it out, and the box paints with it
// without taking ownership.
HBRUSH g_listBrush = nullptr;
int g_colourAsks = 0;
LRESULT CALLBACK ColourParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CTLCOLORLISTBOX) {
    // Counts the requests, so that a wrong pixel can be told from a parent that was not asked at
    // all.
    ++g_colourAsks;
    return reinterpret_cast<LRESULT>(g_listBrush);
  }
  return DefWindowProcW(h, m, w, l);
}

TEST_F(ListBoxTest, ParentColoursTheBackground) {
  g_listBrush = CreateSolidBrush(RGB(0, 128, 0));
  g_colourAsks = 0;
  HWND parent = TopLevel(Class(ColourParent), WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300});
  HWND box =
      Child(L"ListBox", parent, RECT{10, 10, 110, 90}, WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, 1);
  Pump();
  EXPECT_GT(g_colourAsks, 0);
  const auto image = pelk::testing::CaptureWindowImage(box);
  // The box has no items, so this point shows plain background. Red and blue are both zero, so the
  // value reads the same as a COLORREF and as an image pixel.
  EXPECT_EQ(image.Pixel(50, 60), 0x008000u);
  DeleteObject(g_listBrush);
}

}  // namespace
}  // namespace ui_test
