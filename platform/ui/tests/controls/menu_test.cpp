// Menus: editing and state as tables, templates, and the modal loop driven by
// mouse and keyboard through the layer's input (popup menus, the menu bar,
// the system menu, owner-drawn items).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/windows_ui.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace {

// kSubA and kSubB are adjacent, so the pair can serve as a command range for CheckMenuRadioItem.
enum : UINT { kOpen = 100, kSave = 101, kQuit = 102, kGray = 103, kSubA = 200, kSubB = 201 };

// File: Open, Save, separator, More > (A, B), Gray (disabled), Quit.
HMENU FileMenu(HMENU* more = nullptr) {
  // Tests address these items by position: 0 Open, 1 Save, 2 the separator, 3 More, 4 Gray, 5
  // Quit. Adding or moving an item here shifts the numbers used throughout the tests.
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, kSubA, L"Sub &A");
  AppendMenuW(sub, MF_STRING, kSubB, L"Sub &B");
  AppendMenuW(menu, MF_STRING, kOpen, L"&Open\tCtrl+O");
  AppendMenuW(menu, MF_STRING, kSave, L"&Save");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
  AppendMenuW(menu, MF_STRING | MF_GRAYED, kGray, L"&Gray");
  AppendMenuW(menu, MF_STRING, kQuit, L"&Quit");
  // The handle is lent for inspection only. The submenu belongs to the returned menu and is
  // destroyed with it unless it is removed first.
  if (more != nullptr) *more = sub;
  return menu;
}

