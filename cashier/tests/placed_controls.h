// The controls a skin window's own code or template makes, as the layout
// tests stand them in: the same kind of window layer control, filled so
// that it scrolls (report lists, the lines grid, the log) and its widest
// texts show (pickers), waiting far outside the window until the skin
// places it.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "cashier/skin_ids/skin_window_ids.h"
#include "platform/ui/windows_ui.h"

class CWnd;

namespace cashier::skin_tests {

class PlacedControls {
 public:
  // Where a placed control stands until the skin moves it (window coordinates).
  static constexpr RECT kUnplaced{4000, 4000, 4040, 4040};

  PlacedControls();
  ~PlacedControls();
  PlacedControls(const PlacedControls&) = delete;
  PlacedControls& operator=(const PlacedControls&) = delete;

  // Makes each control as a child of host. A control that cannot be made is
  // left out (the checks report it missing).
  void Make(HWND host, std::span<const skin_ids::PlacedControl> placed);

 private:
  std::vector<std::unique_ptr<CWnd>> objects_;  // the grids' window objects
};

}  // namespace cashier::skin_tests
