// AfxCancelModes before a popup menu: the thread's capture and focus windows
// other than the menu's window are told to cancel their modes, and the
// capture ends even when its window ignores the message.
#include <gtest/gtest.h>

#include <map>

#include "platform/afx/win/cancel_modes.h"
#include "platform/ui/windows_ui.h"
#include "testing/ui/ui_testing.h"

namespace {

// Count of WM_CANCELMODE for each window. Looking up a window that received none adds it with 0,
// so the expectations need no check for presence.
std::map<HWND, int>& Cancels() {
  static std::map<HWND, int> cancels;
  return cancels;
}

// Counts the message and still passes it on, so default handling takes place as for an ordinary
// window.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CANCELMODE) ++Cancels()[hwnd];
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Three windows on one thread: the menu's owner, a second popup, and a child of that popup which
// takes the focus.
class CancelModesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = L"AfxCancelModesTest";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    Cancels().clear();
    menuOwner = Make(nullptr);
    holder = Make(nullptr);
    // holder must exist by now, as it is the parent.
    edit = Make(holder);
  }
  void TearDown() override {
    ReleaseCapture();
    // edit is not listed because it is destroyed along with its parent, holder.
    for (HWND h : {holder, menuOwner})
      if (IsWindow(h)) DestroyWindow(h);
    pelk::testing::Pump();
  }
  static HWND Make(HWND parent) {
    const DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    return CreateWindowExW(0, L"AfxCancelModesTest", L"", style, 10, 10, 50, 50, parent, nullptr, nullptr,
                           nullptr);
  }

  HWND menuOwner = nullptr, holder = nullptr, edit = nullptr;
};

TEST_F(CancelModesTest, OtherWindowsOfTheThreadGiveUpCaptureAndMode) {
  struct Case {
    const char* what;
    // The first four flags set up capture and focus; the three counts and captureLeft are what
    // must follow.
    bool holderCaptures, ownerCaptures, editFocused, ownerFocused;
    int holderCancels, editCancels, ownerCancels;
    bool captureLeft;
  } const cases[] = {
      {"another window's capture ends", true, false, false, true, 1, 0, 0, false},
      {"the focus window's mode is cancelled", false, false, true, false, 0, 1, 0, false},
      {"both", true, false, true, false, 1, 1, 0, false},
      {"the menu's own window keeps capture and focus", false, true, false, true, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops capture left by the row before; the last row ends with it still held.
    ReleaseCapture();
    if (c.holderCaptures) SetCapture(holder);
    if (c.ownerCaptures) SetCapture(menuOwner);
    if (c.editFocused) SetFocus(edit);
    if (c.ownerFocused) SetFocus(menuOwner);
    // Cleared after the setup, so only messages caused by AfxCancelModes are counted.
    Cancels().clear();
    AfxCancelModes(menuOwner);
    EXPECT_EQ(Cancels()[holder], c.holderCancels);
    EXPECT_EQ(Cancels()[edit], c.editCancels);
    EXPECT_EQ(Cancels()[menuOwner], c.ownerCancels);
    EXPECT_EQ(GetCapture() != nullptr, c.captureLeft);
  }
}

}  // namespace
