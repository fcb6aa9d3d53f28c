// Input through the layer's own SendInput on the headless screen: routing by
// hit test and capture, activation, double clicks, mouse tracking, keys,
// characters and key state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/input_internal.h"
#include "platform/ui/windows_ui.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

std::vector<Seen>* g_seen = nullptr;
LRESULT g_hitAnswer = 0;  // non-zero: WM_NCHITTEST answer of windows titled "transparent"

bool Recorded(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MOUSELEAVE:
    case WM_MOUSEHOVER:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_CAPTURECHANGED:
    case WM_SYSCOMMAND:
    case WM_MOUSEACTIVATE:
    case WM_ACTIVATE: return true;
    default: return false;
  }
}

LRESULT CALLBACK RecordProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_seen != nullptr && Recorded(message)) g_seen->push_back(Seen{hwnd, message, wParam, lParam});
  if (message == WM_NCHITTEST && g_hitAnswer != 0) {
    wchar_t title[32] = {};
    GetWindowTextW(hwnd, title, 32);
    if (std::wstring(title) == L"transparent") return g_hitAnswer;
  }
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    wchar_t title[32] = {};
    GetWindowTextW(hwnd, title, 32);
    if (std::wstring(title) == L"capture")
      message == WM_LBUTTONDOWN ? (void)SetCapture(hwnd) : (void)ReleaseCapture();
  }
  if (message == WM_MOUSEACTIVATE) {
    wchar_t title[32] = {};
    GetWindowTextW(hwnd, title, 32);
    if (std::wstring(title) == L"noactivate") return MA_NOACTIVATE;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class InputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &RecordProc;
    wc.lpszClassName = L"InputTestWindow";
    RegisterClassExW(&wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = L"InputTestDouble";
    RegisterClassExW(&wc);
  }

  void SetUp() override {
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    g_seen = &seen_;
    g_hitAnswer = 0;
  }
  void TearDown() override {
    for (HWND hwnd : windows_) DestroyWindow(hwnd);
    pelk::testing::Pump();
    g_seen = nullptr;
  }

  HWND Top(const wchar_t* title, RECT r, const wchar_t* cls = L"InputTestWindow") {
    HWND hwnd = CreateWindowExW(0, cls, title, WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    windows_.push_back(hwnd);
    return hwnd;
  }
  HWND Child(HWND parent, const wchar_t* title, RECT r) {
    return CreateWindowExW(0, L"InputTestWindow", title, WS_CHILD | WS_VISIBLE, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent, nullptr, nullptr, nullptr);
  }

  static void MoveTo(int x, int y) { pelk::testing::MoveMouse(x, y); }
  static void Click(int x, int y) { pelk::testing::Click(x, y); }
  static void Key(WORD vk, bool up = false) { up ? pelk::testing::KeyUp(vk) : pelk::testing::KeyDown(vk); }
  static void Tap(WORD vk) { pelk::testing::Key(vk); }

  // One left-button event at a screen point through SendInput, with its own
  // time stamp (0: none).
  static void Button(POINT at, DWORD flags, DWORD time = 0) {
    const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((at.x * 65536 + screen.cx - 1) / screen.cx);
    in.mi.dy = static_cast<LONG>((at.y * 65536 + screen.cy - 1) / screen.cy);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    in.mi.time = time;
    EXPECT_EQ(SendInput(1, &in, sizeof(INPUT)), 1u);
  }
  static void Tap(POINT at, DWORD time = 0) {
    Button(at, MOUSEEVENTF_LEFTDOWN, time);
    Button(at, MOUSEEVENTF_LEFTUP, time);
  }

  // Pumps as a program's loop does: translate, then dispatch.
  static void Run() {
    MSG msg;
    for (int rounds = 0; rounds < 3; ++rounds) {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      pelk::testing::Pump();
    }
  }

  std::vector<UINT> Messages(HWND hwnd, std::initializer_list<UINT> only = {}) const {
    std::vector<UINT> out;
    for (const Seen& s : seen_) {
      if (s.hwnd != hwnd) continue;
      if (only.size() != 0 && std::find(only.begin(), only.end(), s.message) == only.end()) continue;
      out.push_back(s.message);
    }
    return out;
  }
  std::wstring Chars(HWND hwnd) const {
    std::wstring out;
    for (const Seen& s : seen_) {
      if (s.hwnd == hwnd && s.message == WM_CHAR) out += static_cast<wchar_t>(s.wParam);
    }
    return out;
  }

  std::vector<Seen> seen_;
  std::vector<HWND> windows_;
};

TEST_F(InputTest, ClicksGoToTheDeepestWindowInClientCoordinates) {
  HWND top = Top(L"top", RECT{100, 100, 400, 300});
  HWND child = Child(top, L"child", RECT{50, 50, 150, 100});
  Run();
  seen_.clear();
  Click(160, 170);
  Run();
  ASSERT_EQ(Messages(child, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  for (const Seen& s : seen_) {
    if (s.hwnd == child && s.message == WM_LBUTTONDOWN) {
      EXPECT_EQ(GET_X_LPARAM(s.lParam), 10);
      EXPECT_EQ(GET_Y_LPARAM(s.lParam), 20);
      EXPECT_EQ(s.wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    }
  }
  EXPECT_TRUE(Messages(top, {WM_LBUTTONDOWN}).empty());
}

TEST_F(InputTest, TransparentHitTestPassesToTheWindowBelow) {
  HWND below = Top(L"below", RECT{100, 100, 300, 300});
  HWND above = Top(L"transparent", RECT{100, 100, 300, 300});
  g_hitAnswer = HTTRANSPARENT;
  Run();
  seen_.clear();
  Click(150, 150);
  Run();
  EXPECT_EQ(Messages(below, {WM_LBUTTONDOWN}).size(), 1u);
  EXPECT_TRUE(Messages(above, {WM_LBUTTONDOWN}).empty());
}

TEST_F(InputTest, CaptureTakesTheMouseUntilReleased) {
  HWND a = Top(L"a", RECT{0, 0, 100, 100});
  HWND b = Top(L"b", RECT{200, 0, 300, 100});
  Run();
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(GetCapture(), a);
  seen_.clear();
  Click(250, 50);
  Run();
  EXPECT_EQ(Messages(a, {WM_LBUTTONDOWN}).size(), 1u);
  EXPECT_TRUE(Messages(b, {WM_LBUTTONDOWN}).empty());
  for (const Seen& s : seen_) {
    if (s.hwnd == a && s.message == WM_LBUTTONDOWN) {
      EXPECT_EQ(GET_X_LPARAM(s.lParam), 250);  // outside: still client
    }
  }
  EXPECT_TRUE(ReleaseCapture());
  Run();
  EXPECT_EQ(Messages(a, {WM_CAPTURECHANGED}).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
  seen_.clear();
  Click(250, 50);
  Run();
  EXPECT_EQ(Messages(b, {WM_LBUTTONDOWN}).size(), 1u);
}

// Input sent in one batch is routed in turn, after the messages before it:
// the capture a window takes on the press holds for every move after it.
TEST_F(InputTest, CaptureTakenOnAPressHoldsForTheMovesSentWithIt) {
  HWND grab = Top(L"capture", RECT{0, 0, 100, 100});
  HWND other = Top(L"other", RECT{200, 0, 400, 100});
  MoveTo(50, 50);
  Run();
  seen_.clear();
  const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  auto at = [&](int x, int y, DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((x * 65536 + screen.cx - 1) / screen.cx);
    in.mi.dy = static_cast<LONG>((y * 65536 + screen.cy - 1) / screen.cy);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return in;
  };
  std::vector<INPUT> batch{at(50, 50, MOUSEEVENTF_LEFTDOWN)};
  std::vector<LONG> expected;
  for (int i = 0; i < 20; ++i) {
    batch.push_back(at(205 + 5 * i, 40 + i, 0));
    expected.push_back(MAKELONG(205 + 5 * i, 40 + i));
  }
  batch.push_back(at(300, 60, MOUSEEVENTF_LEFTUP));
  expected.push_back(MAKELONG(300, 60));  // the release's own move
  ASSERT_EQ(SendInput(static_cast<UINT>(batch.size()), batch.data(), sizeof(INPUT)), batch.size());
  Run();
  std::vector<LONG> moves;
  for (const Seen& s : seen_) {
    if (s.hwnd == grab && s.message == WM_MOUSEMOVE) moves.push_back(static_cast<LONG>(s.lParam));
  }
  // The press's own position may come first as a move: only the batch's moves count.
  if (!moves.empty() && moves.front() == MAKELONG(50, 50)) moves.erase(moves.begin());
  EXPECT_EQ(moves, expected);
  EXPECT_EQ(Messages(grab, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_TRUE(Messages(other, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

// Alt+F4 asks the top-level window for SC_CLOSE through DefWindowProcW,
// whose WM_CLOSE destroys it; F4 alone does nothing.
// A press goes to what was on screen when it happened: a window shown after
// it, or inside one shown after it, gets neither the press nor its release,
// and nothing else gets them instead; a press delivered before the window
// showed keeps its release from it too. Input made once it shows reaches it.
TEST_F(InputTest, APressNeverReachesAWindowShownAfterIt) {
  enum class Press { kWaiting, kStamped, kDelivered };
  struct Case {
    const char* name;
    Press press;    // waits in the stream as the window shows, comes later with an older time
                    // stamp, or reaches the window below before the window shows
    bool child;     // the press lands on a child shown with its hidden parent
    POINT release;  // where the press is let go
  } cases[] = {
      {"waiting in the stream", Press::kWaiting, false, {100, 100}},
      {"stamped before the show", Press::kStamped, false, {100, 100}},
      {"on a child of the shown window", Press::kWaiting, true, {100, 100}},
      {"let go outside it", Press::kWaiting, false, {280, 280}},
      {"delivered below, let go on it", Press::kDelivered, false, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pelk::testing::Advance(GetDoubleClickTime() + 1);  // no double tap with the case before
    HWND below = Top(L"below", RECT{0, 0, 300, 300});
    HWND popup = CreateWindowExW(0, L"InputTestWindow", L"popup", WS_POPUP, 50, 50, 150, 150, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND inside = c.child ? Child(popup, L"inside", RECT{0, 0, 150, 150}) : popup;
    Run();
    seen_.clear();
    const DWORD before = ui::ClockNow();
    const DWORD stamp = c.press == Press::kStamped ? before : 0;
    const auto down = [&] { Button({100, 100}, MOUSEEVENTF_LEFTDOWN, stamp); };
    switch (c.press) {
      case Press::kWaiting: down(); break;
      case Press::kStamped: pelk::testing::Advance(20); break;
      case Press::kDelivered:
        down();
        Run();
        break;
    }
    ShowWindow(popup, SW_SHOW);
    if (c.press == Press::kStamped) down();
    Button(c.release, MOUSEEVENTF_LEFTUP, stamp);
    Run();
    EXPECT_TRUE(Messages(inside, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEACTIVATE}).empty());
    EXPECT_TRUE(Messages(popup, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    EXPECT_EQ(Messages(below, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
              c.press == Press::kDelivered ? std::vector<UINT>{WM_LBUTTONDOWN} : std::vector<UINT>{});

    seen_.clear();
    pelk::testing::Advance(GetDoubleClickTime() + 1);  // not a double tap with the dropped press
    Click(100, 100);
    Run();
    EXPECT_EQ(Messages(inside, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    DestroyWindow(popup);
    DestroyWindow(below);
    Run();
  }
}

// The second tap of a double tap never reaches a window shown after its first
// tap began, however fast it was shown, nor does its release, and nothing else
// gets them instead; a tap after the double-click time or outside its
// rectangle does, and so does a double tap on a window already shown. The
// taps' own time stamps count where they have them.
TEST_F(InputTest, TheSecondTapOfADoubleTapNeverReachesAWindowTheFirstOpened) {
  constexpr POINT kFirst{100, 100};
  constexpr int kBefore = -1;  // shown before the first tap
  struct Case {
    int shownAfter;  // ms after the first tap, or kBefore
    DWORD gap;       // ms from the first tap to the second
    POINT off;       // of the second tap from the first
    bool stamped;    // both taps carry time stamps; the second is sent 600 ms after the first
    bool reaches;
  };
  const DWORD dbl = GetDoubleClickTime();
  std::vector<Case> cases;
  for (int shown : {0, 50}) {
    for (DWORD gap : {80u, 250u, 450u}) {
      for (POINT off : {POINT{0, 0}, POINT{5, -4}}) cases.push_back({shown, gap, off, false, false});
    }
    cases.push_back({shown, dbl + 1, {0, 0}, false, true});  // after the double-click time
    cases.push_back({shown, 80, {60, 0}, false, true});      // away from the first
  }
  cases.push_back({50, 80, {0, 0}, true, false});       // late, but stamped as a double tap
  cases.push_back({kBefore, 80, {0, 0}, false, true});  // a double tap on a shown window
  cases.push_back({kBefore, 80, {0, 0}, true, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown after " << c.shownAfter << ", gap " << c.gap << ", off "
                                    << c.off.x << "," << c.off.y << (c.stamped ? ", stamped" : ""));
    pelk::testing::Advance(dbl + 1);  // no double tap with the case before
    HWND below = Top(L"below", RECT{0, 0, 300, 300});
    HWND popup = CreateWindowExW(0, L"InputTestDouble", L"popup", WS_POPUP, 50, 50, 200, 150, nullptr,
                                 nullptr, nullptr, nullptr);
    if (c.shownAfter == kBefore) ShowWindow(popup, SW_SHOW);
    Run();
    seen_.clear();
    const DWORD t0 = ui::ClockNow();
    Tap(kFirst, c.stamped ? t0 : 0);
    Run();
    const DWORD shown = static_cast<DWORD>(std::max(c.shownAfter, 0));
    if (c.shownAfter != kBefore) {
      pelk::testing::Advance(shown);
      ShowWindow(popup, SW_SHOW);
      Run();
    }
    pelk::testing::Advance((c.stamped ? 600 : c.gap) - shown);
    Tap({kFirst.x + c.off.x, kFirst.y + c.off.y}, c.stamped ? t0 + c.gap : 0);
    Run();
    const std::vector<UINT> reached =
        Messages(popup, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEACTIVATE});
    if (c.reaches) {
      EXPECT_FALSE(reached.empty());
    } else {
      EXPECT_TRUE(reached.empty());
    }
    const std::vector<UINT> tap{WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(Messages(below, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
              c.shownAfter == kBefore ? std::vector<UINT>{} : tap);
    DestroyWindow(popup);
    DestroyWindow(below);
    Run();
  }
}

TEST_F(InputTest, AltF4ClosesTheTopLevelWindowOfTheFocus) {
  HWND top = Top(L"top", RECT{0, 0, 200, 200});
  HWND child = Child(top, L"child", RECT{10, 10, 50, 50});
  SetActiveWindow(top);
  SetFocus(child);
  Run();
  seen_.clear();
  Tap(VK_F4);
  Run();
  EXPECT_TRUE(IsWindow(top));
  EXPECT_TRUE(Messages(top, {WM_SYSCOMMAND}).empty());
  Key(VK_MENU);
  Tap(VK_F4);
  Key(VK_MENU, true);
  Run();
  std::vector<WPARAM> commands;
  for (const Seen& s : seen_) {
    if (s.message == WM_SYSCOMMAND) commands.push_back(s.wParam & 0xFFF0);
  }
  EXPECT_EQ(commands, (std::vector<WPARAM>{SC_CLOSE}));
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(InputTest, AClickActivatesUnlessTheWindowDeclines) {
  HWND first = Top(L"first", RECT{0, 0, 100, 100});
  HWND second = Top(L"second", RECT{200, 0, 300, 100});
  HWND shy = Top(L"noactivate", RECT{400, 0, 500, 100});
  SetActiveWindow(first);
  Run();
  Click(250, 50);
  Run();
  EXPECT_EQ(GetActiveWindow(), second);
  Click(450, 50);
  Run();
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(Messages(shy, {WM_LBUTTONDOWN}).size(), 1u);  // MA_NOACTIVATE still delivers the click
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  HWND plain = Top(L"plain", RECT{0, 0, 100, 100});
  HWND dbl = Top(L"double", RECT{200, 0, 300, 100}, L"InputTestDouble");
  Run();
  struct Case {
    HWND hwnd;
    int x2;
    DWORD pause;
    bool twice;
  } cases[] = {
      {dbl, 250, 0, true},    {dbl, 250, 499, true},
      {dbl, 250, 501, false}, {dbl, 251 + GetSystemMetrics(SM_CXDOUBLECLK) / 2, 0, false},  // too far apart
      {plain, 50, 0, false},
  };
  for (const Case& c : cases) {
    const int x1 = c.hwnd == dbl ? 250 : 50;
    pelk::testing::Advance(1000);  // no earlier click counts
    seen_.clear();
    Click(x1, 50);
    pelk::testing::Advance(c.pause);
    Click(c.x2, 50);
    Run();
    EXPECT_EQ(Messages(c.hwnd, {WM_LBUTTONDBLCLK}).size(), c.twice ? 1u : 0u) << c.x2 << " " << c.pause;
  }
}

TEST_F(InputTest, MouseLeaveWhenTheMouseGoesAwayOrIntoAChild) {
  HWND top = Top(L"top", RECT{100, 100, 400, 300});
  HWND child = Child(top, L"child", RECT{100, 100, 200, 150});
  Run();
  MoveTo(150, 150);
  Run();
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, top, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&track));
  Run();
  EXPECT_TRUE(Messages(top, {WM_MOUSELEAVE}).empty());
  MoveTo(250, 230);  // into the child
  Run();
  EXPECT_EQ(Messages(top, {WM_MOUSELEAVE}).size(), 1u);
  seen_.clear();
  track.hwndTrack = child;
  ASSERT_TRUE(TrackMouseEvent(&track));
  MoveTo(10, 10);  // away from everything
  Run();
  EXPECT_EQ(Messages(child, {WM_MOUSELEAVE}).size(), 1u);
  // Asking while the mouse is elsewhere answers at once.
  seen_.clear();
  ASSERT_TRUE(TrackMouseEvent(&track));
  Run();
  EXPECT_EQ(Messages(child, {WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(InputTest, HoverAfterTheMouseRests) {
  HWND top = Top(L"top", RECT{100, 100, 400, 300});
  Run();
  MoveTo(150, 150);
  Run();
  TRACKMOUSEEVENT track{sizeof(track), TME_HOVER, top, 400};
  ASSERT_TRUE(TrackMouseEvent(&track));
  pelk::testing::Advance(399);
  Run();
  EXPECT_TRUE(Messages(top, {WM_MOUSEHOVER}).empty());
  pelk::testing::Advance(1);
  Run();
  EXPECT_EQ(Messages(top, {WM_MOUSEHOVER}).size(), 1u);
}

TEST_F(InputTest, KeysGoToTheFocusWithTheirBitsAndCharacters) {
  HWND top = Top(L"top", RECT{0, 0, 200, 200});
  Run();
  SetFocus(top);
  Run();
  seen_.clear();
  Tap('A');
  Key(VK_SHIFT);
  Tap('B');
  Key(VK_SHIFT, true);
  Tap(VK_RETURN);
  Tap(VK_BACK);
  Key(VK_CONTROL);
  Tap('C');
  Key(VK_CONTROL, true);
  Run();
  EXPECT_EQ(Chars(top), std::wstring(L"aB\r\b") + wchar_t{3});
  bool checkedBits = false;
  for (const Seen& s : seen_) {
    if (s.message == WM_KEYDOWN && s.wParam == 'A') {
      EXPECT_EQ(s.lParam & 0xFFFF, 1);           // repeat count
      EXPECT_EQ((s.lParam >> 16) & 0xFF, 0x1E);  // scan code of A
      EXPECT_EQ((s.lParam >> 30) & 1, 0);        // was up
      checkedBits = true;
    }
    if (s.message == WM_KEYUP && s.wParam == 'A') {
      EXPECT_EQ((s.lParam >> 30) & 3, 3);
    }
  }
  EXPECT_TRUE(checkedBits);
}

TEST_F(InputTest, AltMakesSystemKeysAndWithoutFocusTheActiveWindowGetsThem) {
  HWND top = Top(L"top", RECT{0, 0, 200, 200});
  SetActiveWindow(top);
  SetFocus(nullptr);
  Run();
  seen_.clear();
  Tap('X');
  Run();
  EXPECT_EQ(Messages(top, {WM_KEYDOWN, WM_SYSKEYDOWN}), (std::vector<UINT>{WM_SYSKEYDOWN}));
  SetFocus(top);
  seen_.clear();
  Key(VK_MENU);
  Tap('F');
  Key(VK_MENU, true);
  Run();
  EXPECT_EQ(Messages(top, {WM_KEYDOWN, WM_SYSKEYDOWN}), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN}));
  EXPECT_EQ(Messages(top, {WM_SYSCHAR}).size(), 1u);
}

TEST_F(InputTest, UnicodeInputAndKeyStateAsOfTheLastMessage) {
  HWND top = Top(L"top", RECT{0, 0, 200, 200});
  SetFocus(top);
  Run();
  seen_.clear();
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wScan = L'元';
  in.ki.dwFlags = KEYEVENTF_UNICODE;
  ASSERT_EQ(SendInput(1, &in, sizeof(in)), 1u);
  Run();
  EXPECT_EQ(Chars(top), L"元");

  Key(VK_SHIFT);
  // Live state changes at once; the thread's state waits for the message.
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  Run();
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  Key(VK_SHIFT, true);
  Run();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  Tap(VK_CAPITAL);
  Run();
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  Tap(VK_CAPITAL);
  Run();
}

TEST_F(InputTest, CommittedTextArrivesAsCharactersAtTheFocus) {
  HWND top = Top(L"top", RECT{0, 0, 200, 200});
  SetFocus(top);
  Run();
  seen_.clear();
  pelk::testing::TypeText(L"收银 ok");
  Run();
  EXPECT_EQ(Chars(top), L"收银 ok");
}

// A key as the screen gives it: its text comes as its own event, made when
// the key arrived, whatever window has the focus once it is routed.
TEST_F(InputTest, ScreenTextReachesAWindowWithoutInputMethodOnce) {
  struct Case {
    bool noTextInput;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.noTextInput);
    HWND top = Top(L"top", RECT{0, 0, 200, 200});
    if (c.noTextInput) SetPropW(top, L"PelkNoTextInput", reinterpret_cast<HANDLE>(1));
    SetFocus(top);
    Run();
    seen_.clear();
    ui::RunOnScreenThread([] {
      using Kind = ui::screen::BackendEvent::Kind;
      for (Kind kind : {Kind::KeyDown, Kind::Text, Kind::KeyUp}) {
        ui::screen::BackendEvent e;
        e.kind = kind;
        e.vk = 'P';
        e.scanCode = 0x19;
        if (kind == Kind::Text) e.text = "p";
        ui::internal::GetInputHandler()(e);
      }
      return LRESULT{0};
    });
    Run();
    EXPECT_EQ(Chars(top), L"p");
    RemovePropW(top, L"PelkNoTextInput");
    DestroyWindow(top);
  }
}

TEST_F(InputTest, WheelGoesToTheFocusWindow) {
  HWND a = Top(L"a", RECT{0, 0, 100, 100});
  HWND b = Top(L"b", RECT{200, 0, 300, 100});
  SetFocus(b);
  Run();
  seen_.clear();
  MoveTo(50, 50);
  pelk::testing::Wheel(-120);
  Run();
  ASSERT_EQ(Messages(b, {WM_MOUSEWHEEL}).size(), 1u);
  EXPECT_TRUE(Messages(a, {WM_MOUSEWHEEL}).empty());
  for (const Seen& s : seen_) {
    if (s.message == WM_MOUSEWHEEL) {
      EXPECT_EQ(static_cast<short>(HIWORD(s.wParam)), -120);
    }
  }
}

}  // namespace
