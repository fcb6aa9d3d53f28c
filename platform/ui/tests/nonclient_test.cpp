// The default non-client area on the headless screen, driven through the
// layer's own SendInput: hit codes, the move and size loops with their
// message order, the system buttons, maximise, minimised windows' caption
// bars and WM_SETCURSOR's cursor.
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

// Works window frames as a hand would: the fixture's helpers inject mouse and key input at screen
// points, Pump lets it turn into messages, and the tests compare rectangles, window state,
// cursors, pixels or logged messages. A move or size loop holds the thread until the drag ends, so
// PressAndRun queues the later movements as idle steps before it presses. Tests that check
// messages empty the shared log first, after pumping what creation left over. Many points are
// literals worked out for a window at kFrame and have to change with it.
constexpr RECT kFrame{100, 100, 400, 300};  // 300x200: thick frame 4, caption 19
constexpr DWORD kOverlapped = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

LONG g_minTrackX = 0;  // non-zero: the WM_GETMINMAXINFO answer of MinMaxProc

// Changes only the minimum width and leaves the other limits as they came in. The message still
// goes on to LoggingProc, so it appears in the log that the border drag test compares.
LRESULT CALLBACK MinMaxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETMINMAXINFO && g_minTrackX != 0)
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = g_minTrackX;
  return LoggingProc(hwnd, msg, wParam, lParam);
}

class NonClientTest : public UiTest {
 protected:
  void TearDown() override {
    UiTest::TearDown();
    g_minTrackX = 0;
    // Leave the mouse up and away for the next test.
    Release();
    // A pointer left over a spot used by the next test could send hit tests or cursor changes to
    // its window.
    MoveTo(1000, 5);
    pelk::testing::Pump();
  }

  static void Release() { pelk::testing::MouseButton(1, false); }
  static void MoveTo(int x, int y) { pelk::testing::MoveMouse(x, y); }
  static void Press(int x, int y) {
    MoveTo(x, y);
    pelk::testing::MouseButton(1, true);
  }
  static void Click(int x, int y) {
    Press(x, y);
    Release();
  }
  // Sends the press and the release in one SendInput call, so the key is not left down.
  static void Key(WORD vk) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, in, sizeof(INPUT)), 2u);
  }

  // Presses at (x, y), then feeds steps one by one whenever the thread would
  // wait: the way a modal loop sees a user's hand.
  static void PressAndRun(int x, int y, std::deque<std::function<void()>> steps) {
    // The idle step may be copied, and the copies must take from one queue; the pointer also lets
    // a non-mutable lambda pop from it.
    auto pending = std::make_shared<std::deque<std::function<void()>>>(std::move(steps));
    pelk::testing::SetIdleStep([pending] {
      if (pending->empty()) return false;
      // Taken off the queue before it runs, so an idle call made from within the step goes on to
      // the next one instead of repeating this one.
      auto step = std::move(pending->front());
      pending->pop_front();
      step();
      return true;
    });
    // The steps are already installed, because the loop started by this press may not return until
    // one of them releases the button or cancels.
    Press(x, y);
    pelk::testing::Pump();
    // Steps that did not run are dropped here and cannot fire in a later Pump.
    pelk::testing::SetIdleStep(nullptr);
  }

  static RECT WindowRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  }

  static std::vector<UINT> Messages(HWND h, const std::vector<UINT>& only) {
    std::vector<UINT> out;
    // Take hands over the logged messages and removes them, so a second call sees only what came
    // later.
    for (const auto& [hwnd, msg] : Log().Take(only)) {
      if (hwnd == h) out.push_back(msg);
    }
    return out;
  }
};

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST_F(NonClientTest, HitCodes) {
  const wchar_t* cls = Class();
  HWND plain = TopLevel(cls, kOverlapped, kFrame);
  HWND withIcon = TopLevel(cls, kOverlapped, RECT{100, 400, 400, 600});
  // Cursor and icon handles are interchangeable in Win32, so a stock cursor serves as the icon
  // that brings up the system menu box.
  SendMessageW(withIcon, WM_SETICON, 0, reinterpret_cast<LPARAM>(LoadCursorW(nullptr, IDC_ARROW)));
  HWND dialog = TopLevel(cls, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{500, 100, 700, 250},
                         WS_EX_DLGMODALFRAME);
  // The close, maximise and minimise points lie 14, 32 and 48 from the right edge. The dialog has
  // no maximise box, so 700 - 32 = 668 is plain caption there, and without a thick frame its edge
  // is HTBORDER.
  struct Case {
    HWND* window;
    POINT at;
    LRESULT hit;
  } cases[] = {
      {&plain, {250, 110}, HTCAPTION},     {&plain, {386, 113}, HTCLOSE},
      {&plain, {368, 113}, HTMAXBUTTON},   {&plain, {352, 113}, HTMINBUTTON},
      {&plain, {114, 113}, HTCAPTION},  // no icon: no system menu box
      {&withIcon, {114, 413}, HTSYSMENU},  {&plain, {101, 200}, HTLEFT},
      {&plain, {398, 200}, HTRIGHT},       {&plain, {250, 101}, HTTOP},
      {&plain, {250, 298}, HTBOTTOM},      {&plain, {101, 101}, HTTOPLEFT},
      {&plain, {115, 101}, HTTOPLEFT},  // the corners reach along the edges
      {&plain, {398, 101}, HTTOPRIGHT},    {&plain, {101, 298}, HTBOTTOMLEFT},
      {&plain, {398, 298}, HTBOTTOMRIGHT}, {&plain, {250, 200}, HTCLIENT},
      {&plain, {50, 50}, HTNOWHERE},       {&dialog, {501, 200}, HTBORDER},
      {&dialog, {686, 113}, HTCLOSE},      {&dialog, {668, 113}, HTCAPTION},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageW(*c.window, WM_NCHITTEST, 0, MAKELPARAM(c.at.x, c.at.y)), c.hit)
        << "at " << c.at.x << "," << c.at.y;
  }
  // Maximised, the borders no longer size.
  ShowWindow(plain, SW_MAXIMIZE);
  // Read again because maximising moved the window; 60 below the top is clear of the caption and
  // the corner.
  RECT r = WindowRect(plain);
  EXPECT_EQ(SendMessageW(plain, WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 60)), HTBORDER);
}

