/*
 * Makes taps through XTest and records where their button messages went, using two hooks on the
 * watched thread. One hook notes left-button messages as they leave the queue, the other makes a
 * further tap while a dialog is being shown. Hook procedures get no context pointer, so both work
 * on the global g_watch, which a watch fills when built and clears when destroyed; a second live
 * watch would overwrite it. A test opens the X screen, builds the watch, calls Taps, waits for
 * ShownDialog and ends with ExpectUntouchedAndClose.
 */
#include "cashier/tests/support/double_tap_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/ui/screen.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/program_xvfb.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::tilltest {
namespace {

// The left button's messages (client and frame) taken from the queue, with
// the top-level window of their target as it was then.
struct Taken {
  HWND hwnd;
  HWND root;
  UINT msg;
};

struct WatchState {
  HWND main = nullptr;
  std::vector<Taken> taken;
  bool tapOnShowDue = false;
};
WatchState g_watch;

void TapHere() {
  pelk::testing::XTestInput& x = pelk::testing::ProgramXvfb()->Input();
  x.Press();
  x.Release();
}

LRESULT CALLBACK TakeButtons(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  const bool button =
      msg != nullptr && ((msg->message >= WM_LBUTTONDOWN && msg->message <= WM_LBUTTONDBLCLK) ||
                         (msg->message >= WM_NCLBUTTONDOWN && msg->message <= WM_NCLBUTTONDBLCLK));
  // A message merely peeked at stays queued and passes here again, so counting only PM_REMOVE
  // records it once. The root is looked up now because the target may be destroyed before the
  // checks run.
  if (code >= 0 && wParam == PM_REMOVE && button) {
    g_watch.taken.push_back(Taken{msg->hwnd, ::GetAncestor(msg->hwnd, GA_ROOT), msg->message});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK TapAgainOnShow(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  // WM_SHOWWINDOW with a true wParam is sent before the window becomes visible. Child windows, the
  // main window and windows without a permanent CDialog object are passed over and leave the tap
  // due.
  if (code >= 0 && g_watch.tapOnShowDue && call != nullptr && call->message == WM_SHOWWINDOW &&
      call->wParam && call->hwnd != g_watch.main && ::GetAncestor(call->hwnd, GA_ROOT) == call->hwnd &&
      dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(call->hwnd)) != nullptr) {
    // Cleared before the tap so that one call of Taps gives at most one tap on show;
    // ExpectUntouchedAndClose reads the cleared flag as proof that it was made.
    g_watch.tapOnShowDue = false;
    TapHere();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool& XScreenOpened() {
  static bool opened = false;
  return opened;
}

}  // namespace

bool OpenXScreen() {
  if (ui::IsScreenOpen()) ui::CloseScreen();
  std::string error;
  XScreenOpened() = ui::OpenScreen("sdl", &error);
  if (!XScreenOpened()) ADD_FAILURE() << "the sdl screen did not open: " << error;
  return XScreenOpened();
}

void CloseXScreen() {
  if (!XScreenOpened()) return;
  ui::CloseScreen();
  pelk::testing::OpenTestScreen("headless:1024x768");
  XScreenOpened() = false;
}

DoubleTapWatch::DoubleTapWatch(HWND main) : main_(main) {
  g_watch = WatchState{main, {}, false};
  taken_ = SetWindowsHookExW(WH_GETMESSAGE, &TakeButtons, nullptr, GetCurrentThreadId());
  shown_ = SetWindowsHookExW(WH_CALLWNDPROC, &TapAgainOnShow, nullptr, GetCurrentThreadId());
  EXPECT_TRUE(taken_ != nullptr && shown_ != nullptr);
  // WM_NULL does nothing itself, but its arrival wakes a loop blocked waiting for messages. It has
  // to come from another thread, since the watched one may be the one blocked.
  ticker_ = std::thread([this] {
    while (!done_.load()) {
      ::PostMessageW(main_, WM_NULL, 0, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
}

DoubleTapWatch::~DoubleTapWatch() {
  done_.store(true);
  // The thread reads members of this object, and destroying a joinable std::thread ends the
  // program, so it is joined first.
  ticker_.join();
  if (taken_ != nullptr) UnhookWindowsHookEx(taken_);
  if (shown_ != nullptr) UnhookWindowsHookEx(shown_);
  g_watch = WatchState{};
}

void DoubleTapWatch::Taps(POINT at, int now, bool onShow) {
  at_ = at;
  g_watch.main = main_;
  g_watch.taken.clear();
  pelk::testing::ProgramXvfb()->Input().MoveTo(at.x, at.y);
  for (int i = 0; i < now; ++i) TapHere();
  // Armed after the immediate taps: with now = 2 and onShow, two taps are made here and a third
  // from the hook when a dialog shows.
  g_watch.tapOnShowDue = onShow;
}

void DoubleTapWatch::TapAgain() const { TapHere(); }

HWND DoubleTapWatch::ShownDialog() const {
  struct Search {
    HWND main;
    HWND found;
  } search{main_, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM lParam) {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (hwnd != s->main && ::IsWindowVisible(hwnd) &&
            dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd)) != nullptr)
          s->found = hwnd;
        // FALSE stops the enumeration, so the first visible dialog found is the one returned.
        return s->found == nullptr ? TRUE : FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void DoubleTapWatch::ExpectUntouchedAndClose(HWND dialog) {
  RECT area{};
  ::GetWindowRect(dialog, &area);
  EXPECT_TRUE(PtInRect(&area, at_)) << "the dialog does not open under the finger";
  // This also holds after Taps with onShow false, which leaves the flag unset.
  EXPECT_FALSE(g_watch.tapOnShowDue) << "no tap was made as the dialog showed";
  // Comparing roots catches messages to the dialog's child controls as well as to its own frame.
  for (const Taken& t : g_watch.taken) EXPECT_NE(t.root, dialog) << "message 0x" << std::hex << t.msg;
  // A message box the second tap brought up goes first.
  const HWND active = ::GetActiveWindow();
  EXPECT_EQ(active, dialog) << "the dialog is not the active window";
  if (active != dialog && active != nullptr) pelk::testing::AnswerMessageBox(active);
  if (auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog))) dlg->EndDialog(IDCANCEL);
}

}  // namespace cashier::tilltest