TEST(MenuEditTest, StateCallsAnswerThePreviousStateAndFindCommandsInSubmenus) {
  HMENU more = nullptr;
  HMENU menu = FileMenu(&more);
  EXPECT_EQ(GetMenuItemCount(menu), 6);
  EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(-1));  // a popup item
  EXPECT_EQ(GetSubMenu(menu, 3), more);
  // For a popup item the state carries the submenu's item count in the high byte of the low word:
  // two items give 0x200, plus MF_POPUP.
  EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), (2u << 8) | MF_POPUP);
  EXPECT_EQ(GetMenuState(menu, kGray, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));

  struct Case {
    const char* what;
    std::function<UINT()> call;
    UINT answer;
  };
  // Rows run in order on the same menu and build on each other: the first grays Sub B, so the
  // second must report MF_GRAYED as the previous state. Rows cannot be reordered freely.
  const Case cases[] = {
      {"enable a submenu's item by command", [&] { return EnableMenuItem(menu, kSubB, MF_GRAYED); },
       MF_ENABLED},
      {"enable again answers grayed", [&] { return EnableMenuItem(menu, kSubB, MF_ENABLED); }, MF_GRAYED},
      {"check by position",
       [&] { return static_cast<UINT>(CheckMenuItem(menu, 1, MF_BYPOSITION | MF_CHECKED)); }, MF_UNCHECKED},
      {"the check shows in the state", [&] { return GetMenuState(menu, kSave, MF_BYCOMMAND); }, MF_CHECKED},
      {"a missing command", [&] { return EnableMenuItem(menu, 999, MF_GRAYED); }, static_cast<UINT>(-1)},
      {"a position past the end", [&] { return static_cast<UINT>(CheckMenuItem(menu, 6, MF_BYPOSITION)); },
       static_cast<UINT>(-1)},
      {"radio in the submenu",
       [&] { return static_cast<UINT>(CheckMenuRadioItem(menu, kSubA, kSubB, kSubB, MF_BYCOMMAND)); }, TRUE},
      {"the chosen radio item", [&] { return GetMenuState(more, kSubB, MF_BYCOMMAND); },
       MFT_RADIOCHECK | MF_CHECKED},
      {"its neighbour unchecked", [&] { return GetMenuState(more, kSubA, MF_BYCOMMAND); }, MF_STRING},
      {"radio outside the range",
       [&] { return static_cast<UINT>(CheckMenuRadioItem(more, 0, 1, 5, MF_BYPOSITION)); }, FALSE},
  };
  // The lambdas run here and not when the table is built, so every call sees the changes made by
  // the rows before it.
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.answer) << c.what;

  wchar_t text[8];
  // A null buffer asks for the length alone: 5 for "&Open", 1 for the tab and 6 for "Ctrl+O" make
  // 12.
  EXPECT_EQ(GetMenuStringW(menu, kOpen, nullptr, 0, MF_BYCOMMAND), 12);
  // The size of 6 counts the terminator, so five characters fit and the text is cut just before
  // the tab.
  EXPECT_EQ(GetMenuStringW(menu, kOpen, text, 6, MF_BYCOMMAND), 5);
  EXPECT_STREQ(text, L"&Open");

  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_DATA;
  info.dwTypeData = text;
  // cch goes in as the buffer's capacity and comes back as the length of the text, here 5 for
  // "&More".
  info.cch = 8;
  ASSERT_TRUE(GetMenuItemInfoW(menu, 3, TRUE, &info));
  EXPECT_STREQ(text, L"&More");
  EXPECT_EQ(info.cch, 5u);
  EXPECT_EQ(info.hSubMenu, more);
  // The struct now turns from reading to writing. Only the fields named in fMask are applied, so
  // the old text pointer and submenu still in it do not reach Quit.
  info.fMask = MIIM_DATA | MIIM_FTYPE;
  info.dwItemData = 0x1234;
  info.fType = MFT_OWNERDRAW;
  ASSERT_TRUE(SetMenuItemInfoW(menu, kQuit, FALSE, &info));
  EXPECT_EQ(GetMenuState(menu, kQuit, MF_BYCOMMAND), static_cast<UINT>(MF_OWNERDRAW));
  // Clearing the struct makes sure the 0x1234 checked below is read from the menu and is not left
  // over from the write.
  info = MENUITEMINFOW{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  ASSERT_TRUE(GetMenuItemInfoW(menu, 5, TRUE, &info));
  EXPECT_EQ(info.dwItemData, 0x1234u);
  // cbSize tells the call which layout it was given; a size that matches no known layout must be
  // refused.
  info.cbSize = 8;
  EXPECT_FALSE(GetMenuItemInfoW(menu, 5, TRUE, &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // Inserting before a command puts the item in the menu that holds it.
  ASSERT_TRUE(InsertMenuW(menu, kSubB, MF_BYCOMMAND | MF_STRING, 202, L"Between"));
  // The submenu held A and B, so the new item takes index 1 and pushes B to index 2, while the
  // outer menu keeps its positions.
  EXPECT_EQ(GetMenuItemID(more, 1), 202u);
  EXPECT_FALSE(InsertMenuW(menu, 999, MF_BYCOMMAND | MF_STRING, 203, L"Nowhere"));
  // ModifyMenuW replaces the id as well as the text: the item stays at position 1, but from here
  // on command 101 no longer exists.
  ASSERT_TRUE(ModifyMenuW(menu, kSave, MF_BYCOMMAND | MF_STRING, 300, L"Save &as"));
  EXPECT_EQ(GetMenuItemID(menu, 1), 300u);

  // RemoveMenu hands the submenu back; DeleteMenu destroys it.
  ASSERT_TRUE(RemoveMenu(menu, 3, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(more));
  // The freed submenu is attached again at the front, so position 0 is the one to delete next.
  ASSERT_TRUE(InsertMenuW(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"More"));
  ASSERT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(more));
  ASSERT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"Last"));
  // The handle has to be fetched while the parent is alive; afterwards it shows that destroying a
  // menu also destroys its attached submenus.
  HMENU last = GetSubMenu(menu, GetMenuItemCount(menu) - 1);
  ASSERT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(last));
}

TEST(MenuEditTest, StaleAndBadHandlesFailWithTheMenuHandleError) {
  HMENU menu = CreateMenu();
  ASSERT_TRUE(DestroyMenu(menu));
  HMENU reused = CreateMenu();  // may take the same slot with a new counter
  // If a recycled slot gave back the same value, the dead handle would silently reach the new menu
  // and the cases below would test nothing.
  EXPECT_NE(reused, menu);
  struct Case {
    const char* what;
    std::function<bool()> fails;
  };
  const Case cases[] = {
      {"count", [&] { return GetMenuItemCount(menu) == -1; }},
      {"append", [&] { return !AppendMenuW(menu, MF_STRING, 1, L"x"); }},
      {"destroy twice", [&] { return !DestroyMenu(menu); }},
      {"a popup of a dead menu",
       [&] { return !AppendMenuW(reused, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), L"x"); }},
      {"track", [&] { return !TrackPopupMenu(menu, 0, 0, 0, 0, GetDesktopWindow(), nullptr); }},
  };
  for (const Case& c : cases) {
    // Resetting the error first keeps a code left by the previous row from satisfying this one.
    SetLastError(0);
    EXPECT_TRUE(c.fails()) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE)) << c.what;
  }
  // The failed append of a dead popup must not leave a half-made item behind in the live menu.
  EXPECT_EQ(GetMenuItemCount(reused), 0);
  DestroyMenu(reused);
}