TEST_F(NonClientTest, CaptionDragMovesWithTheMessagesInOrder) {
  HWND h = TopLevel(Class(), kOverlapped, kFrame);
  pelk::testing::Pump();
  Log().Take();
  // The pointer goes from (250, 110) to (300, 160), 50 each way, so the window's corner goes from
  // 100 to 150. The first stop at 30 each way yields a message group of its own.
  PressAndRun(250, 110, {[] { MoveTo(280, 140); }, [] { MoveTo(300, 160); }, [] { Release(); }});
  EXPECT_TRUE(SameRect(WindowRect(h), RECT{150, 150, 450, 350}));
  EXPECT_EQ(GetCapture(), nullptr);
  const std::vector<UINT> step = {WM_MOVING, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE};
  std::vector<UINT> expected = {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE};
  // One group for each of the two mouse moves; the release adds none and only ends the loop.
  expected.insert(expected.end(), step.begin(), step.end());
  expected.insert(expected.end(), step.begin(), step.end());
  expected.insert(expected.end(), {WM_CAPTURECHANGED, WM_EXITSIZEMOVE});
  // WM_SIZING is in the filter though not expected, so a move that reported sizing would fail.
  EXPECT_EQ(Messages(h, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_WINDOWPOSCHANGING,
                         WM_WINDOWPOSCHANGED, WM_MOVE, WM_CAPTURECHANGED, WM_EXITSIZEMOVE, WM_SIZING}),
            expected);
}

