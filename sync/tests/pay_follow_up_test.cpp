// The follow-up of a payment call whose reply the cashier stopped waiting
// for: the order's paid state asked of the cloud, and what the cloud holds
// beyond the stored order booked as the call's own payment, at most its
// amount, and nothing when the call's own reply booked it.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>

#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/pay_follow_ups.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/payments/find_payment_task.h"
#include "sync/payments/pay_tasks.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

struct FoundCase {
  const char* name;
  // The call left running.
  std::function<std::unique_ptr<CPayTask>(const OrderFixture&)> call;
  UINT storedPaid;    // the order's paid amount before
  std::string order;  // the reply's "order" object
  bool replyBooked;   // the call's own late reply was accepted
  DWORD result;
  UINT found;             // the payment booked (0: none)
  const wchar_t* method;  // its method and card number
  const wchar_t* card;
  // The cloud's number and id the payment takes (null: a number of the till's own).
  const wchar_t* number = nullptr;
  UINT rid = 0;
  bool recharge = false;  // the order is a member card recharge
  int balance = 10000;    // the member's balance after
};

class FindPaymentTest : public ::testing::TestWithParam<FoundCase> {};

TEST_P(FindPaymentTest, BooksWhatTheCloudHoldsBeyondTheStoredOrder) {
  const FoundCase& c = GetParam();
  SyncEnv env;
  OrderFixture shop(env);
  CString sql;
  sql.Format(L"UPDATE pelkOrder SET oPaidAmount=%u", c.storedPaid);
  shop.Exec(sql);
  if (c.recharge) shop.Exec(L"UPDATE pelkOrder SET oType='RECHARGE'");
  const std::string reply = "{\"errCode\":0,\"order\":" + c.order + "}";
  env.Cloud().SetDefault("POST", "/order/paidstat", ScriptedReply::Ok(reply));
  const std::unique_ptr<CPayTask> call = c.call(shop);
  CFindPaymentTask task(*call, c.replyBooked);
  CString error;
  EXPECT_EQ(PelkRunSyncCall(task, 1, error, nullptr, L"test"), c.result);
  ASSERT_EQ(env.Cloud().RequestCount(), 1u);
  EXPECT_EQ(env.Cloud().Requests()[0].path, "/order/paidstat");
  const std::vector<CPayment> payments = shop.Payments(shop.orderId);
  const COrder order = shop.Order(shop.orderId);
  EXPECT_EQ(shop.Member().bcAmount, c.balance);
  if (c.found == 0) {
    EXPECT_TRUE(payments.empty());
    EXPECT_EQ(order.oPaidAmount, c.storedPaid);
    return;
  }
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pTotalFee, c.found);
  EXPECT_EQ(payments[0].pMethod, CString(c.method));
  EXPECT_EQ(payments[0].pCardNum, CString(c.card));
  EXPECT_EQ(payments[0].pUserId, shop.salerId);
  if (c.number != nullptr) {
    EXPECT_EQ(payments[0].pNum, CString(c.number));
    EXPECT_EQ(payments[0].pRid, c.rid);
  } else {
    EXPECT_FALSE(payments[0].pNum.IsEmpty());
  }
  EXPECT_EQ(order.oPaidAmount, c.storedPaid + c.found);
  EXPECT_EQ(order.oIsPaid, order.oPaidAmount >= order.oPrice ? 1 : 0);
}

auto Cash(UINT amount) {
  return [amount](const OrderFixture& s) -> std::unique_ptr<CPayTask> {
    return std::make_unique<CCashPayTask>(s.bid, s.stationId, s.cashierId, s.uid, s.orderId, amount, L"CASH",
                                          1);
  };
}
auto Member(UINT amount) {
  return [amount](const OrderFixture& s) -> std::unique_ptr<CPayTask> {
    return std::make_unique<CCustomerPayTask>(s.bid, s.stationId, s.cashierId, s.uid, s.orderId, L"M001",
                                              amount, 0, L"pw-1");
  };
}
auto Points(UINT amount) {
  return [amount](const OrderFixture& s) -> std::unique_ptr<CPayTask> {
    return std::make_unique<CPointPayTask>(s.bid, s.stationId, s.cashierId, s.uid, s.orderId, L"M001", amount,
                                           1);
  };
}
auto Voucher() {
  return [](const OrderFixture& s) -> std::unique_ptr<CPayTask> {
    return std::make_unique<CCashCardPayTask>(s.bid, s.stationId, s.cashierId, s.uid, s.orderId, L"V-1", 0,
                                              0);
  };
}

std::string Paid(UINT amount, const char* guid = "O-GUID-1") {
  return std::string("{\"guid\":\"") + guid +
         "\",\"status\":\"PAID\",\"payDetail\":{\"isPaid\":1,\"paidAmount\":" + std::to_string(amount) + "}}";
}

