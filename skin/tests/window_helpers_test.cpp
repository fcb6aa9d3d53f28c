// The skin engine's window helpers on the headless screen, and its tray calls
// on a private session bus.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/afx/win/app.h"
#include "platform/gdi/draw_journal.h"
#include "skin/toolkit/qv_tray.h"
#include "skin/toolkit/qv_window_helpers.h"
#include "testing/tray_bus_fixture.h"
#include "testing/ui/ui_testing.h"

namespace {

// A drag-image window that records what reaches its object.
class TestPopup : public CQVWnd {
 public:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  explicit TestPopup(LPCWSTR className = L"QvTestPopup") : className_(className) {}
  LPCWSTR GetClassName() override { return className_; }
  // The message is recorded before the base class handles it, so even the last one, WM_NCDESTROY,
  // is in the list by the time the handle is dropped.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    seen.push_back(message);
    return CQVWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> seen;

 private:
  LPCWSTR className_;
};

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

// A frame of a 1-pixel border and a 20-pixel caption, whatever the metrics say.
LRESULT CALLBACK FramedProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCALCSIZE) {
    // lParam points to a RECT or to an NCCALCSIZE_PARAMS, whose first member is the same window
    // rectangle, so one cast serves both forms of the message.
    RECT* r = reinterpret_cast<RECT*>(l);
    r->left += 1;
    // One pixel of border plus 20 of caption.
    r->top += 21;
    r->right -= 1;
    r->bottom -= 1;
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

class WindowHelpersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set before the screen opens, because fontconfig reads the variable when it loads its
    // configuration.
    setenv("FONTCONFIG_FILE", SKIN_TEST_FONTS_CONF, 1);
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    for (auto [name, proc] :
         {std::pair{L"QvHelperPlain", &PlainProc}, std::pair{L"QvHelperFramed", &FramedProc}}) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = proc;
      wc.lpszClassName = name;
      RegisterClassExW(&wc);
    }
  }
  void TearDown() override {
    // The idle step goes first: it holds a pointer to a local of the test body, which no longer
    // exists when TearDown runs.
    pelk::testing::SetIdleStep(nullptr);
    for (HWND h : windows_) DestroyWindow(h);
    pelk::testing::Pump();
  }

  // Makes a window from corner coordinates, so RECT{400, 400, 600, 500} gives 200 by 100. For a
  // child window the menu argument carries its id. Only windows without a parent are remembered
  // for TearDown, since children are destroyed along with their parent.
  HWND Make(LPCWSTR cls, DWORD style, RECT r, HWND parent = nullptr, int id = 0, LPCWSTR text = L"") {
    HWND h = CreateWindowExW(0, cls, text, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    if (parent == nullptr) windows_.push_back(h);
    return h;
  }

  // Answers the message box titled caption, once it shows, with Enter.
  void AnswerBox(LPCWSTR caption, bool* shown) {
    pelk::testing::SetIdleStep([caption, shown] {
      HWND box = FindWindowW(L"#32770", caption);
      if (*shown || box == nullptr || !IsWindowVisible(box)) return false;
      *shown = true;
      // Paints the box now. The key posted next would otherwise be handled before the paint
      // message, and the box could close without its text reaching the draw journal.
      UpdateWindow(box);
      PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
      return true;
    });
  }

  // Destroyed from front to back, so an owned window has to stand before its owner.
  std::vector<HWND> windows_;
};

