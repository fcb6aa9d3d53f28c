// Small steps shared by the table operations.
#pragma once

#include <vector>

#include "data/records/room.h"

class CDataManager;
class COrderDinner;

namespace roomstep {

// The current salesperson becomes the dinner's employee (marked).
void TakeSalerAsEmployee(COrderDinner& dinner);

// The other tables holding the table's order (every column): those of the
// same business when sameBusiness is set, else any.
std::vector<CRoom> OtherTablesOfOrder(CDataManager& data, const CRoom& table, UINT orderId,
                                      bool sameBusiness);

}  // namespace roomstep
