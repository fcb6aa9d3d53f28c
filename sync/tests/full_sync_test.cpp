// The automatic sync run against the fake cloud from an empty database: every
// step's call in step order and the rows it leaves; without a current station
// the run fails at the stock allocation step; a cloud that always fails is
// tried once and retried up to the maximum, each retry posted as the retry
// timer would.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "data/order_columns.h"
#include "data/records/delivery_company.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/product_category.h"
#include "data/records/product_stock_allocation.h"
#include "data/records/room.h"
#include "data/records/station.h"
#include "data/settings.h"
#include "sync/manager/sync_manager.h"
#include "sync/tests/catalogue_fixture.h"
#include "sync/tests/order_fixture.h"
#include "sync/tests/sync_run_fixture.h"
#include "testing/fake_cloud/catalogue_generator.h"

namespace pelk::synctest {
namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

const __int64 kNow = 1767225600;

class FullRunTest : public ::testing::Test {
 protected:
  explicit FullRunTest(pelk::datatest::Backend backend = pelk::datatest::kSqlite)
      : env_(backend), catalogue_(Shape(), env_.Cloud().HttpBase()) {
    listener_.RegisterSyncEventListener();
  }

  static pelk::testing::CatalogueShape Shape() {
    pelk::testing::CatalogueShape shape;
    shape.products = 3;
    shape.attributes = 1;
    shape.options = 1;
    shape.categories = 2;
    shape.images = false;
    return shape;
  }

  // Every step's path of the automatic mask, and one changed order to upload.
  void ServeAll() {
    pelk::testing::FakeCloud& cloud = env_.Cloud();
    cloud.SetDefault(
        "GET", "/business/queryinfo",
        ScriptedReply::Ok("{\"errCode\":0,\"uid\":501,\"username\":\"boss\",\"firstName\":\"小店\","
                          "\"guid\":\"BG-1\"}"));
    cloud.SetDefault("GET", "/employee/list",
                     ScriptedReply::Ok(ListPage("employees", {"{\"guid\":\"E-1\",\"username\":\"clerk\","
                                                              "\"number\":\"E1\",\"firstName\":\"员\"}"})));
    cloud.SetDefault(
        "POST", "/station/list",
        ScriptedReply::Ok(ListPage("stations", {"{\"id\":70,\"guid\":\"SG1\",\"name\":\"一号店\","
                                                "\"display\":\"一号店\"}"})));
    cloud.SetDefault("POST", "/cashier/list",
                     ScriptedReply::Ok(ListPage("cashiers", {"{\"id\":1,\"guid\":\"CG1\",\"sguid\":\"SG1\","
                                                             "\"name\":\"一号机\"}"})));
    cloud.SetDefault("POST", "/room/list",
                     ScriptedReply::Ok(ListPage("rooms", {"{\"id\":5,\"name\":\"A1\",\"status\":\"IDLE\","
                                                          "\"stationGuid\":\"SG1\"}"})));
    catalogue_.Serve(cloud);
    cloud.SetHandler("POST", "/order/add",
                     [](const RecordedRequest& r) { return ScriptedReply::Ok(EchoOrderReply(r.body, 100)); });
    cloud.SetDefault(
        "POST", "/psa/list",
        ScriptedReply::Ok(
            ListPage("allocations", {"{\"id\":100,\"type\":2,\"productGuid\":\"" + catalogue_.ProductGuid(0) +
                                     "\",\"allocAt\":\"2024-01-02 03:04:05\",\"count\":5}"})));
    cloud.SetDefault(
        "POST", "/dc/list",
        ScriptedReply::Ok(ListPage("companys", {"{\"id\":99,\"name\":\"顺丰\",\"phone\":\"95338\"}"})));

    orderId_ = AddChangedOrder(1);
  }

  // An offline order with one line, waiting for the upload ("O-<n>").
  UINT AddChangedOrder(int n) {
    COrder order;
    order.oBusinessId = env_.bid;
    order.oGuid.Format(L"O-%d", n);
    order.oNumber.Format(L"N%d", n);
    order.oPrice = 100;
    COrderProduct line;
    line.opBusinessId = env_.bid;
    line.opGuid.Format(L"L-%d", n);
    line.opProductGuid = L"P-1";
    line.opCount = 1;
    line.opPrice = 100;
    line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
    order.AddOrderProduct(line);
    order.oModify = 1;
    order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
    EXPECT_EQ(env_.Data().AddOrderEx(order), 0u);
    return order.id;
  }