TEST_F(NonClientTest, BorderDragSizesWithinTheTrackLimits) {
  // The left edge is pulled 100 to the right, which would leave a width of 200; with a minimum of
  // 250 it stops at 400 - 250 = 150. The right edge ignores the 20 of vertical travel.
  struct Case {
    POINT press;
    POINT to;
    LONG minTrackX;
    RECT expected;
  } cases[] = {
      {{398, 200}, {438, 220}, 0, {100, 100, 440, 300}},    // right edge: width only
      {{398, 298}, {418, 318}, 0, {100, 100, 420, 320}},    // bottom right corner: both
      {{101, 200}, {201, 200}, 250, {150, 100, 400, 300}},  // left edge stops at the minimum width
  };
  for (const Case& c : cases) {
    // Set before the window exists, as creation asks for the limits too; 250 is below the initial
    // width of 300, so kFrame is kept.
    g_minTrackX = c.minTrackX;
    HWND h = TopLevel(Class(MinMaxProc), kOverlapped, kFrame);
    pelk::testing::Pump();
    Log().Take();
    PressAndRun(c.press.x, c.press.y, {[&] { MoveTo(c.to.x, c.to.y); }, [] { Release(); }});
    EXPECT_TRUE(SameRect(WindowRect(h), c.expected)) << "from " << c.press.x << "," << c.press.y;
    EXPECT_EQ(
        Messages(h, {WM_SYSCOMMAND, WM_GETMINMAXINFO, WM_ENTERSIZEMOVE, WM_SIZING, WM_SIZE, WM_EXITSIZEMOVE}),
        (std::vector<UINT>{WM_SYSCOMMAND, WM_GETMINMAXINFO, WM_ENTERSIZEMOVE, WM_SIZING, WM_SIZE,
                           WM_EXITSIZEMOVE}));
    // The next case opens its window at the same place and must receive the input itself.
    DestroyWindow(h);
  }
}

TEST_F(NonClientTest, EscCancelsAMoveAndPutsTheWindowBack) {
  HWND h = TopLevel(Class(), kOverlapped, kFrame);
  pelk::testing::Pump();
  PressAndRun(250, 110,
              {[] { MoveTo(320, 180); },
               [h] {
                 // Shows that the window really moved by 70 before Escape; otherwise ending at
                 // kFrame would prove nothing.
                 EXPECT_TRUE(SameRect(WindowRect(h), RECT{170, 170, 470, 370}));
               },
               [] { Key(VK_ESCAPE); }});
  EXPECT_TRUE(SameRect(WindowRect(h), kFrame));
  EXPECT_EQ(GetCapture(), nullptr);
  // The release after the loop moves nothing.
  Release();
  // Escape ended the loop with the button still down, so this release arrives with no drag under
  // way.
  pelk::testing::Pump();
  EXPECT_TRUE(SameRect(WindowRect(h), kFrame));
}

TEST_F(NonClientTest, SystemButtonsSendTheirCommandOnARelease) {
  struct Case {
    POINT press;
    POINT release;
    UINT classStyle;
    WPARAM command;  // 0: none
  } cases[] = {
      {{386, 113}, {386, 113}, 0, SC_CLOSE},    {{368, 113}, {368, 113}, 0, SC_MAXIMIZE},
      {{352, 113}, {352, 113}, 0, SC_MINIMIZE}, {{386, 113}, {250, 200}, 0, 0},  // released elsewhere
      {{386, 113}, {386, 113}, CS_NOCLOSE, 0},                                   // a disabled close box
  };
  for (const Case& c : cases) {
    HWND h = TopLevel(Class(LoggingProc, c.classStyle), kOverlapped, kFrame);
    pelk::testing::Pump();
    Log().Take();
    Press(c.press.x, c.press.y);
    MoveTo(c.release.x, c.release.y);
    Release();
    pelk::testing::Pump();
    // Keeps the last command sent to this window, or 0 when none came, which is what the rows
    // without a command expect.
    WPARAM sent = 0;
    for (const Logged& e : Log().Take()) {
      if (e.hwnd == h && e.msg == WM_SYSCOMMAND) sent = e.wParam;
    }
    EXPECT_EQ(sent, c.command) << "press at " << c.press.x;
    // The default handling of SC_CLOSE destroys the window. The two state checks below then get
    // FALSE for the dead handle, which fits that row as well.
    EXPECT_EQ(IsWindow(h) != FALSE, c.command != SC_CLOSE);
    EXPECT_EQ(IsIconic(h) != FALSE, c.command == SC_MINIMIZE);
    EXPECT_EQ(IsZoomed(h) != FALSE, c.command == SC_MAXIMIZE);
    if (IsWindow(h)) DestroyWindow(h);
    pelk::testing::Pump();
  }
}

