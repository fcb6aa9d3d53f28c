// The list box's events by real input and by its operations: deletion and
// the selection it moves, arrow keys that wrap, clicks and commands, drags
// the host refuses or lets go, sorting through the host's comparison,
// "disablecommandnotify", and item handles checked before use.
#include <algorithm>
#include <cstdint>
#include <string>

#include "skin/tests/listbox_fixture.h"
#include "skin/window/wnd_mang.h"

namespace listbox_test {
namespace {

QVSLISTITEM MadeUp() { return reinterpret_cast<QVSLISTITEM>(static_cast<uintptr_t>(0x1234560)); }

TEST_F(ListBoxTest, DeletingTheSelectedItemSelectsTheNextBeforeItIsReported) {
  ASSERT_NE(MakeList(), nullptr);
  const struct {
    const wchar_t* deleted;
    const wchar_t* next;                     // selected afterwards
  } cases[] = {{L"b", L"c"}, {L"c", L"a"}};  // the last one passes to the previous
  for (const auto& c : cases) {
    list->SelectItem(Item(c.deleted), QVS_LVA_PROGRAM, FALSE);
    QVSLISTITEM deleted = Item(c.deleted);
    QVSLISTITEM next = Item(c.next);
    Host().heard.clear();
    EXPECT_EQ(list->DeleteItem(c.deleted), 1);
    ASSERT_EQ(Codes(), (std::vector<int>{QVS_LVN_SELCHANGED, QVS_LVN_DELETEITEM})) << c.deleted;
    const Heard& sel = Host().heard[0];
    EXPECT_EQ(sel.action, QVS_LVA_DELETE);
    EXPECT_EQ(sel.oldItem, deleted);
    EXPECT_EQ(sel.newItem, next);
    EXPECT_EQ(sel.newMask, QVS_LVIF_ITEM);  // no ids in the selection change
    EXPECT_EQ(sel.newId, L"");
    EXPECT_EQ(Host().heard[1].oldItem, deleted);
    EXPECT_EQ(list->GetSelected(), next);
  }
  EXPECT_EQ(Order(), L"a");
  // The deleted handles are refused from now on.
  EXPECT_EQ(list->DeleteItemInst(MadeUp(), TRUE), 0);
  EXPECT_EQ(list->DeleteItem(L"b"), 0);
}

TEST_F(ListBoxTest, DeletingAllReportsEachItemThenTheEndButNoSelection) {
  ASSERT_NE(MakeList(), nullptr);
  list->SelectItem(Item(L"b"), QVS_LVA_PROGRAM, FALSE);
  SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_LVN_DELETEITEM, QVS_LVN_DELETEITEM, QVS_LVN_DELETEITEM,
                                       QVS_LVN_DELETEALLITEMS}));
  EXPECT_EQ(Host().heard[0].oldMask, QVS_LVIF_ITEMID);
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_EQ(list->GetSelected(), nullptr);
  Settle();
  // An empty list answers no arrow key.
  LRESULT result = 0;
  EXPECT_FALSE(list->OnPxyKeyDown(VK_DOWN, 0, &result));
}

TEST_F(ListBoxTest, ArrowKeysWrapAroundTheEnds) {
  ASSERT_NE(MakeList(), nullptr);
  pelk::testing::Click(ScreenOf(L"a").x, ScreenOf(L"a").y);
  Settle();
  const struct {
    WORD key;
    const wchar_t* selected;
  } steps[] = {{VK_UP, L"c"}, {VK_DOWN, L"a"}, {VK_DOWN, L"b"}, {VK_DOWN, L"c"}, {VK_DOWN, L"a"}};
  for (const auto& s : steps) {
    Host().heard.clear();
    Host().commands.clear();
    pelk::testing::Key(s.key);
    Settle();
    EXPECT_EQ(list->GetSelected(), Item(s.selected)) << s.selected;
    ASSERT_EQ(Codes(), (std::vector<int>{QVS_LVN_SELCHANGED})) << s.selected;
    EXPECT_EQ(Host().heard[0].action, QVS_LVA_KEYBOARD);
    EXPECT_EQ(Host().commands, (std::vector<UINT>{LBN_SELCHANGE}));
  }
  Host().commands.clear();
  pelk::testing::Key(VK_RETURN);
  pelk::testing::Key(VK_ESCAPE);
  Settle();
  EXPECT_EQ(Host().commands, (std::vector<UINT>{QVS_LBN_RETURN, LBN_SELCANCEL}));
}

