// The order count and list with the extra condition as a bound statement:
// typed search text travels as a value, after the where mask's values, and
// is matched literally.
#include <string>
#include <vector>

#include "data/like_pattern.h"
#include "data/order_query_condition.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/tests/backend_test.h"
#include "database/bound_statement.h"
#include "database/smart_query.h"

namespace {

using pelk::datatest::BackendTest;

// The oldest commit time, 2023-11-14 22:13:20 UTC; the rows and the time bounds of the cases are
// offsets from it.
constexpr LONGLONG kT0 = 1700000000;

// One stored order. The columns differ enough between rows that a search hit shows which column
// matched.
struct Row {
  LPCTSTR number;
  LPCTSTR receiver;
  LPCTSTR mobile;
  LPCTSTR customer;
  LPCTSTR status;
  LONGLONG commitAt;
  int hidden;
};

// Rows 4 to 6 fall on the next day, with numbers starting 231115. Row 6 shares its commit time
// with row 5 and is the only hidden one, and row 3 has no customer number.
const Row kRows[] = {
    {L"2311140001", L"Wang Li", L"13800000001", L"M001", L"WAIT_PAY", kT0, 0},
    {L"2311140002", L"Zhao", L"13800000002", L"M002", L"WAIT_PAY", kT0 + 3600, 0},
    {L"2311140003", L"O'Neil", L"13900000003", L"", L"COMPLETE", kT0 + 7200, 0},
    {L"2311150004", L"100% Li", L"13900000004", L"M004", L"WAIT_DELIVERY", kT0 + 86400, 0},
    {L"2311150005", L"Zhao", L"13700000005", L"M005", L"CDELETE", kT0 + 90000, 0},
    {L"2311150006", L"Hidden", L"13700000006", L"M006", L"WAIT_PAY", kT0 + 90000, 1},
};

// What the order list builds from its two search fields.
CDBStatement Search(LPCTSTR number, LPCTSTR key) {
  // Each '?' in the text needs one AddText, in the same order. Search(L"0002", L"Zhao") yields
  // four placeholders and four values: the number pattern, then the key pattern three times. With
  // both fields empty or null the statement stays empty and adds no condition.
  CDBStatement st;
  if (number && *number) {
    st += L"oNumber LIKE ? ESCAPE '!'";
    st.AddText(CString(PelkLikeContains(number).c_str()));
  }
  if (key && *key) {
    if (!st.Text().empty()) st += L" AND ";
    // The parentheses keep the number condition in force for all three columns: AND binds tighter
    // than OR, so without them a mobile or customer number match would ignore it.
    st += L"(oReceiver LIKE ? ESCAPE '!' OR oMobile LIKE ? ESCAPE '!' OR oCustomerNumber LIKE ? ESCAPE '!')";
    const CString pattern(PelkLikeContains(key).c_str());
    for (int i = 0; i < 3; ++i) st.AddText(pattern);
  }
  return st;
}

class OrderListBoundTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // A skip or a failed ASSERT in the base SetUp returns only from there, so both are checked
    // before any row is added.
    if (IsSkipped() || HasFatalFailure()) return;
    for (const Row& r : kRows) {
      COrder order;
      order.oBusinessId = 1;
      order.oGuid = CString(L"g") + r.number;
      order.oNumber = r.number;
      order.oReceiver = r.receiver;
      order.oMobile = r.mobile;
      order.oCustomerNumber = r.customer;
      order.oStatus = r.status;
      order.oCommitAt = r.commitAt;
      order.oHidden = r.hidden;
      order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
      ASSERT_EQ(0u, Data().AddOrder(order));
      // AddOrder has filled in the id. ids_ runs parallel to kRows, so ids_[1] belongs to
      // 2311140002.
      ids_.push_back(order.id);
    }
  }

  // The numbers listed, in id order.
  std::vector<std::wstring> List(COrder& filter, const COrderQueryCondition1& condition,
                                 const CDBStatement& extra, int withPackage = 0) {
    std::vector<std::wstring> numbers;
    filter.m_ullMask = OrderCol::id | OrderCol::oNumber;
    CDBSmartQuery* cursor =
        Data().StartGetOrder(filter, 0, 0, &condition, extra, withPackage, OrderCol::id, 1);
    if (!cursor) return numbers;  // no rows
    // GetNextOrder needs somewhere to put the package number; these tests compare only order
    // numbers.
    CString package;
    while (Data().GetNextOrder(cursor, filter, withPackage, package))
      numbers.push_back(filter.oNumber.GetString());
    Data().EndQuery(cursor);
    return numbers;
  }

  // Ids of the stored orders, in kRows order.
  std::vector<UINT> ids_;
};

