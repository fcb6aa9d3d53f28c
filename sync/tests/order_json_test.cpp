// The order JSON: what the cloud receives of an order, and how a reply's
// order is added or merged into the local order, its lines and payments.
#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>

#include "data/order_columns.h"
#include "sync/calls/json_body.h"
#include "sync/orders/order_task.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

// How time 0 is written. The fixture sets no time but oCommitAt, so the other time fields of the
// expected JSON hold this text.
constexpr const char* kT0 = "1970-01-01 00:00:00";

// GUIDs, name, count and price vary; the rest are the values of a line that sets nothing else,
// such as weight 100. price goes in twice, as productPrice and price, since the fixture's lines
// give both the same value. The line total (2 x 1200 for L-1) is not sent.
std::string LineJson(const char* guid, const char* pguid, const char* name, int count, int price) {
  const std::string t0 = kT0;
  return std::string("{\"guid\":\"") + guid + "\",\"pguid\":\"" + pguid +
         "\",\"salerGuid\":\"\",\"status\":\"INIT\",\"name\":\"" + name +
         "\",\"attribute\":\"\",\"attributeFee\":0,\"remark\":\"\",\"productPrice\":" +
         std::to_string(price) + ",\"otherFee\":0,\"price\":" + std::to_string(price) +
         ",\"count\":" + std::to_string(count) +
         ",\"enableWeight\":0,\"weight\":100,\"weightUnit\":\"\",\"isConfirm\":0,\"isComplete\":0,\"isPaid\":"
         "0,"
         "\"paidAt\":\"" +
         t0 +
         "\",\"paidAmount\":0,\"paidCount\":0,\"packageNumber\":\"\",\"pickupStation\":\"\","
         "\"isStockout\":0,\"stockoutAt\":\"" +
         t0 + "\",\"isDelivery\":0,\"deliveryAt\":\"" + t0 + "\",\"isReceived\":0,\"receivedAt\":\"" + t0 +
         "\",\"isReturn\":0,\"returnAt\":\"" + t0 + "\"}";
}

class OrderJsonTest : public ::testing::Test {
 protected:
  OrderJsonTest() : shop_(env_) {}

  // The order as a task loads it before it sends it.
  void Load(COrderTask& task, UINT oid) {
    COrder& order = task.GetOrder();
    order.id = oid;
    order.m_ullMask = OrderCol::kAll & ~OrderCol::updated_at;
    order.m_ullWhere = OrderCol::id;
    // ASSERT returns from Load alone, so after a failure here the test body still runs on, with an
    // order that was not loaded.
    ASSERT_EQ(env_.Data().GetOrder(order), 0u);
    order.LoadProducts(1);
  }

  SyncEnv env_;
  OrderFixture shop_;
};

// Compares the whole object as text, so a field that is added, lost or changes its type fails the
// test. The fixture sets just the local ids of saler and cashier on the order; U-SALER and C-1 in
// the output show that the writer finds the GUIDs behind those ids.
TEST_F(OrderJsonTest, WritesTheFixtureOrderExactly) {
  COrderTask task(shop_.bid, shop_.uid, shop_.orderId);
  Load(task, shop_.orderId);
  Json::Value root(Json::objectValue);
  ASSERT_EQ(task.MakeOrderContent(root), 0u);
  const std::string t0 = kT0;
  const std::string expected =
      "{\"guid\":\"O-GUID-1\",\"type\":\"COMMON\",\"number\":\"N0001\",\"saler\":\"U-SALER\",\"salerName\":"
      "\"李四\","
      "\"serverNumber\":\"\",\"cashierName\":\"李四\",\"cashier\":\"C-1\",\"customerNumber\":\"M001\","
      "\"roomName\":\"\",\"status\":\"NEW\",\"isOnline\":0,\"isTemp\":0,\"isCancel\":0,\"cancelable\":1,"
      "\"isComplete\":0,\"productPrice\":3000,\"price\":3000,\"subject\":\"咖啡等\","
      "\"commitAt\":\"2023-11-14 22:13:20\",\"station\":\"S-1\",\"deliveryStation\":\"\","
      "\"payDetail\":{\"isPaid\":0,\"payKind\":\"ONLINE\",\"paidType\":\"CASH\",\"paidAt\":\"" +
      t0 +
      "\",\"paidAmount\":0,\"onlinePaidAmount\":0,\"cashPaidAmount\":0,\"customerPaidAmount\":0,"
      "\"cardPaidAmount\":0,\"pointPaidAmount\":0},"
      "\"deliveryDetail\":{\"deliveryType\":\"EXPRESS\",\"deliveryPrice\":0,\"isDelivery\":0,\"deliveryAt\":"
      "\"" +
      t0 + "\"},\"receiverDetail\":{\"isReceived\":0,\"receivedAt\":\"" + t0 +
      "\",\"receiver\":\"\",\"mobile\":\"\",\"address\":\"\"},\"productCount\":2,\"products\":[" +
      LineJson("L-1", "P-1", "咖啡", 2, 1200) + "," + LineJson("L-2", "P-2", "蛋糕", 1, 600) +
      "],\"payments\":null}";
  EXPECT_EQ(PelkCompactJson(root), Canonical(expected));
}

