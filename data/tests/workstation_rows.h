// The workstation the order and table tests run at: station "front"
// (display "前台", sRid 301) and its cashier "till-1" (number "T01") of the
// business, both made the configured ones of the program folder.
#pragma once

#include "data/tests/data_test_env.h"

namespace pelk::datatest {

// Adds both rows and names them in the configuration; 0 or the first failing code.
DWORD AddWorkstation(DataEnv& env, UINT businessId, UINT& stationId, UINT& cashierId);

}  // namespace pelk::datatest
