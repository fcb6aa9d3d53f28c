// A windowless control's skin-drawn scroll bars: decided from the content
// extent, a cut position asking for a layout, arrows repeating on the virtual
// clock, the thumb dragged past the ends, the wheel, and the press on a bar
// ending without a pressed state or a stray command.
#include "skin/tests/wndless_fixture.h"

namespace wndless_test {
namespace {

TEST_F(WndlessTest, BarsFollowTheContentExtent) {
  const struct {
    const char* name;
    int contentHeight;
    bool vertical;
  } cases[] = {
      {"only the width overflows", 30, false},  // fits above a bar up to 30 thick
      // 50 fits in 60 but not in 60 less the horizontal bar.
      {"the horizontal bar's room makes the height overflow", 50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollCtrl* control = Make("", 250, c.contentHeight);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->HasHScroll());
    EXPECT_EQ(control->HasVScroll() != FALSE, c.vertical);
    const QVSCTRLBAR& h = control->GetBar(0);
    EXPECT_EQ(h.si.nMin, 0);
    EXPECT_EQ(h.si.nMax, c.vertical ? 250 - (100 - control->GetBar(1).nThickness) + 1 : 151);
    EXPECT_EQ(static_cast<int>(h.si.nPage), c.vertical ? 100 - control->GetBar(1).nThickness : 100);
    // The bar lies along the view's bottom, in window coordinates.
    EXPECT_EQ(h.rcBar.bottom, 70);
    EXPECT_EQ(h.rcBar.top, 70 - h.nThickness);

    const struct {
      const wchar_t* name;
      int result;
      bool written;
    } parts[] = {
        {L"hscthumb", QVS_OK, true},
        {L"vscthumb", QVS_OK, c.vertical},  // nothing written for a hidden bar
        {L"nosuchpart", QVS_E_CREATEFAILED, false},
    };
    for (const auto& p : parts) {
      int part = 0;
      RECT rect{1, 2, 3, 4};
      EXPECT_EQ(control->GetPartRect(&part, nullptr, p.name, &rect), p.result);
      EXPECT_EQ(rect.left != 1, p.written);
    }
  }
}

TEST_F(WndlessTest, ABarTakesItsThicknessFromItsScrollBarSkin) {
  ScrollCtrl* control = Make(
      "", 250, 200, 100, 60,
      "<group id=\"hs\" name=\"hs\" ctlpart=\"hscroll\" window=\"sb\"/>"
      "<group id=\"vs\" name=\"vs\" ctlpart=\"vscroll\" window=\"sb\"/>",
      "<window name=\"sb\" type=\"scrollbar\"><property/><scrollinfo width=\"9\" height=\"12\"/></window>");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetBar(0).nThickness, 12);
  EXPECT_EQ(control->GetBar(1).nThickness, 9);
  EXPECT_EQ(control->GetBar(0).rcBar.bottom - control->GetBar(0).rcBar.top, 12);
  EXPECT_EQ(control->GetBar(0).rcBar.right, 110 - 9);
  EXPECT_EQ(control->GetHScrollHeight(), 12);
}

TEST_F(WndlessTest, NothingOverflowingShowsNoBar) {
  ScrollCtrl* control = Make("", 80, 40);
  ASSERT_NE(control, nullptr);
  EXPECT_FALSE(control->HasHScroll());
  EXPECT_FALSE(control->HasVScroll());
}

// The cut alone counts as a change: the bars stay, yet a layout is asked for.
TEST_F(WndlessTest, APositionCutByANarrowerContentRequestsALayout) {
  const struct {
    const char* name;
    int position;
    int after;
    bool layout;
  } cases[] = {
      {"beyond the new range: cut", 151, 101, true},
      {"inside the new range: kept", 50, 50, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollCtrl* control = Make("scrollmode=\"content\"", 250, 30);
    ASSERT_NE(control, nullptr);
    control->Scroll(0, QVS_SB_SET, c.position);
    pelk::testing::Pump();
    ASSERT_EQ(control->GetBar(0).si.nPos, c.position);
    const int before = control->layouts;
    SetContent(control, L"width", L"200");
    EXPECT_EQ(control->GetBar(0).si.nMax, 101);
    EXPECT_TRUE(control->HasHScroll());
    EXPECT_EQ(control->GetBar(0).si.nPos, c.after);
    EXPECT_EQ(control->layouts > before, c.layout);
  }
}

// Scroll mode 1 moves the content instance; mode 0 moves the visible rectangle.
TEST_F(WndlessTest, ScrollingMovesTheContentOrTheVisibleRectangle) {
  ScrollCtrl* content = Make("scrollmode=\"content\"", 250, 30);
  ASSERT_NE(content, nullptr);
  content->Scroll(0, QVS_SB_SET, 30);
  pelk::testing::Pump();
  EXPECT_EQ(content->GetContentInstance()->GetArea().left, -30);
  RECT visible{};
  content->GetVisibleRect(&visible);
  EXPECT_EQ(visible.left, 0);

  ScrollCtrl* view = Make("", 250, 30);
  ASSERT_NE(view, nullptr);
  view->Scroll(0, QVS_SB_SET, 30);
  pelk::testing::Pump();
  view->GetVisibleRect(&visible);
  EXPECT_EQ(visible.left, 30);
  EXPECT_EQ(visible.right - visible.left, 100);
  EXPECT_EQ(view->GetContentInstance()->GetArea().left, 0);
}

TEST_F(WndlessTest, AHeldArrowStepsAtOnceThenAfter600MsThenEvery100) {
  ScrollCtrl* control = Make("", 250, 30);
  ASSERT_NE(control, nullptr);
  const RECT arrow = control->GetBar(0).rcArrow2;
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, ScrollCtrl::At(arrow));
  EXPECT_EQ(control->GetBar(0).si.nPos, 1);
  EXPECT_EQ(GetCapture(), hwnd);
  const struct {
    DWORD advance;
    int position;  // at 500, 600, 700 and 800 ms after the press
  } steps[] = {{500, 1}, {100, 2}, {100, 3}, {100, 4}};
  for (const auto& s : steps) {
    pelk::testing::Advance(s.advance);
    EXPECT_EQ(control->GetBar(0).si.nPos, s.position);
  }
  SendMessageW(hwnd, WM_LBUTTONUP, 0, ScrollCtrl::At(arrow));
  EXPECT_EQ(control->GetScrollTracking(), 0u);
  EXPECT_NE(GetCapture(), hwnd);
  pelk::testing::Advance(500);
  EXPECT_EQ(control->GetBar(0).si.nPos, 4);
}

// The capture taken away mid-press: no button-up will come, the arrow stops.
TEST_F(WndlessTest, ALostCaptureEndsAHeldArrow) {
  ScrollCtrl* control = Make("", 250, 30);
  ASSERT_NE(control, nullptr);
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, ScrollCtrl::At(control->GetBar(0).rcArrow2));
  pelk::testing::Advance(600);
  ASSERT_EQ(control->GetBar(0).si.nPos, 2);
  ReleaseCapture();
  pelk::testing::Pump();
  EXPECT_EQ(control->GetScrollTracking(), 0u);
  pelk::testing::Advance(500);
  EXPECT_EQ(control->GetBar(0).si.nPos, 2);
}

