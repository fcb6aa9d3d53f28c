// Mouse tracking of the skinned bars on the headless screen's virtual clock:
// real presses, moves and releases reach a host window whose procedure hands
// the bar messages to the tracking functions (as the window data does) and
// records the scroll messages it is sent. The bars' numbers are a state the
// test fills in.
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "platform/ui/controls/combobox.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows_ui.h"
#include "skin/tests/scrollbar_fixture.h"
#include "skin/tests/skin_scrollbar_track_fixture.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace {

using pelk::testing::Advance;
using pelk::testing::MouseButton;
using pelk::testing::MoveMouse;
using pelk::testing::Pump;

// One scroll message as the host got it.
struct Scroll {
  UINT message;
  int code;
  int pos;
  DWORD at;  // layer clock
};

struct Host {
  tagQVSSBSTATE state;
  std::vector<Scroll> scrolls;
  int barRepaints = 0;
  int draggedParts = 0;
};

std::map<HWND, Host*>& Hosts() {
  static std::map<HWND, Host*> hosts;
  return hosts;
}

Host* HostOf(HWND hwnd) {
  auto found = Hosts().find(hwnd);
  return found == Hosts().end() ? nullptr : found->second;
}

tagQVSSBSTATE* TestGetState(HWND hwnd) {
  Host* host = HostOf(hwnd);
  return host ? &host->state : nullptr;
}
void TestDrawBar(HWND hwnd) {
  if (Host* host = HostOf(hwnd)) ++host->barRepaints;
}
UINT TestCustomDraw(HWND, HDC, int, UINT) { return 4; }
void TestDrawPart(HWND hwnd, HDC, UINT, const RECT*, int, BOOL) {
  if (Host* host = HostOf(hwnd)) ++host->draggedParts;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_NCHITTEST:
      if (ScrollBarNcHitTest(hwnd, screen, &result)) return result;
      break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTHSCROLL || wParam == HTVSCROLL) {
        ScrollBarNcLButtonDown(hwnd, static_cast<UINT>(wParam), screen, &result);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      if (ScrollBarMouseMove(hwnd, &result)) return result;
      break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      if (ScrollBarEndTracking(hwnd, &result)) return result;
      break;
    case WM_TIMER:
      if (ScrollBarTimer(hwnd, wParam, &result)) return result;
      break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) ScrollBarCancelTracking(hwnd);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (Host* host = HostOf(hwnd))
        host->scrolls.push_back(
            Scroll{msg, LOWORD(wParam), static_cast<short>(HIWORD(wParam)), ui::ClockNow()});
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The window and its bars: a frameless popup 217 x 200 at (100, 100) whose
// vertical bar, 17 thick with 17-pixel arrows, runs down its right edge
// (x 300..317, y 100..300). Horizontal cases show the horizontal bar along
// the bottom instead (x 100..317, y 283..300).
constexpr RECT kWindow{100, 100, 317, 300};
constexpr int kThick = 17;

void InitBar(tagQVSSBBAR* bar, UINT type) {
  *bar = tagQVSSBBAR{};
  bar->nBarType = type;
  bar->nBarSize = kThick;
  bar->nArrowLength = kThick;
  bar->scrollInfo = SCROLLINFO{28, SIF_ALL, 0, 99, 10, 45, 45};
}

class ScrollBarTrackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = L"SbTrackHost";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    saved_ = QvsGetScrollBarCallbacks();
    QvsScrollBarCallbacks callbacks;
    callbacks.getState = TestGetState;
    callbacks.drawHorzBar = TestDrawBar;
    callbacks.drawVertBar = TestDrawBar;
    callbacks.customDraw = TestCustomDraw;
    callbacks.drawPart = TestDrawPart;
    QvsSetScrollBarCallbacks(callbacks);
    hwnd = Open(&host, kWindow, /*vertical=*/true);
  }
  void TearDown() override {
    MouseButton(1, false);
    Pump();
    for (HWND h : windows_) DestroyWindow(h);
    Pump();
    Hosts().clear();
    QvsSetScrollBarCallbacks(saved_);
  }

  HWND Open(Host* into, RECT rect, bool vertical) {
    InitBar(&into->state.sbarHorz, 0);
    InitBar(&into->state.sbarVert, 1);
    ShowBar(into, vertical);
    HWND h =
        CreateWindowExW(0, L"SbTrackHost", L"", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    Hosts()[h] = into;
    windows_.push_back(h);
    Pump();
    return h;
  }
  // Shows the vertical bar alone, or the horizontal one alone.
  static void ShowBar(Host* into, bool vertical) {
    tagQVSSBBAR& shown = vertical ? into->state.sbarVert : into->state.sbarHorz;
    tagQVSSBBAR& hidden = vertical ? into->state.sbarHorz : into->state.sbarVert;
    shown.fScrollFlags = QVS_SB_ENABLED;
    shown.fScrollVisible = TRUE;
    hidden.fScrollFlags = 0;
    hidden.fScrollVisible = FALSE;
    SBMarkGeometryStale(&into->state);
  }

  static void Press(int x, int y) {
    MoveMouse(x, y);
    MouseButton(1, true);
    Pump();
  }
  static void Release() {
    MouseButton(1, false);
    Pump();
  }
  // The scroll codes the host got, in order.
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Scroll& s : host.scrolls) codes.push_back(s.code);
    return codes;
  }

  Host host;
  Host other;  // a second window's, for the tests that need one
  HWND hwnd = nullptr;

 private:
  QvsScrollBarCallbacks saved_;
  std::vector<HWND> windows_;
};

// The vertical bar: arrows 100..117 and 283..300; with nPos 45 of 0..99 and
// a page of 10 the thumb is 17 long at 192..209.
constexpr int kBarX = 308;

TEST_F(ScrollBarTrackTest, HeldArrowRepeatsAt300ThenEvery55WhileTheMouseStaysOnIt) {
  Press(kBarX, 295);
  const DWORD pressed = ui::ClockNow();
  ASSERT_EQ(host.scrolls.size(), 1u);
  EXPECT_EQ(host.scrolls[0].message, static_cast<UINT>(WM_VSCROLL));
  Advance(420);
  std::vector<DWORD> offsets;
  for (const Scroll& s : host.scrolls) {
    EXPECT_EQ(s.code, SB_LINEDOWN);
    offsets.push_back(s.at - pressed);
  }
  EXPECT_EQ(offsets, (std::vector<DWORD>{0, 300, 355, 410}));

  // Off the arrow (the capture keeps the moves coming): silence.
  MoveMouse(200, 200);
  Pump();
  Advance(300);
  EXPECT_EQ(host.scrolls.size(), 4u);
  // Back on it: the repeats go on.
  MoveMouse(kBarX, 290);
  Pump();
  Advance(60);
  EXPECT_EQ(host.scrolls.size(), 5u);
  EXPECT_GT(host.barRepaints, 0);

  Release();
  EXPECT_EQ(host.scrolls.back().code, SB_ENDSCROLL);
  const size_t ended = host.scrolls.size();
  Advance(300);
  EXPECT_EQ(host.scrolls.size(), ended);
  EXPECT_FALSE(ScrollBarIsTracking(hwnd));
}

TEST_F(ScrollBarTrackTest, ClicksOnArrowsAndPagesOfEitherBar) {
  struct Case {
    bool vertical;
    POINT at;
    UINT message;
    int code;
  };
  // The horizontal bar (x 100..317): thumb 18 long at 117 + MulDiv(45, 165, 90) = 200.
  const Case cases[] = {
      {true, {kBarX, 105}, WM_VSCROLL, SB_LINEUP},  {true, {kBarX, 295}, WM_VSCROLL, SB_LINEDOWN},
      {true, {kBarX, 150}, WM_VSCROLL, SB_PAGEUP},  {true, {kBarX, 250}, WM_VSCROLL, SB_PAGEDOWN},
      {false, {110, 291}, WM_HSCROLL, SB_LINELEFT}, {false, {310, 291}, WM_HSCROLL, SB_LINERIGHT},
      {false, {150, 291}, WM_HSCROLL, SB_PAGELEFT}, {false, {250, 291}, WM_HSCROLL, SB_PAGERIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y);
    ShowBar(&host, c.vertical);
    host.scrolls.clear();
    Press(c.at.x, c.at.y);
    Release();
    ASSERT_EQ(Codes(), (std::vector<int>{c.code, SB_ENDSCROLL}));
    EXPECT_EQ(host.scrolls[0].message, c.message);
    Advance(400);  // no repeat after the release; the next press is no double click
    EXPECT_EQ(host.scrolls.size(), 2u);
  }
}

