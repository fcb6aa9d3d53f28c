// Online orders with package numbers, added to the printing fixture's shop for
// the detail sheet and package bill tests. All are delivered from
// kDeliveryStation, which no other order names, so a filter on it selects
// exactly these; their commit times fall in the order below, newest last.
//
//  twoPackages   "W20261201001", 收货人 "李雷" "13800000001" "北京路1号", oPrice 5300:
//                苹果 x2 at 1000 and 香蕉 x1 at 500 in package "SF1001", 橙子 weighed
//                (150 = 1.50斤, opPrice 2800, count 1) in "SF1002"
//  noLines       "W20261201002", 收货人 "韩梅梅", no order lines
//  threePackages "W20261201003", 收货人 "张三" "13800000003": one 苹果 each in "YT01",
//                "YT02", "YT03"
#pragma once

#include "printing/tests/print_fixture.h"

namespace pelk::printtest {

struct PackageOrders {
  static constexpr UINT kDeliveryStation = 9001;
  UINT twoPackages = 0, noLines = 0, threePackages = 0;

  // 0, or the first failing code.
  DWORD Add(PrintFixture& shop);
};

}  // namespace pelk::printtest
