// Payments filled per method, and the takings summed by method and period.
#include <gtest/gtest.h>

#include "data/records/all_records.h"
#include "data/tests/trading_test_env.h"

using pelk::datatest::TradingTest;

namespace {

// Checks payments first as records in memory, then as rows summed by the database. The fill test
// runs each method's fill on a fresh record and compares the fields it sets. TakingsTest seeds a
// small set of payments through Add before each test, and the summing queries are checked against
// totals worked out by hand. LargeTakingsTest adds its rows on top of those, under other business
// numbers, so a query has to filter by business to get its totals right.
TEST(PaymentRecordTest, FillPerMethod) {
  COrder order;
  order.id = 12;
  order.oBusinessId = 3;
  order.oCustomerId = 4;
  order.oNumber = L"1000";
  struct Case {
    // Lambdas without captures convert to this plain pointer, so one table can drive fill methods
    // whose parameters differ.
    void (*fill)(CPayment&, const COrder&);
    LPCTSTR method;
    LPCTSTR card;
    int noReport;
    int refund;
  } cases[] = {
      {[](CPayment& p, const COrder& o) { p.InitCashPayment(9, &o, 500); }, L"CASH", L"", 0, 1},
      {[](CPayment& p, const COrder& o) { p.InitCustomerPayment(9, &o, L"C1", 500); }, L"CUSTOMERPAY", L"C1",
       1, 1},
      {[](CPayment& p, const COrder& o) { p.InitCashCardPayment(9, &o, L"C2", 500); }, L"CASHCARDPAY", L"C2",
       1, 0},
      {[](CPayment& p, const COrder& o) { p.InitPointPayment(9, &o, L"C3", 500); }, L"POINTPAY", L"C3", 1, 0},
      {[](CPayment& p, const COrder& o) { p.InitWeixinPayment(9, &o, 500); }, L"WEIXIN", L"", 0, 1},
      {[](CPayment& p, const COrder& o) { p.InitAlipayPayment(9, &o, 500); }, L"ALIPAY", L"", 0, 1},
  };
  for (const Case& c : cases) {
    CPayment payment;
    c.fill(payment, order);
    EXPECT_EQ(CString(c.method), payment.pMethod);
    EXPECT_EQ(CString(L"PAY"), payment.pType) << c.method;
    EXPECT_EQ(CString(c.card), payment.pCardNum) << c.method;
    EXPECT_EQ(c.noReport, payment.pNoReportEarning) << c.method;
    EXPECT_EQ(c.refund, payment.pEnableRefund) << c.method;
    EXPECT_EQ(12u, payment.pOrderId);
    EXPECT_EQ(3u, payment.pBusinessId);
    EXPECT_EQ(CString(L"1000"), payment.pOrderNum);
    // Only the length of the payment number is pinned, not its content.
    EXPECT_EQ(16, payment.pNum.GetLength());
    // A fill marks no column for writing; code that stores the payment sets the mask itself, as
    // Add does below.
    EXPECT_EQ(0u, payment.m_ullMask);
  }
  // The payment takes its type from the order: the cases above left oType unset and got PAY.
  order.oType = L"RECHARGE";
  CPayment recharge;
  recharge.InitCashPayment(9, &order, 500);
  EXPECT_EQ(CString(L"RECHARGE"), recharge.pType);
}

// Business 1 takes, at fixed times: cash 1000 (t0) and 2500 (t0+60), pays out
// 300 in cash (t0+120), takes 800 from a member account (left out of the
// takings, t0+180), and a recharge of 5000 (t0+240); business 2 takes 9999.
class TakingsTest : public TradingTest {
 protected:
  static constexpr LONGLONG kT0 = 1700000000;

  void SetUp() override {
    TradingTest::SetUp();
    // A skip inside the base SetUp returns only from that function, so without this check the
    // inserts would still run.
    if (IsSkipped()) return;
    Add(1, L"PAY", L"CASH", 1000, 0, 0, kT0);
    Add(1, L"PAY", L"CASH", 2500, 0, 0, kT0 + 60);
    Add(1, L"PAY", L"CASH", 300, 1, 0, kT0 + 120);
    Add(1, L"PAY", L"CUSTOMERPAY", 800, 0, 1, kT0 + 180);
    Add(1, L"RECHARGE", L"CASH", 5000, 0, 1, kT0 + 240);
    Add(2, L"PAY", L"CASH", 9999, 0, 0, kT0);
  }

