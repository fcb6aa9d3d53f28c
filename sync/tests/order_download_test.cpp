// Orders from the cloud: the order list with its conditions and mark, one
// order fetched (its notices marked downloaded with it), a cancel and the paid state.
#include <gtest/gtest.h>

#include <string>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/notify.h"
#include "sync/calls/service_call.h"
#include "sync/manager/task_registry.h"
#include "sync/orders/order_list_tasks.h"
#include "sync/orders/order_status_tasks.h"
#include "sync/tests/master_env.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

// Fixture for tests that run one sync task against a scripted cloud: queue a reply, run the task
// with Run, then read the stored rows and the recorded requests. env_ must stay declared before
// shop_, since members are built in declaration order and shop_ writes its rows through env_.
class OrderDownloadTest : public ::testing::Test {
 protected:
  OrderDownloadTest() : shop_(env_) {}

  // The 1 lets the task finish before the call returns, so a test can check rows right away; the
  // restart test passes 0 to queue its task instead.
  DWORD Run(CSyncTask& task, CString* error = nullptr) {
    CString text;
    const DWORD ret = PelkRunSyncCall(task, 1, text, nullptr, L"test");
    if (error) *error = text;
    return ret;
  }
  LONG Mark() { return env_.Data().GetSettingLong(&shop_.bid, SETTING_SYNC_ORDER_LAST_UPDATED); }
  bool Logged(const std::wstring& text) {
    for (const std::wstring& line : env_.TakeLog()) log_ += line + L"\n";
    return log_.find(text) != std::wstring::npos;
  }
  // The order of a GUID, or an order with id 0.
  COrder OrderOf(const wchar_t* guid) {
    COrder order;
    order.oGuid = guid;
    order.m_ullMask = OrderCol::kAll;
    order.m_ullWhere = OrderCol::oGuid;
    // The result is not checked: a GUID without a row leaves id at 0, so callers must test id
    // before they rely on blank fields.
    env_.Data().GetOrder(order);
    return order;
  }

  SyncEnv env_;
  OrderFixture shop_;
  std::wstring log_;
};

// orders goes in as raw JSON, so an empty string gives an empty array. total and returned do not
// depend on it, which lets a page claim 45 orders and hold two. The default fromDate of 900 is the
// value the mark takes after a full listing.
std::string ListPage(int page, int total, int returned, const std::string& orders, int fromDate = 900) {
  return "{\"errCode\":0,\"fromDate\":" + std::to_string(fromDate) + ",\"total\":" + std::to_string(total) +
         ",\"pageSize\":20,\"page\":" + std::to_string(page) + ",\"return\":" + std::to_string(returned) +
         ",\"orders\":[" + orders + "]}";
}

struct ListCase {
  const char* name;
  bool station;
  int online;
  ULONGLONG startAt, endAt;
  const char* condition;  // the form field the condition sends ("" for none)
  LONG mark;              // row 57 afterwards (5 before)
};

class OrderListConditionTest : public OrderDownloadTest, public ::testing::WithParamInterface<ListCase> {};

// A condition and the mark exclude each other. Without a condition the request carries fromdate
// and the mark moves from 5 to the reply's 900; with one, fromdate is absent, the condition's own
// field is sent and the mark stays 5.
TEST_P(OrderListConditionTest, OnlyAnUnconditionedListingUsesTheMark) {
  const ListCase& c = GetParam();
  ASSERT_EQ(env_.Data().SetSettingLong(&shop_.bid, SETTING_SYNC_ORDER_LAST_UPDATED, 5), 0u);
  env_.Cloud().Queue("POST", "/order/list", ScriptedReply::Ok(ListPage(1, 0, 0, "")));
  CListOrderTask task(shop_.bid, shop_.uid, c.station ? shop_.stationId : 0, c.online, c.startAt, c.endAt);
  EXPECT_EQ(Run(task), 0u);
  const RecordedRequest request = env_.Cloud().Requests().at(0);
  EXPECT_EQ(request.Field("fromdate") != nullptr, *c.condition == '\0');
  if (*c.condition) {
    EXPECT_NE(request.Field(c.condition), nullptr);
  }
  EXPECT_EQ(Mark(), c.mark);
}