TEST_F(OrderJsonTest, OrderWithoutLinesOrPaymentsSendsNullArrays) {
  const UINT oid = shop_.AddOrder(5, 0, 0, 1);
  COrderTask task(shop_.bid, shop_.uid, oid);
  Load(task, oid);
  // AddOrder gives the order one line, so it is taken out of the loaded list here. productCount
  // follows that list, and an empty list is written as null, not as [].
  task.GetOrder().ClearOrderProductList();
  Json::Value root(Json::objectValue);
  ASSERT_EQ(task.MakeOrderContent(root), 0u);
  EXPECT_EQ(root["productCount"].asInt(), 0);
  EXPECT_TRUE(root["products"].isNull());
  EXPECT_TRUE(root["payments"].isNull());
  // No saler row: the saler's names go empty.
  EXPECT_EQ(root["salerName"].asString(), "");
}

// One blank key is enough to stop the whole order. One line case spoils the last line and the
// other the first, so a check that looks at a single end of the list would not pass both.
TEST_F(OrderJsonTest, AnOrderThatCannotBeSentGives6) {
  struct Case {
    const char* name;
    std::function<void(COrder&)> spoil;
  };
  const Case cases[] = {
      {"no guid", [](COrder& o) { o.oGuid.Empty(); }},
      {"no number", [](COrder& o) { o.oNumber.Empty(); }},
      {"line without guid", [](COrder& o) { o.GetOrderProductList().GetTail()->opGuid.Empty(); }},
      {"line without product guid",
       [](COrder& o) { o.GetOrderProductList().GetHead()->opProductGuid.Empty(); }},
  };
  for (const Case& c : cases) {
    COrderTask task(shop_.bid, shop_.uid, shop_.orderId);
    // Loaded anew for each case, so that one field is blank at a time.
    Load(task, shop_.orderId);
    c.spoil(task.GetOrder());
    Json::Value root(Json::objectValue);
    EXPECT_EQ(task.MakeOrderContent(root), 6u) << c.name;
  }
}

// --- The reader ---

struct MergeCase {
  const char* name;
  std::string reply;  // the order object
  // 1 lets the reply replace an order that has an unsent local change; 0 turns such a reply down
  // with 32.
  int overwrite;
  int match;
  DWORD result;
  std::function<void(OrderFixture&)> check;
  std::function<void(OrderFixture&)> setup = nullptr;  // before the merge
};

class OrderMergeTest : public ::testing::TestWithParam<MergeCase> {};

// Each case gets its own database, so a check may count on the fixture's ids and finds nothing
// left by another case.
TEST_P(OrderMergeTest, StoresTheReplyOrder) {
  const MergeCase& c = GetParam();
  SyncEnv env;
  OrderFixture shop(env);
  if (c.setup) c.setup(shop);
  COrderTask task(shop.bid, shop.uid, shop.orderId);
  EXPECT_EQ(task.ParserUdpateOrder(ParseJson(c.reply), c.overwrite, c.match), c.result);
  c.check(shop);
}

// The identity of the fixture's order, without braces so that cases can add fields around it.
// isOnline must match the stored 0, or the merge gives 32.
const char* const kOurs = "\"guid\":\"O-GUID-1\",\"number\":\"N0001\",\"isOnline\":0";

