// The panel's windowless list: z-order moves and the hit test that follows
// them (hidden controls skipped, nested controls found), and the panel's
// mouse capture with its count.
#include <functional>

#include "skin/tests/skin_log_capture.h"
#include "skin/tests/wnd_panel_fixture.h"

namespace panel_test {
namespace {

// SWP_NOMOVE and SWP_NOSIZE make the four zeros in the call count for nothing, and SWP_NOZORDER
// stays out because it would switch off the very move under test.
constexpr UINT kKeepGeometry = SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW;

TEST_F(PanelTest, ZOrderMovesDecideWhichOverlappingControlIsHit) {
  HWND hwnd = Host();
  TestWndless* a = Add(hwnd, "A", RECT{0, 0, 50, 50});
  TestWndless* b = Add(hwnd, "B", RECT{20, 0, 70, 50});
  CQVSWndPanel* panel = Panel(hwnd);
  auto pos = [&](TestWndless* control, HWND after) {
    return panel->SetWndlessPos(control, after, 0, 0, 0, 0, kKeepGeometry);
  };

  // The steps build on each other: every row starts from the order the row before it left, so they
  // can't be shuffled. A refused move has to leave B on top, which the unchanged hit shows.
  const struct {
    const char* step;
    std::function<int()> act;
    int result;
    const char* hit;  // at (30, 10), both controls there
  } steps[] = {
      {"as added: the first is on top", [] { return QVS_OK; }, QVS_OK, "A"},
      {"A to the bottom", [&] { return pos(a, HWND_BOTTOM); }, QVS_OK, "B"},
      {"B after A", [&] { return pos(b, reinterpret_cast<HWND>(static_cast<CQVSWndless*>(a))); }, QVS_OK,
       "A"},
      {"B to the top", [&] { return pos(b, HWND_TOP); }, QVS_OK, "B"},
      {"topmost refused", [&] { return pos(a, HWND_TOPMOST); }, QVS_E_NOTSUPPORTED, "B"},
      {"not-topmost refused", [&] { return pos(a, HWND_NOTOPMOST); }, QVS_E_NOTSUPPORTED, "B"},
      {"B hidden",
       [&] {
         // B is still first in the order here, so a hit on A proves that the hidden control was
         // skipped and not moved.
         b->SetStateFlags(0, QVS_WLF_VISIBLE);
         return QVS_OK;
       },
       QVS_OK, "A"},
      {"a nested control of A",
       [&] {
         // A starts at (0, 0), so N's rectangle covers (30, 10) whether it is read against A or
         // the window.
         return Add(hwnd, "N", RECT{25, 5, 35, 15}, a) ? QVS_OK : -1;
       },
       QVS_OK, "N"},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(s.act(), s.result) << s.step;
    CQVSWndless* hit = panel->HitTestWndless(30, 10);
    ASSERT_NE(hit, nullptr) << s.step;
    EXPECT_STREQ(hit->GetPxyName().GetString(), std::wstring(s.hit, s.hit + strlen(s.hit)).c_str()) << s.step;
  }
  // The nested control lives in its parent's list, not the panel's.
  EXPECT_EQ(panel->GetWndlessCount(), 2);
  // The lower-case name finds "N", so the search ignores case; TRUE takes in nested controls and
  // FALSE stops at the panel's own list.
  EXPECT_NE(panel->FindWndlessByName(L"n", TRUE), nullptr);
  EXPECT_EQ(panel->FindWndlessByName(L"n", FALSE), nullptr);
}

TEST_F(PanelTest, CaptureHoldsTheMouseUntilItsCountRunsOut) {
  LogCapture log(folder);
  HWND hwnd = Host();
  TestWndless* a = Add(hwnd, "A", RECT{0, 0, 50, 50});
  TestWndless* b = Add(hwnd, "B", RECT{60, 0, 110, 50});
  CQVSWndPanel* panel = Panel(hwnd);

  // Two captures by the same control count as two, so the first matching release below still
  // leaves A holding the mouse.
  a->SetCapture();
  a->SetCapture();
  EXPECT_EQ(panel->GetCaptureCtrl(), a);
  EXPECT_EQ(GetCapture(), hwnd);
  Mouse(hwnd, WM_MOUSEMOVE, 80, 10);  // over B
  EXPECT_EQ(Events(), (std::vector<std::string>{"A:move"}));

  // B doesn't hold the capture, so this call is logged and takes nothing off A's count: both
  // releases of A are still needed afterwards.
  panel->ReleaseCapture(b);
  EXPECT_NE(log.Text().find("invalid current capture pxy"), std::string::npos);
  panel->ReleaseCapture(a);
  EXPECT_EQ(panel->GetCaptureCtrl(), a);
  panel->ReleaseCapture(a);
  EXPECT_EQ(panel->GetCaptureCtrl(), nullptr);
  EXPECT_NE(GetCapture(), hwnd);
  EXPECT_EQ(a->GetFlags() & QVS_PXYF_CAPTURE, 0u);

  // Losing the capture to someone else ends it at once.
  a->SetCapture();
  // One capture is outstanding, and this message brings the count to 0 without a matching
  // ReleaseCapture.
  SendMessageW(hwnd, WM_CAPTURECHANGED, 0, 0);
  EXPECT_EQ(panel->GetCaptureCtrl(), nullptr);
  EXPECT_EQ(a->CaptureCount(), 0);
  EXPECT_EQ(a->GetFlags() & QVS_PXYF_CAPTURE, 0u);
}

}  // namespace
}  // namespace panel_test