TEST_F(ListBoxTest, PressAndReleaseOnOneItemClicksOnTwoOnlyCommands) {
  ASSERT_NE(MakeList(), nullptr);
  const POINT a = ScreenOf(L"a"), b = ScreenOf(L"b");
  pelk::testing::Click(a.x, a.y);
  Settle();
  ASSERT_EQ(Codes(), (std::vector<int>{QVS_LVN_SELCHANGED, QVS_LVN_CLICK}));
  EXPECT_EQ(Host().heard[0].action, QVS_LVA_MOUSE);
  EXPECT_EQ(Host().heard[1].newItem, Item(L"a"));
  EXPECT_EQ(Host().commands, (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE, QVS_LBN_CLICK}));

  Host().heard.clear();
  Host().commands.clear();
  pelk::testing::MoveMouse(b.x, b.y);
  pelk::testing::MouseButton(1, true);
  pelk::testing::Pump();
  pelk::testing::MoveMouse(a.x, a.y);
  pelk::testing::MouseButton(1, false);
  Settle();
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_LVN_SELCHANGED}));  // no NM_CLICK
  EXPECT_EQ(Host().commands, (std::vector<UINT>{LBN_SELCHANGE, QVS_LBN_CLICK}));
  EXPECT_EQ(list->GetSelected(), Item(L"b"));
}

TEST_F(ListBoxTest, DoubleAndRightClicksOnAnItem) {
  ASSERT_NE(MakeList(), nullptr);
  const POINT b = ScreenOf(L"b"), c = ScreenOf(L"c");
  const struct {
    const char* what;
    std::function<void()> input;
    std::vector<int> codes;
    std::vector<UINT> commands;
  } cases[] = {
      {"right click",
       [&] { pelk::testing::Click(b.x, b.y, 3); },
       {QVS_LVN_SELCHANGED, QVS_LVN_RCLICK},
       {LBN_SETFOCUS, LBN_SELCHANGE}},
      {"right press and release elsewhere",
       [&] {
         pelk::testing::MoveMouse(c.x, c.y);
         pelk::testing::MouseButton(3, true);
         pelk::testing::MoveMouse(b.x, b.y);
         pelk::testing::MouseButton(3, false);
       },
       {QVS_LVN_SELCHANGED},
       {LBN_SELCHANGE}},
      {"double click",
       [&] {
         pelk::testing::Click(b.x, b.y);
         pelk::testing::Click(b.x, b.y);
       },
       // The second press is the double click: its release follows no press.
       {QVS_LVN_SELCHANGED, QVS_LVN_CLICK, QVS_LVN_DBLCLK},
       {LBN_SELCHANGE, QVS_LBN_CLICK, LBN_DBLCLK}},
  };
  for (const auto& k : cases) {
    Host().heard.clear();
    Host().commands.clear();
    k.input();
    Settle();
    EXPECT_EQ(Codes(), k.codes) << k.what;
    EXPECT_EQ(Host().commands, k.commands) << k.what;
    pelk::testing::Advance(1000);  // no double click across cases
  }
}

