// The order service: its waited calls (their outcome, and the finished copy
// deleted on the manager's own thread, also a thousand times over), a call
// with a notify target, a fetch whose row is written once at its end, and
// the refusal without a business.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "sync/orders/order_access_manager.h"
#include "sync/tests/order_fixture.h"
#include "transfer/transfer_manager.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace pelk::synctest {
namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

class OrderAccessTest : public ::testing::Test {
 protected:
  OrderAccessTest() : shop_(env_) {
    EXPECT_EQ(manager_.Initialize(), 0u);
    EXPECT_EQ(manager_.Startup(), 0u);
  }
  ~OrderAccessTest() override {
    // No notification may reach the manager once it is gone.
    EXPECT_TRUE(env_.WaitNoTasks(5000));
    manager_.Shutdown();
    manager_.Cleanup();
  }

  // Starts the online order fetch of the shop's order with a notify target;
  // the cloud holds its reply until release_ is set.
  void StartHeldFetch(const std::string& reply) {
    std::shared_future<void> released = release_.get_future().share();
    env_.Cloud().SetHandler("POST", "/order/get", [released, reply](const RecordedRequest&) {
      released.wait_for(std::chrono::seconds(10));  // never hangs the test
      return ScriptedReply::Ok(reply);
    });
    const CTransferNotify notify(env_.Transfer().NoticeKind(), 2, static_cast<LONG>(shop_.orderId), 0);
    CString error;
    EXPECT_EQ(manager_.GetOnlineOrder(shop_.uid, shop_.orderId, 0, error, &notify), 0u);
    EXPECT_TRUE(env_.Cloud().WaitForRequests(1, 5000));
  }

  SyncEnv env_;
  OrderFixture shop_;
  COrderAccessManager manager_;
  std::promise<void> release_;
};

TEST_F(OrderAccessTest, WaitedCallReturnsTheTaskOutcomeAndItsCopyGoes) {
  env_.Cloud().Queue("POST", "/op/stockout", ScriptedReply::Ok("{\"errCode\":0,\"errMsg\":\"备货完成\"}"));
  CString error;
  EXPECT_EQ(manager_.Stockout(shop_.uid, shop_.orderId, error), 0u);
  EXPECT_EQ(error, CString(L"[0]备货完成"));
  EXPECT_EQ(manager_.StorePickup(shop_.uid, 0, error), 6u);
  EXPECT_EQ(error, CString(L"无效的订单"));
  EXPECT_EQ(manager_.Delivery(shop_.uid, 424242, 0, 1, error, nullptr), 5u);
  EXPECT_EQ(error, CString(L"无效的订单"));
  EXPECT_TRUE(env_.WaitNoTasks(5000));
}

TEST_F(OrderAccessTest, ThousandWaitedCallsLeaveNoTaskAndTheQueueMoves) {
  for (int i = 0; i < 1000; ++i) {
    CString error;
    ASSERT_EQ(manager_.Stockout(shop_.uid, 0, error), 5u) << i;
    ASSERT_EQ(error, CString(L"无效的订单")) << i;
  }
  EXPECT_TRUE(env_.WaitNoTasks(5000));

  // A queued call still runs from the transfer manager's wait list.
  env_.Cloud().SetDefault("POST", "/order/cancel", ScriptedReply::Ok("{\"errCode\":0,\"isCancel\":1}"));
  CString error;
  EXPECT_EQ(manager_.CancelOrder(shop_.uid, shop_.orderId, 0, error), 0u);
  EXPECT_TRUE(env_.Cloud().WaitForRequests(1, 5000));
  EXPECT_TRUE(WaitFor([&] { return shop_.Order(shop_.orderId).oIsCancel == 1; }, 5000));
}

TEST_F(OrderAccessTest, NotifiedCallReturnsOnceStarted) {
  StartHeldFetch("{\"errCode\":40001,\"errMsg\":\"no\"}");
  EXPECT_TRUE(WaitFor([&] { return env_.Transfer().Notices().Count() == 1; }, 5000));  // begun, not ended
  release_.set_value();
  ASSERT_TRUE(WaitFor([&] { return env_.Transfer().Notices().Count() == 2; }, 5000));
  const auto notices = env_.Transfer().Notices().Take();
  EXPECT_EQ(notices[0].kind, TRANSFER_TASK_EVENT_BEGIN);
  EXPECT_EQ(notices[1].kind, TRANSFER_TASK_EVENT_END);
  EXPECT_EQ(notices[1].data1, static_cast<int>(shop_.orderId));
  // The receiver deletes the task it was told of.
  env_.Transfer().Manager().DeleteTransferTask(notices[1].guid.c_str());
}

TEST_F(OrderAccessTest, FetchWritesItsTransferRowOnceAtItsEnd) {
  StartHeldFetch("{\"errCode\":0,\"order\":{\"guid\":\"O-GUID-1\",\"number\":\"N0001\"}}");
  // Under way: no row a crash could leave behind (the order itself is asked
  // again), and none written twice.
  EXPECT_TRUE(env_.Transfer().Rows().empty());
  release_.set_value();
  ASSERT_TRUE(WaitFor([&] { return env_.Transfer().Notices().Count() == 2; }, 5000));
  const std::vector<CTransfer> rows = env_.Transfer().Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ftKind, CString(L"GetOnlineOrder"));
  EXPECT_EQ(rows[0].ftStatus, CString(L"DONE"));
  const auto notices = env_.Transfer().Notices().Take();
  CTransferTask* held = env_.Transfer().Manager().GetTransferTask(notices[1].guid.c_str());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->id, rows[0].id);
  env_.Transfer().Manager().DeleteTransferTask(notices[1].guid.c_str());
}

TEST(OrderAccessNoBusinessTest, BuildsNoTask) {
  SyncEnv env;
  COrderAccessManager m;
  ASSERT_EQ(m.Initialize(), 0u);
  ASSERT_EQ(m.Startup(), 0u);
  CString error = L"kept";
  const DWORD results[] = {
      m.GetOrder(1, 1, 1, error, nullptr),
      m.GetOnlineOrder(1, 1, 0, error, nullptr),
      m.AddOrder(1, 1, 1, error),
      m.CancelOrder(1, 1, 0, error),
      m.AddRechargeOrder(1, L"M001", 100, 1, error),
      m.Stockout(1, 1, error),
      m.StorePickup(1, 1, error),
      m.Delivery(1, 1, 0, 1, error, nullptr),
  };
  for (DWORD result : results) EXPECT_EQ(result, 6u);
  EXPECT_EQ(error, CString(L"kept"));
  EXPECT_TRUE(env.Transfer().Rows().empty());
  EXPECT_EQ(env.Cloud().RequestCount(), 0u);
  m.Shutdown();
  m.Cleanup();
}

}  // namespace
}  // namespace pelk::synctest
