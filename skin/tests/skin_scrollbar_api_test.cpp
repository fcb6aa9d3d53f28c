// The ordinary scroll-bar functions on a window with skinned bars: the
// numbers live in the bars' state, the bars take their room and show in the
// skin's colours; what the skinned bars do not own reaches the layer.
#include <functional>
#include <vector>

#include "platform/win/mul_div.h"

#include "skin/tests/scrollbar_fixture.h"

namespace {

using namespace scrollbar_fixture;
using pelk::testing::PixelRect;

// Drives the ordinary scroll-bar functions against a real skinned dialog and checks each effect
// where it shows: in the returned value, the bars' state, the window style, the client area and
// the drawn pixels. Tests mostly start from a vertical bar of 0..99 with a page of 10, whose last
// position is 90, and change it through the public functions. A few write a state field by hand to
// set up a situation such as a drag. A derived fixture puts counting functions beneath the engine
// to show which calls are passed on; they share one global recorder, so they must be in place
// before the common set-up and be removed after the common tear-down.
class SkinScrollBarApiTest : public ScrollBarTest {
 protected:
  // A skinned dialog whose vertical bar holds 0..99 with a page of 10.
  HWND Scrolled(DWORD bars = WS_HSCROLL | WS_VSCROLL) {
    HWND dlg = BarDialog(bars);
    if (!dlg) return nullptr;
    // The fields after the mask are nMin, nMax, nPage, nPos and nTrackPos. The last reachable
    // position is 99 - 10 + 1 = 90, a number many tests below rely on.
    const SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 10, 0, 0};
    SetScrollInfo(dlg, SB_VERT, &si, TRUE);
    return dlg;
  }
  static SCROLLINFO Info(HWND hwnd, int bar) {
    // The -1 and 999 fillers match none of the numbers the tests set, so a field that
    // GetScrollInfo leaves alone shows up in the comparison.
    SCROLLINFO si{sizeof si, SIF_ALL, -1, -1, 999, -1, -1};
    GetScrollInfo(hwnd, bar, &si);
    return si;
  }
  // A screen rectangle in the window's screenshot coordinates.
  static PixelRect InWindow(HWND hwnd, RECT screen) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    // PixelRect takes a width and a height after the origin, while RECT holds right and bottom
    // edges, hence the two differences.
    return {screen.left - window.left, screen.top - window.top, screen.right - screen.left,
            screen.bottom - screen.top};
  }
};

TEST_F(SkinScrollBarApiTest, SkinnedWindowGetsTheBarsState) {
  HWND dlg = BarDialog();
  ASSERT_NE(dlg, nullptr);
  tagQVSSBSTATE* state = State(dlg);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(Data(dlg)->GetScrollBarMode(), 2);
  EXPECT_EQ(state->sbarHorz.nBarType, 0u);
  EXPECT_EQ(state->sbarVert.nBarType, 1u);
  // SCROLLINFO is seven fields of 4 bytes, so a bar's record must carry a cbSize of 28 before any
  // number has been set.
  EXPECT_EQ(state->sbarVert.scrollInfo.cbSize, 28u);
  EXPECT_EQ(state->sbarVert.nMinThumbSize, 6u);
  EXPECT_TRUE(state->sbarHorz.fScrollFlags & QVS_SB_ENABLED);
  EXPECT_TRUE(state->sbarVert.fScrollFlags & QVS_SB_ENABLED);
  EXPECT_TRUE(state->sbarHorz.fScrollVisible && state->sbarVert.fScrollVisible);
  // The frame of the skin (4 pixels, a 24-pixel caption) is measured without the bars.
  EXPECT_EQ(state->cxLeftEdge, 4);
  EXPECT_EQ(state->cxRightEdge, 4);
  EXPECT_EQ(state->cyTopEdge, 28);
  EXPECT_EQ(state->cyBottomEdge, 4);
  // The bars' room comes out of the client area.
  RECT window{}, client{};
  GetWindowRect(dlg, &window);
  GetClientRect(dlg, &client);
  const int thickness = GetSystemMetrics(SM_CXVSCROLL);
  // The 8 is the left and right frame edges of 4 pixels each.
  EXPECT_EQ(client.right, window.right - window.left - 8 - thickness);
  // The 32 is the top edge of 28 and the bottom edge of 4.
  EXPECT_EQ(client.bottom, window.bottom - window.top - 32 - GetSystemMetrics(SM_CYHSCROLL));
  // Attaching twice is refused.
  EXPECT_FALSE(AttachSkinScrollBars(dlg));
}