// The list box's skin with two buttons of its own at the right of each row,
// a line's -1 and +1, sharing one command (101) as the till's line buttons do.
std::string WindowsWithButtons() {
  std::string windows = ListBoxSkinWindows(1);
  const std::string rowEnd = "</window><window name=\"sb\"";
  windows.replace(windows.find(rowEnd), rowEnd.size(),
                  "<group id=\"minus\" name=\"minus\" left=\"200\" top=\"0\" width=\"40\" height=\"20\" "
                  "command=\"101\" bkcolor=\"RGB(200,0,0)\"/>"
                  "<group id=\"plus\" name=\"plus\" left=\"240\" top=\"0\" width=\"40\" height=\"20\" "
                  "command=\"101\" bkcolor=\"RGB(0,0,200)\"/>" +
                      rowEnd);
  return windows;
}

// Two quick taps, as a finger makes them: on an element of an item with a
// command of its own (a line's +1) they are two clicks of it and no double
// click; elsewhere on one item a double click; on two neighbouring items,
// a few pixels apart across their border, one click on each.
TEST_F(ListBoxTest, QuickTapsOnAnItemsButtonClickItTwiceAndOnTwoItemsOnceEach) {
  ASSERT_NE(MakeWindow(WindowsWithButtons(), L"lb", kHeight), nullptr);
  const POINT b = ScreenOf(L"b");
  const POINT plus{kLeft + 260, b.y};
  const POINT aBottom{b.x, ScreenOf(L"a").y + kItemHeight / 2 - 2};
  const POINT bTop{b.x, b.y - kItemHeight / 2 + 2};
  const auto count = [](int code) {
    const std::vector<int> codes = Codes();
    return std::count(codes.begin(), codes.end(), code);
  };
  for (DWORD gap : {120u, 150u, 250u}) {
    for (int off : {0, 5}) {
      SCOPED_TRACE(testing::Message() << gap << " ms, " << off << " px");
      const auto taps = [&](POINT first, POINT second) {
        pelk::testing::Advance(1000);  // no double click with the taps before
        Host().heard.clear();
        Host().commands.clear();
        pelk::testing::Click(first.x, first.y);
        Settle();
        pelk::testing::Advance(gap - 60);
        pelk::testing::Click(second.x + off, second.y);
        Settle();
      };
      taps(plus, plus);
      EXPECT_EQ(count(QVS_NM_CLICK), 2) << "the button's clicks";
      EXPECT_EQ(count(QVS_LVN_DBLCLK), 0);
      EXPECT_EQ(std::count(Host().commands.begin(), Host().commands.end(), UINT{LBN_DBLCLK}), 0);

      taps(b, b);
      EXPECT_EQ(count(QVS_LVN_DBLCLK), 1) << "the item's double click";
      EXPECT_EQ(count(QVS_NM_CLICK), 0);

      taps(aBottom, bTop);
      EXPECT_EQ(count(QVS_LVN_DBLCLK), 0) << "two items";
      std::vector<QVSLISTITEM> clicked;
      for (const Heard& h : Host().heard)
        if (h.code == QVS_LVN_CLICK) clicked.push_back(h.newItem);
      EXPECT_EQ(clicked, (std::vector<QVSLISTITEM>{Item(L"a"), Item(L"b")}));
      EXPECT_EQ(list->GetSelected(), Item(L"b"));
    }
  }
}

