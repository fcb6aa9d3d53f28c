// Fulfilment of an online order: the delivery body by who delivers, the
// delivery reply written only to its own order, and the goods-ready and
// pick-up calls with their plain bodies.
#include <gtest/gtest.h>

#include <string>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/delivery.h"
#include "data/records/delivery_columns.h"
#include "data/records/delivery_company.h"
#include "data/records/delivery_company_columns.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/orders/fulfilment_tasks.h"
#include "sync/tests/master_env.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

class FulfilmentTest : public ::testing::Test {
 protected:
  FulfilmentTest() : shop_(env_) {}

  // Runs a task through the service call and returns its result. The text is collected in a local
  // because callers that check only the code pass no error pointer.
  DWORD Run(CSyncTask& task, CString* error = nullptr) {
    CString text;
    const DWORD ret = PelkRunSyncCall(task, 1, text, nullptr, L"test");
    if (error) *error = text;
    return ret;
  }
  // Stores an unconfirmed delivery record (dTemp 1) for the fixture's order and returns its local
  // id. The tests pass by = 1 with an employee id, or by = 0 with a company id or none.
  UINT AddDelivery(int by, UINT eid, UINT dcid) {
    CDelivery d;
    d.bid = shop_.bid;
    d.oid = shop_.orderId;
    d.eid = eid;
    d.dcid = dcid;
    d.dBy = by;
    d.dFee = 800;
    d.dNumber = L"WB-1";
    d.dName = L"王五";
    d.dMobile = L"13900000000";
    d.dTemp = 1;
    // The id is left out of the written columns; AddDelivery fills it in, and the caller gets it
    // from the same record.
    d.m_ullMask = DeliveryCol::kAll & ~DeliveryCol::id;
    EXPECT_EQ(env_.Data().AddDelivery(d), 0u);
    return d.id;
  }
  // Reads the row afresh: m_ullWhere picks the column to match, m_ullMask the columns to fill.
  CDelivery Delivery(UINT id) {
    CDelivery d;
    d.id = id;
    d.m_ullMask = DeliveryCol::kAll;
    d.m_ullWhere = DeliveryCol::id;
    EXPECT_EQ(env_.Data().GetDelivery(d), 0u);
    return d;
  }
  // Returns the user's local id, which goes into the delivery record; the request body has to
  // carry the employee number instead.
  UINT AddEmployee(const wchar_t* number) {
    CUser u;
    u.uBusinessId = shop_.bid;
    u.uUsername = L"rider";
    u.uEmployeeNumber = number;
    u.m_ullMask = UserCol::uBusinessId | UserCol::uUsername | UserCol::uEmployeeNumber;
    EXPECT_EQ(env_.Data().AddUser(u), 0u);
    return u.id;
  }
  // The cloud's id (rid 12) is set apart from the local id returned here, so the body shows which
  // of the two was sent.
  UINT AddCompany() {
    CDeliveryCompany dc;
    dc.rid = 12;
    dc.dcCode = L"SF";
    dc.dcName = L"顺丰";
    dc.m_ullMask = DeliveryCompanyCol::rid | DeliveryCompanyCol::dcCode | DeliveryCompanyCol::dcName;
    EXPECT_EQ(env_.Data().AddDeliveryCompany(dc), 0u);
    return dc.id;
  }

  // Declared before shop_, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  SyncEnv env_;
  OrderFixture shop_;
};

// Carries the fixture order's number N0001, so it is accepted for that order. The empty
// deliveryType is there to show that empty text leaves the stored value alone.
const char kDeliveredReply[] =
    "{\"errCode\":0,\"errMsg\":\"ok\",\"delivery\":{\"id\":88},\"order\":{\"number\":\"N0001\","
    "\"status\":\"DELIVERED\",\"deliveryDetail\":{\"isDelivery\":1,\"deliveryType\":\"\","
    "\"deliveryPrice\":500,\"deliveryAt\":\"2024-01-02 03:04:05\"}}}";

// Declared ahead because BodyCase holds a pointer to one of its member functions, while the class
// itself takes BodyCase as its parameter type.
class DeliveryBodyTest;

struct BodyCase {
  const char* name;
  bool saler;                            // a salesperson logged in
  UINT (DeliveryBodyTest::*delivery)();  // makes the delivery record; null for none
  DWORD result;
  std::string body;  // "" when nothing is sent
};

class DeliveryBodyTest : public FulfilmentTest, public ::testing::WithParamInterface<BodyCase> {
 public:
  // The fixture's own builders, for the table.
  UINT ByEmployee() { return AddDelivery(1, AddEmployee(L"E09"), 0); }
  UINT ByCompany() { return AddDelivery(0, 0, AddCompany()); }
  // No company row has id 999. The task still succeeds, and its body just lacks deliveryCompany.
  UINT ByMissingCompany() { return AddDelivery(0, 0, 999); }
};

