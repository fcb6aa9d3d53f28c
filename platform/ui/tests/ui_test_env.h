// Shared fixture of the window-layer tests: the headless screen on the test
// thread, test classes removed after each test, and a message log.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testing/ui/ui_testing.h"

namespace ui_test {

struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  bool operator==(const Logged&) const = default;
};

// Messages seen by LoggingProc (any thread), in order.
class MessageLog {
 public:
  void Add(HWND h, UINT m, WPARAM w);
  std::vector<Logged> Take();
  // Only the listed message numbers, as (window, message) pairs.
  std::vector<std::pair<HWND, UINT>> Take(const std::vector<UINT>& only);

 private:
  std::mutex m_;
  std::vector<Logged> entries_;
};
MessageLog& Log();

// Logs every message, then answers as DefWindowProcW.
LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class UiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Registers a class for this test (removed in TearDown); returns its name.
  const wchar_t* Class(WNDPROC proc = LoggingProc, UINT style = 0, int wndExtra = 0, int clsExtra = 0,
                       HBRUSH background = nullptr);
  HWND TopLevel(const wchar_t* cls, DWORD style = WS_POPUP, RECT rc = RECT{10, 10, 210, 160},
                DWORD exStyle = 0);
  HWND Child(const wchar_t* cls, HWND parent, RECT rc, DWORD style = WS_CHILD | WS_VISIBLE, int id = 0);

 private:
  std::vector<std::wstring> classes_;
};

// A visible window of this thread owned by `owner` (a warning box over a dialog), or null.
HWND OwnedBox(HWND owner);

// Steps run one per idle turn of a dialog's modal loop once it shows. When
// they run out with the dialog still open the test fails and the dialog (and
// any box over it) is cancelled, so nothing hangs.
class DialogSteps {
 public:
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Calls `open`, which enters the modal loop of the dialog `dialog` finds, and
  // returns what it returns.
  BOOL Run(std::function<HWND()> dialog, const std::function<BOOL()>& open);

 private:
  std::deque<std::function<void()>> steps_;
};

}  // namespace ui_test