TEST(MenuResourceTest, TemplatesLoadByIdAndByNameWithNestedPopups) {
  // An entry with a number is a command, and one with a nested vector is a popup. Command 11
  // therefore sits two levels below the bar, under the first item and then Recent.
  const std::vector<BYTE> bytes = ui::BuildMenuTemplate({
      {L"文件(&F)",
       std::vector<ui::MenuTemplateItem>{
           {L"打开(&O)", 10},
           ui::MenuTemplateItem::Separator(),
           {L"Recent", std::vector<ui::MenuTemplateItem>{{L"a.txt", 11, MF_GRAYED}}}}},
      {L"&Help", 20, MF_CHECKED},
  });
  HMODULE module = win::RegisterModule(L"menutest.dll");
  win::AddResource(module, RT_MENU, MAKEINTRESOURCEW(7), bytes);
  win::AddResource(module, RT_MENU, L"MAINMENU", bytes);
  // The resource is stored as "MAINMENU" and asked for as "mainmenu", so the second pass also
  // checks that names match without regard to case.
  for (LPCWSTR name : {static_cast<LPCWSTR>(MAKEINTRESOURCEW(7)), static_cast<LPCWSTR>(L"mainmenu")}) {
    HMENU bar = LoadMenuW(module, name);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    HMENU file = GetSubMenu(bar, 0);
    wchar_t text[32];
    GetMenuStringW(bar, 0, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"文件(&F)");
    ASSERT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), 10u);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    // The lookup starts at the bar and has to descend through both popups to find command 11.
    EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(bar, 20, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    DestroyMenu(bar);
  }
  EXPECT_EQ(LoadMenuW(module, L"missing"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // A template cut short loads nothing.
  std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  // Half of the bytes cannot hold the full item tree, so the loader has to notice the end of the
  // data and give no partial menu.
  win::AddResource(module, RT_MENU, MAKEINTRESOURCEW(8), cut);
  EXPECT_EQ(LoadMenuW(module, MAKEINTRESOURCEW(8)), nullptr);
  win::RemoveResources(module);
}

MENUBARINFO BarInfo() {
  // GetMenuBarInfo needs cbSize filled in before the call, so every query starts from this helper.
  MENUBARINFO info{};
  info.cbSize = sizeof info;
  return info;
}

// The menu loop, driven from the idle step as a user would.
struct Seen {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
// The window procedure is a plain function without access to the fixture, so it and the tests
// share these globals. SetUp empties this record after the window is created; TearDown resets the
// hooks and the drawn items.
std::vector<Seen> g_seen;
std::function<void(HMENU)> g_onInitPopup;
bool g_popupVisibleAtInit = false;
std::function<void(MEASUREITEMSTRUCT*)> g_onMeasure;
std::vector<DRAWITEMSTRUCT> g_drawn;

// This filter keeps painting, activation and mouse traffic out of g_seen, so tests can compare
// whole sequences of messages.
bool IsMenuMessage(UINT m) {
  switch (m) {
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_MENUCHAR: return true;
    default: return false;
  }
}

HWND VisiblePopup() {
  // "#32768" is the system's window class for popup menus. A popup window that exists but is
  // hidden counts as none.
  HWND popup = FindWindowW(L"#32768", nullptr);
  return popup != nullptr && IsWindowVisible(popup) ? popup : nullptr;
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Recording comes before the switch, so messages that a case below answers itself are still seen
  // by the tests.
  if (IsMenuMessage(msg)) g_seen.push_back({msg, wParam, lParam});
  switch (msg) {
    case WM_INITMENUPOPUP:
      // The message itself is already in g_seen, so the first popup of a loop arrives with at most
      // three entries: enter loop, init menu, init popup. Later popups set the flag to false,
      // since their parent is rightly visible.
      g_popupVisibleAtInit = VisiblePopup() != nullptr && g_seen.size() <= 3;
      if (g_onInitPopup) g_onInitPopup(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_MEASUREITEM:
      if (g_onMeasure) g_onMeasure(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // The struct is copied because the pointer is good only during the message. The copied hDC
      // must not be used later.
      g_drawn.push_back(*dis);
      // The fill covers rcItem exactly, and its red of 200 is the 0xC80000 that the owner-draw
      // test looks for on the screen.
      HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
      FillRect(dis->hDC, &dis->rcItem, brush);
      DeleteObject(brush);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      // The low four bits are masked off because the system uses them itself. Command 16 stays 16
      // and stops here, while SC_KEYMENU and other system commands go on to DefWindowProcW, which
      // opens the menu.
      if ((wParam & 0xFFF0) < 0xF000) return 0;  // our own items
      break;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The menu loop is modal, so a test cannot send input after opening a menu. It queues steps with
// Drive first, then makes the call or click that enters the loop, and checks the results once the
// loop has ended.
class MenuLoopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("FONTCONFIG_FILE", UI_TEST_FONTS_CONF, 1); }

  void SetUp() override {
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = L"MenuOwner";
    RegisterClassExW(&wc);
    // The window starts at 50,50 and covers the 100,100 where most popups open, which leaves 30,30
    // outside both for the test that clicks away.
    owner_ = CreateWindowExW(0, L"MenuOwner", L"Till", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 500, 400,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    SetActiveWindow(owner_);
    // Messages from creation and activation are drained before g_seen is cleared, so each test
    // begins with an empty record.
    pelk::testing::Pump();
    g_seen.clear();
  }

  void TearDown() override {
    // The idle step goes first: its lambdas may refer to locals of the finished test, and the Pump
    // below must not run them.
    ui::SetIdleStep(nullptr);
    // Some tests have already destroyed the window; the call then simply fails.
    DestroyWindow(owner_);
    pelk::testing::Pump();
    UnregisterClassW(L"MenuOwner", nullptr);
    // The hooks are globals that outlive the test, so they are dropped before the next one can
    // trigger them.
    g_onInitPopup = nullptr;
    g_onMeasure = nullptr;
    g_drawn.clear();
  }

  // Runs the steps one per idle turn of the menu loop; each step sees the
  // popups as the previous one left them.
  static void Drive(std::vector<std::function<void()>> steps) {
    // Queue and position sit behind shared pointers, so all copies of the idle function advance
    // through the same steps.
    auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    auto next = std::make_shared<size_t>(0);
    // The position moves on before its step is called, so a step that reaches idle again inside
    // itself gets the next step and not itself. With the queue used up, the result is whether
    // EndMenu still found a menu to end.
    ui::SetIdleStep([queue, next] {
      // Steps that leave a menu open end it, so a failing case cannot hang.
      if (*next >= queue->size()) return EndMenu() != FALSE;
      (*queue)[(*next)++]();
      return true;
    });
  }

  static POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  // Clicks item pos of menu in its open popup (or on owner's bar).
  static std::function<void()> ClickItem(HMENU menu, int pos, HWND bar = nullptr) {
    // The rectangle is looked up when the step runs, because the popup does not exist yet while
    // the queue is being built. The captures are copies for the same reason.
    return [=] {
      RECT r{};
      ASSERT_TRUE(GetMenuItemRect(bar, menu, static_cast<UINT>(pos), &r)) << pos;
      const POINT c = Center(r);
      pelk::testing::Click(c.x, c.y);
    };
  }
  static std::function<void()> Press(WORD vk) {
    return [vk] { pelk::testing::Key(vk); };
  }

  std::vector<UINT> Messages(std::initializer_list<UINT> only = {}) const {
    std::vector<UINT> out;
    for (const Seen& s : g_seen) {
      // An empty filter lets everything through; the order of arrival is kept either way.
      if (only.size() == 0 || std::find(only.begin(), only.end(), s.msg) != only.end()) out.push_back(s.msg);
    }
    return out;
  }

  HWND owner_ = nullptr;
};

TEST_F(MenuLoopTest, MouseChoiceComesAfterInitPopupAndDisabledItemsAreRefused) {
  HMENU menu = FileMenu();
  g_onInitPopup = [](HMENU m) { EnableMenuItem(m, kSave, MF_GRAYED); };  // the handler's change shows
  HMENU shown = nullptr;
  // Save was grayed by the handler and Gray was built grayed, so the first two clicks must leave
  // the menu open, and only the click on Quit ends the loop.
  Drive({[&] { shown = reinterpret_cast<HMENU>(SendMessageW(VisiblePopup(), MN_GETHMENU, 0, 0)); },
         ClickItem(menu, 1), ClickItem(menu, 4), ClickItem(menu, 5)});
  // The call blocks until the loop ends. With TPM_RETURNCMD it answers the chosen id and posts no
  // WM_COMMAND, which the message list below confirms.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 120, 120, 0, owner_, nullptr), static_cast<BOOL>(kQuit));
  EXPECT_EQ(shown, menu);  // the popup found by its class
  EXPECT_FALSE(g_popupVisibleAtInit);
  EXPECT_EQ(VisiblePopup(), nullptr);
  EXPECT_EQ(Messages({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_EXITMENULOOP,
                      WM_COMMAND}),
            (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP,
                               WM_EXITMENULOOP}));
  // The selection went through the refused items before the choice.
  std::vector<UINT> selected;
  for (const Seen& s : g_seen) {
    // A high word of 0xFFFF reports that the menu closed, not that an item was selected, so it is
    // left out.
    if (s.msg == WM_MENUSELECT && HIWORD(s.wParam) != 0xFFFF) selected.push_back(LOWORD(s.wParam));
  }
  EXPECT_EQ(selected, (std::vector<UINT>{kSave, kGray, kQuit}));
  DestroyMenu(menu);
}

TEST_F(MenuLoopTest, KeysMoveOpenChooseAndCancel) {
  struct Case {
    const char* what;
    std::vector<WORD> keys;
    UINT command;
  };
  // In the second row the keys pass Open and Save, jump the separator to More, then open it with
  // Sub A selected. In the fourth, left returns to More and up jumps the separator back to Save.
  const Case cases[] = {
      {"down, enter", {VK_DOWN, VK_RETURN}, kOpen},
      {"the separator is skipped", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, kSubA},
      {"up wraps to the last", {VK_UP, VK_RETURN}, kQuit},
      {"left closes the submenu", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, kSave},
      {"a mnemonic chooses", {'S'}, kSave},
      {"a mnemonic opens a submenu", {'M', 'B'}, kSubB},
      {"a disabled item is refused", {VK_UP, VK_UP, VK_RETURN, 'G', VK_ESCAPE}, 0},
      {"escape closes", {VK_ESCAPE}, 0},
  };
  // One menu serves all rows, so a selection left over from one run would show up as a wrong
  // command in the next.
  HMENU menu = FileMenu();
  for (const Case& c : cases) {
    std::vector<std::function<void()>> steps;
    for (WORD k : c.keys) steps.push_back(Press(k));
    Drive(steps);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, owner_, nullptr), static_cast<BOOL>(c.command))
        << c.what;
    EXPECT_EQ(VisiblePopup(), nullptr) << c.what;
  }
  DestroyMenu(menu);
}

TEST_F(MenuLoopTest, CommandIsPostedUnlessReturnedAndNoNotifyKeepsTheLoopQuiet) {
  HMENU menu = FileMenu();
  Drive({Press(VK_DOWN), Press(VK_RETURN)});
  EXPECT_TRUE(TrackPopupMenu(menu, TPM_NONOTIFY, 100, 100, 0, owner_, nullptr));
  // The command is posted, not sent, so nothing has arrived until Pump delivers it.
  EXPECT_EQ(Messages(), std::vector<UINT>{});
  pelk::testing::Pump();
  ASSERT_EQ(Messages(), std::vector<UINT>{WM_COMMAND});
  EXPECT_EQ(g_seen[0].wParam, static_cast<WPARAM>(kOpen));
  // A press outside the popup closes it without a command.
  g_seen.clear();
  Drive({[] { pelk::testing::Click(30, 30); }});
  // Without TPM_RETURNCMD the result means that the menu was shown, so it is true even though
  // nothing was chosen.
  EXPECT_TRUE(TrackPopupMenu(menu, 0, 100, 100, 0, owner_, nullptr));
  pelk::testing::Pump();
  EXPECT_EQ(Messages({WM_COMMAND}), std::vector<UINT>{});
  // WM_QUIT ends the loop and is posted again.
  Drive({[] { PostQuitMessage(4); }});
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, owner_, nullptr), 0);
  MSG msg;
  // Taking the message out proves that it was posted again and also keeps it from ending a later
  // message loop.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 4u);
  DestroyMenu(menu);
}