// The cases go from an insert and an update, where stored rows fill in what the reply lacks, to a
// short product list and then to replies refused or let through by the online flag, oModify and
// overwrite. Tests are named by index, since the case names hold spaces, which GoogleTest does not
// accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Replies, OrderMergeTest,
    ::testing::Values(
        MergeCase{"insert",
                  "{\"id\":900,\"guid\":\"O-NEW\",\"number\":\"N9\",\"isOnline\":1,\"customer\":\"CU-1\","
                  "\"saler\":\"U-SALER\",\"cashier\":\"C-1\",\"station\":\"S-1\",\"productCount\":1,"
                  "\"products\":[{\"id\":31,\"guid\":\"L-9\",\"pguid\":\"P-2\",\"count\":3,\"price\":600}],"
                  "\"paymentCount\":1,\"payments\":[{\"id\":71,\"number\":\"PAY-9\",\"method\":\"WEIXIN\","
                  "\"totalFee\":1800,\"notReportEarning\":1}]}",
                  1, ORDER_MATCH_GUID, 0,
                  [](OrderFixture& shop) {
                    // The fixture's order is the single one before the merge, so the new row takes
                    // the next id.
                    const COrder o = shop.Order(shop.orderId + 1);
                    EXPECT_EQ(o.oGuid, CString(L"O-NEW"));
                    EXPECT_EQ(o.oRid, 900u);
                    EXPECT_EQ(o.oIsOnline, 1);
                    EXPECT_EQ(o.oCustomerId, shop.memberId);
                    EXPECT_EQ(o.oReceiver, CString(L"张三"));  // lent by the member
                    EXPECT_EQ(o.oSalerId, shop.salerId);
                    EXPECT_EQ(o.oSaler, CString(L"李四"));
                    EXPECT_EQ(o.oCashierNumber, CString(L"001"));
                    EXPECT_EQ(o.oStationName, CString(L"本店"));
                    // 0 because the order came from the cloud and holds no local change to send.
                    EXPECT_EQ(o.oModify, 0);
                    const auto lines = shop.Lines(o.id);
                    ASSERT_EQ(lines.size(), 1u);
                    EXPECT_EQ(lines[0].opRid, 31u);
                    EXPECT_EQ(lines[0].opName, CString(L"蛋糕"));  // from the product
                    // The reply has no line total; it is worked out as 3 x 600 = 1800.
                    EXPECT_EQ(lines[0].opTotalPrice, 1800u);
                    const auto pays = shop.Payments(o.id);
                    ASSERT_EQ(pays.size(), 1u);
                    EXPECT_EQ(pays[0].pRid, 71u);
                    EXPECT_EQ(pays[0].pTotalFee, 1800u);
                    EXPECT_EQ(pays[0].pNoReportEarning, 1);
                    EXPECT_EQ(pays[0].pOrderId, o.id);
                  }},
        MergeCase{
            "update keeps stored texts for empty ones and its oRid",
            std::string("{\"id\":555,") + kOurs +
                ",\"subject\":\"\",\"status\":\"PAID\",\"price\":2800,\"productCount\":2,\"products\":["
                "{\"id\":501,\"guid\":\"L-1\",\"count\":5,\"price\":100},{\"id\":502,\"guid\":\"L-2\","
                "\"name\":\"\"}],\"paymentCount\":1,\"payments\":[{\"number\":\"PAY-1\",\"totalFee\":2800}]}",
            1, ORDER_MATCH_GUID, 0,
            [](OrderFixture& shop) {
              const COrder o = shop.Order(shop.orderId);
              // The reply's empty subject does not blank the stored one, while status and price,
              // which carry values, are replaced.
              EXPECT_EQ(o.oSubject, CString(L"咖啡等"));
              EXPECT_EQ(o.oStatus, CString(L"PAID"));
              EXPECT_EQ(o.oPrice, 2800u);
              // The reply's id 555 is not taken over on an update, although the lines do take
              // theirs (501 for L-1).
              EXPECT_EQ(o.oRid, 0u);
              EXPECT_EQ(o.oModify, 0);
              const auto lines = shop.Lines(o.id);
              ASSERT_EQ(lines.size(), 2u);  // matched by GUID, none added
              EXPECT_EQ(lines[0].opRid, 501u);
              EXPECT_EQ(lines[0].opCount, 5u);
              // Worked out again from the merged count and price: 5 x 100 = 500, in place of the
              // fixture's 2400.
              EXPECT_EQ(lines[0].opTotalPrice, 500u);
              EXPECT_EQ(lines[1].opName, CString(L"蛋糕"));
              EXPECT_EQ(shop.Payments(o.id).size(), 1u);
            }},
        MergeCase{"productCount above the array: missing entries count as empty",
                  std::string("{") + kOurs +
                      ",\"productCount\":3,\"products\":[{\"id\":501,\"guid\":\"L-1\",\"count\":4},"
                      "{\"id\":0,\"guid\":\"L-2\",\"count\":9}]}",
                  1, ORDER_MATCH_GUID, 0,
                  [](OrderFixture& shop) {
                    const auto lines = shop.Lines(shop.orderId);
                    // The third entry that productCount promises does not exist and adds no line.
                    ASSERT_EQ(lines.size(), 2u);
                    EXPECT_EQ(lines[0].opCount, 4u);
                    EXPECT_EQ(lines[1].opCount, 1u);  // "id" 0: skipped
                  }},
        MergeCase{"online flag differs", "{\"guid\":\"O-GUID-1\",\"isOnline\":1,\"status\":\"X\"}", 1,
                  ORDER_MATCH_GUID, 32,
                  [](OrderFixture& shop) {
                    // The GUID matches, but the reply calls the order online and the stored one is
                    // offline. That is refused even with overwrite 1, and neither status nor
                    // oModify changes.
                    EXPECT_EQ(shop.Order(shop.orderId).oStatus, CString(L"NEW"));
                    EXPECT_EQ(shop.Order(shop.orderId).oModify, 1);
                  }},
        MergeCase{"unsent change, overwrite 0", std::string("{") + kOurs + ",\"status\":\"X\"}", 0,
                  ORDER_MATCH_NUMBER, 32,
                  [](OrderFixture& shop) {
                    // The fixture's oModify of 1 marks a change not sent yet; with overwrite 0 it
                    // wins over the reply's status X.
                    EXPECT_EQ(shop.Order(shop.orderId).oStatus, CString(L"NEW"));
                    EXPECT_EQ(shop.Order(shop.orderId).oModify, 1);
                  }},
        MergeCase{"unsent change the cloud refused, overwrite 0",
                  std::string("{") + kOurs + ",\"status\":\"X\"}", 0, ORDER_MATCH_NUMBER, 32,
                  [](OrderFixture& shop) {
                    EXPECT_EQ(shop.Order(shop.orderId).oStatus, CString(L"NEW"));
                    // The setup stores 2, the value of ORDER_REFUSED. A change the cloud turned
                    // down is protected like one not sent yet, and its state is kept.
                    EXPECT_EQ(shop.Order(shop.orderId).oModify, ORDER_REFUSED);
                  },
                  [](OrderFixture& shop) { shop.Exec(L"UPDATE pelkOrder SET oModify=2"); }},
        MergeCase{"unsent change, overwrite 1", std::string("{") + kOurs + ",\"status\":\"X\"}", 1,
                  ORDER_MATCH_NUMBER, 0,
                  [](OrderFixture& shop) {
                    EXPECT_EQ(shop.Order(shop.orderId).oStatus, CString(L"X"));
                    // The local change is given up for the reply, so nothing is left to send.
                    EXPECT_EQ(shop.Order(shop.orderId).oModify, 0);
                  }}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return "case" + std::to_string(info.index); });

