// The skin windows of the document "room.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids {

inline constexpr std::array<const SkinWindowIds*, 0> kRoomWindows{};

}  // namespace cashier::skin_ids