TEST_F(SkinScrollBarApiTest, SetScrollInfoStoresClampedNumbers) {
  // Each row is applied to a bar of 0..99, page 10, position 0. The page is limited to the length
  // of the range, 99 - 0 + 1 = 100, and the position to nMax - page + 1. A page of 500 thus
  // becomes 100 and leaves only position 0, while a position of 500 with the page of 10 becomes
  // 90. In the last row the new range 10..30 applies before the position, so 3 is raised to 10.
  struct Case {
    const char* what;
    SCROLLINFO given;
    int result;
    UINT page;
    int pos;
  } const cases[] = {
      {"a page above the range", {28, SIF_PAGE, 0, 0, 500, 0, 0}, 0, 100, 0},
      {"a position beyond the end", {28, SIF_POS, 0, 0, 0, 500, 0}, 90, 10, 90},
      {"a position below nMin", {28, SIF_POS, 0, 0, 0, -5, 0}, 0, 10, 0},
      // A page of 0 reaches nMax, not nMax + 1.
      {"a page of 0 ends at nMax", {28, SIF_PAGE | SIF_POS, 0, 0, 0, 500, 0}, 99, 0, 99},
      {"a new range first", {28, SIF_RANGE | SIF_POS, 10, 30, 0, 3, 0}, 10, 10, 10},
  };
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  for (const Case& c : cases) {
    const SCROLLINFO start{sizeof start, SIF_ALL, 0, 99, 10, 0, 0};
    // Every case starts from the same numbers; without this the page of 100 from the first row
    // would hold the next row's position at 0.
    SetScrollInfo(dlg, SB_VERT, &start, FALSE);
    // SetScrollInfo answers the position after clamping, not the one before the call as
    // SetScrollPos does.
    EXPECT_EQ(SetScrollInfo(dlg, SB_VERT, &c.given, TRUE), c.result) << c.what;
    const SCROLLINFO si = Info(dlg, SB_VERT);
    EXPECT_EQ(si.nPage, c.page) << c.what;
    EXPECT_EQ(si.nPos, c.pos) << c.what;
    EXPECT_EQ(GetScrollPos(dlg, SB_VERT), c.pos) << c.what;
  }
  // The last case left the position at 10, so this 0 is the answer to a null pointer and not the
  // current position.
  EXPECT_EQ(SetScrollInfo(dlg, SB_VERT, nullptr, TRUE), 0);
}

TEST_F(SkinScrollBarApiTest, GetFunctionsAnswerFromTheState) {
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  // No drag is running, so the tracking position is written straight into the state. 33 differs
  // from the position 0, which shows that the two are kept and answered separately.
  State(dlg)->sbarVert.scrollInfo.nTrackPos = 33;
  // The mask asks for the tracking position and the range only; the page and the position must
  // keep their fillers.
  SCROLLINFO si{sizeof si, SIF_TRACKPOS | SIF_RANGE, -1, -1, 999, -1, -1};
  EXPECT_TRUE(GetScrollInfo(dlg, SB_VERT, &si));
  EXPECT_EQ(si.nTrackPos, 33);
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 99);
  EXPECT_EQ(si.nPage, 999u) << "not asked for";
  EXPECT_EQ(si.nPos, -1) << "not asked for";
  // With an empty mask there is nothing to fill, and the function answers FALSE although the
  // window and the bar are valid.
  si.fMask = 0;
  EXPECT_FALSE(GetScrollInfo(dlg, SB_VERT, &si)) << "nothing filled";
  EXPECT_FALSE(GetScrollInfo(dlg, SB_VERT, nullptr));

  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(dlg, SB_VERT, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 99);
  // Both output pointers are required: one null pointer makes the call fail.
  EXPECT_FALSE(GetScrollRange(dlg, SB_VERT, &lo, nullptr));
}

