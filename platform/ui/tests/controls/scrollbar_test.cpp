// Scroll bars: the numbers SetScrollInfo keeps, the non-client bars and the
// control driven by the mouse on the virtual clock, and the replaceable table.
#include <deque>
#include <functional>
#include <memory>

#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::MouseButton;
using pelk::testing::MoveMouse;

struct Scrolled {
  UINT msg;
  int code;
  int pos;
  DWORD at;
  HWND from;
  int trackPos;  // SIF_TRACKPOS as the window saw it
  bool operator==(const Scrolled& o) const {
    return msg == o.msg && code == o.code && pos == o.pos && at == o.at;
  }
};
std::vector<Scrolled> g_scrolled;

LRESULT CALLBACK ScrollLog(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_HSCROLL || m == WM_VSCROLL) {
    HWND from = reinterpret_cast<HWND>(l);
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(from != nullptr ? from : h,
                  from != nullptr ? SB_CTL : (m == WM_VSCROLL ? SB_VERT : SB_HORZ), &si);
    g_scrolled.push_back({m, LOWORD(w), HIWORD(w), ui::ClockNow(), from, si.nTrackPos});
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

class ScrollBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_scrolled.clear();
  }
  // Presses the left button at (x, y), then runs the steps one by one each
  // time the tracking loop would wait; the last step should let go.
  static void PressAndRun(int x, int y, std::deque<std::function<void()>> steps) {
    auto pending = std::make_shared<std::deque<std::function<void()>>>(std::move(steps));
    pelk::testing::SetIdleStep([pending] {
      if (pending->empty()) return false;
      auto step = std::move(pending->front());
      pending->pop_front();
      step();
      return true;
    });
    MoveMouse(x, y);
    MouseButton(1, true);
    pelk::testing::Pump();
    pelk::testing::SetIdleStep(nullptr);
  }
};

SCROLLINFO Info(UINT mask, int min, int max, UINT page, int pos) {
  return SCROLLINFO{sizeof(SCROLLINFO), mask, min, max, page, pos, 0};
}

TEST_F(ScrollBarTest, SetScrollInfoKeepsPageAndPositionInRange) {
  HWND parent = TopLevel(Class(), WS_POPUP | WS_VISIBLE);
  HWND bar = Child(L"ScrollBar", parent, RECT{0, 0, 17, 200}, WS_CHILD | WS_VISIBLE | SBS_VERT);
  const struct {
    SCROLLINFO set;
    int returned;
    int min, max;
    UINT page;
    int pos;
  } cases[] = {
      {Info(SIF_ALL, 0, 99, 10, 45), 45, 0, 99, 10, 45},
      {Info(SIF_PAGE, 0, 0, 500, 0), 0, 0, 99, 100, 0},               // page cut to the range
      {Info(SIF_PAGE | SIF_POS, 0, 0, 10, 1000), 90, 0, 99, 10, 90},  // last position: max - page + 1
      {Info(SIF_POS, 0, 0, 0, -5), 0, 0, 99, 10, 0},
      {Info(SIF_RANGE, 20, 40, 0, 0), 20, 20, 40, 10, 20},  // the position follows the range
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &c.set, TRUE), c.returned);
    SCROLLINFO got{sizeof got, SIF_ALL, -1, -1, 0, -1, -1};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ(got.nMin, c.min);
    EXPECT_EQ(got.nMax, c.max);
    EXPECT_EQ(got.nPage, c.page);
    EXPECT_EQ(got.nPos, c.pos);
  }
  // 200 long, 17 wide: track 166, thumb 10/100 of it (17), position 45 at 45/90 of the rest.
  const SCROLLINFO si = Info(SIF_ALL, 0, 99, 10, 45);
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  SCROLLBARINFO sbi{};
  sbi.cbSize = sizeof sbi;
  ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &sbi));
  EXPECT_EQ(sbi.dxyLineButton, 17);
  EXPECT_EQ(sbi.xyThumbTop, 17 + 75);
  EXPECT_EQ(sbi.xyThumbBottom, 17 + 75 + 17);
  // A thumb of 3 pixels grows to the bar's thickness, for a finger to hold.
  const SCROLLINFO tiny = Info(SIF_ALL, 0, 9999, 1, 0);
  SetScrollInfo(bar, SB_CTL, &tiny, TRUE);
  ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &sbi));
  EXPECT_EQ(sbi.xyThumbBottom - sbi.xyThumbTop, 17);

  // Errors.
  SCROLLINFO bad{20, SIF_ALL, 0, 0, 0, 0, 0};
  EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, &bad));
  EXPECT_FALSE(SetScrollRange(bar, SB_CTL, 5, 1, TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_SCROLLBAR_RANGE));
  SCROLLINFO any{sizeof any, SIF_ALL, 0, 0, 0, 0, 0};
  SetLastError(0);
  EXPECT_FALSE(GetScrollInfo(parent, SB_VERT, &any));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_SCROLLBARS));
  sbi.cbSize = 12;
  EXPECT_FALSE(GetScrollBarInfo(bar, OBJID_CLIENT, &sbi));
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
  EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));  // already so
}