// A quick second tap after the first tap's item left the list or moved (the
// item below moved up under the finger, the list was reloaded with equal
// items) reaches nothing, on the item or on its +1: no selection, no click,
// no double click. After a change beside it the taps are what they were: the
// item's double click, the +1's second click.
TEST_F(ListBoxTest, QuickSecondTapAfterTheItemLeftOrMovedReachesNothing) {
  ASSERT_NE(MakeWindow(WindowsWithButtons(), L"lb", kHeight), nullptr);
  const auto fill = [this] { Refill(); };
  fill();
  const POINT row = ScreenOf(L"b");
  const POINT plus{kLeft + 260, row.y};
  const auto remove = [&](int index) {
    return [this, index] { SendMessageW(hwnd, LB_DELETESTRING, index, 0); };
  };
  const struct {
    const char* what;
    std::function<void()> change;
    bool dropped;
  } changes[] = {
      {"the item removed", remove(1), true},
      {"the item above removed", remove(0), true},
      {"the list reloaded", fill, true},
      {"the item below removed", remove(2), false},
  };
  const auto count = [](int code) {
    const std::vector<int> codes = Codes();
    return std::count(codes.begin(), codes.end(), code);
  };
  for (const auto& k : changes) {
    for (bool onPlus : {false, true}) {
      SCOPED_TRACE(testing::Message() << k.what << (onPlus ? ", on the +1" : ", on the item"));
      fill();
      pelk::testing::Advance(1000);  // no double click with the taps before
      const POINT at = onPlus ? plus : row;
      pelk::testing::Click(at.x, at.y);
      Settle();
      k.change();
      Settle();
      const QVSLISTITEM selected = list->GetSelected();
      Host().heard.clear();
      Host().commands.clear();
      pelk::testing::Click(at.x, at.y);
      Settle();
      if (k.dropped) {
        EXPECT_EQ(Codes(), std::vector<int>{});
        EXPECT_EQ(Host().commands, std::vector<UINT>{});
        EXPECT_EQ(list->GetSelected(), selected);
      } else {
        EXPECT_EQ(count(QVS_NM_CLICK), onPlus ? 1 : 0) << "the +1's second click";
        EXPECT_EQ(count(QVS_LVN_DBLCLK), onPlus ? 0 : 1) << "the item's double click";
        EXPECT_EQ(list->GetSelected(), Item(L"b"));
      }
    }
  }
}

// A tap's release clicks a line's button only when it lands on the button
// pressed, on that line, still where it stood. A list changed under the
// finger between the press and the release (the line removed, a line above
// it removed or inserted, the list reloaded) or a finger slid onto another
// button with the same command clicks nothing; a change below the line
// leaves the click as it was.
TEST_F(ListBoxTest, ReleaseClicksTheButtonPressedOnlyOnItsLineStillInPlace) {
  ASSERT_NE(MakeWindow(WindowsWithButtons(), L"lb", kHeight), nullptr);
  Refill();
  const POINT row = ScreenOf(L"b");
  const POINT plus{kLeft + 260, row.y};
  const auto send = [this](UINT message, WPARAM index) {
    return [this, message, index] { SendMessageW(hwnd, message, index, reinterpret_cast<LPARAM>(L"x")); };
  };
  const std::function<void()> none = [] {};
  const struct {
    const char* what;
    std::function<void()> change;  // while the button is held
    POINT release;
    bool clicks;
  } cases[] = {
      {"the line removed", send(LB_DELETESTRING, 1), plus, false},
      {"the line above removed", send(LB_DELETESTRING, 0), plus, false},
      {"a line inserted above", send(LB_INSERTSTRING, 0), plus, false},
      {"the list reloaded", [this] { Refill(); }, plus, false},
      {"slid onto the next line's +1", none, POINT{plus.x, ScreenOf(L"c").y}, false},
      {"slid onto the line's -1", none, POINT{kLeft + 220, row.y}, false},
      {"slid off the buttons", none, row, false},
      {"the line below removed", send(LB_DELETESTRING, 2), plus, true},
      {"nothing changed", none, plus, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Refill();
    pelk::testing::Advance(1000);  // no double click with the taps before
    Host().heard.clear();
    pelk::testing::MoveMouse(plus.x, plus.y);
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
    k.change();
    pelk::testing::Pump();
    pelk::testing::MoveMouse(k.release.x, k.release.y);
    pelk::testing::MouseButton(1, false);
    Settle();
    std::vector<QVSLISTITEM> clicked;  // the lines whose button was clicked
    for (const Heard& h : Host().heard)
      if (h.code == QVS_NM_CLICK) clicked.push_back(h.newItem);
    EXPECT_EQ(clicked, k.clicks ? std::vector<QVSLISTITEM>{Item(L"b")} : std::vector<QVSLISTITEM>{});
  }
}

TEST_F(ListBoxTest, ElementRecordsNameTheItemHoldingTheElement) {
  ASSERT_NE(MakeList(), nullptr);
  CQVSDrawElementInst* text = list->FindItemById(L"b")->FindChild(L"text");
  ASSERT_NE(text, nullptr);
  list->NotifyClick(text, 5, 0);
  tagQVSCMDUI cmdUI{};
  cmdUI.pElement = list->FindItemById(L"c")->FindChild(L"icon");
  list->NotifyCmdUI(&cmdUI);
  list->NotifyClick(list->GetContainer(), 5, 0);  // in no item
  ASSERT_EQ(Codes(), (std::vector<int>{QVS_NM_CLICK, QVS_NM_UPDATECMDUI, QVS_NM_CLICK}));
  const struct {
    QVSLISTITEM item;
    UINT mask;
    const wchar_t* id;
  } expected[] = {
      {Item(L"b"), QVS_LVIF_ITEMID, L"b"}, {Item(L"c"), QVS_LVIF_ITEMID, L"c"}, {nullptr, 0, L""}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Host().heard[i].newItem, expected[i].item) << i;
    EXPECT_EQ(Host().heard[i].newMask, expected[i].mask) << i;
    EXPECT_EQ(Host().heard[i].newId, expected[i].id) << i;
  }
}