TEST_F(MenuLoopTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
  HMENU menu = CreatePopupMenu();
  // For an owner-drawn item the last argument is not text but a value handed back as itemData in
  // the measure and draw messages.
  AppendMenuW(menu, MF_OWNERDRAW, 7, reinterpret_cast<LPCWSTR>(0xBEEF));
  AppendMenuW(menu, MF_STRING, 8, L"Plain");
  g_onMeasure = [](MEASUREITEMSTRUCT* mis) {
    EXPECT_EQ(mis->CtlType, static_cast<UINT>(ODT_MENU));
    EXPECT_EQ(mis->itemData, 0xBEEFu);
    mis->itemWidth = 120;
    mis->itemHeight = 40;
  };
  RECT item{};
  pelk::testing::ScreenImage shot;
  Drive({[&] {
           GetMenuItemRect(nullptr, menu, 0, &item);
           // Pending paints have to run before the capture. This step comes before the down key,
           // so the picture shows the item unselected.
           pelk::testing::Pump();
           shot = pelk::testing::CaptureScreenImage();
         },
         Press(VK_DOWN), Press(VK_RETURN)});
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, owner_, nullptr), 7);
  EXPECT_EQ(item.bottom - item.top, 40);
  // The height must be exactly what the owner asked for, while the width is only a minimum, since
  // the popup may be wider than one item's request.
  EXPECT_GE(item.right - item.left, 120);
  ASSERT_FALSE(g_drawn.empty());
  EXPECT_EQ(g_drawn[0].CtlType, static_cast<UINT>(ODT_MENU));
  EXPECT_EQ(g_drawn[0].itemData, 0xBEEFu);
  EXPECT_EQ(reinterpret_cast<HMENU>(g_drawn[0].hwndItem), menu);
  bool selectedDrawn = false;
  for (const DRAWITEMSTRUCT& d : g_drawn) selectedDrawn |= (d.itemState & ODS_SELECTED) != 0;
  EXPECT_TRUE(selectedDrawn);
  // InkBounds gets a left, top, width and height and looks for pixels that differ from the given
  // background, so an empty result means no other colour is in the item.
  const pelk::testing::PixelRect ink = pelk::testing::InkBounds(
      shot, {item.left, item.top, item.right - item.left, item.bottom - item.top}, 0xC80000);
  EXPECT_TRUE(ink.Empty());  // the owner's red fills the whole item
  DestroyMenu(menu);
}