TEST_F(ScrollBarTest, WindowBarsComeAndGoWithTheRange) {
  HWND h = TopLevel(Class(), WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  RECT client{};
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
  int lo = -1;
  int hi = -1;
  ASSERT_TRUE(GetScrollRange(h, SB_VERT, &lo, &hi));  // the default range
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);

  // Nothing to scroll: the bar goes and the client area grows.
  SCROLLINFO none = Info(SIF_RANGE | SIF_PAGE, 0, 9, 10, 0);
  SetScrollInfo(h, SB_VERT, &none, TRUE);
  EXPECT_EQ(GetWindowLongW(h, GWL_STYLE) & WS_VSCROLL, 0);
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 200);
  // With SIF_DISABLENOSCROLL it stays, greyed.
  none.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(h, SB_VERT, &none, TRUE);
  EXPECT_NE(GetWindowLongW(h, GWL_STYLE) & WS_VSCROLL, 0);
  SCROLLBARINFO sbi{};
  sbi.cbSize = sizeof sbi;
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &sbi));
  EXPECT_NE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE, 0u);
  EXPECT_EQ(sbi.rcScrollBar.left, 10 + 200 - GetSystemMetrics(SM_CXVSCROLL));
  // A range to scroll brings a horizontal bar in.
  const SCROLLINFO wide = Info(SIF_RANGE | SIF_PAGE, 0, 499, 100, 0);
  SetScrollInfo(h, SB_HORZ, &wide, TRUE);
  EXPECT_NE(GetWindowLongW(h, GWL_STYLE) & WS_HSCROLL, 0);
  EXPECT_EQ(SetScrollPos(h, SB_HORZ, 450, TRUE), 0);
  EXPECT_EQ(GetScrollPos(h, SB_HORZ), 400);
  EXPECT_TRUE(ShowScrollBar(h, SB_BOTH, FALSE));
  EXPECT_EQ(GetWindowLongW(h, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
}

// Holding the down arrow of a window's bar: one line at the press, the next
// after 300 ms, then one every 50 ms while the mouse stays on the arrow.
TEST_F(ScrollBarTest, ArrowRepeatsOnTheClockWhileTheMouseStaysOnIt) {
  HWND h = TopLevel(Class(ScrollLog, CS_DBLCLKS), WS_POPUP | WS_VISIBLE | WS_VSCROLL, RECT{10, 10, 210, 160});
  const SCROLLINFO si = Info(SIF_ALL, 0, 100, 10, 0);
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  const int cx = GetSystemMetrics(SM_CXVSCROLL);
  const POINT arrow{210 - cx / 2, 160 - 5};
  const DWORD t0 = ui::ClockNow();
  PressAndRun(
      arrow.x, arrow.y,
      {[] { ui::AdvanceClock(299); }, [] { ui::AdvanceClock(1); }, [] { ui::AdvanceClock(50); },
       [] { ui::AdvanceClock(50); }, [] { MoveMouse(100, 100); }, [] { ui::AdvanceClock(200); },
       [=] { MoveMouse(arrow.x, arrow.y); }, [] { ui::AdvanceClock(50); }, [] { MouseButton(1, false); }});
  const std::vector<Scrolled> expected{
      {WM_VSCROLL, SB_LINEDOWN, 0, t0, nullptr, 0},       {WM_VSCROLL, SB_LINEDOWN, 0, t0 + 300, nullptr, 0},
      {WM_VSCROLL, SB_LINEDOWN, 0, t0 + 350, nullptr, 0}, {WM_VSCROLL, SB_LINEDOWN, 0, t0 + 400, nullptr, 0},
      {WM_VSCROLL, SB_LINEDOWN, 0, t0 + 650, nullptr, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0, t0 + 650, nullptr, 0},
  };
  EXPECT_EQ(g_scrolled, expected);
  EXPECT_EQ(GetCapture(), nullptr);

  // Two quick clicks: the second comes as a double click and still scrolls.
  g_scrolled.clear();
  ui::AdvanceClock(1000);
  pelk::testing::Click(arrow.x, arrow.y);
  pelk::testing::Click(arrow.x, arrow.y);
  pelk::testing::Pump();
  std::vector<int> codes;
  for (const Scrolled& s : g_scrolled) codes.push_back(s.code);
  EXPECT_EQ(codes, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));

  // A disabled arrow does nothing.
  g_scrolled.clear();
  EnableScrollBar(h, SB_VERT, ESB_DISABLE_DOWN);
  PressAndRun(arrow.x, arrow.y, {[] { MouseButton(1, false); }});
  pelk::testing::Pump();
  EXPECT_TRUE(g_scrolled.empty());
}

