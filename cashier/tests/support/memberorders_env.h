// A till whose member has orders over several days, for the member order
// list's tests: a SaleEnv (member "M0001" 张三) with these orders of its
// business (committed at the local time given):
//
//   whose           day       orders
//   member          today     12 WAIT_PAY, 2 WAIT_DELIVERY, 3 WAIT_RECEIVE,
//                             4 COMPLETE, 3 CDELETE; 01:00 plus 10 min each
//                   today-1   2 WAIT_PAY at 08:00 and 08:29:59,
//                             3 COMPLETE at 08:30, 09:00 and 23:00
//                   today-3   3 WAIT_PAY at 10:00
//   no member       today     6 WAIT_PAY, 1 COMPLETE at 02:00
//   other member    today     2 WAIT_PAY at 03:00
//
// Order numbers are "77<who><day><nnn>" (who 1 member, 2 none, 3 other).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "cashier/tests/support/sale_env.h"

namespace cashier::tilltest {

struct MemberOrders {
  UINT member = 0, other = 0;  // customer ids
  std::vector<UINT> today;     // the member's 24 of today, in the order above
  std::vector<UINT> yesterdayEarly, yesterdayLate;
  std::vector<UINT> older;
  std::vector<UINT> noMemberWaiting;  // the 6 WAIT_PAY without a member
  UINT noMemberComplete = 0;
  std::vector<UINT> otherMember;
};

class MemberOrdersEnv {
 public:
  MemberOrdersEnv();
  SaleEnv& Sale() { return sale_; }
  CDataManager& Data() { return sale_.Data(); }
  bool Ready() const { return sale_.Ready() && seeded_; }
  const MemberOrders& Orders() const { return o_; }
  // Local midnight of today minus `daysBack` days.
  static LONGLONG Midnight(int daysBack);

 private:
  UINT Add(int who, UINT customerId, int daysBack, int n, LONGLONG secondsOfDay, LPCWSTR status);

  SaleEnv sale_;
  MemberOrders o_;
  bool seeded_ = false;
};

}  // namespace cashier::tilltest