// Follows the tie between object and window from both ends: destroying the window clears the
// object's handle and stops its messages, and destroying the object takes a living window with it.
TEST_F(WindowHelpersTest, LayeredPopupLivesShorterThanItsObject) {
  TestPopup popup;
  ASSERT_EQ(popup.RegisterWndClass(nullptr), 1);
  ASSERT_EQ(popup.RegisterWndClass(nullptr), 1) << "registered once, then found";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExW(nullptr, L"QvTestPopup", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(wc.lpfnWndProc, &CQVWnd::WndProc);

  ASSERT_EQ(popup.CreateLayeredPopup(RECT{100, 120, 300, 170}, nullptr), 1);
  const HWND hwnd = popup.m_hWnd;
  ASSERT_NE(hwnd, nullptr);
  const DWORD ex = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST;
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)) & ex, ex);
  // WS_CHILD is in the mask but not in the expected value, so this also checks that the window is
  // no child.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & (WS_POPUP | WS_DISABLED | WS_CHILD),
            static_cast<DWORD>(WS_POPUP | WS_DISABLED));
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 170);

  popup.seen.clear();
  // SendMessageW returns only after the message is handled, so this one is recorded ahead of those
  // from DestroyWindow.
  SendMessageW(hwnd, WM_USER + 1, 0, 0);
  ASSERT_TRUE(DestroyWindow(hwnd));
  ASSERT_FALSE(popup.seen.empty());
  EXPECT_EQ(popup.seen.front(), static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(popup.seen.back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(popup.m_hWnd, nullptr);
  // A late message for the old handle gets default processing, not the object.
  popup.seen.clear();
  EXPECT_EQ(CQVWnd::WndProc(hwnd, WM_USER + 2, 0, 0), 0);
  EXPECT_TRUE(popup.seen.empty());

  HWND second = nullptr;
  {
    TestPopup scoped;
    // No registration is needed here: the class registered by the first popup still exists.
    ASSERT_EQ(scoped.CreateLayeredPopup(RECT{0, 0, 10, 10}, nullptr), 1);
    second = scoped.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(second)) << "the object took its window with it";
}

// One object creates two windows in turn. The end of the older one must not clear the handle,
// which by then names the newer one.
TEST_F(WindowHelpersTest, AnOlderWindowGoingLeavesTheNewerOne) {
  TestPopup popup;
  ASSERT_EQ(popup.RegisterWndClass(nullptr), 1);
  ASSERT_EQ(popup.CreateLayeredPopup(RECT{0, 0, 10, 10}, nullptr), 1);
  const HWND older = popup.m_hWnd;
  ASSERT_EQ(popup.CreateLayeredPopup(RECT{0, 0, 20, 20}, nullptr), 1);
  const HWND newer = popup.m_hWnd;
  ASSERT_TRUE(DestroyWindow(older));
  EXPECT_EQ(popup.m_hWnd, newer);
  popup.seen.clear();
  SendMessageW(newer, WM_USER + 3, 0, 0);
  // The message arrives exactly once, so the object is still tied to the newer window.
  EXPECT_EQ(popup.seen, std::vector<UINT>{WM_USER + 3});
  ASSERT_TRUE(DestroyWindow(newer));
  EXPECT_EQ(popup.m_hWnd, nullptr);
}

TEST_F(WindowHelpersTest, LayeredPopupIsNeverUnderThePointer) {
  HWND below = Make(L"QvHelperPlain", WS_POPUP | WS_VISIBLE, RECT{400, 400, 600, 500});
  TestPopup popup;
  ASSERT_EQ(popup.RegisterWndClass(nullptr), 1);
  // The popup lies wholly inside the window below, so the point (500, 450) is in both and only hit
  // testing decides which one is found.
  ASSERT_EQ(popup.CreateLayeredPopup(RECT{450, 420, 550, 480}, nullptr), 1);
  ShowWindow(popup.m_hWnd, SW_SHOWNOACTIVATE);
  pelk::testing::Pump();
  ASSERT_TRUE(IsWindowVisible(popup.m_hWnd));
  EXPECT_EQ(WindowFromPoint(POINT{500, 450}), below);
  // Now the popup spans 650 to 750 in both directions, clear of the other window, so only the
  // desktop is left to be found at (700, 700).
  MoveWindow(popup.m_hWnd, 650, 650, 100, 100, FALSE);
  EXPECT_EQ(WindowFromPoint(POINT{700, 700}), GetDesktopWindow()) << "nothing below it: still not the popup";
}

TEST_F(WindowHelpersTest, ClassThatCannotRegisterIsReportedInABox) {
  // A class name is required, so registering an empty one fails.
  TestPopup nameless(L"");
  gdi::EnableDrawJournal(true);
  // Taking the journal empties it, so only text drawn from here on is examined.
  gdi::TakeDrawJournal();
  bool shown = false;
  AnswerBox(L"ERROR", &shown);
  EXPECT_EQ(nameless.RegisterWndClass(nullptr), 0);
  EXPECT_TRUE(shown);
  bool text = false;
  for (const auto& run : gdi::TakeDrawJournal()) text = text || run.text == L"Register  Class failed";
  gdi::EnableDrawJournal(false);
  EXPECT_TRUE(text);
}

TEST_F(WindowHelpersTest, FormattedBoxTextIsCutAt2047Characters) {
  // One character short of the limit, so the next character formatted is the last that fits. The
  // whole text would be 2046 + 2 + 1 = 2049 characters; the final two are dropped.
  const std::wstring head(kQvMessageBoxTextMax - 1, L'a');
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  bool shown = false;
  AnswerBox(L"long", &shown);
  // Enter presses the default button, which is OK for MB_OKCANCEL.
  EXPECT_EQ(QvMessageBoxFormat(nullptr, L"long", MB_OKCANCEL, L"%s%s%d", head.c_str(), L"甲乙", 7), IDOK);
  EXPECT_TRUE(shown);
  // The runs are joined before searching, because long text may be drawn in several pieces.
  std::wstring drawn;
  for (const auto& run : gdi::TakeDrawJournal()) drawn += run.text;
  gdi::EnableDrawJournal(false);
  EXPECT_NE(drawn.find(L"a甲"), std::wstring::npos) << "the 2047th character";
  EXPECT_EQ(drawn.find(L"乙"), std::wstring::npos) << "the 2048th is cut";
  EXPECT_EQ(drawn.find(L"7"), std::wstring::npos);
}

// A child with the id wins over a text match: "OK" with id 2 gives Cancel. Text is tried when no
// child has the id, and must match in full apart from letter case, so "oK " with its trailing
// space finds nothing.
TEST_F(WindowHelpersTest, ChildrenByIdThenByTextIgnoringCase) {
  HWND parent = Make(L"QvHelperPlain", WS_POPUP, RECT{0, 0, 200, 200});
  HWND ok = Make(L"QvHelperPlain", WS_CHILD, RECT{0, 0, 10, 10}, parent, 1, L"OK");
  HWND cancel = Make(L"QvHelperPlain", WS_CHILD, RECT{0, 0, 10, 10}, parent, 2, L"Cancel");
  // A grandchild of the parent. Neither its id nor its text may find it, as only direct children
  // count.
  Make(L"QvHelperPlain", WS_CHILD, RECT{0, 0, 10, 10}, ok, 3, L"deep");
  struct Case {
    LPCWSTR text;
    int id;
    HWND want;
  };
  const Case cases[] = {
      {L"ok", 0, ok},     {L"OK", 2, cancel},       {L"cancel", 99, cancel}, {nullptr, 2, cancel},
      {L"", 99, nullptr}, {L"missing", 0, nullptr}, {L"deep", 3, nullptr},   {L"oK ", 0, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QvFindChildWindow(parent, c.text, c.id), c.want)
        << (c.text ? c.text : L"(null)") << " " << c.id;
  }
}

TEST_F(WindowHelpersTest, ClientPointsMeasuredFromTheOuterCorner) {
  HWND framed = Make(L"QvHelperFramed", WS_POPUP, RECT{50, 60, 250, 200});
  struct Case {
    POINT in, want;
  };
  // The frame adds 1 to x and 21 to y, so (5, 7) becomes (6, 28). The window's place on the
  // screen, (50, 60), plays no part.
  const Case cases[] = {{{0, 0}, {1, 21}}, {{5, 7}, {6, 28}}, {{-1, -21}, {0, 0}}};
  for (const Case& c : cases) {
    POINT p = c.in;
    ASSERT_TRUE(QvClientToWindow(framed, &p));
    EXPECT_EQ(p.x, c.want.x);
    EXPECT_EQ(p.y, c.want.y);
  }
  POINT p{3, 4};
  EXPECT_FALSE(QvClientToWindow(nullptr, &p));
  EXPECT_EQ(p.x, 3);
}

// A window is active when its top window, or the popup last active for it, is in the foreground.
// The foreground moves from main to main's popup and then to an unrelated window, and the answers
// follow.
TEST_F(WindowHelpersTest, ActiveWhenTheTopWindowsLastPopupIsInFront) {
  HWND main = Make(L"QvHelperPlain", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300});
  HWND child = Make(L"QvHelperPlain", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, main);
  HWND grandchild = Make(L"QvHelperPlain", WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, child);
  HWND other = Make(L"QvHelperPlain", WS_POPUP | WS_VISIBLE, RECT{400, 0, 500, 100});
  HWND panel = Make(L"QvHelperPlain", WS_CHILD | WS_VISIBLE, RECT{600, 0, 700, 100}, GetDesktopWindow());
  // Make does not remember it, since it was given a parent, and the desktop outlives the test, so
  // it is listed here by hand.
  windows_.push_back(panel);

  ASSERT_TRUE(SetForegroundWindow(main));
  pelk::testing::Pump();
  EXPECT_TRUE(QvIsWindowActive(main));
  EXPECT_TRUE(QvIsWindowActive(grandchild)) << "children climb to their top window";
  EXPECT_FALSE(QvIsWindowActive(other));

  // An owned pop-up in front still counts for its owner's windows.
  HWND popup = CreateWindowExW(0, L"QvHelperPlain", L"", WS_POPUP | WS_VISIBLE, 50, 50, 80, 80, main, nullptr,
                               nullptr, nullptr);
  // Put in front so that it is destroyed before main. Destroying the owner first would take the
  // popup along and leave a dead handle in the list.
  windows_.insert(windows_.begin(), popup);
  ASSERT_TRUE(SetForegroundWindow(popup));
  pelk::testing::Pump();
  EXPECT_TRUE(QvIsWindowActive(grandchild));
  EXPECT_TRUE(QvIsWindowActive(popup));

  ASSERT_TRUE(SetForegroundWindow(other));
  pelk::testing::Pump();
  EXPECT_FALSE(QvIsWindowActive(child));
  EXPECT_TRUE(QvIsWindowActive(panel)) << "a window under the desktop always counts";
  EXPECT_FALSE(QvIsWindowActive(nullptr));
}

