// Whether the window layer's own controls in a placed skin window are sized
// for a finger: rows of report lists and grids at least 40 pixels high,
// scroll bars, their arrows and thumbs at least 28 pixels, and pickers high
// enough for their buttons (which take the control's height, each a scroll
// bar wide) with their texts drawn whole beside them.
#pragma once

#include "cashier/tests/breach.h"
#include "cashier/tests/layout_checks.h"

namespace cashier::skin_tests {

inline constexpr int kMinRowHeight = 40;
inline constexpr int kMinFingertip = 28;

Breaches CheckLayerControls(const PlacedWindow& w);

}  // namespace cashier::skin_tests
