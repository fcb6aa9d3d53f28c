// A modal window (a dialog, a message box) over a till's main window without
// a window manager: a double tap on the tile that opens it opens it once;
// taps on the main window beside it, and on the tile again, leave it active
// and on top of the X screen and reach nothing in the main window; Escape
// reaches it and closes it.
#include <gtest/gtest.h>
// clang-format off
#include <X11/keysym.h>
// clang-format on

#include <functional>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/screen.h"
#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

constexpr uint32_t kMainColour = 0x208040;
constexpr uint32_t kTileColour = 0x2040C0;
constexpr uint32_t kBesideColour = 0xC02020;
constexpr RECT kMain{100, 100, 700, 500};
constexpr RECT kTile{20, 20, 120, 120};      // in the main window
constexpr RECT kBeside{450, 300, 580, 380};  // in the main window, clear of the modal window
constexpr POINT kTilePoint{170, 170};
constexpr POINT kBesidePoint{615, 440};
constexpr POINT kMainPoint{150, 450};
constexpr ULONGLONG kGiveUpMs = 15000;

enum class Opens { Dialog, MessageBox };

std::vector<BYTE> DialogBytes() {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  return ui::DialogTemplateBuilder(WS_POPUP | WS_CAPTION | DS_MODALFRAME, RECT{0, 0, 160, 50}, L"加菜")
      .Font(9, L"MS Shell Dlg")
      .Item(ui::DialogAtom::Button, IDOK, RECT{40, 28, 95, 42}, kChild | BS_DEFPUSHBUTTON, L"确定")
      .Item(ui::DialogAtom::Button, IDCANCEL, RECT{100, 28, 155, 42}, kChild, L"取消")
      .Bytes();
}

// What the step timer and the tile share with the test (a TIMERPROC has no context).
struct TapRun {
  Opens opens = Opens::Dialog;
  HWND main = nullptr;
  int opened = 0;
  INT_PTR answer = 0;
  int step = 0;
  HWND modal = nullptr;
  int upsRouted = 0;
  int upsWanted = 0;
  ULONGLONG settleFrom = 0;
  ULONGLONG started = 0;
  bool stayedActive = true;
  bool stayedOnTop = true;
  std::function<ui_xvfb::ScreenImage()> screen;
  std::function<XTestInput&()> input;
};
TapRun* g_run = nullptr;
WNDPROC g_tileProc = nullptr;

BOOL CALLBACK FindOwned(HWND h, LPARAM lParam) {
  auto* run = reinterpret_cast<TapRun*>(lParam);
  if (h != run->main && IsWindowVisible(h) && GetWindow(h, GW_OWNER) == run->main) run->modal = h;
  return TRUE;
}

POINT Centre(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The modal window shows on the X screen where it lies, not the main window under it.
bool ShowsOnTop(TapRun& run) {
  const POINT c = Centre(run.modal);
  const uint32_t pixel = run.screen().Pixel(c.x, c.y);
  return pixel != kMainColour && pixel != kTileColour && pixel != kBesideColour;
}

void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD) {
  TapRun& run = *g_run;
  if (GetTickCount64() - run.started > kGiveUpMs) {
    run.modal = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(&run));
    if (run.modal != nullptr) PostMessageW(run.modal, WM_CLOSE, 0, 0);
    return;
  }
  switch (run.step) {
    case 0:  // the modal window up and active: tap beside it, on the main window and on the tile again
      run.modal = nullptr;
      EnumThreadWindows(GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(&run));
      if (run.modal == nullptr || GetActiveWindow() != run.modal || !ShowsOnTop(run)) return;
      run.upsWanted = run.upsRouted + 3;
      for (POINT p : {kBesidePoint, kMainPoint, kTilePoint}) run.input().Click(p.x, p.y);
      run.step = 1;
      return;
    case 1:
      if (run.upsRouted < run.upsWanted) return;
      run.settleFrom = GetTickCount64();
      run.step = 2;
      return;
    case 2:  // for a while after the taps
      run.stayedActive = run.stayedActive && GetActiveWindow() == run.modal;
      run.stayedOnTop = run.stayedOnTop && ShowsOnTop(run);
      if (GetTickCount64() - run.settleFrom < 300) return;
      run.input().Key(XK_Escape);
      run.step = 3;
      return;
    default: return;
  }
}