// The paid state with the cloud's payments of the order listed.
std::string PaidWith(UINT amount, const std::string& payments) {
  return std::string(
             "{\"guid\":\"O-GUID-1\",\"status\":\"PAID\",\"payDetail\":{\"isPaid\":1,\"paidAmount\":") +
         std::to_string(amount) + "},\"payments\":" + payments + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FindPaymentTest,
    ::testing::Values(
        // A card payment takes its amount off the member's stored balance.
        FoundCase{"member_account", Member(3000), 0, Paid(3000), false, 0, 3000, L"CUSTOMERPAY", L"M001",
                  nullptr, 0, false, 7000},
        FoundCase{"points_as_points", Points(500), 0, Paid(500), false, 0, 500, L"POINTPAY", L"M001"},
        // Money the till has not heard of beyond the call's amount is not the call's.
        FoundCase{"at_most_the_call_amount", Cash(1000), 0, Paid(3000), false, 0, 1000, L"CASH", L""},
        // A voucher's value is the cloud's to decide: the whole difference.
        FoundCase{"voucher_takes_the_difference", Voucher(), 1000, Paid(1500), false, 0, 500, L"CASHCARDPAY",
                  L"V-1"},
        FoundCase{"already_stored", Cash(3000), 3000, Paid(3000), false, 0, 0, nullptr, nullptr},
        FoundCase{"less_than_stored", Cash(3000), 3000, Paid(1000), false, 0, 0, nullptr, nullptr},
        // The late reply booked the call: more in the cloud is not the call's.
        FoundCase{"reply_booked_it", Cash(1000), 1000, Paid(3000), true, 0, 0, nullptr, nullptr},
        FoundCase{"without_paid_amount", Cash(3000), 0, "{\"guid\":\"O-GUID-1\",\"status\":\"PAID\"}", false,
                  0, 0, nullptr, nullptr},
        FoundCase{"another_order", Cash(3000), 0, Paid(3000, "O-2"), false, 6, 0, nullptr, nullptr},
        // The cloud's number, so that a later order list matches the payment
        // instead of adding the cloud's row beside it.
        FoundCase{"takes_the_cloud_number", Cash(3000), 0,
                  PaidWith(3000, R"([{"number":"P-CLOUD-1","id":77,"method":"CASH","totalFee":3000}])"),
                  false, 0, 3000, L"CASH", L"", L"P-CLOUD-1", 77},
        FoundCase{
            "the_cloud_payment_of_the_found_amount", Cash(1000), 2000,
            PaidWith(
                3000,
                R"([{"number":"P-A","id":71,"totalFee":2000},{"number":"P-B","id":72,"totalFee":1000}])"),
            false, 0, 1000, L"CASH", L"", L"P-B", 72},
        // A recharge found late raises the member's balance as one answered in time.
        FoundCase{"recharge_raises_the_balance", Cash(3000), 0, Paid(3000), false, 0, 3000, L"CASH", L"",
                  nullptr, 0, true, 13000},
        FoundCase{"recharge_already_stored", Cash(3000), 3000, Paid(3000), false, 0, 0, nullptr, nullptr,
                  nullptr, 0, true, 10000}),
    [](const ::testing::TestParamInfo<FoundCase>& info) { return info.param.name; });