TEST_F(NonClientTest, MaximiseFillsTheWorkAreaAndACaptionDoubleClickToggles) {
  // No CS_DBLCLKS: non-client double clicks come anyway.
  HWND h = TopLevel(Class(), kOverlapped, kFrame);
  pelk::testing::Pump();
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Two clicks on one spot with no time passed between them make a double click.
  Click(250, 110);
  Click(250, 110);
  pelk::testing::Pump();
  EXPECT_TRUE(IsZoomed(h));
  EXPECT_TRUE(SameRect(WindowRect(h), work));
  const RECT r = WindowRect(h);
  // The caption has moved with the window, so the point is taken from the new rectangle, at the
  // same offset of 150 and 10 as before.
  Click(r.left + 150, r.top + 10);
  Click(r.left + 150, r.top + 10);
  pelk::testing::Pump();
  EXPECT_FALSE(IsZoomed(h));
  EXPECT_TRUE(SameRect(WindowRect(h), kFrame));
  SendMessageW(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(SameRect(WindowRect(h), work));
}

TEST_F(NonClientTest, MinimisedWindowsShowAsCaptionBarsAndAClickRestores) {
  const wchar_t* cls = Class();
  HWND first = CreateWindowExW(0, cls, L"Till main", kOverlapped, 100, 100, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  HWND second =
      CreateWindowExW(0, cls, L"Stock", kOverlapped, 450, 100, 300, 200, nullptr, nullptr, nullptr, nullptr);
  pelk::testing::Pump();
  ShowWindow(first, SW_MINIMIZE);
  ShowWindow(second, SW_MINIMIZE);
  pelk::testing::Pump();
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int bw = GetSystemMetrics(SM_CXMINIMIZED);
  const int bh = GetSystemMetrics(SM_CYMINIMIZED);
  gdi::EnableDrawJournal(true);
  // The capture runs with the journal on, so the titles drawn for it can be matched to their
  // windows below.
  const pelk::testing::ScreenImage shot = pelk::testing::CaptureScreenImage();
  std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  const uint32_t desktop = GetSysColor(COLOR_BACKGROUND);
  // COLORREF keeps red in the low byte while the image keeps it in the high one: 0x00C08040
  // becomes 0x004080C0.
  const uint32_t bg = (GetRValue(desktop) << 16) | (GetGValue(desktop) << 8) | GetBValue(desktop);
  // Side by side at the bottom left, in the order they went; the old places are empty.
  for (int i = 0; i < 2; ++i) {
    const pelk::testing::PixelRect slot{work.left + i * bw, work.bottom - bh, bw, bh};
    // Equality means the bar's ink reaches all four sides of its slot, so neither a gap nor a
    // narrower bar passes.
    EXPECT_EQ(pelk::testing::InkBounds(shot, slot, bg), slot) << "bar " << i;
  }
  // PixelRect takes x, y, width and height, unlike RECT, so this is the same area as kFrame.
  EXPECT_TRUE(pelk::testing::InkBounds(shot, {100, 100, 300, 200}, bg).Empty());
  // The first run with this window and text decides; with no such run the answer is false.
  auto titled = [&](HWND h, const wchar_t* text, LONG left) {
    for (const gdi::TextRun& run : runs) {
      if (run.target == h && run.text == text) {
        return run.rect.left >= left && run.rect.right <= left + bw && run.rect.top >= work.bottom - bh;
      }
    }
    return false;
  };
  EXPECT_TRUE(titled(first, L"Till main", work.left));
  EXPECT_TRUE(titled(second, L"Stock", work.left + bw));
  Click(work.left + bw / 2, work.bottom - bh / 2);
  pelk::testing::Pump();
  EXPECT_FALSE(IsIconic(first));
  EXPECT_TRUE(SameRect(WindowRect(first), kFrame));
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_TRUE(IsIconic(second));
}

TEST_F(NonClientTest, SetCursorFollowsTheHitCode) {
  const wchar_t* cls = Class();
  HWND top = TopLevel(cls, kOverlapped, kFrame);
  SetClassLongPtrW(top, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursorW(nullptr, IDC_IBEAM)));
  // GCLP_HCURSOR changes the class, not one window, so the child needs a class of its own to have
  // a different cursor.
  const wchar_t* childCls = Class();
  HWND child = Child(childCls, top, RECT{10, 10, 60, 60});
  SetClassLongPtrW(child, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursorW(nullptr, IDC_HAND)));
  pelk::testing::Pump();
  // The child starts at 100 + 4 + 10 = 114 across and 100 + 4 + 19 + 10 = 133 down, so (130, 150)
  // falls inside it.
  struct Case {
    POINT at;
    LPCWSTR cursor;
  } cases[] = {
      {{250, 200}, IDC_IBEAM},    {{398, 200}, IDC_SIZEWE},   {{250, 298}, IDC_SIZENS},
      {{101, 101}, IDC_SIZENWSE}, {{398, 101}, IDC_SIZENESW}, {{250, 110}, IDC_ARROW},
      {{386, 113}, IDC_ARROW},    {{130, 150}, IDC_HAND},  // the child's own class cursor
  };
  for (const Case& c : cases) {
    MoveTo(c.at.x, c.at.y);
    pelk::testing::Pump();
    // Handles can be compared because LoadCursorW gives back the same shared handle for a stock
    // cursor.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor)) << "at " << c.at.x << "," << c.at.y;
  }
}

