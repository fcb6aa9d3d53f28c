// Combo box: CB_ messages as a table of results and errors; dropping and
// closing the "ComboLBox" popup by mouse and keyboard, with the notices in order.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls/combobox.h"
#include "platform/ui/controls/listbox.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Click;
using pelk::testing::Key;
using pelk::testing::Pump;

// As a search start it means "before the first item", so item 0 is searched first; for
// CB_GETITEMHEIGHT it names the field instead of an item.
constexpr WPARAM kNone = static_cast<WPARAM>(-1);

// Returns the codes of the parent's WM_COMMAND messages in order of arrival and empties the log,
// so each call covers what happened since the last one. The cast to short keeps the sign of
// negative codes.
std::vector<int> Notices(HWND parent) {
  std::vector<int> codes;
  for (const Logged& l : Log().Take()) {
    if (l.hwnd == parent && l.msg == WM_COMMAND) codes.push_back(static_cast<short>(HIWORD(l.wParam)));
  }
  return codes;
}

// Passes the text in lParam, where the string messages of combo boxes take it.
LRESULT Send(HWND h, UINT m, WPARAM w, const wchar_t* text) {
  return SendMessageW(h, m, w, reinterpret_cast<LPARAM>(text));
}

// Make leaves a combo box holding four colours, with its creation messages pumped and the log
// emptied. Tests then send messages or simulate input, and compare the combo's state and the
// parent's notices after each step. Mouse positions are screen coordinates: the field's corner is
// at (110, 110).
class ComboBoxTest : public UiTest {
 protected:
  // Parent at (100,100); the combo at (10,10) in it, 120 wide, 250 with its
  // list: room for the four items at the theme's row height.
  HWND Make(DWORD style) {
    parent_ = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 400});
    combo_ =
        Child(L"ComboBox", parent_, RECT{10, 10, 130, 260}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 9);
    for (const wchar_t* t : {L"red", L"green", L"blue", L"black"}) Send(combo_, CB_ADDSTRING, 0, t);
    Pump();
    Log().Take();
    return combo_;
  }
  // The popup list's window, or null if the combo box gives no information. cbSize must be set
  // beforehand, as the call checks it.
  HWND List() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(combo_, &info) ? info.hwndList : nullptr;
  }
  HWND parent_ = nullptr;
  HWND combo_ = nullptr;
};

