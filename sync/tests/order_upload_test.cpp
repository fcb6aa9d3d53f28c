// Uploading orders: the sync step over every changed offline order (and what
// it says of those that did not go up), one order on demand (also after a
// restart), a change made while the upload was on its way, and the recharge
// order.
#include <gtest/gtest.h>

#include <future>

#include "data/pay_follow_ups.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/manager/task_registry.h"
#include "sync/orders/order_tasks.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

// Every test starts with one changed order, O-GUID-1, beside those it adds. It is sent too unless
// the test clears its oModify, so it turns up in the expected calls.
class OrderUploadTest : public ::testing::Test {
 protected:
  OrderUploadTest() : shop_(env_) {}

  // "path guid" of every order call, in order.
  std::string Calls() {
    // Joined into one string, so a single comparison catches a missing, extra or misplaced
    // request. No requests give an empty string.
    std::string calls;
    for (const RecordedRequest& r : env_.Cloud().Requests())
      calls += (calls.empty() ? "" : " ") + r.path + " " + ParseJson(r.body)["guid"].asString();
    return calls;
  }

  SyncEnv env_;
  OrderFixture shop_;
};

TEST_F(OrderUploadTest, StepSendsChangedOfflineOrdersInIdOrder) {
  shop_.AddOrder(2, 1, 0, 1);  // online
  shop_.AddOrder(3, 0, 1, 1);  // temporary
  shop_.AddOrder(4, 0, 0, 0);  // sent already
  const UINT failing = shop_.AddOrder(5, 0, 0, 1);
  const UINT known = shop_.AddOrder(6, 0, 0, 1);
  const UINT withRid = shop_.AddOrder(7, 0, 0, 1, 70);
  // O-5 is refused. O-6 gets an order reply with 30016, on which the task goes on to /order/update
  // for the same order; the others are accepted with the cloud's id 100.
  env_.Cloud().SetHandler("POST", "/order/add", [](const RecordedRequest& r) {
    const std::string guid = ParseJson(r.body)["guid"].asString();
    if (guid == "O-5") return ScriptedReply::Ok("{\"errCode\":10015,\"errMsg\":\"操作失败\"}");
    return ScriptedReply::Ok(EchoOrderReply(r.body, 100, guid == "O-6" ? 30016 : 0));
  });
  env_.Cloud().SetHandler("POST", "/order/update", [](const RecordedRequest& r) {
    return ScriptedReply::Ok(EchoOrderReply(r.body, 200));
  });
  CUploadOrdersTask task(shop_.bid, shop_.uid);
  // The 1 passed below makes the call wait for the task's end, so result and error can be checked
  // at once; with 0, as in the restart test, it returns with the task still queued.
  CString error;
  // Every order was tried; the one the cloud refused does not fail the step.
  EXPECT_EQ(PelkRunSyncCall(task, 1, error, nullptr, L"upload orders"), 0u);
  EXPECT_EQ(error, CString());
  // O-2, O-3 and O-4 are absent: online, temporary, unchanged. O-7 already has a cloud id, 70, so
  // it is updated without an add. The refusal of O-5 has not kept the later orders from their
  // turn.
  EXPECT_EQ(Calls(), "/order/add O-GUID-1 /order/add O-5 /order/add O-6 /order/update O-6 /order/update O-7");
  EXPECT_EQ(shop_.Order(shop_.orderId).oModify, 0);
  EXPECT_EQ(shop_.Order(failing).oModify, ORDER_REFUSED);  // tried again by the next run
  EXPECT_EQ(shop_.Order(known).oModify, 0);
  EXPECT_EQ(shop_.Order(withRid).oModify, 0);
}

