// The list-box messages of a popup menu: inserting at an index with mixed
// item heights, reading and finding texts, the hot item by index, points to
// items, item data, and items removed while the menu points at them.
#include <cwchar>
#include <string>

#include "platform/ui/controls/listbox.h"
#include "skin/tests/menu_ctrl_fixture.h"

namespace menu_ctrl_test {
namespace {

LPARAM Text(const wchar_t* text) { return reinterpret_cast<LPARAM>(text); }

std::wstring TextAt(CQVSMenuCtrl* menu, int index) {
  wchar_t buffer[64] = {};
  const LRESULT length = SendMessageW(menu->GetHwnd(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
  return length < 0 ? L"<err>" : std::wstring(buffer, static_cast<size_t>(length));
}

TEST_F(MenuCtrlTest, InsertStringPlacesItemsAtTheirIndex) {
  CQVSMenuCtrl* menu = Load(L"empty");
  ASSERT_NE(menu, nullptr);
  // A tall item first, then strings at the end, the front and the middle.
  ASSERT_NE(menu->InsertItem(0, L"tall", nullptr, L"t", nullptr, L"T", nullptr, nullptr, L"7", L"tip"), nullptr);
  struct Case {
    int index;
    const wchar_t* text;
    int answer;
  } const cases[] = {{-1, L"end", 1}, {0, L"front", 0}, {2, L"middle", 2}, {99, L"past", 4}};
  for (const Case& c : cases)
    EXPECT_EQ(Send(menu, LB_INSERTSTRING, c.index, Text(c.text)), c.answer) << c.index;
  pelk::testing::Pump();
  const wchar_t* const order[] = {L"front", L"T", L"middle", L"end", L"past"};
  int top = menu->GetItemAt(0)->GetArea().top;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(TextAt(menu, i), order[i]) << i;
    const RECT& area = menu->GetItemAt(i)->GetArea();
    EXPECT_EQ(area.top, top) << i;  // each item advances by its own height
    EXPECT_EQ(area.bottom - area.top, i == 1 ? kTallHeight : kItemHeight) << i;
    top = area.bottom;
  }
  CQVString tip;
  menu->GetItemAt(1)->GetProp(L"tooltip", &tip);
  EXPECT_STREQ(tip.GetString(), L"tip");
  EXPECT_EQ(TextAt(menu, 5), L"<err>");
  EXPECT_EQ(Send(menu, LB_GETTEXTLEN, 2), 6);
  EXPECT_EQ(menu->GetItemAt(1)->GetCommandId(), 7u);
  // A template that is no group, or that is missing, builds no item.
  EXPECT_EQ(menu->InsertItem(0, L"plain", nullptr, L"x", nullptr, L"x", nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(menu->InsertItem(0, L"nosuch", nullptr, L"x", nullptr, L"x", nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(Send(menu, LB_GETCOUNT), 5);
}

TEST_F(MenuCtrlTest, ListBoxQueriesAnswerByIndex) {
  CQVSMenuCtrl* menu = Shown();
  ASSERT_NE(menu, nullptr);
  const int count = kCtxCount;
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
  } const cases[] = {
      {"count", LB_GETCOUNT, 0, 0, count},
      {"sel at count", LB_GETSEL, static_cast<WPARAM>(count), 0, 0},
      {"sel past count", LB_GETSEL, static_cast<WPARAM>(count + 1), 0, LB_ERR},
      {"sel negative", LB_GETSEL, static_cast<WPARAM>(-1), 0, LB_ERR},
      {"find part", LB_FINDSTRING, static_cast<WPARAM>(-1), Text(L"ub t"), -1},
      {"find case-sensitive", LB_FINDSTRING, static_cast<WPARAM>(-1), Text(L"ast"), kLast},
      {"find wraps", LB_FINDSTRING, kZero, Text(L"pen"), kOpen},
      {"find past the end", LB_FINDSTRING, static_cast<WPARAM>(count), Text(L"pen"), LB_ERR},
      {"exact, any case", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text(L"more"), kMore},
      {"exact, whole text", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text(L"Mor"), LB_ERR},
      {"top index", LB_GETTOPINDEX, 0, 0, 0},
      {"no hot item", LB_GETCURSEL, 0, 0, LB_ERR},
      {"sel past count to set", LB_SETCURSEL, static_cast<WPARAM>(count), 0, LB_ERR},
      {"item rect", LB_GETITEMRECT, 0, 0, 0},
      {"sel count", LB_GETSELCOUNT, 0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(menu, c.message, c.wParam, c.lParam), c.answer) << c.name;

  // The hot item by index.
  EXPECT_EQ(Send(menu, LB_SETCURSEL, kLast), 0);
  EXPECT_EQ(Send(menu, LB_GETCURSEL), kLast);
  EXPECT_EQ(Send(menu, LB_GETSEL, kLast), 0x100);
  int selected[4] = {-1, -1, -1, -1};
  EXPECT_EQ(Send(menu, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(selected)), 1);
  EXPECT_EQ(selected[0], kLast);
  EXPECT_EQ(Send(menu, LB_SELECTSTRING, static_cast<WPARAM>(-1), Text(L"Zer")), kZero);
  EXPECT_EQ(Send(menu, LB_GETCURSEL), kZero);
  EXPECT_EQ(Send(menu, LB_SETCURSEL, static_cast<WPARAM>(-1)), 0);
  EXPECT_EQ(Send(menu, LB_GETCURSEL), LB_ERR);

  // Client points: the third item's index in the high word; elsewhere 0xFFFF0001.
  POINT third = ItemPoint(menu, 2);
  ScreenToClient(menu->GetHwnd(), &third);
  EXPECT_EQ(static_cast<DWORD>(Send(menu, LB_ITEMFROMPOINT, 0, MAKELPARAM(third.x, third.y))), 0x00020000u);
  EXPECT_EQ(static_cast<DWORD>(Send(menu, LB_ITEMFROMPOINT, 0, MAKELPARAM(-5, -5))), 0xFFFF0001u);
  EXPECT_EQ(static_cast<DWORD>(Send(menu, LB_ITEMFROMPOINT, 0, MAKELPARAM(500, 5))), 0xFFFF0001u);

  EXPECT_EQ(Send(menu, LB_SETITEMDATA, kOpen, 0x1234), 0);
  EXPECT_EQ(Send(menu, LB_GETITEMDATA, kOpen), 0x1234);
  EXPECT_EQ(Send(menu, LB_GETITEMDATA, count), LB_ERR);
  EXPECT_EQ(menu->GetItemByText(L"LAST"), menu->GetItemAt(kLast));
  EXPECT_EQ(menu->GetItemByText(L"nothing"), nullptr);
}

TEST_F(MenuCtrlTest, RemovedItemsLeaveNoPointerBehind) {
  CQVSMenuCtrl* menu = Shown();
  ASSERT_NE(menu, nullptr);
  // The hot submenu item with its submenu open and pressed: deleted by index.
  MoveTo(ItemPoint(menu, kMore));
  CQVSMenuCtrl* sub = menu->GetItemAt(kMore)->GetSubMenu();
  ASSERT_TRUE(Visible(sub));
  const HWND subWindow = sub->GetHwnd();
  EXPECT_EQ(Send(menu, LB_DELETESTRING, kMore), kCtxCount - 1);
  EXPECT_EQ(menu->GetHotItem(), nullptr);
  EXPECT_FALSE(IsWindow(subWindow));
  EXPECT_FALSE(CQVSMenuCtrl::IsLiveMenu(sub));
  // The owner heard that the selection went (LBN_SELCHANGE).
  bool selChange = false;
  for (WPARAM command : Commands()) selChange |= HIWORD(command) == LBN_SELCHANGE;
  EXPECT_TRUE(selChange);
  // The pressed item goes too: its release chooses nothing.
  pelk::testing::Pump();
  const POINT last = ItemPoint(menu, kLast - 1);
  MoveTo(last);
  pelk::testing::MouseButton(1, true);
  pelk::testing::Pump();
  EXPECT_EQ(menu->GetPressedItem(), menu->GetItemAt(kLast - 1));
  EXPECT_EQ(Send(menu, LB_DELETESTRING, kLast - 1), kCtxCount - 2);
  EXPECT_EQ(menu->GetPressedItem(), nullptr);
  pelk::testing::MouseButton(1, false);
  pelk::testing::Pump();
  EXPECT_EQ(Send(menu, LB_RESETCONTENT), 1);
  EXPECT_EQ(Send(menu, LB_GETCOUNT), 0);
  EXPECT_EQ(Send(menu, LB_GETTOPINDEX), LB_ERR);
  Owner().commands.clear();
  Press(VK_DOWN);  // nothing to step to
  Press(VK_RETURN);
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace menu_ctrl_test
