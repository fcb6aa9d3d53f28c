// Small steps shared by the table operations.
#pragma once

#include "data/records/room.h"

class CDataManager;
class COrderDinner;

namespace roomstep {

// The current salesperson becomes the dinner's employee (marked).
void TakeSalerAsEmployee(COrderDinner& dinner);

}  // namespace roomstep