TEST_F(MenuLoopTest, TheMenuBarTakesRoomShowsItsTextsAndOpensByMouse) {
  RECT before;
  GetClientRect(owner_, &before);
  HMENU bar = CreateMenu();
  HMENU file = FileMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
  AppendMenuW(bar, MF_STRING, 400, L"&Help");
  gdi::EnableDrawJournal(true);
  // Taking the journal once throws away earlier runs, so the texts read below come from drawing
  // after this point.
  gdi::TakeDrawJournal();
  ASSERT_TRUE(SetMenu(owner_, bar));
  pelk::testing::Pump();
  EXPECT_EQ(GetMenu(owner_), bar);
  RECT after;
  GetClientRect(owner_, &after);
  EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));

  MENUBARINFO info = BarInfo();
  ASSERT_TRUE(GetMenuBarInfo(owner_, OBJID_MENU, 0, &info));
  EXPECT_EQ(info.hMenu, bar);
  POINT clientOrigin{0, 0};
  ClientToScreen(owner_, &clientOrigin);
  EXPECT_EQ(info.rcBar.bottom, clientOrigin.y);
  EXPECT_EQ(info.rcBar.bottom - info.rcBar.top, GetSystemMetrics(SM_CYMENU));
  MENUBARINFO help = BarInfo();
  // Index 0 stands for the whole bar and items count from 1, so 2 is Help, which has position 1 in
  // the menu itself.
  ASSERT_TRUE(GetMenuBarInfo(owner_, OBJID_MENU, 2, &help));
  const POINT helpCenter = Center(help.rcBar);
  EXPECT_EQ(SendMessageW(owner_, WM_NCHITTEST, 0, MAKELPARAM(helpCenter.x, helpCenter.y)), HTMENU);
  std::vector<std::wstring> texts;
  for (const auto& run : gdi::TakeDrawJournal()) texts.push_back(run.text);
  gdi::EnableDrawJournal(false);
  // The texts are drawn without the ampersand, which only marks the mnemonic.
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"File"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Help"), texts.end());

  // A press on "File" opens its popup under the bar; a click chooses.
  RECT popupRect{};
  Drive({[&] {
    // The popup is gone once the click below has chosen an item, so its position is taken first
    // within the same step.
    GetWindowRect(VisiblePopup(), &popupRect);
    ClickItem(file, 0)();
  }});
  MENUBARINFO fileItem = BarInfo();
  ASSERT_TRUE(GetMenuBarInfo(owner_, OBJID_MENU, 1, &fileItem));
  const POINT fileCenter = Center(fileItem.rcBar);
  pelk::testing::Click(fileCenter.x, fileCenter.y);
  // Pump dispatches the press, which runs the whole menu loop with the queued step inside it, and
  // then delivers the posted command.
  pelk::testing::Pump();
  EXPECT_EQ(popupRect.top, fileItem.rcBar.bottom);
  EXPECT_EQ(popupRect.left, fileItem.rcBar.left);
  const auto commands = Messages({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND});
  EXPECT_EQ(commands, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}));
  EXPECT_EQ(g_seen.back().msg, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(g_seen.back().wParam, static_cast<WPARAM>(kOpen));

  // The window's menu goes with the window; SetMenu(null) gives the room back.
  ASSERT_TRUE(SetMenu(owner_, nullptr));
  RECT restored;
  GetClientRect(owner_, &restored);
  EXPECT_EQ(restored.bottom, before.bottom);
  // SetMenu with null only detached the bar, so the same handle can be attached again before the
  // window takes it along.
  ASSERT_TRUE(SetMenu(owner_, bar));
  DestroyWindow(owner_);
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(file));
}