TEST_F(ScrollBarTrackTest, ThumbPressedAndReleasedInPlaceGivesThePositionThenTheEnd) {
  Press(kBarX, 200);
  EXPECT_TRUE(host.state.fThumbTracking);
  EXPECT_TRUE(host.scrolls.empty());
  Release();
  ASSERT_EQ(host.scrolls.size(), 2u);
  EXPECT_EQ(host.scrolls[0].code, SB_THUMBPOSITION);
  EXPECT_EQ(host.scrolls[0].pos, 45);
  EXPECT_EQ(host.scrolls[1].code, SB_ENDSCROLL);
  EXPECT_FALSE(host.state.fThumbTracking);
}

TEST_F(ScrollBarTrackTest, ThumbDragFollowsTheMouseAndSnapsBackFarOffTheBar) {
  struct Case {
    int nMax;
    int nPos;
    int thumbAt;  // the thumb's start for nPos
    int drag;     // pixels down the bar
    int tracked;  // the position the drag stands for
  };
  const Case cases[] = {
      // Thumb 17 of a 166 track: MulDiv(75 + 30, 90, 149) = 63.
      {99, 45, 192, 30, 63},
      // Thumb 6: MulDiv(500, 160, 990) = 81 pixels in; dragged 10 more:
      // MulDiv(91, 990, 160) = 563. Snapped back it must give 500, not the
      // 501 its pixel stands for.
      {999, 500, 198, 10, 563},
      // At the top a one-pixel wiggle stays at 0, and is still told once.
      {99, 0, 117, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "nMax " << c.nMax << " nPos " << c.nPos);
    host.state.sbarVert.scrollInfo.nMax = c.nMax;
    host.state.sbarVert.scrollInfo.nPos = c.nPos;
    host.state.sbarVert.nThumbStale = 1;
    host.scrolls.clear();
    const int grabY = c.thumbAt + 3;
    Press(kBarX, grabY);
    MoveMouse(kBarX + 1, grabY + c.drag);
    Pump();
    ASSERT_EQ(host.scrolls.size(), 1u);
    EXPECT_EQ(host.scrolls[0].code, SB_THUMBTRACK);
    EXPECT_EQ(host.scrolls[0].pos, c.tracked);
    EXPECT_GT(host.draggedParts, 0);
    // 24 pixels across the bar is still on it; 25 is off and snaps back.
    MoveMouse(300 - 24, grabY + c.drag);
    Pump();
    EXPECT_EQ(host.scrolls.size(), 1u);
    MoveMouse(300 - 25, grabY + c.drag);
    Pump();
    if (c.tracked != c.nPos) {
      ASSERT_EQ(host.scrolls.size(), 2u);
      EXPECT_EQ(host.scrolls[1].pos, c.nPos);
    }
    Release();
    ASSERT_GE(host.scrolls.size(), 2u);
    const Scroll& position = host.scrolls[host.scrolls.size() - 2];
    EXPECT_EQ(position.code, SB_THUMBPOSITION);
    EXPECT_EQ(position.pos, c.nPos);
    EXPECT_EQ(host.scrolls.back().code, SB_ENDSCROLL);
    Advance(600);  // the next press is no double click
  }
}

