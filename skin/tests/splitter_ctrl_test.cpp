// The splitter window under real drags: the track line on the screen
// overlay between the margins, erased as it moves and at the end; the
// window, its host element and the panes placed after it moved by the
// distance; and the parent told the distance (code 1025), 0 for a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ui/window.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/tests/splitter_ctrl_fixture.h"
#include "skin/windowed/panes/splitter_wnd.h"
#include "testing/ui/ui_input.h"

namespace splitter_test {
namespace {

using pelk::testing::PixelRect;
using pelk::testing::ScreenImage;

constexpr int kDlgLeft = 60, kDlgTop = 40, kDlgWidth = 400, kDlgHeight = 300;

struct Heard {
  UINT_PTR id;
  UINT code;
  int distance;
  bool operator==(const Heard&) const = default;
};

std::vector<Heard> g_heard;
WNDPROC g_savedProc = nullptr;

LRESULT CALLBACK NotifyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* notice = reinterpret_cast<const QVSNMSPLITTER*>(lParam);
    if (notice->hdr.code == QVS_SPN_MOVED) g_heard.push_back({notice->hdr.idFrom, notice->hdr.code, notice->distance});
  }
  return CallWindowProcW(g_savedProc, hwnd, message, wParam, lParam);
}

uint32_t Rgb(COLORREF colour) { return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour); }

// The box of the pixels where two screenshots differ; empty when none do.
PixelRect DiffBounds(const ScreenImage& a, const ScreenImage& b) {
  int left = a.width, top = a.height, right = -1, bottom = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return right < 0 ? PixelRect{} : PixelRect{left, top, right - left + 1, bottom - top + 1};
}

class SplitterCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    g_heard.clear();
    skinned_dialog::DialogSkinDesc desc;
    desc.elements = SplitterElements();
    desc.moreWindows = SplitterSkinWindows();
    dlg = SkinnedDialog(desc, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(dlg, nullptr);
    SetWindowPos(dlg, nullptr, kDlgLeft, kDlgTop, kDlgWidth, kDlgHeight, SWP_NOZORDER);
    Settle();
    g_savedProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NotifyProc)));
    POINT origin{0, 0};
    ClientToScreen(dlg, &origin);
    client = origin;
  }
  void TearDown() override {
    if (dlg && IsWindow(dlg)) SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_savedProc));
    SkinnedDialogTest::TearDown();
  }

  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }

  CQVSSplitterCtrl* Splitter(int id) {
    return dynamic_cast<CQVSSplitterCtrl*>(g_qvsWndMang.FindPxy(GetDlgItem(dlg, id)));
  }
  // An element of the dialog's skin, by name.
  RECT Area(const wchar_t* name) {
    CQVSDrawElementInst* element = SkinElement(dlg, name);
    return element != nullptr ? element->GetArea() : RECT{};
  }
  static void Press(POINT at) {
    pelk::testing::MoveMouse(at.x, at.y);
    Settle();
    pelk::testing::MouseButton(1, true);
    Settle();
  }
  static void MoveTo(int x, int y) {
    pelk::testing::MoveMouse(x, y);
    Settle();
  }
  static void Release() {
    pelk::testing::MouseButton(1, false);
    Settle();
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // A vertical track line at x over the rows of r.
  static PixelRect VertLine(int x, const RECT& r) { return PixelRect{x - 1, r.top, 2, r.bottom - r.top}; }

  HWND dlg = nullptr;
  POINT client{};  // the dialog's client origin on the screen
};

