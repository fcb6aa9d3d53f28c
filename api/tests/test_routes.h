// Route classes of the tests and the table that serves them beside the library's routes.
#pragma once

#include <atomic>

#include "api/client_action.h"
#include "api/request_dispatch.h"

namespace pelk::apitest {

// The library's routes followed by the test routes.
const API_ROUTE* TestRoutes();

// /test/room holds its table until the gate opens.
extern std::atomic<int> g_roomEntered;
extern std::atomic<bool> g_roomGateOpen;

}  // namespace pelk::apitest