  int Modified(UINT orderId) {
    COrder order;
    order.id = orderId;
    order.m_ullMask = OrderCol::oModify;
    order.m_ullWhere = OrderCol::id;
    EXPECT_EQ(env_.Data().GetOrder(order), 0u);
    return order.oModify;
  }

  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const RecordedRequest& r : env_.Cloud().Requests()) paths.push_back(r.path);
    return paths;
  }

  template <class R>
  LONG Rows(DWORD (CDataManager::*count)(R&, LPCTSTR, LONG&)) {
    R filter;
    LONG n = 0;
    EXPECT_EQ((env_.Data().*count)(filter, nullptr, n), 0u);
    return n;
  }

  RunEnv env_;
  RecordingListener listener_;
  pelk::testing::CatalogueGenerator catalogue_;
  UINT orderId_ = 0;
};

TEST_F(FullRunTest, AutomaticRunFillsTheEmptyDatabaseStepByStep) {
  ASSERT_EQ(env_.Transfer().DataEnv().Config().SetStr(INI_STATION_NAME, L"一号店"), 0u);
  ServeAll();
  ClockGuard clock(kNow);
  ASSERT_EQ(env_.Sync().StartSync(SYNC_STEPS_AUTO), 0u);
  ASSERT_TRUE(listener_.WaitEvents(2, 20000));
  EXPECT_EQ(listener_.Events(), (std::vector<std::string>{"start 0/5", "end 0"}));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/business/queryinfo", "/employee/list", "/station/list",
                                               "/cashier/list", "/room/list", "/product/list", "/cat/list",
                                               "/order/add", "/psa/list", "/dc/list"}));

  EXPECT_EQ(env_.Businesses().size(), 1u);
  EXPECT_EQ(env_.Businesses()[0].bGuid, CString(L"BG-1"));
  bool clerk = false;
  for (const CUser& user : env_.Users()) clerk = clerk || user.uGuid == L"E-1";
  EXPECT_TRUE(clerk);
  EXPECT_EQ(Rows<CStation>(&CDataManager::GetStationCount), 1);
  EXPECT_EQ(Rows<CCashier>(&CDataManager::GetCashierCount), 1);
  EXPECT_EQ(Rows<CRoom>(&CDataManager::GetRoomCount), 1);
  EXPECT_EQ(Rows<CProduct>(&CDataManager::GetProductCount), 3);
  EXPECT_EQ(Rows<CProductCategory>(&CDataManager::GetProductCategoryCount), 2);
  EXPECT_EQ(Rows<CProductStockAllocation>(&CDataManager::GetProductStockAllocationCount), 1);
  EXPECT_EQ(Rows<CDeliveryCompany>(&CDataManager::GetDeliveryCompanyCount), 1);
  EXPECT_EQ(Modified(orderId_), 0);
  EXPECT_EQ(env_.Mark(SETTING_SYNC_LAST_SYNC_SUCCESS_TIME), static_cast<LONG>(kNow));
  EXPECT_TRUE(env_.WaitNoTasks(5000));
}

