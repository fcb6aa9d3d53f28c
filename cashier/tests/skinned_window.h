// One skin window of the till on the screen, as the till shows it: a dialog
// from an empty template (dialog kind) or a plain pop-up window (other kind),
// skinned by name and placed as its table says. The controls the window's
// own code makes are there before the skin, far outside the window, so only
// the skin's placing brings them in. Every WM_COMMAND a window receives is
// recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/tests/placed_controls.h"
#include "platform/ui/windows_ui.h"

namespace cashier::skin_tests {

class SkinnedWindow {
 public:
  // Creates the window (shown unless hidden) and its placed controls, and
  // skins it with qvsSkinWindow.
  SkinnedWindow(void* skin, const skin_ids::SkinWindowIds& ids);
  ~SkinnedWindow();
  SkinnedWindow(const SkinnedWindow&) = delete;
  SkinnedWindow& operator=(const SkinnedWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  static constexpr int kNoSuchWindow = -2;
  // qvsSkinWindow's answer: -1 when no window could be made, kNoSuchWindow
  // when the skin has no window of that name.
  int code() const { return code_; }
  // Places the window: kScreen fills the work area, kView fills `view`
  // (screen coordinates), kOwnSize keeps its skin size centred in the work
  // area; the posted updates run.
  void Place(const RECT& view);

 private:
  PlacedControls placed_;  // outlives the window, whose end destroys them
  HWND hwnd_ = nullptr;
  int code_ = -1;
  skin_ids::Placement placement_;
};

// What a failed skinning's code means, for breaches.
std::string SkinFailure(int code);

// The screen's work area.
RECT WorkArea();

// (window, wParam) of every WM_COMMAND the test windows received.
std::vector<std::pair<HWND, WPARAM>>& ReceivedCommands();

}  // namespace cashier::skin_tests