// The tile opens the modal window when tapped, as a till's product tile does.
LRESULT CALLBACK TileProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcW(g_tileProc, hwnd, msg, wParam, lParam);
  if (msg == WM_LBUTTONUP) {
    TapRun& run = *g_run;
    ++run.opened;
    if (run.opens == Opens::Dialog) {
      const std::vector<BYTE> bytes = DialogBytes();
      CDialog dlg;
      dlg.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), CWnd::FromHandle(run.main));
      run.answer = dlg.DoModal();
    } else {
      run.answer = MessageBoxW(run.main, L"会员卡已过期", L"提示", MB_OKCANCEL);
    }
  }
  return result;
}

class ModalInputOnScreenTest : public ScreenTest {
 protected:
  void TearDown() override {
    ui::SetInputRoutedNotice(nullptr);
    g_run = nullptr;
    ScreenTest::TearDown();
  }
};

TEST_P(ModalInputOnScreenTest, TapsBesideAModalWindowLeaveItOnTopAndChangeNothing) {
  for (Opens opens : {Opens::Dialog, Opens::MessageBox}) {
    SCOPED_TRACE(opens == Opens::Dialog ? "dialog" : "message box");
    TapRun run;
    run.opens = opens;
    run.screen = [this] { return XScreen(); };
    run.input = [this]() -> XTestInput& { return Input(); };
    g_run = &run;
    ui::SetInputRoutedNotice([](const ui::RoutedInput& routed) {
      if (routed.kind == ui::RoutedInput::Kind::MouseUp && g_run != nullptr) ++g_run->upsRouted;
    });
    run.main = Solid(kMain, kMainColour);
    HWND tile = SolidChild(run.main, kTile, kTileColour);
    HWND beside = SolidChild(run.main, kBeside, kBesideColour);
    g_tileProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tile, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TileProc)));
    ASSERT_EQ(WaitForInk(ToPixels(kMain), ToPixels(kMain), Bare()), ToPixels(kMain));
    Take({});

    run.started = GetTickCount64();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, Step);
    Input().Click(kTilePoint.x, kTilePoint.y);
    Input().Click(kTilePoint.x, kTilePoint.y);
    ASSERT_TRUE(RunUntil([&] { return run.step == 3 && run.opened > 0 && run.answer != 0; }, 20s));
    KillTimer(nullptr, timer);

    EXPECT_EQ(run.opened, 1);
    EXPECT_EQ(run.answer, IDCANCEL) << "Escape did not reach the modal window";
    EXPECT_TRUE(run.stayedActive);
    EXPECT_TRUE(run.stayedOnTop);
    int tileDowns = 0;
    for (const Seen& s : Take({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) {
      EXPECT_TRUE(s.hwnd == tile) << "a tap reached the disabled main window";
      tileDowns += s.hwnd == tile ? 1 : 0;
    }
    EXPECT_EQ(tileDowns, 1);
    // The owner takes the activation back.
    EXPECT_TRUE(RunUntil([&] { return GetActiveWindow() == run.main; }));
    ui::SetInputRoutedNotice(nullptr);
    g_run = nullptr;
    DestroyWindow(beside);
    DestroyWindow(run.main);
    Take({});
    // Gone from the X screen too: the next main window's ink is its own, and taps made
    // before it is on screen would be dropped.
    ASSERT_EQ(WaitForInk(ToPixels(kMain), PixelRect{}, Bare()), PixelRect{});
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ModalInputOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