// Status, time and text must all hold: Zhao alone finds two orders, but the range up to kT0 +
// 86400 drops 2311150005 at kT0 + 90000 and keeps 2311140002, which lies exactly on the start
// bound.
TEST_P(OrderListBoundTest, SearchTextWithStatusAndTime) {
  const struct {
    LPCTSTR number;
    LPCTSTR key;
    ULONGLONG flags;
    LONGLONG start, end;
    std::vector<std::wstring> expected;
  } cases[] = {
      {L"", L"", 0, 0, 0, {L"2311140001", L"2311140002", L"2311140003", L"2311150004", L"2311150005"}},
      {L"0002", L"", 0, 0, 0, {L"2311140002"}},
      {L"231115", L"", 0, 0, 0, {L"2311150004", L"2311150005"}},
      {L"", L"Zhao", 0, 0, 0, {L"2311140002", L"2311150005"}},
      {L"", L"1390000", 0, 0, 0, {L"2311140003", L"2311150004"}},  // the mobile
      {L"", L"M00", 0, 0, 0, {L"2311140001", L"2311140002", L"2311150004", L"2311150005"}},
      {L"", L"O'Neil", 0, 0, 0, {L"2311140003"}},
      {L"", L"100%", 0, 0, 0, {L"2311150004"}},  // '%' is a character, not a wildcard
      {L"", L"_", 0, 0, 0, {}},
      {L"' OR '1'='1", L"", 0, 0, 0, {}},
      {L"", L"%' OR '1'='1", 0, 0, 0, {}},
      {L"0006", L"", 0, 0, 0, {}},  // hidden orders stay hidden
      {L"2311", L"Zhao", OQC1_FLAG_WAIT_PAY, 0, 0, {L"2311140002"}},
      {L"2311",
       L"",
       OQC1_FLAG_WAIT_PAY | OQC1_FLAG_CANCEL,
       0,
       0,
       {L"2311140001", L"2311140002", L"2311150005"}},
      {L"", L"Zhao", OQC1_FLAG_START_TIME | OQC1_FLAG_END_TIME, kT0 + 3600, kT0 + 86400, {L"2311140002"}},
      {L"2311", L"Li", OQC1_FLAG_START_TIME, kT0 + 60, 0, {L"2311150004"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.number).GetString() + std::string(" / ") + CStringA(c.key).GetString());
    COrder filter;
    filter.oHidden = 0;
    // The zero in oHidden counts as a condition only because its bit is set here; this is what
    // keeps row 6 out of every case.
    filter.m_ullWhere = ULONGLONG{OrderCol::oHidden};
    COrderQueryCondition1 condition;
    condition.flags = c.flags;
    condition.startTime = c.start;
    condition.endTime = c.end;
    const CDBStatement extra = Search(c.number, c.key);
    LONG count = -1;
    ASSERT_EQ(0u, Data().GetOrderCount(filter, &condition, extra, count));
    EXPECT_EQ(static_cast<LONG>(c.expected.size()), count);
    EXPECT_EQ(c.expected, List(filter, condition, extra));
  }
}

// The where mask's values come before the extra condition's, and with the
// lines joined every column of the mask is the order's own.
TEST_P(OrderListBoundTest, WhereMaskWithJoinedLines) {
  COrderProduct line;
  // Only 2311140002 gets a line, with a single package number, so the joined list can show it just
  // once.
  line.opOrderId = ids_[1];
  line.opBusinessId = 1;
  line.opPackageNumber = L"P-1";
  line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
  ASSERT_EQ(0u, Data().AddOrderProduct(line));

  COrder filter;
  // List reads rows back into this filter. Any row it can find has this same id, so the filter
  // still holds the right condition for the calls after it.
  filter.id = ids_[1];
  filter.oHidden = 0;
  filter.m_ullWhere = OrderCol::id | OrderCol::oHidden;
  COrderQueryCondition1 condition;
  EXPECT_EQ(std::vector<std::wstring>{L"2311140002"}, List(filter, condition, Search(L"0002", L"Zhao"), 1));
  // Order 2311140001 exists, but the where mask names another id, so the two conditions together
  // match nothing.
  EXPECT_EQ(std::vector<std::wstring>{}, List(filter, condition, Search(L"0001", L""), 1));
  LONG count = -1;
  // Zhao alone matches two visible orders; the id in the where mask brings the count down to 1.
  ASSERT_EQ(0u, Data().GetOrderCount(filter, &condition, Search(L"", L"Zhao"), count));
  EXPECT_EQ(1, count);
}

PELK_BACKEND_TESTS(OrderListBoundTest);

}  // namespace