TEST(OrderMergeFailureTest, AFailedLineLeavesNoHalfStoredOrder) {
  SyncEnv env;
  OrderFixture shop(env);
  // The trigger lets the line named ok in and stops the second one. In SQLite, ABORT undoes just
  // the failing statement and leaves the transaction open, so the order and its first line go away
  // only if the merge rolls back itself.
  shop.Exec(
      L"CREATE TRIGGER no_boom BEFORE INSERT ON pelkOrderProduct WHEN NEW.opName='boom' "
      L"BEGIN SELECT RAISE(ABORT,'boom'); END");
  const std::string reply =
      "{\"id\":900,\"guid\":\"O-NEW\",\"number\":\"N9\",\"productCount\":2,\"products\":["
      "{\"id\":31,\"guid\":\"L-8\",\"name\":\"ok\"},{\"id\":32,\"guid\":\"L-9\",\"name\":\"boom\"}],"
      "\"paymentCount\":1,\"payments\":[{\"number\":\"PAY-9\",\"totalFee\":1}]}";
  // The second round shows that the first left nothing behind, neither rows nor an open
  // transaction, that would change the outcome.
  for (int attempt = 0; attempt < 2; ++attempt) {
    COrderTask task(shop.bid, shop.uid, 0);
    EXPECT_EQ(task.ParserUdpateOrder(ParseJson(reply), 1, ORDER_MATCH_GUID), 11u);
    // Starting at -1 keeps a count that failed from passing as the expected 0 payments.
    LONG orders = -1, lines = -1, pays = -1;
    COrder order;
    order.m_ullWhere = 0;
    env.Data().GetOrderCount(order, nullptr, orders);
    COrderProduct line;
    env.Data().GetOrderProductCount(line, nullptr, lines);
    CPayment pay;
    env.Data().GetPaymentCount(pay, nullptr, pays);
    EXPECT_EQ(orders, 1);  // the fixture's alone
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(pays, 0);
  }
}