TEST_F(WndlessTest, TheThumbDraggedPastAnArrowGivesTheEndOfTheRange) {
  const struct {
    const char* name;
    int to;  // host x
    int position;
  } cases[] = {{"past the right arrow", 300, 151}, {"past the left arrow", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollCtrl* control = Make("", 250, 30);
    ASSERT_NE(control, nullptr);
    control->Scroll(0, QVS_SB_SET, 70);
    pelk::testing::Pump();
    const RECT thumb = control->GetBar(0).rcThumb;
    const LPARAM at = ScrollCtrl::At(thumb);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.to, HIWORD(at)));
    EXPECT_EQ(control->GetBar(0).si.nTrackPos, c.position);
    EXPECT_EQ(control->GetBar(0).si.nPos, c.position);
    // While dragged the part is where the mouse put it, inside the track.
    RECT dragged{};
    int part = 0;
    control->GetPartRect(&part, nullptr, L"hscthumb", &dragged);
    control->SkinToWindow(&dragged.left, &dragged.top);
    control->SkinToWindow(&dragged.right, &dragged.bottom);
    EXPECT_GE(dragged.left, control->GetBar(0).rcArrow1.right);
    EXPECT_LE(dragged.right, control->GetBar(0).rcArrow2.left);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(c.to, HIWORD(at)));
    pelk::testing::Pump();
  }
}

// Regression: the button-up that ended a thumb drag went on as a button-down,
// leaving the left button pressed and the command under the mouse pressed, so
// a later button-up clicked it.
TEST_F(WndlessTest, EndingAThumbDragLeavesNoPressNorLaterCommand) {
  ScrollCtrl* control = Make("", 250, 30, 100, 60,
                             "<rect id=\"cmd\" name=\"cmd\" left=\"0\" top=\"0\" width=\"30\" height=\"20\" "
                             "command=\"321\"/>");
  ASSERT_NE(control, nullptr);
  const LPARAM thumb = ScrollCtrl::At(control->GetBar(0).rcThumb);
  const LPARAM onCommand = MAKELPARAM(20, 20);  // the command element, in the host
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, thumb);
  SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, onCommand);
  SendMessageW(hwnd, WM_LBUTTONUP, 0, onCommand);
  pelk::testing::Pump();
  EXPECT_EQ(control->MouseBits() & QVS_MOUSE_LEFT, 0u);
  // A stray button-up (its press went elsewhere) clicks nothing.
  SendMessageW(hwnd, WM_LBUTTONUP, 0, onCommand);
  pelk::testing::Pump();
  EXPECT_TRUE(control->commands.empty());
  // A real click on the element still gives its command.
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, onCommand);
  SendMessageW(hwnd, WM_LBUTTONUP, 0, onCommand);
  EXPECT_EQ(control->commands, (std::vector<UINT>{321}));
}

TEST_F(WndlessTest, TheWheelScrollsWholeNotchesShiftPickingTheHorizontalBar) {
  const struct {
    const char* name;
    int contentWidth, contentHeight;
    WPARAM keys;
    int delta;
    int bar;  // the bar that moves
    int position;
  } cases[] = {
      {"vertical bar without Shift", 250, 200, 0, -240, 1, 20},
      {"Shift with the horizontal bar", 250, 200, MK_SHIFT, -240, 0, 20},
      {"Shift without a horizontal bar: the vertical one", 70, 200, MK_SHIFT, -240, 1, 20},
      {"less than a notch moves nothing", 250, 200, 0, -100, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollCtrl* control = Make("", c.contentWidth, c.contentHeight);
    ASSERT_NE(control, nullptr);
    control->Bar(0).nLineStep = control->Bar(1).nLineStep = 10;
    LRESULT result = 0;
    control->ProcessMessage(WM_MOUSEWHEEL, MAKEWPARAM(c.keys, static_cast<WORD>(c.delta)), 0, &result);
    EXPECT_EQ(control->GetBar(c.bar).si.nPos, c.position);
    EXPECT_EQ(control->GetBar(1 - c.bar).si.nPos, 0);
  }
}

}  // namespace
}  // namespace wndless_test