TEST_F(ComboBoxTest, MessagesAndErrors) {
  HWND combo = Make(CBS_DROPDOWNLIST | CBS_SORT);
  wchar_t buf[32] = {};
  // The rows run in order on one combo box, and each relies on those before. Sorted, the items are
  // black, blue, green, red; adding cyan puts it at 2 and moves green to 3 and red to 4. A search
  // begins after the index given, so "bl" from 0 finds blue at 1, while from kNone it finds black
  // at 0.
  const struct {
    UINT msg;
    WPARAM w;
    LPARAM l;
    LRESULT result;
  } cases[] = {
      {CB_GETCOUNT, 0, 0, 4},
      {CB_GETCURSEL, 0, 0, CB_ERR},
      {CB_GETLBTEXTLEN, 0, 0, 5},  // black, sorted first
      {CB_GETLBTEXTLEN, 4, 0, CB_ERR},
      {CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buf), 3},  // red
      {CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(buf), CB_ERR},
      {CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"cyan"), 2},
      {CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(L"x"), CB_ERR},
      {CB_FINDSTRING, kNone, reinterpret_cast<LPARAM>(L"BL"), 0},
      {CB_FINDSTRING, 0, reinterpret_cast<LPARAM>(L"bl"), 1},
      {CB_FINDSTRINGEXACT, kNone, reinterpret_cast<LPARAM>(L"gree"), CB_ERR},
      {CB_FINDSTRINGEXACT, kNone, reinterpret_cast<LPARAM>(L"GREEN"), 3},
      {CB_SETCURSEL, 3, 0, 3},
      {CB_SETCURSEL, 9, 0, CB_ERR},  // unlike a list box, clears the selection
      {CB_GETCURSEL, 0, 0, CB_ERR},
      {CB_SELECTSTRING, kNone, reinterpret_cast<LPARAM>(L"r"), 4},
      {CB_SELECTSTRING, kNone, reinterpret_cast<LPARAM>(L"q"), CB_ERR},
      {CB_GETCURSEL, 0, 0, 4},  // a failed search leaves it
      {CB_SETITEMDATA, 1, 1234, TRUE},
      {CB_GETITEMDATA, 1, 0, 1234},
      {CB_GETITEMDATA, 8, 0, CB_ERR},
      {CB_SETEDITSEL, 0, MAKELPARAM(0, -1), CB_ERR},  // a drop list has no edit
      {CB_LIMITTEXT, 10, 0, TRUE},
      {CB_SETITEMHEIGHT, 0, 0, CB_ERR},
      {CB_SETITEMHEIGHT, 0, 18, CB_OKAY},
      {CB_GETITEMHEIGHT, 0, 0, 18},
      {CB_GETDROPPEDSTATE, 0, 0, FALSE},
      {CB_GETDROPPEDCONTROLRECT, 0, 0, CB_ERR},
      {CB_DELETESTRING, 9, 0, CB_ERR},
      {CB_DELETESTRING, 4, 0, 4},  // the selected one
      {CB_GETCURSEL, 0, 0, CB_ERR},
      {CB_RESETCONTENT, 0, 0, CB_OKAY},
      {CB_GETCOUNT, 0, 0, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(SendMessageW(combo, c.msg, c.w, c.l), c.result) << "case " << i;
  }
  // Changes made by message are not notified, not even those of the selection.
  EXPECT_TRUE(Notices(parent_).empty());

  // The field's height is its own; the creation height was for the dropped list.
  RECT r{};
  GetWindowRect(combo, &r);
  EXPECT_LT(r.bottom - r.top, 40);
  RECT dropped{};
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
  // Screen coordinates: the parent's 100 plus the creation rectangle's top of 10; below, 100 plus
  // its bottom of 260.
  EXPECT_EQ(dropped.top, 110);
  EXPECT_EQ(dropped.bottom, 360);
  COMBOBOXINFO info{};
  // Too small for the structure, so the call has to refuse it.
  info.cbSize = 8;
  EXPECT_FALSE(GetComboBoxInfo(combo, &info));
}