TEST_F(WindowHelpersTest, WaitCursorScopeDisablesAndEndsTheWaitCursor) {
  HWND edit = Make(L"QvHelperPlain", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 30});
  const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  // The cursor is set by hand, so that a change at the end of either scope can be told from no
  // change.
  SetCursor(wait);
  {
    CWaitCursorEx scope(edit);
    EXPECT_FALSE(IsWindowEnabled(edit));
  }
  EXPECT_TRUE(IsWindowEnabled(edit));
  EXPECT_EQ(GetCursor(), wait) << "no application object: the cursor is left alone";
  {
    // The same scope with an application object alive: its end now puts the arrow back. A null
    // window is accepted, and there is nothing to disable.
    CWinApp app(L"helpers");
    { CWaitCursorEx scope(nullptr); }
    EXPECT_EQ(GetCursor(), arrow);
  }
}

constexpr UINT kTrayId = 5;

class QvTrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The bus has to run before the desktop is made, because the desktop lives on it.
    ASSERT_TRUE(bus_.Start(&error)) << error;
    desktop_ = std::make_unique<tray_test::FakeDesktop>(true, true);
    ASSERT_TRUE(desktop_->ok());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = L"QvTrayOwner";
    RegisterClassExW(&wc);
    window_ =
        CreateWindowExW(0, L"QvTrayOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // The icon is named by window and id, so it goes while the window still exists. The result is
    // ignored because a test may already have removed it.
    QvShellDeleteIcon(window_, kTrayId);
    DestroyWindow(window_);
    // A class can be unregistered only once no window of it is left.
    UnregisterClassW(L"QvTrayOwner", nullptr);
    desktop_.reset();
  }

  std::string Tip(const std::string& item) { return desktop_->ItemTip(item); }

  // Declared before the desktop, so it is destroyed after it.
  tray_test::PrivateBus bus_;
  std::unique_ptr<tray_test::FakeDesktop> desktop_;
  HWND window_ = nullptr;
};