TEST_F(ScrollBarTrackTest, DisabledArrowsAndAnUnscrollableBarAreNotTaken) {
  struct Case {
    UINT arrows;
    int nMax;
    int y;
    BOOL taken;
  };
  const Case cases[] = {
      {ESB_DISABLE_DOWN, 99, 295, FALSE},                                      // the disabled arrow
      {ESB_DISABLE_UP, 99, 105, FALSE},   {ESB_DISABLE_BOTH, 99, 200, FALSE},  // a thumb with both arrows off
      {ESB_DISABLE_BOTH, 99, 150, TRUE},  // a page of it: taken, nothing done
      {ESB_ENABLE_BOTH, 5, 295, TRUE},    // a page above the range: nothing to scroll
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "arrows " << c.arrows << " y " << c.y);
    host.state.sbarVert.fScrollFlags = QVS_SB_ENABLED | c.arrows;
    host.state.sbarVert.scrollInfo.nMax = c.nMax;
    host.state.sbarVert.nThumbStale = 1;
    host.scrolls.clear();
    LRESULT result = -1;
    EXPECT_EQ(ScrollBarNcLButtonDown(hwnd, HTVSCROLL, POINT{kBarX, c.y}, &result), c.taken);
    EXPECT_FALSE(ScrollBarIsTracking(hwnd));
    Press(kBarX, c.y);
    Advance(400);
    Release();
    EXPECT_TRUE(host.scrolls.empty());
    Advance(600);
  }
}

TEST_F(ScrollBarTrackTest, OnePressAtATime) {
  HWND second = Open(&other, RECT{400, 100, 617, 300}, true);
  Press(kBarX, 295);
  ASSERT_TRUE(ScrollBarIsTracking(hwnd));
  // A press on the other window's bar while this one is held is not tracked.
  LRESULT result = 0;
  EXPECT_FALSE(ScrollBarNcLButtonDown(second, HTVSCROLL, POINT{608, 295}, &result));
  EXPECT_FALSE(ScrollBarIsTracking(second));
  EXPECT_TRUE(other.scrolls.empty());
  // Nor is a press on a window of another thread.
  BOOL elsewhere = TRUE;
  std::thread([&] {
    Host theirs;
    InitBar(&theirs.state.sbarHorz, 0);
    InitBar(&theirs.state.sbarVert, 1);
    ShowBar(&theirs, true);
    HWND own = CreateWindowExW(0, L"SbTrackHost", L"", WS_POPUP, 400, 400, 217, 200, nullptr, nullptr,
                               nullptr, nullptr);
    Hosts()[own] = &theirs;
    LRESULT r = 0;
    elsewhere = ScrollBarNcLButtonDown(own, HTVSCROLL, POINT{608, 595}, &r) || ScrollBarIsTracking(own);
    Hosts().erase(own);
    DestroyWindow(own);
  }).join();
  EXPECT_FALSE(elsewhere);
  EXPECT_TRUE(ScrollBarIsTracking(hwnd));
  Release();
  // Once released, the other window's bar is pressed as usual.
  Advance(600);
  Press(608, 295);
  EXPECT_EQ(other.scrolls.size(), 1u);
  Release();
}

TEST_F(ScrollBarTrackTest, LosingTheCaptureEndsTheHeldPress) {
  HWND second = Open(&other, RECT{400, 100, 617, 300}, true);
  Press(kBarX, 295);
  ASSERT_EQ(GetCapture(), hwnd);
  SetCapture(second);
  Pump();
  EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_FALSE(ScrollBarIsTracking(hwnd));
  Advance(400);
  EXPECT_EQ(host.scrolls.size(), 2u);
  ReleaseCapture();
}