TEST_F(ListBoxTest, DisabledCommandsLeaveEveryNotification) {
  ASSERT_NE(MakeList(1, "disablecommandnotify=\"true\""), nullptr);
  const POINT a = ScreenOf(L"a");
  pelk::testing::Click(a.x, a.y);
  pelk::testing::Key(VK_DOWN);
  pelk::testing::Key(VK_RETURN);
  Settle();
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_LVN_SELCHANGED, QVS_LVN_CLICK, QVS_LVN_SELCHANGED}));
  EXPECT_TRUE(Host().commands.empty());
}

TEST_F(ListBoxTest, DragRefusedByTheHostNeverEndsAndAcceptedEndsOnce) {
  const BOOL savedLayered = g_bQvsLayeredSupported;
  g_bQvsLayeredSupported = TRUE;
  ASSERT_NE(MakeList(), nullptr);
  list->Items().ItemOf(Item(L"a"))->SetData(42);
  const struct {
    LRESULT answer;
    std::vector<int> drag;  // the drag notifications heard
  } cases[] = {{1, {QVS_LVN_BEGINDRAG}}, {0, {QVS_LVN_BEGINDRAG, QVS_LVN_ENDDRAG}}};
  for (const auto& c : cases) {
    Host().heard.clear();
    Host().beginDragAnswer = c.answer;
    pelk::testing::Advance(1000);  // no double click of the presses
    const POINT from = ScreenOf(L"a");
    pelk::testing::MoveMouse(from.x, from.y);
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
    pelk::testing::Advance(150);  // past the drag delay
    pelk::testing::Pump();
    pelk::testing::MoveMouse(from.x + 40, from.y + 300);
    pelk::testing::Pump();
    pelk::testing::MouseButton(1, false);
    Settle();
    std::vector<int> drag;
    for (int code : Codes())
      if (code == QVS_LVN_BEGINDRAG || code == QVS_LVN_ENDDRAG) drag.push_back(code);
    EXPECT_EQ(drag, c.drag) << c.answer;
    if (c.answer != 0) continue;
    const Heard& end = Host().heard.back();
    EXPECT_EQ(end.code, QVS_LVN_ENDDRAG);
    EXPECT_EQ(end.newItem, Item(L"a"));
    EXPECT_EQ(end.newId, L"a");
    EXPECT_EQ(end.newMask, QVS_LVIF_ITEMID);
    EXPECT_EQ(end.point.y, from.y + 300);
  }
  g_bQvsLayeredSupported = savedLayered;
}

