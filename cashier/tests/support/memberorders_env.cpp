/*
 * Fills a till with a fixed set of orders, spread over owners, days and statuses so that each
 * filter of a list has rows to keep and rows to drop. The constructor adds them between one Begin
 * and Commit and keeps the row ids by group. If the sale till is not ready nothing is added, and
 * the ids stay 0 or empty.
 */
#include "cashier/tests/support/memberorders_env.h"

#include "data/data_manager.h"
#include "platform/afx/win/afx_time.h"

namespace cashier::tilltest {

LONGLONG MemberOrdersEnv::Midnight(int daysBack) {
  const CTime now = CTime::GetCurrentTime();
  // Through the calendar, so that a change of daylight saving keeps midnight.
  return CTime(now.GetYear(), now.GetMonth(), now.GetDay() - daysBack, 0, 0, 0).GetTime();
}

UINT MemberOrdersEnv::Add(int who, UINT customerId, int daysBack, int n, LONGLONG secondsOfDay,
                          LPCWSTR status) {
  const TillEnv::Workstation& w = sale_.Station();
  COrder order;
  order.oBusinessId = w.bid;
  order.oCashierId = w.cid;
  order.oStationId = w.sid;
  order.oCustomerId = customerId;
  // n must differ within one who and day, or GUID and number repeat: who 1, day 0, n 12 gives
  // "MO-1-0-12" and "7710012".
  order.oGuid.Format(L"MO-%d-%d-%d", who, daysBack, n);
  order.oNumber.Format(L"77%d%d%03d", who, daysBack, n);
  order.oStatus = status;
  order.oDeliveryType = L"INSTORE";
  order.oCancelable = 1;
  order.oIsComplete = CString(status) == L"COMPLETE";
  // Matches part of the status, so CDELETE counts as cancelled.
  order.oIsCancel = CString(status).Find(L"DELETE") >= 0;
  order.oPrice = order.oProductPrice = 1000 + static_cast<UINT>(n);
  order.oSubject = L"可乐";
  order.oCommitAt = Midnight(daysBack) + secondsOfDay;
  // The id is left out of the written columns; the one returned below is read from the record
  // after AddOrder.
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  EXPECT_EQ(Data().AddOrder(order), 0u) << who << "/" << daysBack << "/" << n;
  return order.id;
}

MemberOrdersEnv::MemberOrdersEnv() {
  if (!sale_.Ready()) return;
  o_.member = sale_.Catalogue().member;
  o_.other = sale_.AddMember(L"M0002", L"李四", L"13900000000", 0, 0);
  CDataManager& data = Data();
  data.Begin();
  const struct {
    int count;
    LPCWSTR status;
  } today[] = {
      {12, L"WAIT_PAY"}, {2, L"WAIT_DELIVERY"}, {3, L"WAIT_RECEIVE"}, {4, L"COMPLETE"}, {3, L"CDELETE"}};
  // n runs on across the groups, so times keep rising: order 0 is at 01:00 and order 23 at 3600 +
  // 13800 s, 04:50. These times hang on midnight, not on the present, and can lie ahead of the
  // clock.
  int n = 0;
  for (const auto& group : today)
    for (int i = 0; i < group.count; ++i, ++n)
      o_.today.push_back(Add(1, o_.member, 0, n, 3600 + 600LL * n, group.status));
  // The second order falls one second before 08:30 and the first of the late group exactly on it,
  // so a time limit there splits the groups.
  o_.yesterdayEarly = {Add(1, o_.member, 1, 0, 8 * 3600, L"WAIT_PAY"),
                       Add(1, o_.member, 1, 1, 8 * 3600 + 29 * 60 + 59, L"WAIT_PAY")};
  o_.yesterdayLate = {Add(1, o_.member, 1, 2, 8 * 3600 + 30 * 60, L"COMPLETE"),
                      Add(1, o_.member, 1, 3, 9 * 3600, L"COMPLETE"),
                      Add(1, o_.member, 1, 4, 23 * 3600, L"COMPLETE")};
  for (int i = 0; i < 3; ++i) o_.older.push_back(Add(1, o_.member, 3, i, 10 * 3600, L"WAIT_PAY"));
  for (int i = 0; i < 6; ++i) o_.noMemberWaiting.push_back(Add(2, 0, 0, i, 2 * 3600, L"WAIT_PAY"));
  o_.noMemberComplete = Add(2, 0, 0, 6, 2 * 3600, L"COMPLETE");
  for (int i = 0; i < 2; ++i) o_.otherMember.push_back(Add(3, o_.other, 0, i, 3 * 3600, L"WAIT_PAY"));
  EXPECT_EQ(data.Commit(), 0u);
  // HasFailure also sees failures from earlier in the running test, so those leave the environment
  // not ready too.
  seeded_ = o_.other != 0 && !::testing::Test::HasFailure();
}

}  // namespace cashier::tilltest