INSTANTIATE_TEST_SUITE_P(Conditions, OrderListConditionTest,
                         ::testing::Values(ListCase{"none", false, 0, 0, 0, "", 900},
                                           ListCase{"station", true, 0, 0, 0, "stationGuid", 5},
                                           ListCase{"online", false, 1, 0, 0, "online", 5},
                                           ListCase{"from", false, 0, 1700000000, 0, "startAt", 5},
                                           ListCase{"to", false, 0, 0, 1700000000, "endAt", 5}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(OrderDownloadTest, ListedOrdersKeepNothingOfOneAnother) {
  const std::string orders =
      "{\"guid\":\"G-A\",\"number\":\"A\",\"isOnline\":1,\"customer\":\"CU-1\",\"subject\":\"甲\"},"
      "{\"guid\":\"G-B\",\"number\":\"B\",\"isOnline\":1}";
  // One page is queued and the default answers what is asked after it. 45 orders at 20 a page make
  // three pages (20 + 20 + 5), the number of requests expected below; page 2 spans orders 21 to
  // 40, as the log line says.
  env_.Cloud().Queue("POST", "/order/list", ScriptedReply::Ok(ListPage(2, 45, 20, orders)));
  env_.Cloud().SetDefault("POST", "/order/list", ScriptedReply::Ok(ListPage(3, 45, 0, "")));
  CListOrderTask task(shop_.bid, shop_.uid, 0, 0, 0, 0);
  EXPECT_EQ(Run(task), 0u);
  EXPECT_TRUE(Logged(L"共45条订单第21-40条"));
  EXPECT_EQ(OrderOf(L"G-A").oCustomerId, shop_.memberId);
  const COrder second = OrderOf(L"G-B");
  // OrderOf gives a blank order when there is no row, so without this check the comparisons below
  // would pass on an order that was not stored.
  ASSERT_NE(second.id, 0u);
  EXPECT_EQ(second.oCustomerId, 0u);
  EXPECT_EQ(second.oCustomerGuid, CString(L""));
  EXPECT_EQ(second.oSubject, CString(L""));
  EXPECT_EQ(env_.Cloud().RequestCount(), 3u);
}

// The fixture's order has an unsent change, so its entry is refused, yet G-C is still stored and
// the task returns 0. The refusal shows in the mark alone, which stays 5 instead of moving to 900.
TEST_F(OrderDownloadTest, AnEntryThatConflictsWithALocalChangeKeepsTheMark) {
  ASSERT_EQ(env_.Data().SetSettingLong(&shop_.bid, SETTING_SYNC_ORDER_LAST_UPDATED, 5), 0u);
  const std::string orders =
      "{\"guid\":\"O-GUID-1\",\"number\":\"N0001\",\"isOnline\":0,\"subject\":\"云端\"},"
      "{\"guid\":\"G-C\",\"number\":\"C\",\"isOnline\":1}";
  env_.Cloud().Queue("POST", "/order/list", ScriptedReply::Ok(ListPage(1, 2, 2, orders)));
  CListOrderTask task(shop_.bid, shop_.uid, 0, 0, 0, 0);
  EXPECT_EQ(Run(task), 0u);
  EXPECT_EQ(shop_.Order(shop_.orderId).oSubject, CString(L"咖啡等"));  // the unsent change stays
  EXPECT_NE(OrderOf(L"G-C").id, 0u);
  EXPECT_EQ(Mark(), 5);
}

// The task's result is not the merge's. A cloud error gives 7 and leaves the notice alone, while a
// merge that is refused (isOnline 1 against the stored 0) or rolled back still gives 0 and marks
// the notice, though the order's status stays NEW.
TEST_F(OrderDownloadTest, GetMarksTheOrdersNoticesDownloadedWhenTheCallSucceeds) {
  // A merge marks the notices in its own transaction; one that fails, before
  // or after the mark, leaves it to the call's end.
  const struct {
    const char* name;
    const char* reply;
    const wchar_t* trigger;  // makes the merge fail
    DWORD result;
    int downloaded;
    const wchar_t* status;  // the local order's afterwards ("NEW" before)
  } cases[] = {
      {"cloud error", "{\"errCode\":10001,\"errMsg\":\"no\"}", nullptr, 7u, 0, L"NEW"},
      {"merged", "{\"errCode\":0,\"order\":{\"guid\":\"O-GUID-1\",\"number\":\"N0001\",\"status\":\"DONE\"}}",
       nullptr, 0u, 1, L"DONE"},
      {"refused before the mark",
       "{\"errCode\":0,\"order\":{\"number\":\"N0001\",\"isOnline\":1,\"status\":\"PAID\"}}", nullptr, 0u, 1,
       L"NEW"},
      {"failed after the mark",
       "{\"errCode\":0,\"order\":{\"number\":\"N0001\",\"status\":\"PAID\",\"productCount\":1,"
       "\"products\":[{\"id\":9,\"guid\":\"L-9\",\"name\":\"boom\"}]}}",
       L"CREATE TRIGGER no_boom BEFORE INSERT ON pelkOrderProduct WHEN NEW.opName='boom' "
       L"BEGIN SELECT RAISE(ABORT,'boom'); END",
       0u, 1, L"NEW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one shop, so the notices and the status left by the case before are reset
    // first.
    env_.Data().ExecSQL(L"DELETE FROM pelkNotify");
    env_.Data().ExecSQL(L"UPDATE pelkOrder SET oStatus='NEW'");
    if (c.trigger) shop_.Exec(c.trigger);
    CNotify notify;
    notify.bid = shop_.bid;
    notify.oid = shop_.orderId;
    notify.nTitle = L"新订单";
    // Three bits for the three fields set above. nDownload is not among them, so the notice starts
    // as not downloaded.
    notify.m_ullMask = (1ULL << 1) | (1ULL << 2) | (1ULL << 10);
    ASSERT_EQ(env_.Data().AddNotify(notify), 0u);
    env_.Cloud().Queue("POST", "/order/get", ScriptedReply::Ok(c.reply));
    CGetOrderTask task(shop_.bid, shop_.uid, shop_.orderId);
    EXPECT_EQ(Run(task), c.result);
    if (c.trigger) shop_.Exec(L"DROP TRIGGER no_boom");
    CNotify stored;
    stored.id = notify.id;
    stored.m_ullMask = 1ULL << 7;
    stored.m_ullWhere = 1ULL << 0;
    ASSERT_EQ(env_.Data().GetNotify(stored), 0u);
    EXPECT_EQ(stored.nDownload, c.downloaded);
    EXPECT_EQ(shop_.Order(shop_.orderId).oStatus, CString(c.status));
  }
  EXPECT_EQ(FieldValue(env_.Cloud().Requests().at(0), "onum"), "N0001");
}

TEST_F(OrderDownloadTest, CancelStoresTheReturnedFlagsAbsentOnesAsZero) {
  // The reply has no flags. oCancelable falls from the fixture's 1 to 0, which shows that an
  // absent flag is written as 0 and not skipped.
  env_.Cloud().Queue("POST", "/order/cancel", ScriptedReply::Ok("{\"errCode\":0}"));
  CCancelOrderTask task(shop_.bid, shop_.uid, shop_.orderId);
  EXPECT_EQ(Run(task), 0u);
  const COrder order = shop_.Order(shop_.orderId);
  EXPECT_EQ(order.oCancelable, 0);
  EXPECT_EQ(order.oIsCancel, 0);
  EXPECT_EQ(FieldValue(env_.Cloud().Requests().at(0), "order"), "O-GUID-1");
}

TEST_F(OrderDownloadTest, QueuedCancelSurvivesARestart) {
  env_.Cloud().SetDefault("POST", "/order/cancel",
                          ScriptedReply::Ok("{\"errCode\":0,\"isCancel\":1,\"cancelable\":0}"));
  // Shut down first, so that the task is stored but cannot run before the restart.
  env_.Transfer().Manager().Shutdown();
  CCancelOrderTask task(shop_.bid, shop_.uid, shop_.orderId);
  CString error;
  ASSERT_EQ(PelkRunSyncCall(task, 0, error, nullptr, L"cancel order"), 0u);
  env_.Transfer().RestartManager();
  // The task types are registered before the new manager starts, since it has to rebuild the task
  // from its stored row; the task object here then serves just for its id.
  ASSERT_EQ(PelkRegisterSyncTasks(), 0u);
  env_.Transfer().Manager().StartTransferTask(L"");
  EXPECT_TRUE(WaitFor([&] { return env_.Transfer().Row(task.id).ftStatus == L"DONE"; }, 5000));
  EXPECT_EQ(shop_.Order(shop_.orderId).oIsCancel, 1);
}

struct PaidCase {
  const char* name;
  std::string order;  // the reply's "order" object
  DWORD result;
  const char* status;  // oStatus afterwards ("NEW" before)
  int isPaid;
  UINT paidAmount;  // 1000 before
};

class PaidStateTest : public OrderDownloadTest, public ::testing::WithParamInterface<PaidCase> {};

TEST_P(PaidStateTest, WritesOnlyWhatTheReplyCarriesToItsOwnOrder) {
  const PaidCase& c = GetParam();
  // There is no WHERE clause, so this must come before the second order is added. That one then
  // starts at 0, and another amount at the end would mean the reply reached the wrong row.
  shop_.Exec(L"UPDATE pelkOrder SET oPaidAmount=1000");
  const UINT other = shop_.AddOrder(2, 0, 0, 0);
  env_.Cloud().Queue("POST", "/order/paidstat",
                     ScriptedReply::Ok("{\"errCode\":0,\"order\":" + c.order + "}"));
  CCheckOrderPaidTask task(shop_.bid, shop_.uid, shop_.orderId);
  EXPECT_EQ(Run(task), c.result);
  const COrder order = shop_.Order(shop_.orderId);
  EXPECT_EQ(order.oStatus, pelk::transfertest::Wide(c.status));
  EXPECT_EQ(order.oIsPaid, c.isPaid);
  EXPECT_EQ(order.oPaidAmount, c.paidAmount);
  EXPECT_EQ(shop_.Order(other).oPaidAmount, 0u);
  EXPECT_EQ(FieldValue(env_.Cloud().Requests().at(0), "order"), "O-GUID-1");
}

// without_payDetail changes the status yet keeps the amount at 1000. another_order names O-2, the
// GUID that the test's second order gets from AddOrder: the task gives 6 and the 100 reaches
// neither order.
INSTANTIATE_TEST_SUITE_P(
    Replies, PaidStateTest,
    ::testing::Values(
        PaidCase{
            "paid",
            "{\"guid\":\"O-GUID-1\",\"status\":\"PAID\",\"payDetail\":{\"isPaid\":1,\"paidAmount\":3000}}", 0,
            "PAID", 1, 3000},
        PaidCase{"without_payDetail", "{\"guid\":\"O-GUID-1\",\"status\":\"PAYING\"}", 0, "PAYING", 0, 1000},
        PaidCase{"another_order", "{\"guid\":\"O-2\",\"status\":\"PAID\",\"payDetail\":{\"paidAmount\":100}}",
                 6, "NEW", 0, 1000}),
    [](const ::testing::TestParamInfo<PaidCase>& info) { return info.param.name; });

// An id of 0 is turned down before a request goes out, with result 6 and an error text for the
// caller.
TEST_F(OrderDownloadTest, PaidStateOfOrderZeroSendsNothing) {
  CString error;
  CCheckOrderPaidTask task(shop_.bid, shop_.uid, 0);
  EXPECT_EQ(Run(task, &error), 6u);
  EXPECT_EQ(error, CString(L"无效的订单ID"));
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);
}

}  // namespace
}  // namespace pelk::synctest
