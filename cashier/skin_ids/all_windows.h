// Every skin window the till names, over all its documents.
#pragma once

#include <span>

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids {

std::span<const SkinWindowIds* const> AllSkinWindows();

}  // namespace cashier::skin_ids