// A skinned dialog's list box of 100 items with skin-drawn bars: the window
// data hands the bars' messages to the tracking, and the list box scrolls
// on what it is sent.
class SkinnedListTrackTest : public scrollbar_fixture::ScrollBarTest {
 protected:
  // The skinned list box of 100 items (filled before the skin, so the
  // layer's own bars have numbers too); false when it has no skinned bars.
  bool OpenList() {
    list = SkinnedListBox(100);
    return list != nullptr && SBGetState(list) != nullptr;
  }
  // Presses the middle of a window's vertical thumb; the point pressed.
  static POINT PressThumb(HWND hwnd) {
    const RECT thumb = sb_track::VertThumb(hwnd);
    EXPECT_FALSE(IsRectEmpty(&thumb));
    const POINT at{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    MoveMouse(at.x, at.y);
    MouseButton(1, true);
    Pump();
    return at;
  }
  RECT Bar() const { return sb_track::VertBar(list); }
  RECT Thumb() const { return sb_track::VertThumb(list); }
  int Top() const { return sb_track::TopIndex(list); }

  HWND list = nullptr;
};

TEST_F(SkinnedListTrackTest, HeldDownArrowScrollsTheListAndRepeats) {
  ASSERT_TRUE(OpenList());
  const RECT bar = Bar();
  ASSERT_FALSE(IsRectEmpty(&bar));
  const int x = (bar.left + bar.right) / 2;
  EXPECT_EQ(SendMessageW(list, WM_NCHITTEST, 0, MAKELPARAM(x, bar.bottom - 3)), HTVSCROLL);
  ASSERT_EQ(Top(), 0);
  MoveMouse(x, bar.bottom - 3);
  MouseButton(1, true);
  Pump();
  EXPECT_EQ(Top(), 1);
  Advance(420);  // 300, 355, 410
  EXPECT_EQ(Top(), 4);
  MouseButton(1, false);
  Pump();
  Advance(300);
  EXPECT_EQ(Top(), 4);
  EXPECT_FALSE(ScrollBarIsTracking(list));
}

// The list box's skin with the pressed look of the vertical thumb and down
// arrow: an element of each part in a colour of its own, shown in the "down" state.
constexpr COLORREF kThumbDown = RGB(90, 0, 90);
constexpr COLORREF kArrowDown = RGB(0, 90, 90);

skinned_dialog::DialogSkinDesc PressedLookSkin() {
  skinned_dialog::DialogSkinDesc desc = scrollbar_fixture::ScrollBarSkin();
  auto pressed = [](const std::string& part, COLORREF colour) {
    return "<rect id=\"" + part + "down\" name=\"" + part + "down\" ctlpart=\"" + part + "\" " +
           scrollbar_fixture::kFill + " bkcolor=\"" + scrollbar_fixture::Rgb(colour) +
           "\" state=\"down\" disparea=\"nc\"/>";
  };
  const std::string close = "</window>";
  desc.moreWindows.insert(desc.moreWindows.rfind(close),
                          pressed("vscthumb", kThumbDown) + pressed("vscarrowdown", kArrowDown));
  return desc;
}

// While pressed, a thumb or arrow shows the skin's pressed state; released, its usual look.
TEST_F(SkinnedListTrackTest, PressedThumbAndArrowShowTheSkinsPressedState) {
  list = SkinnedListBox(100, RECT{10, 10, 160, 110}, PressedLookSkin());
  ASSERT_TRUE(list != nullptr && SBGetState(list) != nullptr);
  EXPECT_TRUE(Bounds(list, kThumbDown).Empty());
  PressThumb(list);
  const pelk::testing::PixelRect thumbDown = Bounds(list, kThumbDown);
  EXPECT_FALSE(thumbDown.Empty());
  EXPECT_TRUE(Bounds(list, kArrowDown).Empty());  // only the part pressed
  MouseButton(1, false);
  Pump();
  EXPECT_TRUE(Bounds(list, kThumbDown).Empty());
  EXPECT_FALSE(Bounds(list, scrollbar_fixture::kVThumb).Empty());

  const RECT bar = Bar();
  MoveMouse((bar.left + bar.right) / 2, bar.bottom - 3);
  MouseButton(1, true);
  Pump();
  EXPECT_FALSE(Bounds(list, kArrowDown).Empty());
  MouseButton(1, false);
  Pump();
  EXPECT_TRUE(Bounds(list, kArrowDown).Empty());
}

// The second click of a double click comes as a non-client double click:
// a press of the bar all the same, never the layer's own.
TEST_F(SkinnedListTrackTest, SecondClickOfADoubleClickPressesTheBarToo) {
  ASSERT_TRUE(OpenList());
  const RECT bar = Bar();
  const int x = (bar.left + bar.right) / 2;
  bool layerTracked = false;
  pelk::testing::SetIdleStep([&] {
    if (layerTracked) return false;
    layerTracked = true;  // only the layer's own loop sleeps with the button down
    MouseButton(1, false);
    return true;
  });
  pelk::testing::Click(x, bar.bottom - 3);
  Pump();
  MouseButton(1, true);
  Pump();
  EXPECT_TRUE(ScrollBarIsTracking(list));
  MouseButton(1, false);
  Pump();
  pelk::testing::SetIdleStep(nullptr);
  EXPECT_FALSE(layerTracked);
  EXPECT_EQ(Top(), 2);
}

TEST_F(SkinnedListTrackTest, CaptureTakenByAnotherWindowEndsTheHeldArrow) {
  ASSERT_TRUE(OpenList());
  const RECT bar = Bar();
  MoveMouse((bar.left + bar.right) / 2, bar.bottom - 3);
  MouseButton(1, true);
  Pump();
  ASSERT_TRUE(ScrollBarIsTracking(list));
  ASSERT_EQ(GetCapture(), list);
  SetCapture(GetParent(list));
  Pump();
  EXPECT_FALSE(ScrollBarIsTracking(list));
  Advance(400);
  EXPECT_EQ(Top(), 1);  // no repeat
  MouseButton(1, false);
  ReleaseCapture();
  Pump();
}

TEST_F(SkinnedListTrackTest, ThumbDragScrollsTheListWithoutTouchingItsSelection) {
  ASSERT_TRUE(OpenList());
  const RECT thumb = Thumb();
  ASSERT_FALSE(IsRectEmpty(&thumb));
  const int x = (thumb.left + thumb.right) / 2;
  const int y = (thumb.top + thumb.bottom) / 2;
  MoveMouse(x, y);
  MouseButton(1, true);
  Pump();
  for (int step = 1; step <= 4; ++step) {
    MoveMouse(x, y + 10 * step);
    Pump();
  }
  const int dragged = Top();
  EXPECT_GT(dragged, 0);
  EXPECT_GT(Thumb().top, thumb.top);
  // The captured moves were the bar's: the list did not select under them.
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
  MouseButton(1, false);
  Pump();
  EXPECT_EQ(Top(), dragged);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_NE(GetCapture(), list);
}

TEST_F(SkinnedListTrackTest, PressOnADisabledArrowIsNotTrackedByTheLayer) {
  ASSERT_TRUE(OpenList());
  EnableScrollBar(list, SB_VERT, ESB_DISABLE_DOWN);
  const RECT bar = Bar();
  const int x = (bar.left + bar.right) / 2;
  // Were the layer's own tracking loop to run, this lets its release in.
  bool released = false;
  pelk::testing::SetIdleStep([&] {
    if (released) return false;
    released = true;
    MouseButton(1, false);
    return true;
  });
  MoveMouse(x, bar.bottom - 3);
  MouseButton(1, true);
  Pump();
  Advance(400);
  pelk::testing::SetIdleStep(nullptr);
  if (!released) MouseButton(1, false);
  Pump();
  EXPECT_FALSE(released) << "the layer tracked the press itself";
  EXPECT_EQ(Top(), 0);
  EXPECT_NE(GetCapture(), list);
}

// The bars going away under a held press (the list unskinned or destroyed)
// take the press with them: no capture or repeat timer stays on the window,
// and the process is free to track the next press, on any thread.
TEST_F(SkinnedListTrackTest, BarsGoingAwayUnderAHeldPressEndIt) {
  enum class Gone { kUnskinned, kDestroyed };
  struct Case {
    const char* what;
    bool thumb;
    Gone gone;
  };
  const Case cases[] = {
      {"arrow, unskinned", false, Gone::kUnskinned},
      {"thumb, unskinned", true, Gone::kUnskinned},
      {"arrow, destroyed", false, Gone::kDestroyed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(OpenList());
    if (c.thumb) {
      const POINT at = PressThumb(list);
      MoveMouse(at.x, at.y + 20);
      Pump();
    } else {
      const RECT bar = Bar();
      MoveMouse((bar.left + bar.right) / 2, bar.bottom - 3);
      MouseButton(1, true);
      Pump();
      Advance(420);  // on the repeating timer
    }
    ASSERT_TRUE(ScrollBarIsTracking(list));
    ASSERT_EQ(GetCapture(), list);
    HWND dlg = GetParent(list);
    if (c.gone == Gone::kUnskinned) {
      ASSERT_EQ(g_qvsWndMang.UnskinWindow(list, FALSE), QVS_OK);
      ASSERT_EQ(SBGetState(list), nullptr);
      EXPECT_NE(GetCapture(), list);
      EXPECT_FALSE(KillTimer(list, QVS_SB_TIMER_FIRST));
      EXPECT_FALSE(KillTimer(list, QVS_SB_TIMER_REPEAT));
    } else {
      DestroyWindow(dlg);
    }
    EXPECT_FALSE(ScrollBarIsTracking(list));
    MouseButton(1, false);
    Pump();
    // Another thread's press is not held off by the one that went away.
    BOOL claimed = FALSE;
    std::thread([&] {
      const QvsScrollBarCallbacks saved = QvsGetScrollBarCallbacks();
      static tagQVSSBSTATE theirs;
      theirs = tagQVSSBSTATE{};
      theirs.sbarVert.nBarType = 1;
      theirs.sbarVert.fScrollFlags = QVS_SB_ENABLED;
      theirs.sbarVert.fScrollVisible = TRUE;
      theirs.sbarVert.nBarSize = 17;
      theirs.sbarVert.nArrowLength = 17;
      theirs.sbarVert.scrollInfo = SCROLLINFO{28, SIF_ALL, 0, 99, 10, 45, 45};
      HWND own = CreateWindowExW(0, L"Static", L"", WS_POPUP, 400, 100, 217, 200, nullptr, nullptr, nullptr,
                                 nullptr);
      QvsScrollBarCallbacks mine;
      mine.getState = [](HWND) { return &theirs; };
      QvsSetScrollBarCallbacks(mine);
      LRESULT r = 0;
      claimed = ScrollBarNcLButtonDown(own, HTVSCROLL, POINT{608, 150}, &r);
      ScrollBarCancelTracking(own);
      QvsSetScrollBarCallbacks(saved);
      DestroyWindow(own);
    }).join();
    EXPECT_TRUE(claimed);
    if (IsWindow(dlg)) DestroyWindow(dlg);
    Pump();
    Advance(600);  // the next press is no double click
  }
}

// A host that unskins the list on a scroll message of a press: the window
// data that handed the press on is gone when the message returns, and
// nothing of it is used after.
WNDPROC g_listProc = nullptr;
LRESULT CALLBACK UnskinningListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_VSCROLL && g_qvsWndMang.FindPxy(hwnd) != nullptr) g_qvsWndMang.UnskinWindow(hwnd, FALSE);
  return CallWindowProcW(g_listProc, hwnd, msg, wParam, lParam);
}