TEST_F(SplitterCtrlTest, AVertDragStopsAtBothMarginsAndMovesWindowElementAndPanes) {
  CQVSSplitterCtrl* splitter = Splitter(kVertId);
  ASSERT_NE(splitter, nullptr);
  HWND bar = splitter->GetHwnd();
  const RECT before = ScreenRect(bar);
  const RECT parent = ScreenRect(dlg);
  const RECT hostBefore = Area(L"vsplit");

  Press(Centre(before));
  EXPECT_TRUE(splitter->IsDragging());
  // Past the left edge: the line stops at "leftmin" (over the blue pane).
  const int leftLine = client.x + kVertLeftMin;
  MoveTo(parent.left - 50, Centre(before).y);
  const PixelRect leftBand{leftLine - 20, before.top, 40, before.bottom - before.top};
  EXPECT_EQ(InkBounds(pelk::testing::CaptureScreenImage(), leftBand, Rgb(kLeftPane)), VertLine(leftLine, before));
  // Past the right edge: at the parent's window width less "rightmin" (over
  // the dark strip); the line at the left is gone.
  const int rightLine = client.x + (parent.right - parent.left) - kVertRightMin;
  MoveTo(parent.right + 50, Centre(before).y);
  const ScreenImage during = pelk::testing::CaptureScreenImage();
  const PixelRect rightBand{rightLine - 20, before.top, 40, before.bottom - before.top};
  EXPECT_EQ(InkBounds(during, rightBand, Rgb(kStrip)), VertLine(rightLine, before));
  EXPECT_TRUE(InkBounds(during, leftBand, Rgb(kLeftPane)).Empty());

  Release();
  EXPECT_FALSE(splitter->IsDragging());
  EXPECT_EQ(GetCapture(), nullptr);
  const int distance = rightLine - Centre(before).x;
  // The window is centred on the line, the same size.
  const RECT after = ScreenRect(bar);
  EXPECT_EQ(after.left, before.left + distance);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, kThickness);
  // The host element moved as far, and the panes placed after it followed.
  const RECT hostAfter = Area(L"vsplit");
  EXPECT_EQ(hostAfter.left, hostBefore.left + distance);
  EXPECT_EQ(hostAfter.top, hostBefore.top);
  EXPECT_EQ(Area(L"lpane").right, hostAfter.left);
  EXPECT_EQ(Area(L"rpane").left, hostAfter.right);
  EXPECT_EQ(g_heard, (std::vector<Heard>{{kVertId, QVS_SPN_MOVED, distance}}));
}

TEST_F(SplitterCtrlTest, AHorzDragMovesWindowAndElementDown) {
  CQVSSplitterCtrl* splitter = Splitter(kHorzId);
  ASSERT_NE(splitter, nullptr);
  HWND bar = splitter->GetHwnd();
  const RECT before = ScreenRect(bar);
  const RECT hostBefore = Area(L"hsplit");
  Press(Centre(before));
  MoveTo(Centre(before).x + 7, Centre(before).y + 30);
  Release();
  const RECT after = ScreenRect(bar);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top + 30);
  EXPECT_EQ(after.bottom - after.top, kThickness);
  const RECT hostAfter = Area(L"hsplit");
  EXPECT_EQ(hostAfter.left, hostBefore.left);
  EXPECT_EQ(hostAfter.top, hostBefore.top + 30);
  EXPECT_EQ(Area(L"bpane").top, hostAfter.bottom);
  EXPECT_EQ(g_heard, (std::vector<Heard>{{kHorzId, QVS_SPN_MOVED, 30}}));
}

TEST_F(SplitterCtrlTest, APressAndReleaseInPlaceTellsZeroAndLeavesTheScreenAsItWas) {
  CQVSSplitterCtrl* splitter = Splitter(kVertId);
  ASSERT_NE(splitter, nullptr);
  const RECT before = ScreenRect(splitter->GetHwnd());
  const RECT hostBefore = Area(L"vsplit");
  pelk::testing::MoveMouse(Centre(before).x, Centre(before).y);
  Settle();
  const ScreenImage idle = pelk::testing::CaptureScreenImage();

  pelk::testing::MouseButton(1, true);
  Settle();
  // The line over the bar's middle is all that changed.
  EXPECT_EQ(DiffBounds(idle, pelk::testing::CaptureScreenImage()),
            VertLine(before.left + (before.right - before.left) / 2, before));
  Release();
  EXPECT_TRUE(DiffBounds(idle, pelk::testing::CaptureScreenImage()).Empty());
  const RECT after = ScreenRect(splitter->GetHwnd());
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(Area(L"vsplit").left, hostBefore.left);
  EXPECT_EQ(g_heard, (std::vector<Heard>{{kVertId, QVS_SPN_MOVED, 0}}));
}

}  // namespace
}  // namespace splitter_test