// Runs one table row: optional login, optional delivery record, then the call, comparing the
// request sent with the expected body.
TEST_P(DeliveryBodyTest, SendsWhoDelivers) {
  const BodyCase& c = GetParam();
  if (c.saler) {
    ASSERT_EQ(CRuntimeManager::GetInstance()->SetSalerId(shop_.salerId), 0u);
  }
  // The builder runs here and not in the table, since its rows must go into this test's own
  // database. Without one the id is 0, meaning no delivery record.
  const UINT did = c.delivery ? (this->*c.delivery)() : 0;
  env_.Cloud().SetDefault("POST", "/order/delivery", ScriptedReply::Ok(kDeliveredReply));
  COrderDeliveryTask task(shop_.bid, shop_.uid, shop_.orderId, did);
  CString error;
  EXPECT_EQ(Run(task, &error), c.result);
  const auto requests = env_.Cloud().Requests();
  // Nothing may have been sent in this case, so the test returns before it would index the first
  // request.
  if (c.body.empty()) {
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(error, CString(L"(6)make delivery content failed"));
    return;
  }
  ASSERT_EQ(requests.size(), 1u);
  // Both sides are compared as parsed JSON, so the order of the keys does not matter.
  EXPECT_EQ(MasterEnv::Body(requests[0]), MasterEnv::Parse(c.body));
}

// The body fields expected from the record AddDelivery stores, such as its dFee 800 as
// deliveryPrice. There is no comma at either end; each case supplies its own.
const char kRecordFields[] =
    "\"deliveryMan\":\"王五\",\"deliveryMobile\":\"13900000000\",\"deliveryNumber\":\"WB-1\","
    "\"deliveryPrice\":800";