TEST_F(MenuLoopTest, TheMenuBarAnswersAltF10AndMnemonics) {
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(FileMenu()), L"&File");
  AppendMenuW(bar, MF_STRING, 400, L"&Help");
  ASSERT_TRUE(SetMenu(owner_, bar));
  pelk::testing::Pump();
  struct Case {
    const char* what;
    std::vector<WORD> start;  // keys that open the menu; 0 stands for Alt held around the next
    std::vector<WORD> inside;
    UINT command;
  };
  // Alt+F opens File with Open already selected, so down reaches Save; F10 only selects the bar,
  // so down opens File on Open. In the fourth row left returns to More, and two downs pass Gray to
  // Quit.
  const Case cases[] = {
      {"alt+F opens File with its first item", {0, 'F'}, {VK_DOWN, VK_RETURN}, kSave},
      {"F10 selects the bar; down opens", {VK_F10}, {VK_DOWN, VK_RETURN}, kOpen},
      {"alt alone, right, enter on a bar command", {VK_MENU}, {VK_RIGHT, VK_RETURN}, 400},
      {"into a submenu and back", {0, 'F'}, {'M', VK_LEFT, VK_DOWN, VK_DOWN, VK_RETURN}, kQuit},
      {"escape twice leaves", {VK_F10}, {VK_DOWN, VK_ESCAPE, VK_ESCAPE}, 0},
      {"alt again leaves", {VK_MENU}, {VK_MENU}, 0},
  };
  for (const Case& c : cases) {
    g_seen.clear();
    std::vector<std::function<void()>> steps;
    for (WORD k : c.inside) steps.push_back(Press(k));
    // The inner steps are queued before the opening keys are sent, because the loop may start as
    // soon as those keys are handled.
    Drive(steps);
    for (size_t i = 0; i < c.start.size(); ++i) {
      if (c.start[i] == 0) {
        pelk::testing::KeyDown(VK_MENU);
        // The index moves on inside the call, so the key pressed under Alt is used up here and not
        // sent a second time by the loop.
        pelk::testing::Key(c.start[++i]);
        pelk::testing::KeyUp(VK_MENU);
      } else {
        pelk::testing::Key(c.start[i]);
      }
    }
    pelk::testing::Pump();
    EXPECT_EQ(VisiblePopup(), nullptr) << c.what;
    std::vector<WPARAM> commands;
    for (const Seen& s : g_seen) {
      if (s.msg == WM_COMMAND) commands.push_back(s.wParam);
    }
    EXPECT_EQ(commands, c.command != 0 ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{}) << c.what;
    // One entry per row shows that releasing Alt after a mnemonic does not start a second menu
    // loop.
    EXPECT_EQ(Messages({WM_ENTERMENULOOP}).size(), 1u) << c.what;
  }
}