TEST_F(ComboBoxTest, ScrollBarStylesGoToTheList) {
  HWND combo = Make(CBS_DROPDOWNLIST | WS_VSCROLL);
  EXPECT_EQ(GetWindowLongPtrW(combo, GWL_STYLE) & WS_VSCROLL, 0);
  RECT window{};
  RECT client{};
  GetWindowRect(combo, &window);
  GetClientRect(combo, &client);
  // A bar inside the combo box would make its client area narrower than the window.
  EXPECT_EQ(client.right, window.right - window.left);  // no bar beside the field
  EXPECT_NE(GetWindowLongPtrW(List(), GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(ComboBoxTest, DropByClickAndPick) {
  HWND combo = Make(CBS_DROPDOWNLIST);
  // A point 40 right of and 5 below the field's corner.
  Click(150, 115);
  Pump();
  // The click gives the combo box the focus before it drops the list.
  EXPECT_EQ(Notices(parent_), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN}));
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  // The popup is a top-level window of its own class, just below the field.
  HWND list = FindWindowW(L"ComboLBox", nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list, List());
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(GetParent(list) == combo, false);
  RECT field{};
  RECT popup{};
  GetWindowRect(combo, &field);
  GetWindowRect(list, &popup);
  EXPECT_EQ(popup.top, field.bottom);
  EXPECT_EQ(popup.left, field.left);
  EXPECT_EQ(GetActiveWindow(), parent_);  // dropping does not take the activation

  // A click on the third item picks it.
  RECT item{};
  SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  // The item's rectangle is in the list's client coordinates. A null target means the screen, and
  // the RECT is converted as two points.
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
  pelk::testing::MoveMouse(item.left + 5, item.top + 2);
  Click(item.left + 5, item.top + 2);
  Pump();
  // The new selection is announced last, when the list has closed already.
  EXPECT_EQ(Notices(parent_), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  EXPECT_FALSE(IsWindowVisible(list));
  // Without CBS_SORT the items keep the order added, so the third one is blue.
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
  wchar_t text[16] = {};
  GetWindowTextW(combo, text, 16);
  EXPECT_STREQ(text, L"blue");
  // The dropped list needs the capture to notice clicks elsewhere; closing must give it up.
  EXPECT_EQ(GetCapture(), nullptr);

  // Dropped again, a click outside cancels.
  ui::AdvanceClock(1000);
  Click(150, 115);
  Pump();
  // Lets enough time pass that the next click is not paired with the last as a double click.
  ui::AdvanceClock(1000);
  // Inside the parent but to the right of the list, which ends at x = 230.
  Click(350, 350);
  Pump();
  EXPECT_EQ(Notices(parent_), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(ComboBoxTest, DropAndCloseByKeyboard) {
  HWND combo = Make(CBS_DROPDOWNLIST);
  SetFocus(combo);
  Pump();
  Log().Take();
  // Alt has to be held while Down is pressed; Down alone moves the selection.
  const auto altDown = [] {
    pelk::testing::KeyDown(VK_MENU);
    Key(VK_DOWN);
    pelk::testing::KeyUp(VK_MENU);
  };
  // Each row continues from the state the last one left. The items are red, green, blue, black, so
  // End selects 3 and typing "g" goes back to 1. Escape closes the list with a cancel notice yet
  // leaves the selection that the arrow made, while Return and a second F4 accept it.
  const struct {
    std::function<void()> input;
    bool dropped;
    int sel;
    std::vector<int> notices;
  } cases[] = {
      {[] { Key(VK_DOWN); }, false, 0, {CBN_SELCHANGE}},  // closed, arrows still select
      {[] { Key(VK_F4); }, true, 0, {CBN_DROPDOWN}},
      {[] { Key(VK_DOWN); }, true, 1, {CBN_SELCHANGE}},
      {[] { Key(VK_ESCAPE); }, false, 1, {CBN_SELENDCANCEL, CBN_CLOSEUP}},
      {altDown, true, 1, {CBN_DROPDOWN}},
      {[] { Key(VK_END); }, true, 3, {CBN_SELCHANGE}},
      {[] { Key(VK_RETURN); }, false, 3, {CBN_SELENDOK, CBN_CLOSEUP}},
      {[] { pelk::testing::TypeText(L"g"); }, false, 1, {CBN_SELCHANGE}},
      {[] { Key(VK_F4); }, true, 1, {CBN_DROPDOWN}},
      {[] { Key(VK_F4); }, false, 1, {CBN_SELENDOK, CBN_CLOSEUP}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The queue is pumped after each input, so the three checks see its full effect and the
    // notices of this row alone.
    cases[i].input();
    Pump();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0, cases[i].dropped) << "case " << i;
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), cases[i].sel) << "case " << i;
    EXPECT_EQ(Notices(parent_), cases[i].notices) << "case " << i;
  }
  // Programs drop and close it too.
  EXPECT_TRUE(SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0));
  EXPECT_TRUE(IsWindowVisible(List()));
  EXPECT_TRUE(SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0));
  EXPECT_FALSE(IsWindowVisible(List()));
  // Closing by message sends neither SELENDOK nor SELENDCANCEL, since the user has decided
  // nothing.
  EXPECT_EQ(Notices(parent_), (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP}));
  // No Pump is needed: SetFocus sends its messages before it returns.
  SetFocus(parent_);
  EXPECT_EQ(Notices(parent_), (std::vector<int>{CBN_KILLFOCUS}));
}

// What a procedure subclassing the list saw of its showing and hiding.
std::vector<WPARAM> g_listShows;
// The list procedure that was replaced. Both subclassing procedures below forward to it, so a test
// must set it before it sends input.
WNDPROC g_listProc = nullptr;
// wParam is TRUE for showing and FALSE for hiding; the message is noted and then handled as usual.
LRESULT CALLBACK ListSubclass(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SHOWWINDOW) g_listShows.push_back(w);
  return CallWindowProcW(g_listProc, h, m, w, l);
}