// Dragging the thumb of a control: SB_THUMBTRACK as it moves (the track
// position readable meanwhile), SB_THUMBPOSITION and SB_ENDSCROLL at the release.
TEST_F(ScrollBarTest, ThumbDragTracksThenSetsThePosition) {
  HWND parent = TopLevel(Class(ScrollLog), WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100});
  HWND bar = Child(L"ScrollBar", parent, RECT{0, 0, 234, 17}, WS_CHILD | WS_VISIBLE | SBS_HORZ);
  // Track 200, page 20 of 101: thumb 40, 160 pixels for 81 positions.
  const SCROLLINFO si = Info(SIF_ALL, 0, 100, 20, 0);
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  SCROLLBARINFO sbi{};
  sbi.cbSize = sizeof sbi;
  ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &sbi));
  ASSERT_EQ(sbi.xyThumbTop, 17);
  ASSERT_EQ(sbi.xyThumbBottom, 57);
  PressAndRun(37, 8, {[] { MoveMouse(57, 8); }, [] { MoveMouse(117, 9); }, [] { MouseButton(1, false); }});
  ASSERT_EQ(g_scrolled.size(), 4u);
  EXPECT_EQ(g_scrolled[0].code, SB_THUMBTRACK);
  EXPECT_EQ(g_scrolled[0].pos, 10);  // 20 of 160 pixels
  EXPECT_EQ(g_scrolled[0].trackPos, 10);
  EXPECT_EQ(g_scrolled[0].from, bar);
  EXPECT_EQ(g_scrolled[1].code, SB_THUMBTRACK);
  EXPECT_EQ(g_scrolled[1].pos, 41);
  EXPECT_EQ(g_scrolled[2].code, SB_THUMBPOSITION);
  EXPECT_EQ(g_scrolled[2].pos, 41);
  EXPECT_EQ(g_scrolled[3].code, SB_ENDSCROLL);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);  // the parent sets the position, not the bar

  // Pressed and let go without moving: the current position.
  SetScrollPos(bar, SB_CTL, 30, TRUE);
  ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &sbi));
  g_scrolled.clear();
  PressAndRun(sbi.xyThumbTop + 5, 8, {[] { MouseButton(1, false); }});
  ASSERT_EQ(g_scrolled.size(), 2u);
  EXPECT_EQ(g_scrolled[0].code, SB_THUMBPOSITION);
  EXPECT_EQ(g_scrolled[0].pos, 30);
  EXPECT_EQ(g_scrolled[1].code, SB_ENDSCROLL);

  // A page click left of the thumb.
  g_scrolled.clear();
  PressAndRun(20, 8, {[] { MouseButton(1, false); }});
  ASSERT_EQ(g_scrolled.size(), 2u);
  EXPECT_EQ(g_scrolled[0].code, SB_PAGEUP);
  EXPECT_EQ(g_scrolled[1].code, SB_ENDSCROLL);
}

// ScrollWindowEx: children move with SW_SCROLLCHILDREN; with SW_INVALIDATE the
// uncovered strip is in the update region, which is also handed back.
TEST_F(ScrollBarTest, ScrollWindowExMovesChildrenAndInvalidates) {
  HWND h = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{10, 10, 210, 160});
  HWND child = Child(Class(), h, RECT{20, 30, 60, 50});
  pelk::testing::Pump();
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  RECT reported{};
  EXPECT_EQ(ScrollWindowEx(h, 0, -10, nullptr, nullptr, update, &reported, SW_SCROLLCHILDREN | SW_INVALIDATE),
            SIMPLEREGION);
  RECT r{};
  GetWindowRect(child, &r);
  EXPECT_EQ(r.top, 10 + 30 - 10);
  EXPECT_TRUE(PtInRegion(update, 100, 149));  // the strip the content left
  EXPECT_TRUE(PtInRect(&reported, POINT{100, 149}));
  RECT pending{};
  EXPECT_TRUE(GetUpdateRect(h, &pending, FALSE));
  EXPECT_TRUE(PtInRect(&pending, POINT{100, 149}));
  // Without SW_INVALIDATE nothing is left to paint, and children stay.
  ValidateRect(h, nullptr);
  ScrollWindowEx(h, 0, 10, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_FALSE(GetUpdateRect(h, &pending, FALSE));
  GetWindowRect(child, &r);
  EXPECT_EQ(r.top, 30);
  DeleteObject(update);
}

