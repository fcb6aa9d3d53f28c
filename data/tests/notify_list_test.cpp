// Notifications counted and listed by sender text and send-time range: the
// sender text is matched literally, whatever characters it holds.
#include <string>
#include <vector>

#include "data/records/notify.h"
#include "data/tests/backend_test.h"
#include "database/smart_query.h"

namespace {

using pelk::datatest::BackendTest;

// 2023-11-14 22:13:20 UTC, the send time of the first notification. The case that compares nSendAt
// with '2023-11-14 22:15:00' depends on it: that text is exactly kT0 + 100.
constexpr LONGLONG kT0 = 1700000000;
// The where mask bit that turns the filter's bid into a condition.
constexpr ULONGLONG kBid = 0x2;

class NotifyListTest : public BackendTest {
 protected:
  // Stores seven notifications 100 seconds apart, from kT0 to kT0 + 600. Only the last, a\b, gets
  // bid 2, so a filter on bid 1 leaves six.
  void SetUp() override {
    BackendTest::SetUp();
    // A skip in the base SetUp ends only that function, so this one has to stop by itself before
    // it uses Data().
    if (IsSkipped()) return;
    const LPCTSTR senders[] = {L"100% Shop", L"1000 Shop", L"O'Brien", L"Shop_x",
                               L"Shopyx",    L"Hi!x",      L"a\\b"};
    LONGLONG sendAt = kT0;
    for (LPCTSTR sender : senders) {
      CNotify notify;
      notify.bid = sendAt == kT0 + 600 ? 2 : 1;
      notify.nFrom = sender;
      notify.nTitle = L"title";
      notify.nSendAt = sendAt;
      sendAt += 100;
      notify.m_ullMask = NotifyCol::kAll & ~NotifyCol::id;
      ASSERT_EQ(0u, Data().AddNotify(notify));
    }
  }

  // The filter is both condition and row buffer: its where mask selects the rows, and each fetch
  // puts the next sender into nFrom. A limit of 0 returns every match.
  std::vector<std::wstring> List(CNotify& filter, const CNotifyQueryCondition1& condition, LPCTSTR extra,
                                 int limit, ULONGLONG order, int ascending) {
    std::vector<std::wstring> senders;
    filter.m_ullMask = NotifyCol::nFrom;
    CDBSmartQuery* cursor = Data().StartGetNotify(filter, limit, 0, &condition, extra, order, ascending);
    if (!cursor) return senders;
    while (Data().GetNextNotify(cursor, filter)) senders.push_back(filter.nFrom.GetString());
    Data().EndQuery(cursor);
    return senders;
  }
};

// Some senders are near twins: were '%' or '_' a wildcard, 100% would also find 1000 Shop and p_x
// would find Shopyx, 2 rows instead of 1. Both time bounds are inclusive: in the 0xE case 1000
// Shop at kT0 + 100 and Shop_x at kT0 + 300 count, while O'Brien between them fails the text.
TEST_P(NotifyListTest, SenderTextAndTimeRange) {
  const struct {
    LPCTSTR customer;
    ULONGLONG mask;
    LONGLONG start, end;
    LPCTSTR extra;
    UINT bid;
    LONG expected;
  } cases[] = {
      {L"", 0, 0, 0, nullptr, 0, 7},  // nothing appended: every row
      {L"", 0, 0, 0, nullptr, 1, 6},  // the where mask alone
      {L"Shop", NOTIFY_CONDITION_CUSTOMER, 0, 0, nullptr, 0, 4},
      {L"Shop", 0, 0, 0, nullptr, 0, 7},  // a text outside the mask is ignored
      {L"100%", NOTIFY_CONDITION_CUSTOMER, 0, 0, nullptr, 0, 1},
      {L"O'Brien", NOTIFY_CONDITION_CUSTOMER, 0, 0, nullptr, 1, 1},
      {L"p_x", NOTIFY_CONDITION_CUSTOMER, 0, 0, nullptr, 0, 1},
      {L"i!x", NOTIFY_CONDITION_CUSTOMER, 0, 0, nullptr, 0, 1},
      {L"a\\b", NOTIFY_CONDITION_CUSTOMER, 0, 0, nullptr, 0, 1},
      {L"%' OR '1'='1", NOTIFY_CONDITION_CUSTOMER, 0, 0, nullptr, 0, 0},
      {L"Shop", 0xE, kT0 + 100, kT0 + 300, nullptr, 0, 2},
      {L"", NOTIFY_CONDITION_START_TIME, 0, 0, nullptr, 0, 7},  // a zero bound is no bound
      {L"", NOTIFY_CONDITION_START_TIME, kT0 + 500, 0, nullptr, 0, 2},
      {L"", NOTIFY_CONDITION_END_TIME, 0, kT0 + 100, nullptr, 1, 2},
      {L"", 0, 0, 0, L"bid = 2", 0, 1},
      {L"Shop", NOTIFY_CONDITION_CUSTOMER, 0, 0, L"nSendAt > '2023-11-14 22:15:00'", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.customer).GetString() + std::string(" mask ") + std::to_string(c.mask));
    CNotifyQueryCondition1 condition;
    condition.customer = c.customer;
    condition.conditionMask = c.mask;
    condition.startTime = c.start;
    condition.endTime = c.end;
    CNotify filter;
    filter.bid = c.bid;
    filter.m_ullWhere = c.bid ? kBid : 0;
    // No real count is -1, so a call that reports success without setting it still fails.
    LONG count = -1;
    ASSERT_EQ(0u, Data().GetNotifyCount(filter, &condition, c.extra, count));
    EXPECT_EQ(c.expected, count);
    EXPECT_EQ(static_cast<size_t>(c.expected), List(filter, condition, c.extra, 0, 0, 1).size());
  }
}

// Shop matches four senders, at kT0, + 100, + 300 and + 400. The limit of 2 applies after sorting,
// so descending order gives the last two and ascending the first two.
TEST_P(NotifyListTest, OrderedPages) {
  CNotifyQueryCondition1 condition;
  condition.customer = L"Shop";
  condition.conditionMask = NOTIFY_CONDITION_CUSTOMER;
  CNotify filter;
  EXPECT_EQ((std::vector<std::wstring>{L"Shopyx", L"Shop_x"}),
            List(filter, condition, nullptr, 2, NotifyCol::nSendAt, 0));
  EXPECT_EQ((std::vector<std::wstring>{L"100% Shop", L"1000 Shop"}),
            List(filter, condition, nullptr, 2, NotifyCol::nSendAt, 1));
}

PELK_BACKEND_TESTS(NotifyListTest);

}  // namespace