// The list hears WM_SHOWWINDOW when it drops and when it closes, whoever drops it.
TEST_F(ComboBoxTest, ListIsToldItShowsAndHides) {
  HWND combo = Make(CBS_DROPDOWNLIST);
  HWND list = List();
  g_listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListSubclass)));
  g_listShows.clear();
  RECT r{};
  GetWindowRect(combo, &r);
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  Pump();
  // The click above has dropped the list, so Escape closes it, the first F4 drops it and the
  // second closes it.
  for (WORD vk : {VK_ESCAPE, VK_F4, VK_F4}) {
    Key(vk);
    Pump();
  }
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  Pump();
  // Three pairs: the click with Escape, the two F4 presses, and the two messages. A repeated or
  // missing notice would break the alternation.
  EXPECT_EQ(g_listShows, (std::vector<WPARAM>{TRUE, FALSE, TRUE, FALSE, TRUE, FALSE}));
  SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
}

// What a procedure subclassing the list saw of presses on its frame.
std::vector<WPARAM> g_listNcPresses;
// wParam is the hit-test code, which tells which part of the frame was pressed.
LRESULT CALLBACK ListNcSubclass(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCLBUTTONDOWN) g_listNcPresses.push_back(w);
  return CallWindowProcW(g_listProc, h, m, w, l);
}

// A press on the dropped list's bar goes through the list's own procedure,
// so a procedure subclassing the list (one that draws the bars itself) gets
// it; unsubclassed, the bar scrolls the list and the list stays dropped.
TEST_F(ComboBoxTest, PressOnTheDroppedListsBarReachesItsProcedure) {
  HWND combo = Make(CBS_DROPDOWNLIST);
  // Brings the list to 34 items, so that there is something to scroll.
  for (int i = 0; i < 30; ++i) Send(combo_, CB_ADDSTRING, 0, L"more");
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  HWND list = List();
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &bar));
  g_listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListNcSubclass)));
  g_listNcPresses.clear();
  // Three pixels above the bar's lower end lies its down arrow; one press scrolls by one row,
  // which is why the top index becomes 1.
  Click((bar.rcScrollBar.left + bar.rcScrollBar.right) / 2, bar.rcScrollBar.bottom - 3);
  Pump();
  EXPECT_EQ(g_listNcPresses, (std::vector<WPARAM>{HTVSCROLL}));
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  // The list keeps the capture after the scroll, so a later click outside can still reach it.
  EXPECT_EQ(GetCapture(), list);
  SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
}

// The fields of one WM_DRAWITEM that the test compares, copied because the message's structure
// belongs to its sender.
struct Drawn {
  UINT type;
  UINT item;
  UINT state;
  HWND from;
};
std::vector<Drawn> g_drawn;
std::vector<UINT> g_measured;
// Plays the owner: it records each request to measure or draw and answers TRUE without painting.
LRESULT CALLBACK OwnerParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
    g_measured.push_back(mis->itemID);
    // Item -1 stands for the field. Giving it a height of 24 and the items 30 lets the test tell
    // which answer was used where.
    mis->itemHeight = mis->itemID == static_cast<UINT>(-1) ? 24 : 30;
    return TRUE;
  }
  if (m == WM_DRAWITEM) {
    const auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
    g_drawn.push_back({dis->CtlType, dis->itemID, dis->itemState, dis->hwndItem});
    return TRUE;
  }
  return DefWindowProcW(h, m, w, l);
}

// Owner-drawn: the field and the items are measured and drawn by the
// combo box's parent, all in the combo box's name.
TEST_F(ComboBoxTest, OwnerDrawnFieldAndList) {
  // Cleared before the combo box exists, because the measuring happens while it is being created.
  g_drawn.clear();
  g_measured.clear();
  HWND parent = TopLevel(Class(OwnerParent), WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 400});
  HWND combo = Child(L"ComboBox", parent, RECT{10, 10, 130, 200},
                     WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 4);
  // With the fixed style one request covers all items, asked before the field's, and none of them
  // has been added yet.
  EXPECT_EQ(g_measured, (std::vector<UINT>{0, static_cast<UINT>(-1)}));
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, kNone, 0), 24);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 30);
  for (const wchar_t* t : {L"one", L"two"}) Send(combo, CB_ADDSTRING, 0, t);
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  Pump();
  ASSERT_FALSE(g_drawn.empty());
  EXPECT_EQ(g_drawn.back().type, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(g_drawn.back().item, 1u);
  // Marks a drawing of the field rather than of a row in the list.
  EXPECT_NE(g_drawn.back().state & ODS_COMBOBOXEDIT, 0u);
  g_drawn.clear();
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  std::vector<UINT> listed;
  for (const Drawn& d : g_drawn) {
    // Dropping the list may redraw the field as well; those drawings are not rows and are left
    // out.
    if ((d.state & ODS_COMBOBOXEDIT) != 0) continue;
    // The rows are painted in the popup, but the parent is told of the combo box, the only control
    // it knows.
    EXPECT_EQ(d.from, combo);
    listed.push_back(d.item);
  }
  EXPECT_EQ(listed, (std::vector<UINT>{0, 1}));
}

