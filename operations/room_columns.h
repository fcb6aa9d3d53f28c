// Column bits the room manager marks (shared with the order calls), and the
// table states by code.
#pragma once

#include "data/order_columns.h"

namespace roomcol {

using namespace pelkord;

// Table states by code (CRoom::SetStatus); their order matters.
constexpr int kIdle = 0, kReserved = 1, kOpen = 2, kService = 3;

}  // namespace roomcol