TEST_F(ListBoxTest, SortingFollowsTheHostAndKeepsEqualItemsInOrder) {
  ASSERT_NE(MakeList(), nullptr);
  SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
  list->SortAll();
  Add(L"one");
  list->SortAll();
  EXPECT_EQ(Host().compares, 0);  // nothing to compare for 0 or 1 items
  SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);

  const struct {
    const wchar_t* text;
    DWORD_PTR key;
  } rows[] = {{L"d", 3}, {L"b1", 1}, {L"c", 2}, {L"b2", 1}, {L"a", 0}, {L"b3", 1}};
  for (const auto& r : rows) list->Items().ItemOf(Add(r.text))->SetData(r.key);
  list->SortAll();
  EXPECT_EQ(Order(), L"a,b1,b2,b3,c,d");
  EXPECT_EQ(ContainerOrder(), Order());
  // One item moved to its place, backwards and forwards.
  list->Items().ItemOf(Item(L"d"))->SetData(0);
  list->SortItem(Item(L"d"));
  EXPECT_EQ(Order(), L"a,d,b1,b2,b3,c");
  list->Items().ItemOf(Item(L"a"))->SetData(5);
  list->SortItem(Item(L"a"));
  EXPECT_EQ(Order(), L"d,b1,b2,b3,c,a");
  EXPECT_EQ(ContainerOrder(), Order());
  Settle();
  // Stacked in the new order.
  EXPECT_EQ(list->Items().ItemOf(Item(L"b1"))->Area().top, list->Items().ItemOf(Item(L"d"))->Area().bottom);
}

TEST_F(ListBoxTest, HandlesAreCheckedBeforeUse) {
  ASSERT_NE(MakeList(), nullptr);
  QVSLISTITEM gone = Item(L"b");
  ASSERT_EQ(list->DeleteItem(L"b"), 1);
  for (QVSLISTITEM bad : {gone, MadeUp()}) {
    EXPECT_EQ(list->InsertItem(nullptr, bad, L"x", nullptr, L"X", nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(list->MoveBeforeItem(bad, Item(L"a")), 0);
    EXPECT_EQ(list->MoveAfterItem(Item(L"a"), bad), 0);
    EXPECT_EQ(list->GetItemIndex(bad), -1);
    list->SelectItem(bad, QVS_LVA_PROGRAM, TRUE);
    list->SortItem(bad);
    list->EnsureVisible(bad);
  }
  EXPECT_EQ(list->GetSelected(), nullptr);
  EXPECT_EQ(Order(), L"a,c");
  // The positions stay.
  EXPECT_EQ(list->MoveAfterItem(Item(L"a"), QVLIST_TAIL), 1);
  EXPECT_EQ(list->MoveBeforeItem(Item(L"a"), QVLIST_HEAD), 1);
  EXPECT_EQ(list->MoveAfterItem(Item(L"a"), Item(L"c")), 1);
  EXPECT_EQ(Order(), L"c,a");
  EXPECT_EQ(ContainerOrder(), L"c,a");
  EXPECT_EQ(list->GetItemIndex(Item(L"a")), 1);
}

TEST_F(ListBoxTest, AnItemElementFreedFromOutsideLeavesTheList) {
  ASSERT_NE(MakeList(), nullptr);
  list->SelectItem(Item(L"b"), QVS_LVA_PROGRAM, FALSE);
  CQVSDrawElementInst* element = list->FindItemById(L"b");
  auto* container = dynamic_cast<CQVSDrawElementGroupInst*>(list->GetContainer());
  container->Children().RemoveInstance(element);
  EXPECT_EQ(Order(), L"a,c");
  EXPECT_EQ(list->GetSelected(), Item(L"c"));
  Settle();
  EXPECT_EQ(SendMessageW(hwnd, LB_GETCOUNT, 0, 0), 2);
}

}  // namespace
}  // namespace listbox_test