TEST_F(MenuLoopTest, TheSystemMenuFollowsTheWindowAndSendsSystemCommands) {
  HMENU system = GetSystemMenu(owner_, FALSE);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(GetSystemMenu(owner_, FALSE), system);
  EXPECT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_STRING));
  AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
  // The id 16 is below 0xF000 and has its low four bits clear, so it passes through the masks on
  // system commands unchanged.
  AppendMenuW(system, MF_STRING, 16, L"&About");
  MENUBARINFO icon = BarInfo();
  ASSERT_TRUE(GetMenuBarInfo(owner_, OBJID_SYSMENU, 0, &icon));
  EXPECT_EQ(icon.hMenu, system);
  UINT restoreState = 0;
  // The state is read while the menu is open, because the items are matched to the window's state
  // when it opens.
  Drive({[&] { restoreState = GetMenuState(system, SC_RESTORE, MF_BYCOMMAND); }, Press('A')});
  // A window without an icon still has its system menu through Alt+Space.
  SendMessageW(owner_, WM_SYSCOMMAND, SC_KEYMENU, L' ');
  pelk::testing::Pump();
  EXPECT_EQ(restoreState, static_cast<UINT>(MF_GRAYED));  // not maximised
  ASSERT_FALSE(g_seen.empty());
  std::vector<WPARAM> commands;
  for (const Seen& s : g_seen) {
    if (s.msg == WM_SYSCOMMAND) commands.push_back(s.wParam);
  }
  // The first entry is the message this test sent itself; the second is the choice of About, which
  // arrives as a system command and not as WM_COMMAND.
  EXPECT_EQ(commands, (std::vector<WPARAM>{SC_KEYMENU, 16}));
  // TRUE throws away the changed system menu and answers null; the old handle is dead afterwards.
  EXPECT_EQ(GetSystemMenu(owner_, TRUE), nullptr);
  EXPECT_FALSE(IsMenu(system));
}

