// Whether a skin window holds every id its table names: the window skins,
// every control id is a control of it, every element path is found, every
// command id is sent by one of its buttons, tool-bar items or skin menus,
// every menu and image is in the skin.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/tests/breach.h"

namespace cashier::skin_tests {

// Skins a window of the table's kind and name with `skin` and checks it.
Breaches CheckIds(void* skin, const skin_ids::SkinWindowIds& ids);

}  // namespace cashier::skin_tests
