// The common controls: progress bar and trackbar briefly; tooltips shown
// after their delay on the virtual clock and gone when the mouse leaves.
#include "platform/ui/controls/commctrl.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Advance;
using pelk::testing::Key;
using pelk::testing::MoveMouse;
using pelk::testing::Pump;

// Drives a progress bar, a trackbar and a tooltip window with messages and synthetic mouse and key
// input, then compares the replies, the painted pixels and the notices sent to the parent. The
// parent windows' procedures append to the globals g_moves and g_tipNotes, which outlive a test
// and so are cleared before they are compared. Input is followed by Pump before results are read,
// and tooltip delays pass by calls to Advance, not by waiting. Within a test the phases build on
// each other: positions, ranges and the place of the mouse carry over.
class CommonControlsTest : public UiTest {};

TEST_F(CommonControlsTest, InitAnswersTrue) {
  InitCommonControls();
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
  EXPECT_TRUE(InitCommonControlsEx(&icc));
  // The structure is two DWORDs, 8 bytes, so a dwSize of 4 does not match it and the call must
  // refuse.
  icc.dwSize = 4;
  EXPECT_FALSE(InitCommonControlsEx(&icc));
}

TEST_F(CommonControlsTest, ProgressMessages) {
  HWND parent = TopLevel(Class(), WS_POPUP | WS_VISIBLE);
  HWND bar = Child(PROGRESS_CLASSW, parent, RECT{0, 0, 102, 20}, WS_CHILD | WS_VISIBLE | PBS_SMOOTH);
  // Filled through the pointer in the PBM_GETRANGE row, so it has to be declared before the table
  // that takes its address.
  PBRANGE range{};
  // The rows run in order on one bar and depend on the state left by the rows before. A setter
  // answers with the old value: PBM_DELTAPOS by 30 answers 50 and leaves 80. With a step of 100
  // the first PBM_STEPIT goes from 80 to 180; the second would reach 280, which is 80 past the end
  // at 200, so the bar stands at 80 again. Narrowing the range to 10..20 pulls the position from
  // 200 down to 20.
  const struct {
    UINT msg;
    WPARAM w;
    LPARAM l;
    LRESULT result;
  } cases[] = {
      {PBM_GETPOS, 0, 0, 0},
      {PBM_SETRANGE32, 0, 200, MAKELRESULT(0, 100)},
      {PBM_SETPOS, 50, 0, 0},
      {PBM_DELTAPOS, 30, 0, 50},
      {PBM_GETPOS, 0, 0, 80},
      {PBM_SETSTEP, 100, 0, 10},
      {PBM_STEPIT, 0, 0, 80},
      {PBM_STEPIT, 0, 0, 180},
      {PBM_GETPOS, 0, 0, 80},  // past the end it starts over
      {PBM_SETPOS, 500, 0, 80},
      {PBM_GETPOS, 0, 0, 200},  // clamped
      {PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range), 0},
      {PBM_GETRANGE, FALSE, 0, 200},
      {PBM_SETRANGE, 0, MAKELPARAM(10, 20), MAKELRESULT(0, 200)},
      {PBM_GETPOS, 0, 0, 20},
      {PBM_SETBARCOLOR, 0, RGB(255, 0, 0), static_cast<LRESULT>(CLR_DEFAULT)},
      {PBM_SETBKCOLOR, 0, RGB(0, 0, 255), static_cast<LRESULT>(CLR_DEFAULT)},
      {PBM_SETPOS, 15, 0, 20},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(SendMessageW(bar, cases[i].msg, cases[i].w, cases[i].l), cases[i].result) << "case " << i;
  }
  // Holds 200 and not 20 because the row that filled it ran before PBM_SETRANGE narrowed the
  // range.
  EXPECT_EQ(range.iHigh, 200);
  // Half full: the bar colour on the left, the background on the right.
  Pump();
  const auto image = pelk::testing::CaptureWindowImage(bar);
  // Position 15 in 10..20 fills half of the 102 pixels, up to about x = 51, so 20 and 80 lie well
  // to either side. Pixel gives red in the high byte, unlike a COLORREF.
  EXPECT_EQ(image.Pixel(20, 10), 0xFF0000u);
  EXPECT_EQ(image.Pixel(80, 10), 0x0000FFu);
}