TEST_F(MenuLoopTest, TheCaptionIconOpensTheSystemMenuAndItsDoubleClickCloses) {
  std::vector<uint32_t> pixels(16 * 16, 0xFF2060C0u);
  HBITMAP color = CreateBitmap(16, 16, 1, 32, pixels.data());
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies of the bitmaps, so the originals can go at once.
  DeleteObject(color);
  DeleteObject(mask);
  SendMessageW(owner_, WM_SETICON, 0, reinterpret_cast<LPARAM>(icon));
  HMENU system = GetSystemMenu(owner_, FALSE);
  AppendMenuW(system, MF_STRING, 16, L"&About");
  MENUBARINFO bar = BarInfo();
  ASSERT_TRUE(GetMenuBarInfo(owner_, OBJID_SYSMENU, 0, &bar));
  const POINT at = Center(bar.rcBar);
  EXPECT_EQ(SendMessageW(owner_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTSYSMENU);

  Drive({ClickItem(system, GetMenuItemCount(system) - 1)});
  pelk::testing::Click(at.x, at.y);
  pelk::testing::Pump();
  std::vector<WPARAM> commands;
  for (const Seen& s : g_seen) {
    // The low four bits of a system command may carry extra detail, so they are masked off before
    // comparing: 0xF093 would count as SC_MOUSEMENU, 0xF090.
    if (s.msg == WM_SYSCOMMAND) commands.push_back(s.wParam & 0xFFF0);
  }
  EXPECT_EQ(commands, (std::vector<WPARAM>{SC_MOUSEMENU, 16}));

  // The first click opens the menu, and the queued one hits the same spot while it is open, so the
  // two together count as a double click.
  Drive({[at] { pelk::testing::Click(at.x, at.y); }});
  pelk::testing::Click(at.x, at.y);
  pelk::testing::Pump();
  EXPECT_FALSE(IsWindow(owner_));
  // The icon is destroyed last, once the window that was using it is gone.
  DestroyIcon(icon);
}

}  // namespace
