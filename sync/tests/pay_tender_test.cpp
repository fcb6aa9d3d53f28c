// The tender payments through the payment service: what reaches the cloud,
// and what an accepted or refused reply leaves in the payment, order and
// member rows.
#include <gtest/gtest.h>

#include <functional>

#include "data/pay_follow_ups.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/json_body.h"
#include "sync/orders/order_task.h"
#include "sync/payments/pay_sync_manager.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

// One tender call and the state it must leave behind. The paid figures and memberAmount are totals
// after the run, not changes; the member starts with 10000. The rows in the table are filled by
// position, so a new field belongs at the end with a default, as setupSql has.
struct TenderCase {
  const char* name;
  std::function<DWORD(OrderFixture&, CString&)> pay;  // the operation, waited for
  const char* path;
  ScriptedReply reply;
  const char* sentPay;     // the request's "pay" object
  // Null skips the comparison only; it does not claim that the request lacks such an object.
  const char* middleKey;   // "customer", "card" or null
  const char* sentMiddle;  // its object
  DWORD result;            // (DWORD)-1: the client's transfer result, whatever it is
  const wchar_t* error;    // the error text, or its beginning
  // A null method means that no payment row may exist afterwards, and it also feeds the check of
  // whether the call is settled.
  const wchar_t* method;   // the stored payment's, null for none
  // Taken from the reply's totalFee, not from the request: the voucher case sends 0 and stores
  // 500.
  UINT fee;
  // The total and its parts need not add up: 500 in points raises paid to 500 while cash, customer
  // and card stay 0.
  UINT paid, cash, customer, card;  // the order's paid buckets
  int memberAmount;
  // Runs once the fixture's rows exist and before the call, which lets a case break the database
  // only for the booking.
  const wchar_t* setupSql = nullptr;
};

ScriptedReply Ok(const char* body) { return ScriptedReply::Ok(body); }

// Cutting after 0 bytes means the cloud receives the request but the client gets no answer, so the
// charge is undecided. The body given here never arrives.
ScriptedReply Closed() {
  ScriptedReply reply = ScriptedReply::Ok("{\"errCode\":0}");
  reply.cutAfterBytes = 0;
  return reply;
}

class TenderPayTest : public ::testing::TestWithParam<TenderCase> {};

TEST_P(TenderPayTest, ChargesTheOrder) {
  const TenderCase& c = GetParam();
  SyncEnv env;
  OrderFixture shop(env);
  // Must come before the payment: the trigger that refuses inserts has to be in place when the
  // reply is booked.
  if (c.setupSql) shop.Exec(c.setupSql);
  env.Cloud().Queue("POST", c.path, c.reply);
  CString error;
  const DWORD result = c.pay(shop, error);
  // The cast turns -1 into 0xFFFFFFFF, a marker no case expects as a real code. It asks for any
  // failure, because the exact value comes from the client's transfer layer.
  if (c.result == static_cast<DWORD>(-1)) {
    EXPECT_NE(result, 0u);
  } else {
    EXPECT_EQ(result, c.result);
  }
  // Only as many characters as the case gives are compared, so "(18)" matches whatever text
  // follows it. An empty expectation matches any text, which leaves success to be judged by the
  // result and the rows.
  EXPECT_EQ(error.Left(static_cast<int>(wcslen(c.error))), CString(c.error)) << static_cast<LPCWSTR>(error);

  // Exactly one request, even when the connection closes without an answer: sending a charge again
  // could take the money twice. The assert also guards the index below.
  ASSERT_EQ(env.Cloud().RequestCount(), 1u);
  const Json::Value sent = ParseJson(env.Cloud().Requests()[0].body);
  // Both sides are brought to the same JSON form, so spacing in the table's strings does not
  // matter.
  EXPECT_EQ(PelkCompactJson(sent["pay"]), Canonical(c.sentPay));
  if (c.middleKey) {
    EXPECT_EQ(PelkCompactJson(sent[c.middleKey]), Canonical(c.sentMiddle));
  }
  // Each tender carries the order with its products, not just an id, whichever path it goes to.
  EXPECT_EQ(sent["order"]["guid"].asString(), "O-GUID-1");
  EXPECT_EQ(sent["order"]["salerGuid"].asString(), "U-SALER");
  EXPECT_EQ(sent["order"]["products"].size(), 2u);

  const auto pays = shop.Payments(shop.orderId);
  // Stops the test on a mismatch, since the block below reads the first payment.
  ASSERT_EQ(pays.size(), c.method ? 1u : 0u);
  if (c.method) {
    // The stored method can differ from the one sent: points go out as CUSTOMERPAY with part 1 and
    // are stored as POINTPAY, and a coupon goes out as CARDPAY and is stored as CASHCARDPAY.
    EXPECT_EQ(pays[0].pMethod, CString(c.method));
    EXPECT_EQ(pays[0].pCurrency, CString(L"CNY"));
    EXPECT_EQ(pays[0].pType, CString(L"PAY"));
    EXPECT_EQ(pays[0].pTotalFee, c.fee);
  }
  const COrder order = shop.Order(shop.orderId);
  EXPECT_EQ(order.oPaidAmount, c.paid);
  EXPECT_EQ(order.oCashPaidAmount, c.cash);
  EXPECT_EQ(order.oCustomerPaidAmount, c.customer);
  EXPECT_EQ(order.oCardPaidAmount, c.card);
  // 3000 is the amount at which the order counts as paid: 3000 in cash sets the flag, while 500 in
  // points or a 1000 coupon leaves it at 0.
  EXPECT_EQ(order.oIsPaid, c.paid >= 3000 ? 1 : 0);
  // A refusal can change the balance too: the refused member payment stores the reply's
  // remainAmount of 120 although no payment is booked.
  EXPECT_EQ(shop.Member().bcAmount, c.memberAmount);
  // The call was recorded as waiting on the cloud before it went. Its booked
  // reply or the cloud's refusal ("[code]text") settles it; a call the cloud
  // may have charged (no reply, a reply it cannot book) stays, for the caller
  // to follow up.
  const bool decided = c.method != nullptr || c.error[0] == L'[';
  std::vector<PELK_PAY_FOLLOW_UP> waiting;
  ASSERT_EQ(PelkListPayFollowUps(waiting), static_cast<DWORD>(RESULT_OK));
  // Three cases keep their row: the closed server with "(18)", the success without a payment, and
  // the failed insert with "(11)". None of these texts starts with a bracket, unlike "[30007]",
  // which settles the call.
  ASSERT_EQ(waiting.size(), decided ? 0u : 1u);
  if (!decided) {
    EXPECT_EQ(waiting[0].orderId, shop.orderId);
    EXPECT_EQ(waiting[0].userId, shop.uid);
    EXPECT_EQ(waiting[0].callParams.Find(L"pw-1"), -1);  // no secret kept
  }
}