// A payment of the order is in doubt: the till's copy (unpaid, say) would
// overwrite what the cloud holds of it before the follow-up has asked. It is
// kept back, and goes with the first run after the call is settled.
TEST_F(OrderUploadTest, AnOrderWithAPaymentInDoubtIsKeptBackUntilTheCallIsSettled) {
  const UINT waiting = shop_.AddOrder(5, 0, 0, 1);
  env_.Cloud().SetHandler("POST", "/order/add", [](const RecordedRequest& r) {
    return ScriptedReply::Ok(EchoOrderReply(r.body, 100));
  });
  // The row names the order by its id. While it exists the step leaves that order out; O-GUID-1,
  // which has no such row, still goes up.
  PELK_PAY_FOLLOW_UP row;
  row.orderId = waiting;
  row.callClass = L"CCashPayTask";
  ASSERT_EQ(PelkInsertPayFollowUp(row), static_cast<DWORD>(RESULT_OK));
  CString error;
  CUploadOrdersTask first(shop_.bid, shop_.uid);
  EXPECT_EQ(PelkRunSyncCall(first, 1, error, nullptr, L"upload orders"), 0u);
  EXPECT_EQ(Calls(), "/order/add O-GUID-1");
  EXPECT_EQ(shop_.Order(waiting).oModify, 1);

  ASSERT_EQ(PelkDeletePayFollowUp(row.id), static_cast<DWORD>(RESULT_OK));
  // Without this Calls() would list the first run's request as well. O-GUID-1 does not come again
  // because it is no longer marked as changed.
  env_.Cloud().ClearRequests();
  CUploadOrdersTask second(shop_.bid, shop_.uid);
  EXPECT_EQ(PelkRunSyncCall(second, 1, error, nullptr, L"upload orders"), 0u);
  EXPECT_EQ(Calls(), "/order/add O-5");
  EXPECT_EQ(shop_.Order(waiting).oModify, 0);
}

TEST_F(OrderUploadTest, TheFirstUploadStoresTheCloudsIdSoTheNextIsAnUpdate) {
  env_.Cloud().SetHandler("POST", "/order/add", [](const RecordedRequest& r) {
    return ScriptedReply::Ok(EchoOrderReply(r.body, 100));
  });
  env_.Cloud().SetHandler("POST", "/order/update", [](const RecordedRequest& r) {
    return ScriptedReply::Ok(EchoOrderReply(r.body, 100));
  });
  struct Case {
    const char* name;
    std::string calls;  // of this run
  } cases[] = {
      {"first upload", "/order/add O-GUID-1"},
      {"changed again", "/order/update O-GUID-1"},
  };
  // The cases share one database and must run in this order: the first stores oRid 100, and that
  // id turns the second upload into an update.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env_.Cloud().ClearRequests();
    shop_.Exec(L"UPDATE pelkOrder SET oModify=1");
    CUploadOrdersTask task(shop_.bid, shop_.uid);
    CString error;
    EXPECT_EQ(PelkRunSyncCall(task, 1, error, nullptr, L"upload orders"), 0u);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(shop_.Order(shop_.orderId).oRid, 100u);
    EXPECT_EQ(shop_.Order(shop_.orderId).oModify, 0);
  }
}

TEST_F(OrderUploadTest, StepWithNothingToSendEndsAtOnce) {
  shop_.Exec(L"UPDATE pelkOrder SET oModify=0");
  CUploadOrdersTask task(shop_.bid, shop_.uid);
  CString error;
  EXPECT_EQ(PelkRunSyncCall(task, 1, error, nullptr, L"upload orders"), 0u);
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);
}

TEST_F(OrderUploadTest, AddOrderOfAGoneOrderSaysSo) {
  CAddOrderTask task(shop_.bid, shop_.uid, 999);
  CString error;
  EXPECT_EQ(PelkRunSyncCall(task, 1, error, nullptr, L"add order"), 5u);
  EXPECT_EQ(error, CString(L"无效的订单"));
}