// Two bookings of one call (its late reply, a follow-up on this or another
// till) each settle the call's stored row in their own transaction: the one
// that finds the payment booked already books nothing more, while a row
// freed without a booking keeps nothing out of the books.
TEST(BookedOnceTest, AFollowUpBooksWhatTheCloudTookUnlessItIsInTheBooks) {
  enum class Row { Open, Freed, BookedElsewhere };
  const struct {
    const char* name;
    Row row;
    size_t payments;
  } cases[] = {
      {"open", Row::Open, 1}, {"freed", Row::Freed, 1}, {"booked_elsewhere", Row::BookedElsewhere, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SyncEnv env;
    OrderFixture shop(env);
    env.Cloud().SetDefault("POST", "/order/paidstat",
                           ScriptedReply::Ok("{\"errCode\":0,\"order\":" + Paid(3000) + "}"));
    PELK_PAY_FOLLOW_UP row;
    row.orderId = shop.orderId;
    row.callClass = L"CCashPayTask";
    ASSERT_EQ(PelkInsertPayFollowUp(row), static_cast<DWORD>(RESULT_OK));
    if (c.row != Row::Open) {
      ASSERT_EQ(PelkDeletePayFollowUp(row.id), static_cast<DWORD>(RESULT_OK));
    }
    // Settled by a booking whose order write this run does not see yet.
    if (c.row == Row::BookedElsewhere) {
      ASSERT_EQ(PelkInsertPayFollowUpBooked(row.id, 1), static_cast<DWORD>(RESULT_OK));
    }
    const std::unique_ptr<CPayTask> call = Cash(3000)(shop);
    CFindPaymentTask task(*call, FALSE);
    task.SetFollowUpIds({row.id});
    CString error;
    ASSERT_EQ(PelkRunSyncCall(task, 1, error, nullptr, L"test"), 0u) << error.GetString();
    EXPECT_EQ(shop.Payments(shop.orderId).size(), c.payments);
    EXPECT_EQ(shop.Order(shop.orderId).oPaidAmount, c.payments * 3000u);
    std::vector<PELK_PAY_FOLLOW_UP> rows;
    ASSERT_EQ(PelkListPayFollowUps(rows), static_cast<DWORD>(RESULT_OK));
    EXPECT_TRUE(rows.empty());
  }
}

// A cash call whose reply the cloud holds until the test lets it go.
class HeldReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::shared_future<void> release = released_.get_future().share();
    env_.Cloud().SetHandler("POST", "/cashpay", [release](const RecordedRequest&) {
      release.wait_for(std::chrono::seconds(10));
      return ScriptedReply::Ok(
          "{\"errCode\":0,\"payment\":{\"id\":9,\"number\":\"P-CLOUD-9\",\"totalFee\":3000},"
          "\"order\":{\"id\":77,\"payDetail\":{\"isPaid\":1,\"paidAmount\":3000}}}");
    });
  }
  // Sends the call and waits until the cloud holds it; the call's stored row.
  PELK_PAY_FOLLOW_UP Send() {
    CTransferNotify notify(env_.Transfer().NoticeKind(), 6, 0, 0);
    CString error;
    EXPECT_EQ(PelkRunSyncCall(*call_, 0, error, &notify, L"cash pay"), 0u);
    EXPECT_TRUE(env_.Cloud().WaitForRequests(1, 5000));
    std::vector<PELK_PAY_FOLLOW_UP> rows;
    EXPECT_EQ(PelkListPayFollowUps(rows), static_cast<DWORD>(RESULT_OK));
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? PELK_PAY_FOLLOW_UP{} : rows[0];
  }
  void Reply() {
    released_.set_value();
    ASSERT_TRUE(WaitFor([&] { return env_.Transfer().Row(call_->id).ftStatus == L"DONE"; }, 10000));
  }

  SyncEnv env_;
  OrderFixture shop_{env_};
  std::promise<void> released_;
  std::unique_ptr<CPayTask> call_ = Cash(3000)(shop_);
};

// The call's reply comes after a follow-up (another till's, once the call's
// time had passed) booked the payment and settled the row: the reply books
// nothing more.
TEST_F(HeldReplyTest, AReplyWhosePaymentAFollowUpBookedMeanwhileBooksNothing) {
  const PELK_PAY_FOLLOW_UP row = Send();
  env_.Cloud().SetDefault("POST", "/order/paidstat",
                          ScriptedReply::Ok("{\"errCode\":0,\"order\":" + Paid(3000) + "}"));
  CFindPaymentTask follow(*Cash(3000)(shop_), FALSE);
  follow.SetFollowUpIds({row.id});
  CString error;
  ASSERT_EQ(PelkRunSyncCall(follow, 1, error, nullptr, L"test"), 0u) << error.GetString();
  ASSERT_EQ(shop_.Order(shop_.orderId).oPaidAmount, 3000u);
  Reply();
  EXPECT_EQ(shop_.Payments(shop_.orderId).size(), 1u);
  EXPECT_EQ(shop_.Order(shop_.orderId).oPaidAmount, 3000u);
}

// The call's row was freed without a booking and the order paid in cash
// meanwhile: the late reply is booked on the order as stored, which is then
// overpaid by it, and the till's books hold both payments.
TEST_F(HeldReplyTest, AReplyWhoseCallWasFreedIsBookedBesideThePaymentTakenMeanwhile) {
  const PELK_PAY_FOLLOW_UP row = Send();
  ASSERT_EQ(PelkDeletePayFollowUp(row.id), static_cast<DWORD>(RESULT_OK));
  COrder order = shop_.Order(shop_.orderId);
  order.LoadProducts(0);
  CPayment cash;
  cash.InitCashPayment(shop_.salerId, &order, 3000);
  ASSERT_EQ(IOrderBook::Get()->PayOrder(order, cash, nullptr), static_cast<DWORD>(RESULT_OK));
  Reply();
  const std::vector<CPayment> payments = shop_.Payments(shop_.orderId);
  ASSERT_EQ(payments.size(), 2u);
  EXPECT_EQ(payments[1].pNum, CString(L"P-CLOUD-9"));
  EXPECT_EQ(shop_.Order(shop_.orderId).oPaidAmount, 6000u);
  EXPECT_EQ(shop_.Order(shop_.orderId).oModify, ORDER_MODIFIED);  // the sync uploads what the books hold
  bool booked = false;
  ASSERT_EQ(PelkCloudPaymentBooked(row.id, CPayment{}, booked), static_cast<DWORD>(RESULT_OK));
  EXPECT_TRUE(booked);
}

}  // namespace
}  // namespace pelk::synctest