// One WM_HSCROLL notice with the position at that moment; the defaulted comparison lets whole
// vectors be checked at once.
struct Moved {
  int code;
  int pos;
  bool operator==(const Moved&) const = default;
};
std::vector<Moved> g_moves;
LRESULT CALLBACK TrackParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_HSCROLL) {
    // The position is asked from the control in lParam, since the high word of wParam carries it
    // for the thumb codes alone. This also shows that the control has already moved when it tells
    // its parent.
    g_moves.push_back(
        {LOWORD(w), static_cast<int>(SendMessageW(reinterpret_cast<HWND>(l), TBM_GETPOS, 0, 0))});
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

TEST_F(CommonControlsTest, TrackbarKeysAndMouse) {
  HWND parent = TopLevel(Class(TrackParent), WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100});
  HWND track = Child(TRACKBAR_CLASSW, parent, RECT{0, 0, 216, 30}, WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS);
  SendMessageW(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  // The reply is the page size in force before: 20, a fifth of the range 0..100.
  EXPECT_EQ(SendMessageW(track, TBM_SETPAGESIZE, 0, 10), 20);
  SendMessageW(track, TBM_SETPOS, TRUE, 150);
  EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 100);  // clamped
  SendMessageW(track, TBM_SETRANGEMAX, TRUE, 200);
  SendMessageW(track, TBM_SETTICFREQ, 50, 0);
  // Ticks stand at 0, 50, 100, 150 and 200, both ends counted.
  EXPECT_EQ(SendMessageW(track, TBM_GETNUMTICS, 0, 0), 5);
  SendMessageW(track, TBM_SETRANGEMAX, TRUE, 100);
  SendMessageW(track, TBM_SETPOS, TRUE, 50);
  RECT channel{};
  RECT thumb{};
  SendMessageW(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  SendMessageW(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The left edge of the thumb can move by the channel's width less its own, so position 50 of 100
  // puts it half that way along.
  const int travel = channel.right - channel.left - (thumb.right - thumb.left);
  EXPECT_EQ(thumb.left - channel.left, travel / 2);

  SetFocus(track);
  g_moves.clear();
  // From 50: right gives 51, a page of 10 gives 61, End gives 100, left gives 99 and Home gives 0.
  // A key press sends its code and the release sends TB_ENDTRACK, hence two notices per key.
  for (WORD vk : {VK_RIGHT, VK_NEXT, VK_END, VK_LEFT, VK_HOME}) Key(vk);
  Pump();
  EXPECT_EQ(g_moves, (std::vector<Moved>{{TB_LINEDOWN, 51},
                                         {TB_ENDTRACK, 51},
                                         {TB_PAGEDOWN, 61},
                                         {TB_ENDTRACK, 61},
                                         {TB_BOTTOM, 100},
                                         {TB_ENDTRACK, 100},
                                         {TB_LINEUP, 99},
                                         {TB_ENDTRACK, 99},
                                         {TB_TOP, 0},
                                         {TB_ENDTRACK, 0}}));

  // The thumb dragged half the travel from position 0 reaches 50.
  g_moves.clear();
  // Read again because Home has moved the thumb since the first reading.
  SendMessageW(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const POINT grab{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  pelk::testing::Drag(grab, POINT{grab.x + travel / 2, grab.y}, 2);
  Pump();
  // Guards the index size() - 2 below. The number of TB_THUMBTRACK notices is left open; the first
  // notice and the last two are fixed.
  ASSERT_GE(g_moves.size(), 3u);
  EXPECT_EQ(g_moves.front().code, TB_THUMBTRACK);
  EXPECT_EQ(g_moves[g_moves.size() - 2], (Moved{TB_THUMBPOSITION, 50}));
  EXPECT_EQ(g_moves.back(), (Moved{TB_ENDTRACK, 50}));
  // A click beside the thumb pages towards it.
  g_moves.clear();
  // Sets the click a full second after the drag, longer than the usual double-click time.
  ui::AdvanceClock(1000);
  // Two pixels inside the channel's right end, to the right of the thumb at 50, so one page of 10
  // leads to 60.
  pelk::testing::Click(channel.right - 2, grab.y);
  Pump();
  EXPECT_EQ(g_moves, (std::vector<Moved>{{TB_PAGEDOWN, 60}, {TB_ENDTRACK, 60}}));
}

std::vector<UINT> g_tipNotes;
// Notes the code before answering, so g_tipNotes keeps the order of arrival. The text is copied
// into szText, the buffer inside the notice itself, which needs no storage that outlives the call.
LRESULT CALLBACK ToolOwner(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(l);
    g_tipNotes.push_back(hdr->code);
    if (hdr->code == TTN_GETDISPINFOW) wcscpy(reinterpret_cast<NMTTDISPINFOW*>(l)->szText, L"Asked for");
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

class TooltipTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_tipNotes.clear();
    // Parks the mouse outside the owner's rectangle before that window exists, so a later move
    // onto a tool is a real entry.
    MoveMouse(900, 700);
    Pump();
    owner_ = TopLevel(Class(ToolOwner), WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300});
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                           owner_, nullptr, nullptr, nullptr);
    ASSERT_NE(tip_, nullptr);
  }
  // The rectangle is in the owner's client coordinates. TTF_SUBCLASS lets the tooltip watch the
  // owner's mouse messages itself, so no test has to relay them.
  void AddTool(UINT_PTR id, RECT rect, LPWSTR text, UINT flags = TTF_SUBCLASS) {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = flags;
    ti.hwnd = owner_;
    ti.uId = id;
    ti.rect = rect;
    ti.lpszText = text;
    ASSERT_TRUE(SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
  }
  HWND owner_ = nullptr;
  HWND tip_ = nullptr;
};

TEST_F(TooltipTest, ShownAfterTheDelayAndGoneOnLeaving) {
  wchar_t text[] = L"Total due";
  AddTool(1, RECT{0, 0, 100, 50}, text);
  AddTool(2, RECT{0, 100, 100, 150}, LPSTR_TEXTCALLBACKW);
  // Less the owner's origin (100, 100) this is client point (50, 20), inside the first rectangle.
  MoveMouse(150, 120);  // on tool 1
  Pump();
  // 499 and then 1 more pin the default delay to exactly 500 milliseconds.
  Advance(499);
  EXPECT_FALSE(IsWindowVisible(tip_));
  Advance(1);
  ASSERT_TRUE(IsWindowVisible(tip_));
  EXPECT_EQ(g_tipNotes, (std::vector<UINT>{TTN_SHOW}));
  RECT r{};
  GetWindowRect(tip_, &r);
  EXPECT_GT(r.top, 120);  // below the mouse
  EXPECT_GT(r.right - r.left, 20);

  // Leaving the tool for a place without one takes it away.
  MoveMouse(150, 175);
  // Client y is 75, in the gap between the tools, which end at 50 and start at 100.
  Pump();
  Advance(100);
  EXPECT_FALSE(IsWindowVisible(tip_));
  EXPECT_EQ(g_tipNotes, (std::vector<UINT>{TTN_SHOW, TTN_POP}));

  // The second tool asks its owner for the text.
  g_tipNotes.clear();
  MoveMouse(150, 220);
  Pump();
  Advance(500);
  EXPECT_TRUE(IsWindowVisible(tip_));
  // The text is asked for before the window shows, as its size depends on it.
  EXPECT_EQ(g_tipNotes, (std::vector<UINT>{TTN_GETDISPINFOW, TTN_SHOW}));
  // It pops by itself after ten times the initial delay.
  Advance(5000);
  EXPECT_FALSE(IsWindowVisible(tip_));
  // Leaving the owner window altogether.
  MoveMouse(150, 120);
  Pump();
  Advance(500);
  EXPECT_TRUE(IsWindowVisible(tip_));
  MoveMouse(600, 600);
  Pump();
  Advance(100);
  EXPECT_FALSE(IsWindowVisible(tip_));
}

TEST_F(TooltipTest, DelaysActivationAndTracking) {
  wchar_t text[] = L"Scan";
  AddTool(1, RECT{0, 0, 100, 50}, text);
  SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(200, 0));
  EXPECT_EQ(SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 120), -1);
  SendMessageW(tip_, TTM_ACTIVATE, FALSE, 0);
  MoveMouse(150, 120);
  Pump();
  Advance(1000);
  EXPECT_FALSE(IsWindowVisible(tip_));  // inactive
  SendMessageW(tip_, TTM_ACTIVATE, TRUE, 0);
  // The mouse already rested on the tool while the tooltip was inactive. Going out to the gap and
  // back makes a new entry, from which the 200 milliseconds count.
  MoveMouse(151, 121);
  MoveMouse(150, 175);
  MoveMouse(150, 120);
  Pump();
  Advance(199);
  EXPECT_FALSE(IsWindowVisible(tip_));
  Advance(1);
  EXPECT_TRUE(IsWindowVisible(tip_));
  SendMessageW(tip_, TTM_POP, 0, 0);
  EXPECT_FALSE(IsWindowVisible(tip_));

  // A tracking tool shows at once where it is told, and stays.
  wchar_t tracked[] = L"Here";
  // The empty rectangle gives the mouse nothing to hit, so this tool shows by TTM_TRACKACTIVATE
  // alone.
  AddTool(7, RECT{}, tracked, TTF_TRACK | TTF_ABSOLUTE);
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // hwnd and uId together identify the tool; the messages below find it by this pair.
  ti.hwnd = owner_;
  ti.uId = 7;
  // Set before activation, so the window appears at (300, 40) at once.
  SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 40));
  SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  EXPECT_TRUE(IsWindowVisible(tip_));
  RECT r{};
  GetWindowRect(tip_, &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 40);
  Advance(10000);
  EXPECT_TRUE(IsWindowVisible(tip_));
  SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  EXPECT_FALSE(IsWindowVisible(tip_));
  SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  // Tool 1 is left after tool 7 is removed.
  EXPECT_EQ(SendMessageW(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
}

}  // namespace
}  // namespace ui_test