TEST_F(SkinScrollBarApiTest, SetScrollPosAndRange) {
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(SetScrollPos(dlg, SB_VERT, 40, TRUE), 0) << "the previous position";
  // The answer is the 40 stored by the call before, while the stored value becomes 90 and not
  // 1000.
  EXPECT_EQ(SetScrollPos(dlg, SB_VERT, 1000, TRUE), 40);
  EXPECT_EQ(GetScrollPos(dlg, SB_VERT), 90) << "clamped as SetScrollInfo clamps";

  EXPECT_TRUE(SetScrollRange(dlg, SB_VERT, 5, 50, TRUE));
  int lo = 0, hi = 0;
  GetScrollRange(dlg, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 5);
  EXPECT_EQ(hi, 50);

  // While a thumb is dragged the range stays; the answer is the position.
  State(dlg)->fThumbTracking = TRUE;
  // 90 was set under the old range 0..99. It is still the position here, although 5..50 with a
  // page of 10 ends at 50 - 10 + 1 = 41: the range change above did not move it.
  EXPECT_EQ(SetScrollRange(dlg, SB_VERT, 0, 10, TRUE), 90);
  GetScrollRange(dlg, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 50);
  // The flag was set by hand with no drag behind it, so it is taken back before the dialog goes
  // away.
  State(dlg)->fThumbTracking = FALSE;
}

TEST_F(SkinScrollBarApiTest, EnableScrollBarStoresTheArrowsAndTellsAChange) {
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  tagQVSSBSTATE* state = State(dlg);
  EXPECT_TRUE(EnableScrollBar(dlg, SB_VERT, ESB_DISABLE_DOWN));
  // The arrow bits share fScrollFlags with QVS_SB_ENABLED, so they are compared through the mask.
  // Disabling an arrow must leave the enabled bit alone.
  EXPECT_EQ(state->sbarVert.fScrollFlags & QVS_SB_ARROWS_MASK, static_cast<UINT>(ESB_DISABLE_DOWN));
  EXPECT_TRUE(state->sbarVert.fScrollFlags & QVS_SB_ENABLED) << "the bar stays shown";
  EXPECT_FALSE(EnableScrollBar(dlg, SB_VERT, ESB_DISABLE_DOWN)) << "no change";
  // SB_BOTH: a change only when both bars changed.
  EXPECT_FALSE(EnableScrollBar(dlg, SB_BOTH, ESB_DISABLE_DOWN));
  // The FALSE above does not mean that nothing happened: the vertical bar already had this value,
  // but the horizontal one took it.
  EXPECT_EQ(state->sbarHorz.fScrollFlags & QVS_SB_ARROWS_MASK, static_cast<UINT>(ESB_DISABLE_DOWN));
  // Both bars now have the down arrow disabled, so enabling changes both and the answer is TRUE.
  EXPECT_TRUE(EnableScrollBar(dlg, SB_BOTH, ESB_ENABLE_BOTH));
}

TEST_F(SkinScrollBarApiTest, SetScrollInfoShowsAndHidesTheBar) {
  // The rows run in order on one dialog without a reset, so each one starts from the bar the row
  // before left. The order matters: the last row follows a hidden bar and shows that
  // SIF_DISABLENOSCROLL brings it back, though a page of 100 covers all of 0..99.
  struct Case {
    const char* what;
    SCROLLINFO given;
    bool shown;
  } const cases[] = {
      {"nothing to scroll", {28, SIF_RANGE | SIF_PAGE, 0, 99, 100, 0, 0}, false},
      {"a range to scroll", {28, SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0}, true},
      {"no range", {28, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0}, false},
      {"nothing to scroll, kept by SIF_DISABLENOSCROLL",
       {28, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 99, 100, 0, 0},
       true},
  };
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  const int thickness = GetSystemMetrics(SM_CXVSCROLL);
  RECT full{};
  GetWindowRect(dlg, &full);
  // The client width when no vertical bar takes room: the window width less 4 pixels of frame on
  // each side.
  const int roomless = full.right - full.left - 8;
  for (const Case& c : cases) {
    SetScrollInfo(dlg, SB_VERT, &c.given, TRUE);
    EXPECT_EQ(State(dlg)->sbarVert.fScrollVisible != FALSE, c.shown) << c.what;
    EXPECT_EQ((GetWindowLongW(dlg, GWL_STYLE) & WS_VSCROLL) != 0, c.shown) << c.what;
    RECT client{};
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, c.shown ? roomless - thickness : roomless) << c.what;
    // The bar shown with nothing to scroll still has a thumb in the skin's colour, because a page
    // as long as the range gives a thumb that fills the track.
    EXPECT_EQ(Bounds(dlg, kVThumb).Empty(), !c.shown) << c.what;
  }
}