// The drop-down form needs the "Edit" control; it is checked when the build has one.
TEST_F(ComboBoxTest, DropDownShowsTheSelectionInItsEdit) {
  WNDCLASSEXW edit{};
  edit.cbSize = sizeof edit;
  if (!GetClassInfoExW(nullptr, L"Edit", &edit)) GTEST_SKIP() << "no Edit control in this build";
  HWND combo = Make(CBS_DROPDOWN);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  // A drop-down combo box has a real edit window as its item part, separate from the combo box
  // itself.
  ASSERT_NE(info.hwndItem, combo);
  EXPECT_EQ(GetParent(info.hwndItem), combo);
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  wchar_t text[16] = {};
  GetWindowTextW(info.hwndItem, text, 16);
  EXPECT_STREQ(text, L"green");
  // Succeeds here, whereas the drop list in the first test answers CB_ERR for want of an edit.
  EXPECT_EQ(SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 2)), TRUE);
  SetFocus(combo);
  Pump();
  // The combo box hands the focus on to its edit, so the keys below go there first and must still
  // drop and close the list.
  EXPECT_EQ(GetFocus(), info.hwndItem);
  Key(VK_F4);
  Pump();
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// The notification on which the parent destroys the combo box that sent it.
int g_destroyOn = 0;

// Destroys the sender in the middle of its own notice. The code is reset first, so that notices
// sent during the destruction do not start another one, and so that the test can see from the 0
// that the notice came. lParam is the control's window, or 0 for commands that come from no
// control.
LRESULT CALLBACK DestroyingParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND && static_cast<short>(HIWORD(w)) == g_destroyOn && l != 0) {
    g_destroyOn = 0;
    DestroyWindow(reinterpret_cast<HWND>(l));
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

TEST_F(ComboBoxTest, ParentDestroyingTheComboFromADropOrCloseNoticeIsSafe) {
  const struct {
    const char* name;
    int code;
    // The three closing notices can come only from a list that is already dropped.
    bool dropFirst;
    void (*act)(HWND combo);
  } cases[] = {
      {"dropped", CBN_DROPDOWN, false, [](HWND c) { SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0); }},
      {"closed", CBN_CLOSEUP, true, [](HWND c) { SendMessageW(c, CB_SHOWDROPDOWN, FALSE, 0); }},
      {"cancelled", CBN_SELENDCANCEL, true, [](HWND) { Key(VK_ESCAPE); }},
      {"accepted", CBN_SELENDOK, true, [](HWND) { Key(VK_RETURN); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND parent = TopLevel(Class(DestroyingParentProc), WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 400});
    HWND combo = Child(L"ComboBox", parent, RECT{10, 10, 130, 160},
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 9);
    for (const wchar_t* t : {L"red", L"green"}) Send(combo, CB_ADDSTRING, 0, t);
    // The cases that press a key need the combo box to have the focus.
    SetFocus(combo);
    if (c.dropFirst) SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    // Armed after the setup, so that no notice sent by the preparation can trigger it.
    g_destroyOn = c.code;
    c.act(combo);
    // Runs whatever the combo box left in the queue, which must do no harm now that its window is
    // gone.
    Pump();
    EXPECT_EQ(g_destroyOn, 0) << "the notice came";
    EXPECT_FALSE(IsWindow(combo));
    DestroyWindow(parent);
  }
}

}  // namespace
}  // namespace ui_test