// Payments share the transaction of the order and its lines: when a payment insert or update
// fails, the merge gives 11 and status, lines and the old payment are as before. The third case
// sends PAY-OLD, which matches the stored payment by number and so takes the update path instead
// of the insert.
TEST(OrderMergeFailureTest, AFailedPaymentWriteFailsTheMergeAndLeavesTheStoredOrderAsItWas) {
  struct Case {
    const char* name;
    const wchar_t* trigger;
    std::string reply;
  } cases[] = {
      {"new order, payment insert fails",
       L"CREATE TRIGGER no_pay BEFORE INSERT ON pelkPayment BEGIN SELECT RAISE(ABORT,'no pay'); END",
       "{\"id\":900,\"guid\":\"O-NEW\",\"number\":\"N9\",\"productCount\":1,\"products\":["
       "{\"id\":31,\"guid\":\"L-8\",\"name\":\"ok\"}],"
       "\"paymentCount\":1,\"payments\":[{\"number\":\"PAY-9\",\"totalFee\":1}]}"},
      {"stored order, payment insert fails",
       L"CREATE TRIGGER no_pay BEFORE INSERT ON pelkPayment BEGIN SELECT RAISE(ABORT,'no pay'); END",
       std::string("{") + kOurs +
           ",\"status\":\"PAID\",\"productCount\":1,\"products\":[{\"id\":501,\"guid\":\"L-1\","
           "\"count\":5}],\"paymentCount\":2,\"payments\":[{\"number\":\"PAY-1\",\"totalFee\":1},"
           "{\"number\":\"PAY-2\",\"totalFee\":2}]}"},
      {"stored order, payment update fails",
       L"CREATE TRIGGER no_pay BEFORE UPDATE ON pelkPayment BEGIN SELECT RAISE(ABORT,'no pay'); END",
       std::string("{") + kOurs +
           ",\"status\":\"PAID\",\"productCount\":1,\"products\":[{\"id\":501,\"guid\":\"L-1\","
           "\"count\":5}],\"paymentCount\":1,\"payments\":[{\"number\":\"PAY-OLD\",\"totalFee\":7}]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyncEnv env;
    OrderFixture shop(env);
    CPayment old;
    old.pBusinessId = shop.bid;
    old.pOrderId = shop.orderId;
    old.pUserId = shop.uid;
    old.pNum = L"PAY-OLD";
    old.pTotalFee = 3;
    old.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
    // Stored before the trigger exists, because an insert trigger would stop this row too.
    ASSERT_EQ(env.Data().AddPayment(old), 0u);
    const COrder before = shop.Order(shop.orderId);
    const std::vector<COrderProduct> linesBefore = shop.Lines(shop.orderId);
    shop.Exec(c.trigger);

    COrderTask task(shop.bid, shop.uid, 0);
    EXPECT_EQ(task.ParserUdpateOrder(ParseJson(c.reply), 1, ORDER_MATCH_GUID), 11u);
    LONG orders = -1;
    COrder order;
    env.Data().GetOrderCount(order, nullptr, orders);
    EXPECT_EQ(orders, 1);  // the fixture's alone
    const COrder now = shop.Order(shop.orderId);
    EXPECT_EQ(now.oStatus, before.oStatus);
    EXPECT_EQ(now.oModify, before.oModify);
    const std::vector<COrderProduct> lines = shop.Lines(shop.orderId);
    ASSERT_EQ(lines.size(), linesBefore.size());
    // The replies for the stored order ask for count 5 and id 501 on L-1. Finding the old values
    // shows that the line's update was rolled back along with the payment.
    EXPECT_EQ(lines[0].opCount, linesBefore[0].opCount);
    EXPECT_EQ(lines[0].opRid, linesBefore[0].opRid);
    const std::vector<CPayment> pays = shop.Payments(shop.orderId);
    ASSERT_EQ(pays.size(), 1u);
    // Still 3, not the 7 that the third case sends for PAY-OLD.
    EXPECT_EQ(pays[0].pTotalFee, 3u);
  }
}

}  // namespace
}  // namespace pelk::synctest