// Orders the cloud did not take (it answered with a web page) do not keep the
// later steps from running, but the run does not end as a success: it says
// how many did not go up and why, and the retry sends them.
TEST_F(FullRunTest, OrdersThatDidNotGoUpFailTheRunAfterItsOtherSteps) {
  ASSERT_EQ(env_.Transfer().DataEnv().Config().SetStr(INI_STATION_NAME, L"一号店"), 0u);
  ServeAll();
  const UINT second = AddChangedOrder(2), third = AddChangedOrder(3);
  const std::string page = "<html><body><h1>502 Bad Gateway</h1></body></html>";
  env_.Cloud().SetHandler("POST", "/order/add", [page](const RecordedRequest& r) {
    if (ParseJson(r.body)["guid"].asString() == "O-1") return ScriptedReply::Ok(EchoOrderReply(r.body, 100));
    return ScriptedReply::Ok(page, "text/html");
  });
  ClockGuard clock(kNow);
  ASSERT_EQ(env_.Sync().StartSync(SYNC_STEPS_AUTO), 0u);
  ASSERT_TRUE(listener_.WaitEvents(2, 20000));
  EXPECT_EQ(listener_.Events(), (std::vector<std::string>{"start 0/5", "wait 6 0/5"}));
  const std::vector<std::string> paths = Paths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.back(), "/dc/list");  // the steps after the upload ran
  const std::wstring text = L"2个订单未能上传：(6)无效的应答格式";
  EXPECT_EQ(env_.Sync().GetLastSyncError(), CString(text.c_str()));
  EXPECT_GT(env_.CountLogged(text), 0);
  EXPECT_EQ(env_.CountLogged(L"全部订单上传完成。"), 0);
  // The page itself only in the log.
  EXPECT_GT(env_.CountLogged(L"invalid json format:response=<html>"), 0);
  EXPECT_EQ(env_.Mark(SETTING_SYNC_LAST_SYNC_SUCCESS_TIME), 0);
  EXPECT_EQ(Modified(orderId_), 0);
  EXPECT_EQ(Modified(second), 1);
  EXPECT_EQ(Modified(third), 1);
  EXPECT_TRUE(env_.WaitNoTasks(5000));

  env_.Cloud().SetHandler("POST", "/order/add", [](const RecordedRequest& r) {
    return ScriptedReply::Ok(EchoOrderReply(r.body, 100));
  });
  ASSERT_EQ(PelkPostSyncEvent(MTX_ONLINE_SYNC_RETRY), 0u);  // as the retry timer does
  ASSERT_TRUE(listener_.WaitEvents(4, 20000));
  EXPECT_EQ(listener_.Events()[3], "end 0");
  EXPECT_EQ(env_.Sync().GetLastSyncError(), CString());
  EXPECT_EQ(Modified(second), 0);
  EXPECT_EQ(Modified(third), 0);
  EXPECT_EQ(env_.CountLogged(L"全部订单上传完成。"), 1);
  EXPECT_TRUE(env_.WaitNoTasks(5000));
}

// The same run on each database back end (MariaDB when the test services run).
class FullRunOnBothTest : public FullRunTest, public ::testing::WithParamInterface<pelk::datatest::Backend> {
 protected:
  // Without the server the MariaDB case is skipped; it opens SQLite meanwhile.
  FullRunOnBothTest()
      : FullRunTest(GetParam() == pelk::datatest::kMysql && !pelk::datatest::HaveMysql()
                        ? pelk::datatest::kSqlite
                        : GetParam()) {}
  void SetUp() override {
    if (GetParam() == pelk::datatest::kMysql && !pelk::datatest::HaveMysql())
      GTEST_SKIP() << "no MariaDB test server";
  }
};

// An order the cloud refuses for good does not hold the run: the other steps
// run and the run ends well (its time written, no retry), naming the order
// and why once; the order stays to be uploaded and goes again with the next
// run only, without telling the cashier again, until the cloud takes it.
TEST_P(FullRunOnBothTest, OrderTheCloudRefusesIsToldOnceAndWaitsForTheNextRun) {
  ASSERT_EQ(env_.Transfer().DataEnv().Config().SetStr(INI_STATION_NAME, L"一号店"), 0u);
  ServeAll();
  const UINT refused = AddChangedOrder(2);
  bool refuse = true;
  env_.Cloud().SetHandler("POST", "/order/add", [&refuse](const RecordedRequest& r) {
    if (refuse && ParseJson(r.body)["guid"].asString() == "O-2")
      return ScriptedReply::Ok(pelk::testing::CloudErrorBody(30004, "订单号重复使用"));
    return ScriptedReply::Ok(EchoOrderReply(r.body, 100));
  });
  const std::wstring told = L"订单N2被云端拒绝：[30004]订单号重复使用";
  ClockGuard clock(kNow);
  ASSERT_EQ(env_.Sync().StartSync(SYNC_STEPS_AUTO), 0u);
  ASSERT_TRUE(listener_.WaitEvents(2, 20000));
  EXPECT_EQ(listener_.Events(), (std::vector<std::string>{"start 0/5", "end 0"}));
  EXPECT_EQ(Paths().back(), "/dc/list");
  EXPECT_EQ(env_.Mark(SETTING_SYNC_LAST_SYNC_SUCCESS_TIME), static_cast<LONG>(kNow));
  EXPECT_EQ(env_.Sync().GetRetriesMade(), 0);
  EXPECT_EQ(env_.Sync().GetSyncNotice(), CString(told.c_str()));
  EXPECT_EQ(env_.CountLogged(told), 1);
  EXPECT_EQ(Modified(orderId_), ORDER_SYNCED);
  EXPECT_EQ(Modified(refused), ORDER_REFUSED);
  EXPECT_TRUE(env_.WaitNoTasks(5000));

  // The next run sends it again and is refused again: nothing new to tell.
  ASSERT_EQ(env_.Sync().StartSync(SYNC_STEP_UPLOAD_ORDERS), 0u);
  ASSERT_TRUE(listener_.WaitEvents(4, 20000));
  EXPECT_EQ(listener_.Events()[3], "end 0");
  EXPECT_EQ(env_.RequestsTo("/order/add").size(), 3u);
  EXPECT_EQ(env_.Sync().GetSyncNotice(), CString());
  EXPECT_EQ(env_.CountLogged(told), 1);
  EXPECT_EQ(Modified(refused), ORDER_REFUSED);
  EXPECT_TRUE(env_.WaitNoTasks(5000));

  refuse = false;
  ASSERT_EQ(env_.Sync().StartSync(SYNC_STEP_UPLOAD_ORDERS), 0u);
  ASSERT_TRUE(listener_.WaitEvents(6, 20000));
  EXPECT_EQ(listener_.Events()[5], "end 0");
  EXPECT_EQ(Modified(refused), ORDER_SYNCED);
  EXPECT_TRUE(env_.WaitNoTasks(5000));
}

