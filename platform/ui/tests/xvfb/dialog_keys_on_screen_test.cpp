// A key pressed the moment a modal dialog takes the X focus, as a person or a
// bar-code scanner may on a till without a window manager, reaches the
// dialog's focused control. The dialog, as a skinned one does, hides its
// focused field to place it in its first paint and shows it again; the key
// is sent from another connection as soon as the X server reports the focus
// on the dialog, many times over.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

enum { kCard = 1001 };
constexpr UINT_PTR kGiveUp = 7;
constexpr int kRounds = 20;

std::vector<BYTE> PromptTemplate() {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  return ui::DialogTemplateBuilder(WS_POPUP | WS_CAPTION | DS_MODALFRAME, RECT{0, 0, 180, 60}, L"会员卡")
      .Font(9, L"MS Shell Dlg")
      .Item(ui::DialogAtom::Edit, kCard, RECT{10, 8, 170, 20}, kChild | WS_BORDER | ES_AUTOHSCROLL)
      .Item(ui::DialogAtom::Button, IDOK, RECT{60, 38, 115, 52}, kChild | BS_DEFPUSHBUTTON, L"确定")
      .Item(ui::DialogAtom::Button, IDCANCEL, RECT{120, 38, 175, 52}, kChild, L"取消")
      .Bytes();
}

class CPromptDlg : public CDialog {
 public:
  bool cardHadFocus = false;  // when Escape cancelled

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetTimer(kGiveUp, 20000, nullptr);  // a lost key ends the round instead of the test
    GotoDlgCtrl(GetDlgItem(kCard));
    return FALSE;
  }
  void OnCancel() override {
    cardHadFocus = ::GetFocus() == GetDlgItem(kCard)->m_hWnd;
    CDialog::OnCancel();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT && !laidOut_) {
      laidOut_ = true;
      CWnd* card = GetDlgItem(kCard);
      card->ShowWindow(SW_HIDE);
      card->ShowWindow(SW_SHOW);
    }
    if (message == WM_TIMER && wParam == kGiveUp) {
      EndDialog(-2);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }

 private:
  bool laidOut_ = false;
};

unsigned long FocusedXWindow(Display* display) {
  Window focus = 0;
  int revertTo = 0;
  XGetInputFocus(display, &focus, &revertTo);
  return focus == PointerRoot ? 0 : focus;
}

// Presses a key as soon as the X focus moves from `from` to another window,
// on a connection of its own (Xlib connections are not shared by threads).
class KeyOnFocusMove {
 public:
  KeyOnFocusMove(unsigned long from, uint32_t keysym)
      : thread_([this, from, keysym] { Run(from, keysym); }) {}
  ~KeyOnFocusMove() { Finish(); }
  KeyOnFocusMove(const KeyOnFocusMove&) = delete;
  KeyOnFocusMove& operator=(const KeyOnFocusMove&) = delete;
  // Stops looking for the focus move and says whether the key went. A key
  // already on its way is waited for: the dialog may end on its press while
  // this thread still waits for the server to take the release.
  bool Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return sent_;
  }

 private:
  void Run(unsigned long from, uint32_t keysym) {
    Display* display = XOpenDisplay(Server()->DisplayName().c_str());
    if (display == nullptr) return;
    XTestInput input(display);
    const auto deadline = std::chrono::steady_clock::now() + 20s;  // generous: a loaded machine
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      const unsigned long focus = FocusedXWindow(display);
      if (focus != 0 && focus != from) {
        input.Key(keysym);
        sent_ = true;
        break;
      }
      std::this_thread::sleep_for(1ms);  // the poll's pace; the X server answers each ask
    }
    XCloseDisplay(display);
  }

  std::atomic<bool> stop_{false};
  std::atomic<bool> sent_{false};
  std::thread thread_;  // last: it starts once the flags exist
};

class DialogKeysOnScreenTest : public ScreenTest {};

TEST_P(DialogKeysOnScreenTest, EscapeAtTheMomentAModalDialogTakesTheXFocusCancelsItFromItsField) {
  HWND main = Solid(RECT{100, 100, 700, 500}, 0x30B040);
  Display* x = Server()->Connection();
  unsigned long mainX = 0;
  ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == main && (mainX = FocusedXWindow(x)) != 0; }));
  const std::vector<BYTE> bytes = PromptTemplate();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    CPromptDlg dlg;
    dlg.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), CWnd::FromHandle(main));
    INT_PTR result;
    bool sent;
    {
      KeyOnFocusMove escape(mainX, XK_Escape);
      result = dlg.DoModal();
      sent = escape.Finish();
    }
    ASSERT_TRUE(sent) << "the dialog never took the X focus";
    ASSERT_EQ(result, IDCANCEL) << "the Escape was lost";
    EXPECT_TRUE(dlg.cardHadFocus);
    // The next round starts from the main window again.
    ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == main && FocusedXWindow(x) == mainX; }));
  }
}

// The composed screen is one X window: the X focus never moves to a dialog.
INSTANTIATE_TEST_SUITE_P(Screens, DialogKeysOnScreenTest, ::testing::Values("sdl"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
