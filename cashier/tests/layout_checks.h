// Whether a placed skin window is laid out for a touch screen: what its
// table names lies inside it (the controls its own code makes too, once the
// skin has placed them), no two shown controls overlap, no drawn text
// is cut at its element's or control's edge or drawn over another, texts
// (also those shrunk to fit their box) are at least 14 pixels,
// buttons at least 44 pixels high and keypad keys at least 64 pixels square.
// Each check returns every breach it finds.
#pragma once

#include <string>
#include <vector>

#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/tests/breach.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/windows_ui.h"

namespace cashier::skin_tests {

inline constexpr int kMinButtonHeight = 44;
inline constexpr int kMinKeySide = 64;
inline constexpr int kMinTextPixels = 14;

// One window as placed at one screen size, with the text runs drawn while
// it was shown.
struct PlacedWindow {
  const skin_ids::SkinWindowIds& ids;
  HWND hwnd;
  std::string size;  // "1024x768"
  std::vector<gdi::TextRun> runs;
};

Breaches CheckInside(const PlacedWindow& w);
Breaches CheckOverlaps(const PlacedWindow& w);
Breaches CheckTexts(const PlacedWindow& w);
Breaches CheckTouchSizes(const PlacedWindow& w);
// All of the above.
Breaches CheckLayout(const PlacedWindow& w);

}  // namespace cashier::skin_tests