// What one order's failed upload does to the run: the cloud's refusal for
// good lets it end well; a passing trouble of the cloud or of the connection
// fails it, to be retried, in words the cashier reads (the raw reason in the
// log). A retry leaves refused orders to the next run.
TEST_P(FullRunOnBothTest, FailedOrderUploadsByCause) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* end;     // the run's last event
    int state;           // the order's upload state afterwards
    std::wstring error;  // the run's error text; "*" for a transport text
  };
  const Case cases[] = {
      {"refused", ScriptedReply::Ok(pelk::testing::CloudErrorBody(30004, "订单号重复使用")), "end 0",
       ORDER_REFUSED, L""},
      {"refused, unknown code", ScriptedReply::Ok(pelk::testing::CloudErrorBody(39999, "x")), "end 0",
       ORDER_REFUSED, L""},
      {"cloud's network", ScriptedReply::Ok(pelk::testing::CloudErrorBody(10014, "网络异常")), "wait 15 0/5",
       ORDER_MODIFIED, L"1个订单未能上传：[10014]网络异常"},
      {"cloud's own failure", ScriptedReply::Ok(pelk::testing::CloudErrorBody(10003, "内部错误")),
       "wait 1 0/5", ORDER_MODIFIED, L"1个订单未能上传：[10003]内部错误"},
      {"connection dropped", ScriptedReply::Reset(), "wait 15 0/5", ORDER_MODIFIED, L"*"},
  };
  ServeAll();
  ASSERT_EQ(Modified(orderId_), ORDER_MODIFIED);
  size_t events = 0;
  int n = 10;
  // The orders of the refused cases stay refused.
  auto refusedGuids = std::make_shared<std::set<std::string>>();
  for (const Case& c : cases) {
    const std::string guid = "O-" + std::to_string(++n);
    const UINT order = AddChangedOrder(n);
    const ScriptedReply reply = c.reply;
    env_.Cloud().SetHandler("POST", "/order/add", [guid, reply, refusedGuids](const RecordedRequest& r) {
      const std::string sent = ParseJson(r.body)["guid"].asString();
      if (sent == guid) return reply;
      if (refusedGuids->count(sent)) return ScriptedReply::Ok(pelk::testing::CloudErrorBody(30004, "x"));
      return ScriptedReply::Ok(EchoOrderReply(r.body, 100));
    });
    if (c.state == ORDER_REFUSED) refusedGuids->insert(guid);
    ASSERT_EQ(env_.Sync().StartSync(SYNC_STEP_UPLOAD_ORDERS), 0u) << c.name;
    events += 2;
    ASSERT_TRUE(listener_.WaitEvents(events, 20000)) << c.name;
    EXPECT_EQ(listener_.Events()[events - 1], c.end) << c.name;
    EXPECT_EQ(Modified(order), c.state) << c.name;
    const std::wstring error = env_.Sync().GetLastSyncError().GetString();
    if (c.error == L"*") {
      // "(code)words": no libcurl text reaches the cashier.
      const std::wstring head = L"1个订单未能上传：(";
      EXPECT_EQ(error.compare(0, head.size(), head), 0) << c.name;
      for (wchar_t ch : error.substr(error.find(L')') + 1)) EXPECT_GT(ch, 0x7f) << c.name;
      EXPECT_GT(env_.CountLogged(L"transfer failed:("), 0) << c.name;
    } else {
      EXPECT_EQ(error, c.error) << c.name;
    }
    EXPECT_TRUE(env_.WaitNoTasks(5000)) << c.name;
    if (std::string(c.end) == "end 0") continue;

    // The retry (as the timer posts it) leaves the orders refused earlier alone.
    const size_t before = env_.RequestsTo("/order/add").size();
    ASSERT_EQ(PelkPostSyncEvent(MTX_ONLINE_SYNC_RETRY), 0u) << c.name;
    events += 2;
    ASSERT_TRUE(listener_.WaitEvents(events, 20000)) << c.name;
    EXPECT_EQ(env_.RequestsTo("/order/add").size(), before + 1) << c.name;
    EXPECT_TRUE(env_.WaitNoTasks(5000)) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, FullRunOnBothTest,
                         ::testing::Values(pelk::datatest::kSqlite, pelk::datatest::kMysql),
                         [](const ::testing::TestParamInfo<pelk::datatest::Backend>& info) {
                           return std::string(info.param == pelk::datatest::kMysql ? "MariaDB" : "SQLite");
                         });

