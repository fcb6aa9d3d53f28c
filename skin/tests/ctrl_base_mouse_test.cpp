// A control window's bars driven as a user drives them: the wheel (with Ctrl
// for the horizontal bar), an arrow held down repeating on its timers, a page
// click, and the thumb dragged past either arrow.
#include "skin/tests/ctrl_base_fixture.h"
#include "skin/tests/host_window_class.h"

namespace ctrl_base_test {
namespace {

using pelk::testing::Advance;
using pelk::testing::Pump;

struct WheelCase {
  const char* name;
  int width;  // the content width: above 283 both bars exist
  bool control;
  int delta;
  int hPos, vPos;  // after the wheel, from 100 on each bar
};

class CtrlBaseWheelTest : public CtrlBaseTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(CtrlBaseWheelTest, WheelMovesWholeNotchesOfLineSteps) {
  const WheelCase& c = GetParam();
  RowsCtrl* rows = MakeRows(2, 1000, 1, c.width, /*lineStep=*/10);
  ASSERT_NE(rows, nullptr);
  rows->OnPxyScroll(1, QVS_SB_SET, 100);
  if (rows->HasHScroll()) rows->OnPxyScroll(0, QVS_SB_SET, 100);
  const int hBefore = rows->GetBar(0).si.nPos;
  SetFocus(hwnd);
  pelk::testing::MoveMouse(kLeft + 50, kTop + 50);
  if (c.control) pelk::testing::KeyDown(VK_CONTROL);
  pelk::testing::Wheel(c.delta);
  if (c.control) pelk::testing::KeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(rows->GetBar(1).si.nPos, c.vPos);
  EXPECT_EQ(rows->GetBar(0).si.nPos, c.hPos < 0 ? hBefore : c.hPos);
}

INSTANTIATE_TEST_SUITE_P(
    Notches, CtrlBaseWheelTest,
    ::testing::Values(WheelCase{"two_notches_up", 200, false, 240, -1, 80},
                      WheelCase{"two_notches_down", 200, false, -240, -1, 120},
                      WheelCase{"less_than_a_notch", 200, false, 100, -1, 100},
                      WheelCase{"control_takes_the_horizontal_bar", 1000, true, -120, 110, 100},
                      WheelCase{"control_without_horizontal_bar", 200, true, -120, -1, 110}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

// The wheels a control's parent window hears.
int g_parentWheels = 0;
LRESULT CALLBACK WheelParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) ++g_parentWheels;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A child control whose bar takes the wheel keeps it; one without a bar
// passes it up to its parent.
TEST_F(CtrlBaseTest, WheelGoesToTheParentOnlyWithoutABar) {
  constexpr const wchar_t* kParentClass = L"QVS_TESTWHEELPARENT";
  skin_test::RegisterHostClass(kParentClass, WheelParentProc);
  skinned_dialog::DialogSkinDesc desc;
  desc.moreWindows = ctrl_base_rows::RowsSkinWindows("scrollmode=\"realtime\"");
  ASSERT_NE(LoadDialogSkin(desc), nullptr);
  const struct { int rows, parentWheels; } cases[] = {{1000, 0}, {100, 1}};
  for (const auto& c : cases) {
    HWND parent = CreateWindowExW(0, kParentClass, L"", WS_POPUP | WS_VISIBLE, kLeft, kTop, kSize, kSize,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    RowsCtrl rows(set);
    rows.SetRows(c.rows, 1, 200);
    const RECT rect{0, 0, kSize, kSize};
    ASSERT_EQ(rows.Create(set, L"rows", L"rows", L"", WS_CHILD | WS_VISIBLE, 0, &rect, parent, nullptr),
              QVS_OK);
    Pump();
    SetFocus(rows.GetHwnd());
    pelk::testing::MoveMouse(kLeft + 50, kTop + 50);
    g_parentWheels = 0;
    pelk::testing::Wheel(-120);
    Pump();
    EXPECT_EQ(rows.GetBar(1).si.nPos, c.rows > kSize ? 1 : 0) << c.rows << " rows";
    EXPECT_EQ(g_parentWheels, c.parentWheels) << c.rows << " rows";
    DestroyWindow(parent);
    Pump();
  }
}

// The down arrow held: one step at once, the 500 ms delay only starts the
// 100 ms repeat, so the next steps come at 600 and 700 ms; none after the release.
TEST_F(CtrlBaseTest, HeldArrowRepeatsAfterTheDelay) {
  RowsCtrl* rows = HoldDownArrow();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->GetBar(1).si.nPos, 1);
  EXPECT_NE(rows->GetScrollBarPress(), 0u);
  Advance(599);
  EXPECT_EQ(rows->GetBar(1).si.nPos, 1);
  Advance(1);
  EXPECT_EQ(rows->GetBar(1).si.nPos, 2);
  Advance(100);
  EXPECT_EQ(rows->GetBar(1).si.nPos, 3);
  // The mouse may leave the arrow: the repeat goes on.
  pelk::testing::MoveMouse(kLeft + 20, kTop + 20);
  Advance(100);
  EXPECT_EQ(rows->GetBar(1).si.nPos, 4);
  pelk::testing::MouseButton(1, false);
  Pump();
  EXPECT_EQ(rows->GetScrollBarPress(), 0u);
  EXPECT_EQ(GetCapture(), nullptr);
  Advance(1000);
  EXPECT_EQ(rows->GetBar(1).si.nPos, 4);
}

// A held arrow whose capture another window takes never sees its release:
// the repeat stops with the capture.
TEST_F(CtrlBaseTest, LostCaptureEndsTheArrowPress) {
  RowsCtrl* rows = HoldDownArrow();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->GetBar(1).si.nPos, 1);
  HWND other = CreateWindowExW(0, ctrl_base_rows::kRowsClass, L"", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetCapture(other);
  Pump();
  Advance(1000);
  EXPECT_EQ(rows->GetBar(1).si.nPos, 1);
  EXPECT_EQ(rows->GetScrollBarPress(), 0u);
  ReleaseCapture();
  pelk::testing::MouseButton(1, false);
  DestroyWindow(other);
  Pump();
}

// A held arrow whose window is unskinned under it: the press ends there, so
// the window does not keep the mouse captured once the button is released.
TEST_F(CtrlBaseTest, UnskinEndsTheArrowPress) {
  RowsCtrl* rows = HoldDownArrow();
  ASSERT_NE(rows, nullptr);
  ASSERT_NE(rows->GetScrollBarPress(), 0u);
  ASSERT_EQ(g_qvsWndMang.UnskinWindow(hwnd, FALSE), QVS_OK);
  pelk::testing::MouseButton(1, false);
  Pump();
  EXPECT_EQ(rows->GetScrollBarPress(), 0u);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A click on the track below the thumb moves a page.
TEST_F(CtrlBaseTest, PageClickMovesAPage) {
  RowsCtrl* rows = MakeRows(2, 1000, 1, 200);
  ASSERT_NE(rows, nullptr);
  const QVSCTRLBAR& v = rows->GetBar(1);
  const POINT below = ScreenCentre(RECT{v.rcBar.left, v.rcThumb.bottom, v.rcBar.right, v.rcArrow2.top});
  pelk::testing::Click(below.x, below.y);
  Pump();
  EXPECT_EQ(rows->GetBar(1).si.nPos, 300);
  EXPECT_EQ(rows->GetScrollBarPress(), 0u);
}

// The thumb dragged beyond either arrow lands exactly on the maximum or the
// minimum; the thumb part follows the drag.
TEST_F(CtrlBaseTest, ThumbDraggedPastTheArrowsStopsAtTheEnds) {
  RowsCtrl* rows = MakeRows(2, 1000, 1, 200);
  ASSERT_NE(rows, nullptr);
  const POINT thumb = ScreenCentre(rows->GetBar(1).rcThumb);
  pelk::testing::Drag(thumb, POINT{thumb.x, kTop + kSize + 80});
  Pump();
  EXPECT_EQ(rows->GetBar(1).si.nPos, 701);
  const RECT& down = rows->GetBar(1).rcThumb;
  EXPECT_EQ(down.bottom, rows->GetBar(1).rcArrow2.top);

  const POINT back = ScreenCentre(down);
  pelk::testing::MoveMouse(back.x, back.y);
  pelk::testing::MouseButton(1, true);
  Pump();
  pelk::testing::MoveMouse(back.x, kTop - 120);
  Pump();
  int part = 0;
  RECT dragged{};
  ASSERT_EQ(rows->GetPartRect(&part, nullptr, L"vscthumb", &dragged), QVS_OK);
  EXPECT_EQ(dragged.top, rows->GetBar(1).rcArrow1.bottom);  // the drag thumb, while the drag runs
  pelk::testing::MouseButton(1, false);
  Pump();
  EXPECT_EQ(rows->GetBar(1).si.nPos, 0);
  EXPECT_EQ(rows->GetScrollBarPress(), 0u);
}

// Esc during a pending drag cancels it before the control hears the key.
TEST_F(CtrlBaseTest, EscapeCancelsADragBeforeTheKey) {
  RowsCtrl* rows = MakeRows(2, 100, 1, 200);
  ASSERT_NE(rows, nullptr);
  rows->SetFlags(QVS_PXYF_DRAGTIMER, 0);
  SetFocus(hwnd);
  pelk::testing::Key(VK_ESCAPE);
  Pump();
  ASSERT_EQ(rows->keys.size(), 1u);
  EXPECT_EQ(rows->keys[0], VK_ESCAPE);
  EXPECT_EQ(rows->flagsAtKey & (QVS_PXYF_DRAGTIMER | QVS_PXYF_DRAGGING), 0u);
}

}  // namespace
}  // namespace ctrl_base_test