TEST_F(SkinnedListTrackTest, HostUnskinningOnAScrollMessageOfAPress) {
  // On which scroll message of the press the host unskins the list.
  enum class On { kPress, kRelease, kCaptureLost };
  for (const On on : {On::kPress, On::kRelease, On::kCaptureLost}) {
    SCOPED_TRACE(static_cast<int>(on));
    ASSERT_TRUE(OpenList());
    const RECT bar = Bar();
    MoveMouse((bar.left + bar.right) / 2, bar.bottom - 3);
    if (on != On::kPress) {
      MouseButton(1, true);
      Pump();
      ASSERT_TRUE(ScrollBarIsTracking(list));
    }
    g_listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(UnskinningListProc)));
    if (on == On::kPress) MouseButton(1, true);
    if (on == On::kRelease) MouseButton(1, false);
    if (on == On::kCaptureLost) SetCapture(GetParent(list));
    Pump();
    EXPECT_EQ(SBGetState(list), nullptr);
    EXPECT_FALSE(ScrollBarIsTracking(list));
    MouseButton(1, false);
    ReleaseCapture();
    Pump();
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
    DestroyWindow(GetParent(list));
    Pump();
    Advance(600);
  }
}

// A host that moves its bar only when the drag ends (SB_THUMBPOSITION): the
// thumb is drawn where the new position puts it once the drag is over.
WNDPROC g_dialogProc = nullptr;
LRESULT CALLBACK PositionOnReleaseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION)
    SetScrollPos(hwnd, SB_VERT, HIWORD(wParam), TRUE);
  return CallWindowProcW(g_dialogProc, hwnd, msg, wParam, lParam);
}