TEST_F(FullRunTest, WithoutAStationTheRunFailsAtTheAllocationStep) {
  ServeAll();
  ASSERT_EQ(env_.Sync().StartSync(SYNC_STEPS_AUTO), 0u);
  ASSERT_TRUE(listener_.WaitEvents(2, 20000));
  EXPECT_EQ(listener_.Events(), (std::vector<std::string>{"start 0/5", "wait 6 0/5"}));
  const std::vector<std::string> paths = Paths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.back(), "/order/add");  // every step before the allocations ran
  EXPECT_EQ(env_.Mark(SETTING_SYNC_LAST_SYNC_SUCCESS_TIME), 0);
  EXPECT_TRUE(env_.CountLogged(L"invalid sid") > 0);
  EXPECT_TRUE(env_.WaitNoTasks(5000));
}

TEST_F(FullRunTest, FailingCloudIsRetriedUpToTheMaximum) {
  env_.Cloud().SetDefault("GET", "/business/queryinfo",
                          ScriptedReply::Ok(pelk::testing::CloudErrorBody(10015, "操作失败")));
  ASSERT_EQ(env_.Sync().StartSync(SYNC_STEP_GET_BUSINESS), 0u);
  std::string result;
  for (int retry = 0; retry < 5; ++retry) {
    ASSERT_TRUE(listener_.WaitEvents(2 * retry + 2, 10000)) << retry;
    if (result.empty()) {
      const std::string wait = listener_.Events()[1];  // "wait <result> 0/5"
      result = wait.substr(5, wait.find(' ', 5) - 5);
      EXPECT_NE(result, "0");
    }
    ASSERT_EQ(PelkPostSyncEvent(MTX_ONLINE_SYNC_RETRY), 0u);  // as the retry timer does
  }
  ASSERT_TRUE(listener_.WaitEvents(12, 10000));
  std::vector<std::string> expected;
  for (int retry = 0; retry < 5; ++retry) {
    expected.push_back("start " + std::to_string(retry) + "/5");
    expected.push_back("wait " + result + " " + std::to_string(retry) + "/5");
  }
  expected.push_back("start 5/5");
  expected.push_back("end " + result);
  EXPECT_EQ(listener_.Events(), expected);
  EXPECT_EQ(env_.RequestsTo("/business/queryinfo").size(), 6u);
  for (int retry = 0; retry < 5; ++retry)
    EXPECT_EQ(env_.CountLogged(L"同步失败，稍后第" + std::to_wstring(retry) + L"/5次重试..."), 1) << retry;
  EXPECT_EQ(env_.CountLogged(L"同步失败，稍后第5/5"), 0);
  EXPECT_EQ(env_.CountLogged(L"已达到最大重试次数"), 1);
  EXPECT_EQ(env_.Sync().GetRetriesMade(), 5);
  EXPECT_TRUE(env_.WaitNoTasks(5000));
}

}  // namespace
}  // namespace pelk::synctest
