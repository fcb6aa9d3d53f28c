// A payment the cloud accepted, answered in time or found late by the
// follow-up, that pays the order in full completes it with the payment on
// either database: the order and its lines complete and their stock sold.
// One paid in part completes nothing, and a completion that cannot be written
// leaves neither the payment nor the completion. Only the pay view's calls
// and the sales found late complete: a recharge or direct payment is booked
// only, its order left waiting for delivery as the cloud owns it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "data/tests/data_test_env.h"
#include "data/tests/stored_rows.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/payments/find_payment_task.h"
#include "sync/payments/pay_sync_manager.h"
#include "sync/payments/pay_tasks.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

using pelk::datatest::Backend;
using pelk::testing::ScriptedReply;

// Pays the fixture's order of 30.00: the cloud accepts amount fen. viewPays:
// the call completes the order it pays in full, as the pay view's do.
using PayStep = std::function<DWORD(SyncEnv&, OrderFixture&, UINT amount, BOOL viewPays)>;

DWORD CashCall(SyncEnv& env, OrderFixture& shop, UINT amount, BOOL viewPays) {
  const std::string fee = std::to_string(amount);
  env.Cloud().Queue("POST", "/cashpay",
                    ScriptedReply::Ok("{\"errCode\":0,\"payment\":{\"id\":9,\"totalFee\":" + fee +
                                      "},\"order\":{\"id\":77}}"));
  CString error;
  return CPaySyncManager::CashPay(shop.stationId, shop.cashierId, shop.uid, shop.orderId, amount, L"CASH", 0,
                                  1, error, nullptr, viewPays);
}

// The call's reply never came; the follow-up finds what the cloud holds.
DWORD FoundLate(SyncEnv& env, OrderFixture& shop, UINT amount, BOOL viewPays) {
  env.Cloud().SetDefault("POST", "/order/paidstat",
                         ScriptedReply::Ok("{\"errCode\":0,\"order\":{\"guid\":\"O-GUID-1\",\"payDetail\":{"
                                           "\"isPaid\":1,\"paidAmount\":" +
                                           std::to_string(amount) + "}}}"));
  CCashPayTask call(shop.bid, shop.stationId, shop.cashierId, shop.uid, shop.orderId, amount, L"CASH", 1);
  call.SetCompleteWhenPaid(viewPays);
  CFindPaymentTask task(call, FALSE);
  CString error;
  return PelkRunSyncCall(task, 1, error, nullptr, L"test");
}

struct CompletionCase {
  const char* name;
  PayStep pay;
  const wchar_t* type;  // the order's
  BOOL viewPays;
  UINT amount;
  const char* refuse;  // the condition on a line's update that fails it, or null
  DWORD result;
  int complete;
};

void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

class PayCompletionTest : public ::testing::TestWithParam<std::tuple<Backend, CompletionCase>> {};

TEST_P(PayCompletionTest, PaidInFullCompletesWithThePaymentOrNotAtAll) {
  const auto& [backend, c] = GetParam();
  if (backend == pelk::datatest::kMysql && !pelk::datatest::HaveMysql())
    GTEST_SKIP() << "no MariaDB test server";
  SyncEnv env(backend);
  OrderFixture shop(env);
  const int stock = 10;
  shop.Exec(L"UPDATE pelkProduct SET pStock=10");
  shop.Exec((L"UPDATE pelkOrder SET oType='" + std::wstring(c.type) + L"'").c_str());
  shop.Exec(
      L"UPDATE pelkOrderProduct SET opProductId=(SELECT id FROM pelkProduct WHERE "
      L"pelkProduct.pGuid=pelkOrderProduct.opProductGuid)");
  if (c.refuse)
    pelk::datatest::ExecSql(env.Data(), pelk::datatest::FailTriggerSql(backend, "refuse", "UPDATE",
                                                                       "pelkOrderProduct", c.refuse));

  EXPECT_EQ(c.pay(env, shop, c.amount, c.viewPays), c.result);

  const bool booked = c.result == RESULT_OK;
  EXPECT_EQ(shop.Payments(shop.orderId).size(), booked ? 1u : 0u);
  const COrder order = shop.Order(shop.orderId);
  EXPECT_EQ(order.oPaidAmount, booked ? c.amount : 0u);
  EXPECT_EQ(order.oIsPaid, booked && c.amount >= order.oPrice ? 1 : 0);
  EXPECT_EQ(order.oIsComplete, c.complete);
  if (order.oIsPaid) {
    EXPECT_EQ(order.oStatus, CString(c.complete ? L"COMPLETE" : L"WAIT_DELIVERY"));
  }
  const std::vector<COrderProduct> lines = shop.Lines(shop.orderId);
  ASSERT_EQ(lines.size(), 2u);
  for (const COrderProduct& line : lines) {
    EXPECT_EQ(line.opIsComplete, c.complete);
    const int sold = c.complete ? static_cast<int>(line.opCount) : 0;
    EXPECT_EQ(pelk::datatest::StoredProduct(env.Data(), line.opProductId).pStock, stock - sold);
  }
}

constexpr wchar_t kSale[] = L"COMMON";
constexpr wchar_t kRecharge[] = L"RECHARGE";
constexpr wchar_t kDirect[] = L"ONLYPAY";
constexpr char kRefuseCompletion[] = "NEW.opIsComplete=1";

const CompletionCase kCases[] = {
    {"call_pays_in_full", CashCall, kSale, TRUE, 3000, nullptr, RESULT_OK, 1},
    {"call_pays_in_part", CashCall, kSale, TRUE, 1000, nullptr, RESULT_OK, 0},
    {"call_completion_not_written", CashCall, kSale, TRUE, 3000, kRefuseCompletion, RESULT_SQL_FAILED, 0},
    // The recharge and direct pay dialogs book only; no completion is tried.
    {"call_recharge_books_only", CashCall, kRecharge, FALSE, 3000, kRefuseCompletion, RESULT_OK, 0},
    {"call_direct_pay_books_only", CashCall, kDirect, FALSE, 3000, kRefuseCompletion, RESULT_OK, 0},
    {"found_pays_in_full", FoundLate, kSale, TRUE, 3000, nullptr, RESULT_OK, 1},
    {"found_pays_in_part", FoundLate, kSale, TRUE, 1000, nullptr, RESULT_OK, 0},
    {"found_completion_not_written", FoundLate, kSale, TRUE, 3000, kRefuseCompletion, RESULT_SQL_FAILED, 0},
    // The order's type decides: a call rebuilt after a restart does not know who paid.
    {"found_sale_of_a_rebuilt_call", FoundLate, kSale, FALSE, 3000, nullptr, RESULT_OK, 1},
    {"found_recharge_books_only", FoundLate, kRecharge, FALSE, 3000, kRefuseCompletion, RESULT_OK, 0},
    {"found_direct_pay_books_only", FoundLate, kDirect, FALSE, 3000, kRefuseCompletion, RESULT_OK, 0},
};

INSTANTIATE_TEST_SUITE_P(Payments, PayCompletionTest,
                         ::testing::Combine(::testing::Values(pelk::datatest::kSqlite,
                                                              pelk::datatest::kMysql),
                                            ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<PayCompletionTest::ParamType>& info) {
                           return std::string(std::get<0>(info.param) == pelk::datatest::kMysql ? "MariaDB"
                                                                                                : "SQLite") +
                                  "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace pelk::synctest
