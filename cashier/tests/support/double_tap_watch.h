// Double taps on the till's buttons and tiles that open a dialog under the
// finger, on the test program's private X screen with XTest input: what the
// till's windows took of the taps, and the dialog that opened.
#pragma once

#include <atomic>
#include <thread>

#include "platform/ui/windows_ui.h"

namespace cashier::tilltest {

// The "sdl" screen of the program's Xvfb for a test suite (the program's
// other tests run on the headless screen, which comes back after). False,
// with the test failed, when it did not open.
bool OpenXScreen();
void CloseXScreen();

// Watches the calling thread while it lives (one at a time), and wakes its
// loops every few milliseconds so that steps waiting for a time get their turn.
class DoubleTapWatch {
 public:
  explicit DoubleTapWatch(HWND main);
  ~DoubleTapWatch();
  DoubleTapWatch(const DoubleTapWatch&) = delete;
  DoubleTapWatch& operator=(const DoubleTapWatch&) = delete;

  // Taps at the point (press and release) `now` times, forgetting what was
  // taken before, and once more as the first dialog over the main window
  // shows (before the screen shows it) when onShow.
  void Taps(POINT at, int now, bool onShow = true);
  // One more tap at the point.
  void TapAgain() const;
  // The dialog over the main window, once one shows (a message box may be over it).
  HWND ShownDialog() const;
  // The dialog covers the tap, is the active window and took no button
  // message; then it (and a box over it) is closed.
  void ExpectUntouchedAndClose(HWND dialog);

 private:
  HWND main_;
  POINT at_{};
  HHOOK taken_ = nullptr;
  HHOOK shown_ = nullptr;
  std::atomic<bool> done_{false};
  std::thread ticker_;
};

}  // namespace cashier::tilltest