  // The fee is given as a positive amount even for money paid out; the expense flag alone makes
  // the earnings queries subtract it. A failed assertion here leaves only Add, and SetUp carries
  // on with the next row.
  void Add(UINT business, LPCTSTR type, LPCTSTR method, UINT fee, int expense, int noReport,
           LONGLONG paidAt) {
    CPayment payment;
    payment.pUserId = 1;
    payment.pOrderId = 1;
    payment.pBusinessId = business;
    payment.pType = type;
    payment.pMethod = method;
    payment.pTotalFee = fee;
    payment.pIsExpenses = expense;
    payment.pNoReportEarning = noReport;
    payment.pPaidTime = paidAt;
    payment.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
    ASSERT_EQ(0u, Data().AddPayment(payment));
  }
};

TEST_P(TakingsTest, ByMethodAndPeriod) {
  CDataManager& data = Data();
  struct Case {
    LPCTSTR method;  // null: every method
    // Zero leaves that side of the period open. From kT0 + 60 the cash is 2500 - 300 = 2200 with
    // one income row; up to kT0 + 60 it is 1000 + 2500 = 3500 with no expense. Over all time it is
    // 3200, and the count of 2 covers income rows only.
    LONGLONG from, to;
    LONGLONG sum;
    LONG count, expenses;
  } cases[] = {
      {nullptr, 0, 0, 3200, 2, 1},        {L"CASH", 0, 0, 3200, 2, 1},
      {L"CASH", kT0 + 60, 0, 2200, 1, 1},  // the bounds are inclusive
      {L"CASH", 0, kT0 + 60, 3500, 2, 0}, {L"WEIXIN", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 tells a real zero, as in the WEIXIN case, from a result that was not written.
    LONGLONG sum = -1;
    LONG count = -1, expenses = -1;
    const DWORD ret =
        c.method ? data.SummaryTotalEarningOfMethod(1, c.method, c.from, c.to, sum, count, nullptr, &expenses)
                 : data.SummaryTotalEarning(1, c.from, c.to, sum, count, nullptr, &expenses);
    ASSERT_EQ(0u, ret);
    EXPECT_EQ(c.sum, sum) << (c.method ? c.method : L"all") << " from " << c.from;
    EXPECT_EQ(c.count, count) << (c.method ? c.method : L"all") << " from " << c.from;
    EXPECT_EQ(c.expenses, expenses) << (c.method ? c.method : L"all") << " from " << c.from;
  }

  LONGLONG sum = -1;
  LONG count = -1;
  // The fee sum takes in the member account payment that the earnings leave out.
  ASSERT_EQ(0u, data.SummaryTotalFeeOfMethod(1, L"PAY", L"CUSTOMERPAY", 0, 0, sum, count));
  EXPECT_EQ(800, sum);
  EXPECT_EQ(1, count);
  // The upper bound falls exactly on the recharge's own time, so this also needs an inclusive end.
  ASSERT_EQ(0u, data.SummaryTotalFeeOfRecharge(1, kT0, kT0 + 240, sum, count));
  EXPECT_EQ(5000, sum);
  EXPECT_EQ(1, count);

  // A filter that selects no column still makes a well-formed statement.
  CPayment everything;
  ASSERT_EQ(0u, data.SummaryPaymentFee(everything, kT0, 0, sum, count));
  // This is a plain sum of fees over both businesses: the 300 paid out is added, not subtracted,
  // and unreported payments count too, giving 19599 over six rows.
  EXPECT_EQ(1000 + 2500 + 300 + 800 + 5000 + 9999, sum);
  EXPECT_EQ(6, count);
  CPayment business2;
  business2.pBusinessId = 2;
  business2.m_ullWhere = PaymentCol::pBusinessId;
  // The call changes the filter it is given: afterwards it holds the expense flag and its
  // condition bit, as checked below. A caller that reuses the record carries that condition into
  // its next query.
  ASSERT_EQ(0u, data.SummaryEarning(business2, 0, 0, sum, count));
  EXPECT_EQ(9999, sum);
  EXPECT_EQ(1, business2.pIsExpenses);
  EXPECT_TRUE(business2.m_ullWhere & PaymentCol::pIsExpenses);
}

TEST_P(TakingsTest, FailedQueryIsReported) {
  CDataManager& data = Data();
  ASSERT_EQ(0u, data.ExecSQL(L"DROP TABLE pelkPayment"));
  // The 77s must survive the failed queries, so a caller has to look at the return code and not at
  // the sums.
  LONGLONG sum = 77;
  LONG count = 77;
  EXPECT_NE(0u, data.SummaryTotalEarning(1, 0, 0, sum, count));
  EXPECT_NE(0u, data.SummaryTotalEarningOfMethod(1, L"CASH", 0, 0, sum, count));
  EXPECT_NE(0u, data.SummaryTotalFeeOfRecharge(1, 0, 0, sum, count));
  EXPECT_EQ(77, sum);
  EXPECT_EQ(77, count);
}

PELK_BACKEND_TESTS(TakingsTest);

// Takings past 2^31 fen (about 21.47 million yuan) in one range: business 3
// takes 2,000,000,000 fen in cash twice, 1,500,000,000 by WeChat, pays out
// 300,000,000 in cash, and two recharges of 2,100,000,000; business 4 pays
// out more than it takes.
class LargeTakingsTest : public TakingsTest {
 protected:
  void SetUp() override {
    TakingsTest::SetUp();
    if (IsSkipped()) return;
    // Each fee fits in 31 bits by itself; only the sums go past the limit.
    Add(3, L"PAY", L"CASH", 2000000000u, 0, 0, kT0);
    Add(3, L"PAY", L"CASH", 2000000000u, 0, 0, kT0 + 1);
    Add(3, L"PAY", L"WEIXIN", 1500000000u, 0, 0, kT0 + 2);
    Add(3, L"PAY", L"CASH", 300000000u, 1, 0, kT0 + 3);
    Add(3, L"RECHARGE", L"CASH", 2100000000u, 0, 1, kT0 + 4);
    Add(3, L"RECHARGE", L"POS", 2100000000u, 0, 1, kT0 + 5);
    Add(4, L"PAY", L"CASH", 100, 0, 0, kT0);
    Add(4, L"PAY", L"CASH", 2000000000u, 1, 0, kT0);
    Add(4, L"PAY", L"CASH", 2000000000u, 1, 0, kT0);
  }
};

TEST_P(LargeTakingsTest, SumsPastTwoToTheThirtyFirstFenStayWhole) {
  CDataManager& data = Data();
  enum Kind { kEarning, kEarningOf, kRecharge };
  struct Case {
    const char* name;
    Kind kind;
    UINT business;
    LPCTSTR method;
    // Cash is 2 x 2,000,000,000 - 300,000,000 = 3,700,000,000, which would wrap to -594,967,296 in
    // a signed 32-bit sum. The WeChat payment lifts all takings to 5,200,000,000. Recharges are
    // summed across CASH and POS. For business 4 the result is negative, -3,999,999,900, and its
    // count of 1 is the single income row.
    LONGLONG sum;
    LONG count;
  } cases[] = {
      {"cash takings", kEarningOf, 3, L"CASH", 3700000000LL, 2},
      {"all takings", kEarning, 3, nullptr, 5200000000LL, 3},
      {"recharges", kRecharge, 3, nullptr, 4200000000LL, 2},
      {"expenses beyond 2^31 over income", kEarning, 4, nullptr, 100LL - 4000000000LL, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LONGLONG sum = -1;
    LONG count = -1;
    DWORD ret = 0;
    switch (c.kind) {
      // The range of 60 seconds covers the seeded rows, which lie at most 5 seconds after kT0.
      case kEarning: ret = data.SummaryTotalEarning(c.business, kT0, kT0 + 60, sum, count); break;
      case kEarningOf:
        ret = data.SummaryTotalEarningOfMethod(c.business, c.method, kT0, kT0 + 60, sum, count);
        break;
      case kRecharge: ret = data.SummaryTotalFeeOfRecharge(c.business, kT0, kT0 + 60, sum, count); break;
    }
    ASSERT_EQ(0u, ret);
    EXPECT_EQ(c.sum, sum);
    EXPECT_EQ(c.count, count);
  }
}

PELK_BACKEND_TESTS(LargeTakingsTest);

}  // namespace
