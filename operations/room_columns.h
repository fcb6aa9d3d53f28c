// Column bits the room manager marks (shared with the order calls).
#pragma once

#include "data/order_columns.h"

namespace roomcol {

using namespace pelkord;

}  // namespace roomcol