// Returns the operation for the table. The amount is captured by value because the lambda runs
// long after this function has returned. The 1 before the error text makes the call wait for its
// reply, so no notification is passed.
auto Cash(UINT amount) {
  return [amount](OrderFixture& s, CString& e) {
    return CPaySyncManager::CashPay(s.stationId, s.cashierId, s.uid, s.orderId, amount, L"CASH", 0, 1, e,
                                    nullptr);
  };
}
// The password travels in the "pay" object, while the card number goes into "customer".
auto Member(UINT amount) {
  return [amount](OrderFixture& s, CString& e) {
    return CPaySyncManager::CustomerPay(s.stationId, s.cashierId, s.uid, s.orderId, L"M001", amount, 0,
                                        L"pw-1", 1, e, nullptr);
  };
}
auto Points(UINT amount) {
  return [amount](OrderFixture& s, CString& e) {
    return CPaySyncManager::PointPay(s.stationId, s.cashierId, s.uid, s.orderId, L"M001", amount, 1, 1, e,
                                     nullptr);
  };
}
// With amount 0 the cloud decides what the voucher is worth, and the till books the totalFee it
// answers.
auto Voucher(UINT amount) {
  return [amount](OrderFixture& s, CString& e) {
    return CPaySyncManager::CashCardPay(s.stationId, s.cashierId, s.uid, s.orderId, L"V-1", amount, 0, 1, e,
                                        nullptr);
  };
}
// Only the code pointer is captured, so pass a string literal or other text that outlives the
// test. The amount is fixed at 1000.
auto Coupon(const wchar_t* code) {
  return [code](OrderFixture& s, CString& e) {
    return CPaySyncManager::CardPay(s.stationId, s.cashierId, s.uid, s.orderId, code, 1000, 0, 1, e, nullptr);
  };
}

// Shared by the four cash cases, which send the same request and differ only in what happens to
// the reply.
const char* const kCashPay = "{\"fee\":3000,\"method\":\"CASH\",\"pwd\":\"\",\"part\":0}";