TEST_F(SkinnedListTrackTest, ThumbOfAHostScrollingOnReleaseIsDrawnAtTheNewPosition) {
  HWND dlg = BarDialog(WS_VSCROLL);
  ASSERT_NE(dlg, nullptr);
  const SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 10, 0, 0};
  SetScrollInfo(dlg, SB_VERT, &si, TRUE);
  g_dialogProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PositionOnReleaseProc)));
  const RECT thumb = sb_track::VertThumb(dlg);
  const POINT at = PressThumb(dlg);
  MoveMouse(at.x, at.y + 40);
  Pump();
  MouseButton(1, false);
  Pump();
  ASSERT_GT(GetScrollPos(dlg, SB_VERT), 0);
  RECT window{};
  GetWindowRect(dlg, &window);
  const RECT moved = sb_track::VertThumb(dlg);
  ASSERT_GT(moved.top, thumb.top);
  EXPECT_EQ(Bounds(dlg, scrollbar_fixture::kVThumb).y, moved.top - window.top);
  SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_dialogProc));
}

// The dropped list of a combo box holds the capture; a press on its skinned
// bar is still the bars' to track, and the list stays dropped.
TEST_F(SkinnedListTrackTest, HeldArrowOfADroppedComboListScrollsIt) {
  constexpr int kComboId = 101;
  skinned_dialog::DialogSkinDesc desc = scrollbar_fixture::ScrollBarSkin();
  desc.moreWindows +=
      "<window name=\"combobox\" type=\"combobox\"><property/></window>"
      "<window name=\"combolistbox\" type=\"combolistbox\"><property/>" +
      scrollbar_fixture::BarElements(false) + "</window>";
  ASSERT_NE(LoadDialogSkin(desc), nullptr);
  HWND dlg = MakeDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{10, 10, 160, 110},
                        [](ui::DialogTemplateBuilder& b) {
                          b.Item(L"ComboBox", kComboId, RECT{5, 5, 100, 90},
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST);
                        });
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(Skin(dlg, TRUE), QVS_OK);
  HWND combo = GetDlgItem(dlg, kComboId);
  for (int i = 0; i < 40; ++i) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  list = info.hwndList;
  ASSERT_NE(SBGetState(list), nullptr);
  ASSERT_EQ(GetCapture(), list);
  const RECT bar = Bar();
  MoveMouse((bar.left + bar.right) / 2, bar.bottom - 3);
  MouseButton(1, true);
  Pump();
  EXPECT_TRUE(ScrollBarIsTracking(list));
  Advance(420);
  EXPECT_EQ(Top(), 4);
  // Released over an item: the release was the bar's, no item is picked.
  RECT items{};
  GetClientRect(list, &items);
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&items), 2);
  MoveMouse(items.left + 10, items.top + 5);
  Pump();
  MouseButton(1, false);
  Pump();
  EXPECT_FALSE(ScrollBarIsTracking(list));
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(GetCapture(), list);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