// Without a record the logged-in salesperson, E07, is also the deliverer, and with no salesperson
// either the task fails with 6. In ByEmployee the two differ: serverNumber stays E07 while
// deliveryEmployee is E09. The company cases run without a login, so serverNumber is absent.
INSTANTIATE_TEST_SUITE_P(
    Delivery, DeliveryBodyTest,
    ::testing::Values(
        BodyCase{"NoRecord", true, nullptr, 0,
                 "{\"number\":\"N0001\",\"serverNumber\":\"E07\",\"isChangeDelivery\":0,"
                 "\"deliveryTypeVal\":0,\"deliveryBy\":1,\"deliveryEmployee\":\"E07\"}"},
        BodyCase{"NoRecordNoSaler", false, nullptr, 6, ""},
        BodyCase{"ByEmployee", true, &DeliveryBodyTest::ByEmployee, 0,
                 std::string("{\"number\":\"N0001\",\"serverNumber\":\"E07\",\"isChangeDelivery\":0,"
                             "\"deliveryTypeVal\":0,\"deliveryEmployee\":\"E09\",\"deliveryBy\":1,") +
                     kRecordFields + "}"},
        BodyCase{"ByCompany", false, &DeliveryBodyTest::ByCompany, 0,
                 std::string(
                     "{\"number\":\"N0001\",\"isChangeDelivery\":0,\"deliveryTypeVal\":0,"
                     "\"deliveryCompany\":{\"id\":12,\"code\":\"SF\",\"name\":\"顺丰\"},\"deliveryBy\":0,") +
                     kRecordFields + "}"},
        BodyCase{"ByMissingCompany", false, &DeliveryBodyTest::ByMissingCompany, 0,
                 std::string("{\"number\":\"N0001\",\"isChangeDelivery\":0,\"deliveryTypeVal\":0,"
                             "\"deliveryBy\":0,") +
                     kRecordFields + "}"}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST_F(FulfilmentTest, DeliveryReplyUpdatesItsOwnOrderAndDeliveryRow) {
  // Another business's order with the same number must stay as it is.
  COrder same;
  same.oBusinessId = 99;
  same.oGuid = L"O-OTHER";
  same.oNumber = L"N0001";
  same.oStatus = L"NEW";
  same.m_ullMask = OrderCol::oBusinessId | OrderCol::oGuid | OrderCol::oNumber | OrderCol::oStatus;
  ASSERT_EQ(env_.Data().AddOrder(same), 0u);
  // Gives the type a value beforehand; otherwise an untouched column could not be told from one
  // overwritten with empty text.
  shop_.Exec(L"UPDATE pelkOrder SET oDeliveryType='EXPRESS'");
  const UINT did = AddDelivery(0, 0, 0);
  env_.Cloud().Queue("POST", "/order/delivery", ScriptedReply::Ok(kDeliveredReply));
  COrderDeliveryTask task(shop_.bid, shop_.uid, shop_.orderId, did);
  CString error;
  EXPECT_EQ(Run(task, &error), 0u);
  EXPECT_EQ(error, CString(L"[0]ok"));
  const COrder order = shop_.Order(shop_.orderId);
  EXPECT_EQ(order.oStatus, CString(L"DELIVERED"));
  EXPECT_EQ(order.oIsDelivery, 1);
  // The price comes from the reply (500), not from the delivery record's fee of 800.
  EXPECT_EQ(order.oDeliveryPrice, 500u);
  // The reply's 2024-01-02 03:04:05 read as UTC: 1704153600 for the start of that day plus 11045
  // seconds.
  EXPECT_EQ(order.oDeliveryAt, 1704164645);
  EXPECT_EQ(order.oDeliveryType, CString(L"EXPRESS"));  // an empty text is not written
  const CDelivery delivery = Delivery(did);
  // The reply's delivery id becomes the row's rid, and the row stops being temporary.
  EXPECT_EQ(delivery.rid, 88u);
  EXPECT_EQ(delivery.dTemp, 0);
  COrder other;
  other.oGuid = L"O-OTHER";
  other.m_ullMask = OrderCol::oStatus;
  // Looked up by guid, because both orders share the number N0001.
  other.m_ullWhere = OrderCol::oGuid;
  ASSERT_EQ(env_.Data().GetOrder(other), 0u);
  EXPECT_EQ(other.oStatus, CString(L"NEW"));
}

TEST_F(FulfilmentTest, DeliveryReplyOfAnotherNumberWritesNothing) {
  const UINT did = AddDelivery(0, 0, 0);
  // One number belongs to a different order and one is empty; both must end with 6. The same
  // delivery row serves both rounds, so the checks after the loop cover the two together.
  for (const char* number : {"N0002", ""}) {
    env_.Cloud().Queue(
        "POST", "/order/delivery",
        ScriptedReply::Ok(std::string("{\"errCode\":0,\"delivery\":{\"id\":88},\"order\":{\"number\":\"") +
                          number + "\",\"status\":\"DELIVERED\"}}"));
    COrderDeliveryTask task(shop_.bid, shop_.uid, shop_.orderId, did);
    EXPECT_EQ(Run(task), 6u) << number;
  }
  EXPECT_EQ(shop_.Order(shop_.orderId).oStatus, CString(L"NEW"));
  EXPECT_EQ(Delivery(did).rid, 0u);
}

// The delivery row is confirmed with the order's state, or not at all: an
// order that cannot be saved leaves the row temporary and the task failed.
TEST_F(FulfilmentTest, DeliveryReplyWhoseOrderIsNotSavedLeavesTheDeliveryRow) {
  const UINT did = AddDelivery(0, 0, 0);
  // Makes each update of an order row fail inside SQLite, while reads and changes to the delivery
  // table still work. Only the order's save is refused, so a delivery row confirmed on its own
  // would show up below.
  shop_.Exec(L"CREATE TRIGGER refuse BEFORE UPDATE ON pelkOrder BEGIN SELECT RAISE(ABORT, 'refused'); END");
  env_.Cloud().Queue("POST", "/order/delivery", ScriptedReply::Ok(kDeliveredReply));
  COrderDeliveryTask task(shop_.bid, shop_.uid, shop_.orderId, did);
  EXPECT_EQ(Run(task), RESULT_SQL_FAILED);
  shop_.Exec(L"DROP TRIGGER refuse");
  EXPECT_EQ(shop_.Order(shop_.orderId).oStatus, CString(L"NEW"));
  EXPECT_EQ(Delivery(did).rid, 0u);
  EXPECT_EQ(Delivery(did).dTemp, 1);
}

TEST_F(FulfilmentTest, StockoutAndPickupPostThePlainBody) {
  env_.Cloud().SetDefault("POST", "/op/stockout", ScriptedReply::Ok("{\"errCode\":0,\"errMsg\":\"done\"}"));
  env_.Cloud().SetDefault("POST", "/op/storepickup",
                          ScriptedReply::Ok("{\"errCode\":0,\"errMsg\":\"done\"}"));
  COrderStockoutTask stockout(shop_.bid, shop_.uid, shop_.orderId);
  COrderStorePickupTask pickup(shop_.bid, shop_.uid, shop_.orderId);
  // The casts give both pointers one type; a braced list of two different pointer types would not
  // compile here.
  for (CSyncTask* task : {static_cast<CSyncTask*>(&stockout), static_cast<CSyncTask*>(&pickup)}) {
    CString error;
    EXPECT_EQ(Run(*task, &error), 0u);
    EXPECT_EQ(error, CString(L"[0]done"));
  }
  const auto requests = env_.Cloud().Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/op/stockout");
  EXPECT_EQ(requests[1].path, "/op/storepickup");
  // The body is form text, not JSON, and names the order by its guid rather than its local id.
  for (const auto& request : requests) EXPECT_EQ(request.body, "oguid=O-GUID-1&all=1");
}

TEST_F(FulfilmentTest, TwinsRebuiltFromTheirRowsHaveNoOrder) {
  // Their rows keep no parameters: the copy asks for order 0.
  COrderStockoutTask stockout(shop_.bid, shop_.uid, 0);
  COrderStorePickupTask pickup(shop_.bid, shop_.uid, 0);
  // The two tasks report the same text but different codes, 5 for stockout and 6 for pickup, so
  // each case carries its own.
  const struct {
    CSyncTask* task;
    DWORD result;
  } cases[] = {{&stockout, 5}, {&pickup, 6}};
  for (const auto& c : cases) {
    CString error;
    EXPECT_EQ(Run(*c.task, &error), c.result);
    EXPECT_EQ(error, CString(L"无效的订单"));
  }
  // The order is checked before anything is sent, so neither task reaches the cloud.
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);
}

}  // namespace
}  // namespace pelk::synctest