// The last six numbers of a case are fee, paid, cash, customer, card and member balance. In the
// balance case 2158738214 exceeds 2147483647, the largest signed 32-bit value, and would wrap to a
// negative number. Where booking fails, the reply's remainAmount of 1 must not reach the member,
// who keeps 10000: payment, order and member change together or not at all. Tests are named by
// index because the case names contain spaces, which GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(
    Tenders, TenderPayTest,
    ::testing::Values(
        TenderCase{"cash", Cash(3000), "/cashpay",
                   Ok("{\"errCode\":0,\"payment\":{\"id\":9,\"totalFee\":3000},\"order\":{\"id\":77}}"),
                   kCashPay, nullptr, nullptr, 0, L"", L"CASH", 3000, 3000, 3000, 0, 0, 10000},
        TenderCase{"member account refused", Member(3000), "/cpay",
                   Ok("{\"errCode\":30007,\"errMsg\":\"余额不足\",\"customer\":{\"number\":\"M001\","
                      "\"remainAmount\":120,\"remainPoint\":7}}"),
                   "{\"fee\":3000,\"method\":\"CUSTOMERPAY\",\"pwd\":\"pw-1\",\"part\":0}", "customer",
                   "{\"card\":\"M001\"}", 46, L"[30007]余额不足", nullptr, 0, 0, 0, 0, 0, 120},
        TenderCase{"points", Points(500), "/ptpay",
                   Ok("{\"errCode\":0,\"payment\":{\"totalFee\":500},\"customer\":{\"number\":\"M001\","
                      "\"remainAmount\":10000,\"remainPoint\":0}}"),
                   "{\"fee\":500,\"method\":\"CUSTOMERPAY\",\"pwd\":\"\",\"part\":1}", "customer",
                   "{\"card\":\"M001\"}", 0, L"", L"POINTPAY", 500, 500, 0, 0, 0, 10000},
        // A balance the till cannot hold: the payment stands, the stored balance stays, not wrapped.
        TenderCase{"points with a balance past the bound", Points(500), "/ptpay",
                   Ok("{\"errCode\":0,\"payment\":{\"totalFee\":500},\"customer\":{\"number\":\"M001\","
                      "\"remainAmount\":2158738214,\"remainPoint\":0}}"),
                   "{\"fee\":500,\"method\":\"CUSTOMERPAY\",\"pwd\":\"\",\"part\":1}", "customer",
                   "{\"card\":\"M001\"}", 0, L"", L"POINTPAY", 500, 500, 0, 0, 0, 10000},
        TenderCase{"voucher with amount 0", Voucher(0), "/ccpay",
                   Ok("{\"errCode\":0,\"payment\":{\"totalFee\":500}}"),
                   "{\"fee\":0,\"method\":\"CASHCARDPAY\",\"pwd\":\"\",\"part\":0}", "card",
                   "{\"code\":\"V-1\"}", 0, L"", L"CASHCARDPAY", 500, 500, 0, 0, 500, 10000},
        TenderCase{"coupon", Coupon(L"CP-1"), "/cardpay",
                   Ok("{\"errCode\":0,\"card\":{\"status\":\"CONSUMED\",\"isUsable\":0,\"isConsume\":1},"
                      "\"payment\":{\"totalFee\":1000}}"),
                   "{\"fee\":1000,\"method\":\"CARDPAY\",\"pwd\":\"\",\"part\":0}", "card",
                   "{\"code\":\"CP-1\"}", 0, L"", L"CASHCARDPAY", 1000, 1000, 0, 0, 1000, 10000},
        TenderCase{"coupon without its card row", Coupon(L"CP-X"), "/cardpay",
                   Ok("{\"errCode\":0,\"card\":{\"status\":\"CONSUMED\"},\"payment\":{\"totalFee\":1000}}"),
                   "{\"fee\":1000,\"method\":\"CARDPAY\",\"pwd\":\"\",\"part\":0}", "card",
                   "{\"code\":\"CP-X\"}", 0, L"", L"CASHCARDPAY", 1000, 1000, 0, 0, 1000, 10000},
        TenderCase{"server closed", Cash(3000), "/cashpay", Closed(), kCashPay, nullptr, nullptr,
                   static_cast<DWORD>(-1), L"(18)", nullptr, 0, 0, 0, 0, 0, 10000},
        TenderCase{"success without payment", Cash(3000), "/cashpay",
                   Ok("{\"errCode\":0,\"order\":{\"id\":77},\"customer\":{\"number\":\"M001\","
                      "\"remainAmount\":1}}"),
                   kCashPay, nullptr, nullptr, 6, L"无效的应答格式", nullptr, 0, 0, 0, 0, 0, 10000},
        TenderCase{"payment row cannot be inserted", Cash(3000), "/cashpay",
                   Ok("{\"errCode\":0,\"payment\":{\"totalFee\":3000},\"order\":{\"id\":77},"
                      "\"customer\":{\"number\":\"M001\",\"remainAmount\":1}}"),
                   kCashPay, nullptr, nullptr, 11, L"(11)", nullptr, 0, 0, 0, 0, 0, 10000,
                   L"CREATE TRIGGER no_pay BEFORE INSERT ON pelkPayment BEGIN SELECT RAISE(ABORT,'x'); END"}),
    [](const ::testing::TestParamInfo<TenderCase>& info) { return "case" + std::to_string(info.index); });

// The table above looks at payment, order and member rows only; this covers the coupon's own row,
// which must take over status, usability and consumption from the reply's "card" object.
TEST(TenderPayCardTest, AcceptedCouponStoresTheCardState) {
  SyncEnv env;
  OrderFixture shop(env);
  env.Cloud().Queue("POST", "/cardpay",
                    ScriptedReply::Ok("{\"errCode\":0,\"card\":{\"status\":\"CONSUMED\",\"isUsable\":0,"
                                      "\"isConsume\":1},\"payment\":{\"totalFee\":1000}}"));
  CString error;
  ASSERT_EQ(Coupon(L"CP-1")(shop, error), 0u);
  const CCustomerCard card = shop.Card();
  EXPECT_EQ(card.ccStatus, CString(L"CONSUMED"));
  EXPECT_EQ(card.ccUsable, 0);
  EXPECT_EQ(card.ccIsConsume, 1);
}

}  // namespace
}  // namespace pelk::synctest
