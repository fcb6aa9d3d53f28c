// Lays out skin windows as the till shows them at one screen size and runs
// the layout checks over each: the main window fills the work area, views
// fill its view host, dialogs stand centred at their own size, hidden
// windows are only skinned. A picture of each is kept as
// "<window>-<width>x<height>.png" in the folder PELK_SCREENSHOT_DIR names.
#pragma once

#include <span>

#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/tests/breach.h"

namespace cashier::skin_tests {

// The screen must be open at width x height. `main` (may be null when no
// table is a view) gives the view host.
Breaches LayOutWindows(void* skin, std::span<const skin_ids::SkinWindowIds* const> windows,
                       const skin_ids::SkinWindowIds* main, int width, int height);

}  // namespace cashier::skin_tests