std::vector<std::string> g_calls;
ui::ScrollBarFunctions g_originals;

int LogSetInfo(HWND h, int b, LPCSCROLLINFO si, BOOL r) {
  g_calls.push_back("SetScrollInfo");
  return g_originals.setScrollInfo(h, b, si, r);
}
BOOL LogGetInfo(HWND h, int b, LPSCROLLINFO si) {
  g_calls.push_back("GetScrollInfo");
  return g_originals.getScrollInfo(h, b, si);
}
int LogSetPos(HWND h, int b, int p, BOOL r) {
  g_calls.push_back("SetScrollPos");
  return g_originals.setScrollPos(h, b, p, r);
}
int LogGetPos(HWND h, int b) {
  g_calls.push_back("GetScrollPos");
  return g_originals.getScrollPos(h, b);
}
BOOL LogSetRange(HWND h, int b, int lo, int hi, BOOL r) {
  g_calls.push_back("SetScrollRange");
  return g_originals.setScrollRange(h, b, lo, hi, r);
}
BOOL LogGetRange(HWND h, int b, LPINT lo, LPINT hi) {
  g_calls.push_back("GetScrollRange");
  return g_originals.getScrollRange(h, b, lo, hi);
}
BOOL LogShow(HWND h, int b, BOOL s) {
  g_calls.push_back("ShowScrollBar");
  return g_originals.showScrollBar(h, b, s);
}
BOOL LogEnable(HWND h, UINT b, UINT a) {
  g_calls.push_back("EnableScrollBar");
  return g_originals.enableScrollBar(h, b, a);
}
BOOL LogBarInfo(HWND h, LONG id, PSCROLLBARINFO i) {
  g_calls.push_back("GetScrollBarInfo");
  return g_originals.getScrollBarInfo(h, id, i);
}

TEST_F(ScrollBarTest, ReplacementTableSeesEveryCallAndTheOriginalsStillWork) {
  HWND h = TopLevel(Class(), WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  ui::ScrollBarFunctions mine{LogSetInfo,  LogGetInfo, LogSetPos, LogGetPos, LogSetRange,
                              LogGetRange, LogShow,    LogEnable, LogBarInfo};
  g_calls.clear();
  ui::ReplaceScrollBarFunctions(mine, &g_originals);

  const SCROLLINFO si = Info(SIF_ALL, 0, 50, 10, 5);
  EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 5);
  SCROLLINFO got{sizeof got, SIF_POS, 0, 0, 0, 0, 0};
  EXPECT_TRUE(GetScrollInfo(h, SB_VERT, &got));
  EXPECT_EQ(got.nPos, 5);
  EXPECT_EQ(SetScrollPos(h, SB_VERT, 7, TRUE), 5);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 7);
  EXPECT_TRUE(SetScrollRange(h, SB_VERT, 0, 60, TRUE));
  int lo = 0;
  int hi = 0;
  EXPECT_TRUE(GetScrollRange(h, SB_VERT, &lo, &hi));
  EXPECT_EQ(hi, 60);
  EXPECT_TRUE(EnableScrollBar(h, SB_VERT, ESB_DISABLE_UP));
  SCROLLBARINFO sbi{};
  sbi.cbSize = sizeof sbi;
  EXPECT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &sbi));
  EXPECT_NE(sbi.rgstate[1] & STATE_SYSTEM_UNAVAILABLE, 0u);
  EXPECT_TRUE(ShowScrollBar(h, SB_VERT, FALSE));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"SetScrollInfo", "GetScrollInfo", "SetScrollPos",
                                               "GetScrollPos", "SetScrollRange", "GetScrollRange",
                                               "EnableScrollBar", "GetScrollBarInfo", "ShowScrollBar"}));

  // Putting the originals back: no more calls come this way.
  ui::ScrollBarFunctions replaced;
  ui::ReplaceScrollBarFunctions(g_originals, &replaced);
  EXPECT_EQ(replaced.getScrollPos, &LogGetPos);
  g_calls.clear();
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 7);
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace
}  // namespace ui_test