LRESULT CALLBACK CrossParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Answers without looking at the hit code or at which window the pointer is over; TRUE stops
  // further handling.
  if (msg == WM_SETCURSOR) {
    SetCursor(LoadCursorW(nullptr, IDC_CROSS));
    return TRUE;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(NonClientTest, AChildAsksItsParentFirst) {
  HWND top = TopLevel(Class(CrossParentProc), kOverlapped, kFrame);
  HWND child = Child(Class(), top, RECT{10, 10, 60, 60});
  SetClassLongPtrW(child, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursorW(nullptr, IDC_HAND)));
  pelk::testing::Pump();
  MoveTo(130, 150);
  pelk::testing::Pump();
  // The child's default handling offers WM_SETCURSOR to its parent, and the parent's TRUE keeps
  // the child's hand cursor from being set.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
}

// A framed window with a caption for the lead to look at.
TEST_F(NonClientTest, FramedWindowScreenshot) {
  HWND h = CreateWindowExW(
      WS_EX_CLIENTEDGE, Class(LoggingProc, 0, 0, 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
      L"Cashier - table 12", kOverlapped, 40, 40, 360, 240, nullptr, nullptr, nullptr, nullptr);
  HWND inactive = CreateWindowExW(WS_EX_DLGMODALFRAME, Class(), L"Close the till?",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 440, 40, 260, 140, nullptr,
                                  nullptr, nullptr, nullptr);
  // The second window took the activation when it was shown; giving it back leaves one active and
  // one inactive caption to compare.
  SetActiveWindow(h);
  pelk::testing::Pump();
  // Switched on only after the first paint has been pumped, so the single run expected below
  // belongs to the title change.
  gdi::EnableDrawJournal(true);
  SetWindowTextW(h, L"Cashier - table 14");
  pelk::testing::Pump();
  std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  // WM_SETTEXT repaints the caption alone, in the caption text colour.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, L"Cashier - table 14");
  EXPECT_EQ(runs[0].color, GetSysColor(COLOR_CAPTIONTEXT));
  EXPECT_NE(inactive, nullptr);
  const pelk::testing::ScreenImage shot = pelk::testing::CaptureScreenImage();
  const uint32_t active = GetSysColor(COLOR_ACTIVECAPTION);
  // A bare piece of caption: right of the title and left of the minimise box, whose centre is at
  // 400 - 48 = 352.
  EXPECT_EQ(shot.Pixel(335, 50), (GetRValue(active) << 16) | (GetGValue(active) << 8) | GetBValue(active));
  const uint32_t idle = GetSysColor(COLOR_INACTIVECAPTION);
  EXPECT_EQ(shot.Pixel(620, 50), (GetRValue(idle) << 16) | (GetGValue(idle) << 8) | GetBValue(idle));
  EXPECT_TRUE(shot.SavePng(::testing::TempDir() + "ui_framed_window.png"));
  EXPECT_TRUE(shot.SaveShot("framed_window.png"));
}

}  // namespace
}  // namespace ui_test