// Only the record is built and nothing is sent, so neither bus nor window is needed. A value that
// is null or 0 leaves its flag clear, which lets a later change touch only what it gives.
TEST(QvTrayRecord, EachValueGivenSetsItsFlagAndTextsAreCut) {
  // A made-up handle: it is only tested for being non-null and is never drawn.
  const HICON icon = reinterpret_cast<HICON>(static_cast<INT_PTR>(0x40));
  const std::wstring longText(400, L'x');
  struct Case {
    UINT callback;
    HICON icon;
    LPCWSTR tip, title, text;
    UINT flags;
    DWORD infoFlags;
  };
  // A title alone raises the info flag but leaves dwInfoFlags at 0; only a body text sets
  // NIIF_INFO.
  const Case cases[] = {
      {0, nullptr, L"tip", nullptr, nullptr, NIF_TIP, 0},
      {0, nullptr, nullptr, nullptr, L"body", NIF_INFO, NIIF_INFO},
      {0, nullptr, nullptr, L"title", nullptr, NIF_INFO, 0},
      {WM_APP, icon, nullptr, nullptr, nullptr, NIF_MESSAGE | NIF_ICON, 0},
      {0, nullptr, nullptr, nullptr, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    const NOTIFYICONDATAW d =
        QvMakeNotifyIconData(HWND(nullptr), c.callback, 9, c.icon, c.tip, c.title, c.text);
    EXPECT_EQ(d.uFlags, c.flags);
    EXPECT_EQ(d.dwInfoFlags, c.infoFlags);
    EXPECT_EQ(d.uID, 9u);
    EXPECT_EQ(d.uCallbackMessage, c.callback);
  }
  // The arrays hold 128, 64 and 256 characters, and the last place is kept for the terminator.
  const NOTIFYICONDATAW cut =
      QvMakeNotifyIconData(nullptr, 0, 1, nullptr, longText.c_str(), longText.c_str(), longText.c_str());
  EXPECT_EQ(std::wstring(cut.szTip), std::wstring(127, L'x'));
  EXPECT_EQ(std::wstring(cut.szInfoTitle), std::wstring(63, L'x'));
  EXPECT_EQ(std::wstring(cut.szInfo), std::wstring(255, L'x'));
}

TEST_F(QvTrayTest, IconRegistersWithItsTipRaisesABalloonAndGoes) {
  ASSERT_TRUE(QvShellNotifyIcon(NIM_ADD, window_, WM_APP + 1, kTrayId, nullptr, L"收银台"));
  const auto items = desktop_->Registered();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(Tip(items[0]), "收银台");

  // Callback, icon and tip are left out, so only the balloon is given and the registered tip
  // stays.
  ASSERT_TRUE(QvShellNotifyIcon(NIM_MODIFY, window_, 0, kTrayId, nullptr, nullptr, L"新订单", L"桌台 3"));
  const auto notes = desktop_->Notifications();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].summary, "新订单");
  EXPECT_EQ(notes[0].body, "桌台 3");
  EXPECT_EQ(Tip(items[0]), "收银台") << "a balloon leaves the tip";

  ASSERT_TRUE(QvShellDeleteIcon(window_, kTrayId));
  bool gone = false;
  // The name leaves the bus some time after the call returns, so it is polled for, at most 200
  // times 10 ms, about 2 seconds.
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = !desktop_->HasOwner(items[0]);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
  EXPECT_FALSE(QvShellDeleteIcon(window_, kTrayId)) << "already gone";
}

}  // namespace