TEST_F(SkinScrollBarApiTest, ShowScrollBarSetsTheStyleAndMakesRoom) {
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  RECT before{};
  GetClientRect(dlg, &before);
  EXPECT_TRUE(ShowScrollBar(dlg, SB_BOTH, FALSE));
  EXPECT_EQ(GetWindowLongW(dlg, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
  // Hiding clears the enabled bit in the state as well as the window style. Disabling arrows, by
  // contrast, leaves that bit set.
  EXPECT_FALSE(State(dlg)->sbarVert.fScrollFlags & QVS_SB_ENABLED);
  RECT hidden{};
  GetClientRect(dlg, &hidden);
  EXPECT_EQ(hidden.right, before.right + GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(hidden.bottom, before.bottom + GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_TRUE(Bounds(dlg, kVBack).Empty());

  EXPECT_TRUE(ShowScrollBar(dlg, SB_VERT, TRUE));
  EXPECT_EQ(GetWindowLongW(dlg, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), WS_VSCROLL);
  RECT shown{};
  GetClientRect(dlg, &shown);
  EXPECT_EQ(shown.right, before.right);
  // Only the vertical bar was asked for, so the room of the horizontal one stays with the client
  // area.
  EXPECT_EQ(shown.bottom, hidden.bottom);
}

// Regression: with a bars' state (every window of a running engine has one)
// the window data's style caches stopped following the host's changes.
TEST_F(SkinScrollBarApiTest, StyleChangesReachTheWindowDatasCaches) {
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  CQVSWndData* data = Data(dlg);
  // The border must be there first; otherwise the FALSE after the style change would prove
  // nothing.
  ASSERT_TRUE(data->HasBorder());
  SetWindowLongW(dlg, GWL_STYLE, GetWindowLongW(dlg, GWL_STYLE) & ~WS_BORDER);
  EXPECT_FALSE(data->HasBorder());
  // Only WS_BORDER was removed, so the cached vertical-bar style has to survive the update.
  EXPECT_TRUE(data->HasVScroll());
  ASSERT_FALSE(data->HasClientEdge());
  SetWindowLongW(dlg, GWL_EXSTYLE, GetWindowLongW(dlg, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  EXPECT_TRUE(data->HasClientEdge());
}

TEST_F(SkinScrollBarApiTest, LeftScrollBarStyleMovesTheVerticalBar) {
  HWND dlg = Scrolled(WS_VSCROLL);
  ASSERT_NE(dlg, nullptr);
  SetWindowLongW(dlg, GWL_EXSTYLE, GetWindowLongW(dlg, GWL_EXSTYLE) | WS_EX_LEFTSCROLLBAR);
  EXPECT_TRUE(State(dlg)->fLeftScrollbar);
  // The flag follows the style at once, but the client area moves only when the frame is measured
  // again, which SWP_FRAMECHANGED asks for.
  SetWindowPos(dlg, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  // The bar stands right of the 4-pixel frame; the client area starts after it.
  RECT client{}, window{};
  GetClientRect(dlg, &client);
  // A count of 2 maps both corners of the rectangle, giving the client area in screen coordinates
  // like the window rectangle and rcScrollBar.
  MapWindowPoints(dlg, nullptr, reinterpret_cast<POINT*>(&client), 2);
  GetWindowRect(dlg, &window);
  const int thickness = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(client.left - window.left, 4 + thickness);
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(dlg, OBJID_VSCROLL, &info));
  EXPECT_EQ(info.rcScrollBar.left, window.left + 4);
  EXPECT_EQ(info.rcScrollBar.right, client.left);
  EXPECT_EQ(info.rcScrollBar.top, client.top);
}

// A bar the window did not have when skinned: the style cache learns of it
// when the frame is measured again.
TEST_F(SkinScrollBarApiTest, BarShownAfterSkinningIsDrawn) {
  HWND dlg = Scrolled(WS_VSCROLL);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(Bounds(dlg, kHBack).Empty());
  const SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 10, 0, 0};
  // The horizontal bar has 100 units and a page of 10, so there is something to scroll and the
  // call itself adds WS_HSCROLL.
  SetScrollInfo(dlg, SB_HORZ, &si, TRUE);
  ASSERT_TRUE(GetWindowLongW(dlg, GWL_STYLE) & WS_HSCROLL);
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(dlg, OBJID_HSCROLL, &info));
  const PixelRect bar = InWindow(dlg, info.rcScrollBar);
  ASSERT_FALSE(bar.Empty());
  // The back shows between the arrows and beside the thumb.
  const PixelRect back = Bounds(dlg, kHBack);
  EXPECT_EQ(back.y, bar.y);
  EXPECT_EQ(back.height, bar.height);
  EXPECT_FALSE(Bounds(dlg, kHThumb).Empty());
}

TEST_F(SkinScrollBarApiTest, BarInfoAndPartsFollowThePosition) {
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  // The first, the middle and the last position; 90 must bring the thumb against the second arrow.
  for (int pos : {0, 45, 90}) {
    SetScrollPos(dlg, SB_VERT, pos, TRUE);
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(dlg, OBJID_VSCROLL, &info));
    const PixelRect bar = InWindow(dlg, info.rcScrollBar);
    EXPECT_EQ(bar.width, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(info.dxyLineButton, GetSystemMetrics(SM_CYVSCROLL));
    // Thumb: MulDiv(10, track, 100) long, at MulDiv(pos, track - thumb, 90).
    const int track = bar.height - 2 * info.dxyLineButton;
    // 100 is the length of the range 0..99, and the 90 below is that length less the page. The
    // last position therefore puts the thumb at track - thumb.
    const int thumb = MulDiv(10, track, 100);
    EXPECT_EQ(info.xyThumbTop, info.dxyLineButton + MulDiv(pos, track - thumb, 90)) << pos;
    EXPECT_EQ(info.xyThumbBottom - info.xyThumbTop, thumb) << pos;

    // xyThumbTop counts from the top of the bar, so the bar's own offset in the screenshot is
    // added to find the drawn thumb.
    const PixelRect expected{bar.x, bar.y + info.xyThumbTop, bar.width, thumb};
    EXPECT_EQ(Bounds(dlg, kVThumb), expected) << pos;
    const PixelRect up{bar.x, bar.y, bar.width, info.dxyLineButton};
    EXPECT_EQ(Bounds(dlg, kFirstArrow).y, up.y);
  }
  // The parts in skin coordinates: the back is the whole bar.
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(dlg, OBJID_VSCROLL, &info);
  RECT window{};
  GetWindowRect(dlg, &window);
  RECT bar = info.rcScrollBar;
  // GetScrollBarInfo answers in screen coordinates, while GetPartRect counts from the window's top
  // left corner.
  OffsetRect(&bar, -window.left, -window.top);
  for (const wchar_t* name : {L"vscroll", L"vscback"}) {
    RECT rect{};
    int part = 0;
    EXPECT_EQ(Data(dlg)->GetPartRect(&part, nullptr, name, &rect), QVS_OK);
    EXPECT_TRUE(EqualRect(&rect, &bar)) << name;
  }
  EXPECT_FALSE(GetScrollBarInfo(dlg, 12345, &info)) << "an id of no bar";
}

TEST_F(SkinScrollBarApiTest, UnskinningDetachesTheBars) {
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  // 45 is set only after skinning, so finding it after the skin is gone proves that the numbers
  // were handed over.
  SetScrollPos(dlg, SB_VERT, 45, TRUE);
  ASSERT_EQ(g_qvsWndMang.UnskinWindow(dlg, FALSE), QVS_OK);
  EXPECT_EQ(State(dlg), nullptr);
  // Regression: the layer answers again, with the numbers the skinned bar
  // had, not with those from before the skin.
  const SCROLLINFO si = Info(dlg, SB_VERT);
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 99);
  EXPECT_EQ(si.nPage, 10u);
  EXPECT_EQ(si.nPos, 45);
  EXPECT_TRUE(GetWindowLongW(dlg, GWL_STYLE) & WS_VSCROLL);
  // The bars went with the skin, so a second detach finds no state and fails.
  EXPECT_EQ(DetachSkinScrollBars(dlg), E_FAIL);
}

// The layer's functions as the engine's table found them, counting calls.
struct Recorder {
  ui::ScrollBarFunctions layer;
  // The two lists grow together: the same index in both belongs to one call.
  std::vector<HWND> windows;
  std::vector<int> bars;
};
// The functions in the table are plain function pointers without a context argument, so what they
// record has to be global.
Recorder g_recorder;

// Each recorder notes the call and then passes it to the saved function, so callers still get the
// layer's real answer.
BOOL RecordGetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  g_recorder.windows.push_back(hwnd);
  g_recorder.bars.push_back(bar);
  return g_recorder.layer.getScrollInfo(hwnd, bar, info);
}
int RecordSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  g_recorder.windows.push_back(hwnd);
  g_recorder.bars.push_back(bar);
  return g_recorder.layer.setScrollPos(hwnd, bar, pos, redraw);
}
BOOL RecordGetScrollBarInfo(HWND hwnd, LONG object, PSCROLLBARINFO info) {
  g_recorder.windows.push_back(hwnd);
  // The object id goes into the same list as the bar numbers, so a case can compare either kind
  // with its one bar field.
  g_recorder.bars.push_back(object);
  return g_recorder.layer.getScrollBarInfo(hwnd, object, info);
}

class SkinScrollBarOriginalsTest : public SkinScrollBarApiTest {
 protected:
  // The recorders go in before the common set-up, so that the engine finds them as the layer's
  // functions and passes its calls to them. In the other order they would sit above the engine and
  // also count the calls on skinned bars.
  void SetUp() override {
    ui::ScrollBarFunctions mine;
    mine.getScrollInfo = RecordGetScrollInfo;
    mine.setScrollPos = RecordSetScrollPos;
    mine.getScrollBarInfo = RecordGetScrollBarInfo;
    ui::ReplaceScrollBarFunctions(mine, &g_recorder.layer);
    SkinScrollBarApiTest::SetUp();
  }
  // Undoes the set-up in reverse: the common tear-down runs while the recorders are still in
  // place, and then the saved functions go back.
  void TearDown() override {
    SkinScrollBarApiTest::TearDown();
    ui::ReplaceScrollBarFunctions(g_recorder.layer, nullptr);
    g_recorder = Recorder{};
  }
};

TEST_F(SkinScrollBarOriginalsTest, WhatTheSkinnedBarsDoNotOwnReachesTheOriginals) {
  HWND dlg = Scrolled();
  ASSERT_NE(dlg, nullptr);
  HWND plain = MakeDialog(WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  ASSERT_NE(plain, nullptr);
  HWND control = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 100, plain,
                                 nullptr, nullptr, nullptr);
  ASSERT_NE(control, nullptr);
  // The range 0..50 makes room for the position 20 that the last case sets and the end of the test
  // reads back.
  SetScrollRange(control, SB_CTL, 0, 50, FALSE);
  SetScrollPos(plain, SB_VERT, 0, FALSE);
  g_recorder.windows.clear();
  g_recorder.bars.clear();

  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  struct Case {
    const char* what;
    HWND hwnd;
    int bar;
    std::function<void()> call;
    // True when the call must arrive at the recorder exactly once with the same window and bar;
    // false when the skinned bar must answer without it.
    bool original;
  } const cases[] = {
      {"a skinned bar", dlg, SB_VERT, [&] { GetScrollInfo(dlg, SB_VERT, &si); }, false},
      {"a skinned bar's position", dlg, SB_VERT, [&] { SetScrollPos(dlg, SB_VERT, 3, FALSE); }, false},
      {"a skinned bar's info", dlg, OBJID_VSCROLL, [&] { GetScrollBarInfo(dlg, OBJID_VSCROLL, &info); },
       false},
      {"SB_CTL on a skinned window", dlg, SB_CTL, [&] { GetScrollInfo(dlg, SB_CTL, &si); }, true},
      {"OBJID_CLIENT", dlg, OBJID_CLIENT, [&] { GetScrollBarInfo(dlg, OBJID_CLIENT, &info); }, true},
      {"an unskinned window", plain, SB_VERT, [&] { GetScrollInfo(plain, SB_VERT, &si); }, true},
      {"a scroll-bar control", control, SB_CTL, [&] { SetScrollPos(control, SB_CTL, 20, FALSE); }, true},
  };
  for (const Case& c : cases) {
    // Cleared before each case, so that the count belongs to this one call.
    g_recorder.windows.clear();
    g_recorder.bars.clear();
    c.call();
    if (c.original) {
      // An assertion and not an expectation, since the next two lines read element 0.
      ASSERT_EQ(g_recorder.windows.size(), 1u) << c.what;
      EXPECT_EQ(g_recorder.windows[0], c.hwnd) << c.what;
      EXPECT_EQ(g_recorder.bars[0], c.bar) << c.what;
    } else {
      EXPECT_TRUE(g_recorder.windows.empty()) << c.what;
    }
  }
  // The originals' answers came back.
  EXPECT_EQ(GetScrollPos(control, SB_CTL), 20);
}

}  // namespace
