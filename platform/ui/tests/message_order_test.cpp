// The order of the messages of creating, showing, activating and destroying.
#include "platform/ui/tests/ui_test_env.h"

namespace ui_test {
namespace {

using Seq = std::vector<std::pair<HWND, UINT>>;

class MessageOrderTest : public UiTest {};

const std::vector<UINT> kLifeMessages{
    WM_GETMINMAXINFO, WM_NCCREATE,          WM_NCCALCSIZE,       WM_CREATE,      WM_SIZE,        WM_MOVE,
    WM_SHOWWINDOW,    WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP, WM_NCACTIVATE,  WM_ACTIVATE,
    WM_SETFOCUS,      WM_KILLFOCUS,         WM_DESTROY,          WM_NCDESTROY,   WM_PARENTNOTIFY};

TEST_F(MessageOrderTest, CreateShowDestroy) {
  const wchar_t* cls = Class();
  HWND top = CreateWindowExW(0, cls, L"t", WS_POPUP, 5, 5, 100, 80, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Log().Take(kLifeMessages), (Seq{{top, WM_GETMINMAXINFO},
                                            {top, WM_NCCREATE},
                                            {top, WM_NCCALCSIZE},
                                            {top, WM_CREATE},
                                            {top, WM_SIZE},
                                            {top, WM_MOVE}}));

  HWND child = Child(cls, top, RECT{1, 1, 20, 20}, WS_CHILD);
  EXPECT_EQ(Log().Take(kLifeMessages), (Seq{{child, WM_NCCREATE},
                                            {child, WM_NCCALCSIZE},
                                            {child, WM_CREATE},
                                            {child, WM_SIZE},
                                            {child, WM_MOVE},
                                            {top, WM_PARENTNOTIFY}}));

  // Showing activates (the program becomes active first); the active
  // window's default gives it the focus.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_EQ(Log().Take(kLifeMessages), (Seq{{top, WM_SHOWWINDOW},
                                            {top, WM_WINDOWPOSCHANGING},
                                            {top, WM_ACTIVATEAPP},
                                            {top, WM_NCACTIVATE},
                                            {top, WM_ACTIVATE},
                                            {top, WM_SETFOCUS},
                                            {top, WM_WINDOWPOSCHANGED}}));
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), top);

  // Focus moves inside: kill, then set.
  ShowWindow(child, SW_SHOW);
  Log().Take();
  EXPECT_EQ(SetFocus(child), top);
  EXPECT_EQ(Log().Take(kLifeMessages), (Seq{{top, WM_KILLFOCUS}, {child, WM_SETFOCUS}}));

  // Destroying: hidden, deactivated, the focus taken, then WM_DESTROY parent
  // first and WM_NCDESTROY children first.
  DestroyWindow(top);
  EXPECT_EQ(Log().Take(kLifeMessages), (Seq{{top, WM_WINDOWPOSCHANGING},
                                            {top, WM_NCACTIVATE},
                                            {top, WM_ACTIVATE},
                                            {top, WM_ACTIVATEAPP},
                                            {child, WM_KILLFOCUS},
                                            {top, WM_WINDOWPOSCHANGED},
                                            {top, WM_DESTROY},
                                            {child, WM_DESTROY},
                                            {child, WM_NCDESTROY},
                                            {top, WM_NCDESTROY}}));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageOrderTest, ShowingWithoutActivation) {
  const wchar_t* cls = Class();
  HWND a = TopLevel(cls, WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), a);
  struct Case {
    int cmd;
    DWORD exStyle;
    bool activates;
  };
  const Case cases[] = {
      {SW_SHOW, 0, true},
      {SW_SHOWNORMAL, 0, true},
      {SW_SHOWNA, 0, false},
      {SW_SHOWNOACTIVATE, 0, false},
      {SW_SHOW, WS_EX_NOACTIVATE, false},
  };
  for (const Case& c : cases) {
    SetActiveWindow(a);
    HWND b = TopLevel(cls, WS_POPUP, RECT{30, 30, 60, 60}, c.exStyle);
    ShowWindow(b, c.cmd);
    EXPECT_TRUE(IsWindowVisible(b));
    EXPECT_EQ(GetActiveWindow(), c.activates ? b : a) << c.cmd << " " << c.exStyle;
    DestroyWindow(b);
    EXPECT_EQ(GetActiveWindow(), a);  // activation goes back when the active one goes
  }
}

TEST_F(MessageOrderTest, ActivationMovesBetweenWindows) {
  const wchar_t* cls = Class();
  HWND a = TopLevel(cls, WS_POPUP | WS_VISIBLE);
  HWND b = TopLevel(cls, WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), b);
  Log().Take();
  EXPECT_EQ(SetActiveWindow(a), b);
  EXPECT_EQ(Log().Take({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_ACTIVATEAPP}),
            (Seq{{b, WM_NCACTIVATE},
                 {b, WM_ACTIVATE},
                 {a, WM_NCACTIVATE},
                 {a, WM_ACTIVATE},
                 {b, WM_KILLFOCUS},
                 {a, WM_SETFOCUS}}));
  EXPECT_EQ(GetForegroundWindow(), a);
  EXPECT_EQ(GetTopWindow(nullptr), a);  // activation raised it

  // Disabling the focus window takes the focus away.
  EnableWindow(a, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EnableWindow(a, TRUE);
}

// A child hidden with the focus (a control hidden to be placed, a panel
// folded away) hands it to the parent of the hidden window: the active window
// keeps a focus and its keys. A destroyed child takes the focus with it.
TEST_F(MessageOrderTest, AChildHiddenOrDestroyedWithTheFocusHandsItToItsParent) {
  const wchar_t* cls = Class();
  struct Case {
    const char* name;
    bool inPanel;  // the focus on a control inside a panel; the panel goes
    bool destroy;
  };
  for (const Case& c : {Case{"control hidden", false, false}, Case{"panel hidden", true, false},
                        Case{"control destroyed", false, true}, Case{"panel destroyed", true, true}}) {
    SCOPED_TRACE(c.name);
    HWND top = TopLevel(cls, WS_POPUP | WS_VISIBLE);
    HWND panel = Child(cls, top, RECT{0, 0, 100, 100});
    HWND control = Child(cls, c.inPanel ? panel : top, RECT{5, 5, 50, 20});
    ASSERT_EQ(SetFocus(control), top);
    Log().Take();
    HWND gone = c.inPanel ? panel : control;
    if (c.destroy) {
      DestroyWindow(gone);
    } else {
      ShowWindow(gone, SW_HIDE);
    }
    // The active window keeps a focus, so its keys still come as keys.
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
    const Seq moved = Log().Take({WM_KILLFOCUS, WM_SETFOCUS});
    EXPECT_EQ(moved, (Seq{{control, WM_KILLFOCUS}, {top, WM_SETFOCUS}}));
    DestroyWindow(top);
  }
}

}  // namespace
}  // namespace ui_test
