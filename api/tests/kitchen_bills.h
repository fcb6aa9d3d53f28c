// What the table and order routes leave behind after their reply: the
// listener calls and the kitchen bills (both come after the reply is sent).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "api/tests/api_shop.h"

namespace pelk::apitest {

// The listener's calls once at least count have come (10 s at most).
std::vector<ChangeCall> AwaitCalls(ApiShop& shop, size_t count);

// One kitchen bill handed to the printer program: its printer's device, its lines and remark.
struct KitchenBill {
  std::wstring device;
  std::set<UINT> lines;
  std::wstring remark;
};
// The kitchen bills written since the last call, once at least count print
// files are there (10 s at most); their files are removed.
std::vector<KitchenBill> TakeBills(ApiShop& shop, size_t count = 0);

}  // namespace pelk::apitest