TEST_F(OrderUploadTest, QueuedAddOrderSurvivesARestart) {
  env_.Cloud().SetHandler("POST", "/order/add", [](const RecordedRequest& r) {
    return ScriptedReply::Ok(EchoOrderReply(r.body, 100));
  });
  // With the manager shut down nothing can pick the task up, so its row is sure to stay at WAIT
  // until the restart.
  env_.Transfer().Manager().Shutdown();
  CAddOrderTask task(shop_.bid, shop_.uid, shop_.orderId);
  CString error;
  ASSERT_EQ(PelkRunSyncCall(task, 0, error, nullptr, L"add order"), 0u);
  EXPECT_EQ(env_.Transfer().Row(task.id).ftStatus, CString(L"WAIT"));

  env_.Transfer().RestartManager();
  // The task classes are registered after the restart and before the start, so that the manager
  // can rebuild the task from its row once it begins to work.
  ASSERT_EQ(PelkRegisterSyncTasks(), 0u);
  env_.Transfer().Manager().StartTransferTask(L"");
  EXPECT_TRUE(WaitFor([&] { return env_.Transfer().Row(task.id).ftStatus == L"DONE"; }, 5000));
  EXPECT_EQ(Calls(), "/order/add O-GUID-1");
  EXPECT_EQ(shop_.Order(shop_.orderId).oModify, 0);
}

TEST_F(OrderUploadTest, ChangeMadeWhileTheReplyIsOnItsWayStaysToBeSent) {
  std::promise<void> edited;
  std::shared_future<void> release = edited.get_future().share();
  // The reply is held back until the test has edited the order, five seconds at most. A
  // shared_future can be copied along with the lambda; a plain future cannot.
  env_.Cloud().SetHandler("POST", "/order/add", [release](const RecordedRequest& r) {
    release.wait_for(std::chrono::seconds(5));
    return ScriptedReply::Ok(EchoOrderReply(r.body, 777));
  });
  CAddOrderTask task(shop_.bid, shop_.uid, shop_.orderId);
  CTransferNotify notify(env_.Transfer().NoticeKind(), 6, 0, 0);
  CString error;
  ASSERT_EQ(PelkRunSyncCall(task, 0, error, &notify, L"add order"), 0u);
  // The edit has to wait for the request to arrive: made earlier, it would go up with this upload
  // and the test would show nothing.
  ASSERT_TRUE(env_.Cloud().WaitForRequests(1, 5000));
  shop_.Exec(L"UPDATE pelkOrder SET oSubject='改过', oModify=1 WHERE oGuid='O-GUID-1'");
  edited.set_value();
  ASSERT_TRUE(WaitFor([&] { return env_.Transfer().Row(task.id).ftStatus == L"DONE"; }, 5000));
  const COrder order = shop_.Order(shop_.orderId);
  EXPECT_EQ(order.oSubject, CString(L"改过"));
  // Had the reply cleared the mark, the new subject would stay unsent, as the step takes changed
  // orders only.
  EXPECT_EQ(order.oModify, 1);
  EXPECT_EQ(order.oRid, 777u);  // the cloud's id is kept: the next run updates
}

TEST_F(OrderUploadTest, RechargeOrder) {
  CString error;
  // An empty number and an amount of 0 are each turned down with 6 before a request is made, as
  // the count after the loop confirms.
  for (const auto& [number, amount] : {std::pair{L"", 500u}, std::pair{L"M001", 0u}}) {
    CAddRechargeOrderTask bad(shop_.bid, shop_.uid, number, amount);
    EXPECT_EQ(PelkRunSyncCall(bad, 1, error, nullptr, L"add recharge order"), 6u);
  }
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);

  env_.Cloud().Queue("POST", "/cr/add", ScriptedReply::Ok(""));
  CAddRechargeOrderTask task(shop_.bid, shop_.uid, L"M001", 500);
  EXPECT_EQ(PelkRunSyncCall(task, 1, error, nullptr, L"add recharge order"), 6u);  // an empty reply
  // Bad input and an empty reply both give 6; the one request shows that this time the cloud was
  // really asked.
  ASSERT_EQ(env_.Cloud().RequestCount(), 1u);
  EXPECT_EQ(env_.Cloud().Requests()[0].body,
            "{\"price\":500,\"station\":\"\",\"stationName\":\"\",\"cahsier\":\"\",\"cashierNumber\":\"\","
            "\"saler\":\"\",\"salerName\":\"\",\"customerNumber\":\"M001\"}");
}

}  // namespace
}  // namespace pelk::synctest
