// The whole table flow over HTTP, once on SQLite and once on the private
// MariaDB: a reserved table opened, its order placed with a plain line, an
// optioned line and a set meal, lines added and removed, kitchen bills, the
// bill asked for and the guests moved; and two tablets opening one table.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "api/tests/table_env.h"
#include "platform/win/codepage.h"

namespace pelk::apitest {
namespace {

using pelk::datatest::Backend;
constexpr int kIdle = 0, kOpen = 2, kService = 3, kWaitPay = 4;

std::string Utf8(const CString& text) { return win::ToUtf8(text.GetString()); }
std::string Room(UINT id) { return "room:" + std::to_string(id); }
std::string OrderCall(UINT id) { return "order:" + std::to_string(id); }

class TableFlowTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == pelk::datatest::kMysql && !pelk::datatest::HaveMysql()) GTEST_SKIP() << "no MariaDB";
    ASSERT_EQ(0u, env_.Start(GetParam()));
  }

  std::string Name(LPCWSTR display) { return Utf8(env_.Room(env_.RoomIdByDisplay(display)).rName); }
  Json::Value Line(const std::string& guid, UINT productId, int count) {
    Json::Value line(Json::objectValue);
    line["guid"] = guid;
    line["pguid"] = Utf8(env_.Product(productId).pGuid);
    line["count"] = count;
    return line;
  }
  const COrderProduct* Find(const std::vector<COrderProduct>& lines, const char* guid) {
    for (const COrderProduct& line : lines)
      if (Utf8(line.opGuid) == guid) return &line;
    return nullptr;
  }
  std::map<std::wstring, std::set<UINT>> Bills(size_t atLeast) {
    std::map<std::wstring, std::set<UINT>> bills;
    for (const KitchenBill& bill : env_.TakeBills(atLeast))
      bills[bill.printer].insert(bill.lines.begin(), bill.lines.end());
    return bills;
  }

  TableEnv env_;
};

TEST_P(TableFlowTest, WholeTableFlow) {
  const UINT a1 = env_.RoomIdByDisplay(L"A1"), a2 = env_.RoomIdByDisplay(L"A2");
  const UINT oid = env_.Reserve(a1);
  ASSERT_NE(0u, oid);
  env_.Listener().Take();
  const std::string guid = Utf8(env_.Order(oid).oGuid);

  // Open the reserved table: its reservation's order, no second one.
  Reply r = env_.Get("/room/open", "room=" + Name(L"A1") + "&salerGuid=" + env_.salerGuid + "&peopleCount=2");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(guid, r.json["room"]["orderInfo"]["guid"].asString());
  EXPECT_EQ(kOpen, env_.Room(a1).rStatusCode);
  EXPECT_EQ(1, env_.Count(L"pelkOrder"));
  EXPECT_EQ(std::vector<std::string>{Room(a1)}, env_.Listener().Take(1));

  // Place the order: a plain line, a line with an option, the set meal.
  Json::Value body(Json::objectValue);
  body["guid"] = guid;
  body["salerGuid"] = env_.salerGuid;
  body["remark"] = "靠窗";
  body["rooms"].append(Json::Value(Json::objectValue))["name"] = Name(L"A1");
  body["products"].append(Line("L1", env_.stockProduct, 1));
  Json::Value optioned = Line("L2", env_.optionProduct, 2);
  Json::Value choice(Json::objectValue);
  choice["attribute"] = env_.optionAttribute;
  choice["option"] = env_.optionName;
  optioned["attributes"].append(choice);
  body["products"].append(optioned);
  body["products"].append(Line("L3", env_.mealProduct, 1));
  const int stock = env_.Product(env_.stockProduct).pSalableStock;
  r = env_.PostJson("/room/order", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(guid, r.json["guid"].asString());
  EXPECT_EQ(r.json["products"].size(), r.json["prodcutCount"].asUInt());
  std::vector<COrderProduct> lines = env_.Lines(oid);
  ASSERT_NE(nullptr, Find(lines, "L1"));
  ASSERT_NE(nullptr, Find(lines, "L2"));
  ASSERT_NE(nullptr, Find(lines, "L3"));
  EXPECT_GT(lines.size(), 3u);  // the set meal's parts
  EXPECT_EQ(lines.size(), r.json["products"].size());
  const UINT l1 = Find(lines, "L1")->id, l2 = Find(lines, "L2")->id, l3 = Find(lines, "L3")->id;
  EXPECT_EQ(1,
            env_.Count(L"pelkOrderProductAttribute", (L"opaOrderProductId=" + std::to_wstring(l2)).c_str()));
  EXPECT_EQ(stock - 1, env_.Product(env_.stockProduct).pSalableStock);
  EXPECT_EQ(kService, env_.Room(a1).rStatusCode);
  EXPECT_EQ((std::vector<std::string>{OrderCall(oid), Room(a1)}), env_.Listener().Take(2));
  EXPECT_EQ(
      (std::map<std::wstring, std::set<UINT>>{{env_.hotPrinterName, {l1, l2}}, {env_.barPrinterName, {l3}}}),
      Bills(2));

  // /order/get by table answers the same order.
  r = env_.Get("/order/get", "room=" + Name(L"A1"));
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(guid, r.json["guid"].asString());

  // Add a line: only it goes to the kitchen, with the request's remark.
  body = Json::Value(Json::objectValue);
  body["guid"] = guid;
  body["remark"] = "加急";
  body["products"].append(Line("L4", env_.stockProduct, 1));
  r = env_.PostJson("/order/addop", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  lines = env_.Lines(oid);
  ASSERT_NE(nullptr, Find(lines, "L4"));
  const UINT l4 = Find(lines, "L4")->id;
  EXPECT_EQ(stock - 2, env_.Product(env_.stockProduct).pSalableStock);
  EXPECT_EQ(std::vector<std::string>{OrderCall(oid)}, env_.Listener().Take(1));
  const std::vector<KitchenBill> added = env_.TakeBills(1);
  ASSERT_EQ(1u, added.size());
  EXPECT_EQ(std::set<UINT>{l4}, added[0].lines);
  EXPECT_EQ(L"加急", added[0].remark);

  // Delete it again: its stock comes back, nothing is printed.
  body = Json::Value(Json::objectValue);
  body["guid"] = guid;
  body["products"].append(Json::Value(Json::objectValue))["guid"] = "L4";
  r = env_.PostJson("/order/delop", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(nullptr, Find(env_.Lines(oid), "L4"));
  EXPECT_EQ(stock - 1, env_.Product(env_.stockProduct).pSalableStock);
  EXPECT_EQ(std::vector<std::string>{OrderCall(oid)}, env_.Listener().Take(1));
  EXPECT_TRUE(env_.TakeBills().empty());

  // Print: the whole order, then chosen lines on a chosen printer.
  body = Json::Value(Json::objectValue);
  body["guid"] = guid;
  body["isPrintAll"] = 1;
  r = env_.PostJson("/order/print", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(
      (std::map<std::wstring, std::set<UINT>>{{env_.hotPrinterName, {l1, l2}}, {env_.barPrinterName, {l3}}}),
      Bills(2));
  body["isPrintAll"] = 0;
  body["printer"].append(win::ToUtf8(env_.hotPrinterName));
  for (const char* line : {"L1", "L3"})
    body["products"].append(Json::Value(Json::objectValue))["guid"] = line;
  r = env_.PostJson("/order/print", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ((std::map<std::wstring, std::set<UINT>>{{env_.hotPrinterName, {l1}}}), Bills(1));
  EXPECT_TRUE(env_.Listener().Take().empty());

  // Ask for the bill, then move the guests.
  const std::string number = Utf8(env_.Order(oid).oNumber);
  r = env_.Get("/room/pay", "room=" + Name(L"A1") + "&orderNumber=" + number);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(kWaitPay, env_.Room(a1).rStatusCode);
  EXPECT_EQ(std::vector<std::string>{Room(a1)}, env_.Listener().Take(1));

  r = env_.Get("/room/change", "room=" + Name(L"A1") + "&destRoom=" + Name(L"A2"));
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(kIdle, env_.Room(a1).rStatusCode);
  EXPECT_EQ(kWaitPay, env_.Room(a2).rStatusCode);
  EXPECT_EQ(oid, env_.Room(a2).rOrderId);
  EXPECT_STREQ(L"A2", env_.Order(oid).oRoomName.GetString());
  EXPECT_EQ((std::vector<std::string>{Room(a1), Room(a2)}), env_.Listener().Take(2));
  EXPECT_EQ(1, env_.Count(L"pelkOrder"));
}

TEST_P(TableFlowTest, NewOrderOnTwoFreeTables) {
  const UINT a1 = env_.RoomIdByDisplay(L"A1"), a2 = env_.RoomIdByDisplay(L"A2");
  Json::Value body(Json::objectValue);
  body["guid"] = "";
  body["salerGuid"] = env_.salerGuid;
  for (LPCWSTR display : {L"A1", L"A2"})
    body["rooms"].append(Json::Value(Json::objectValue))["name"] = Name(display);
  body["products"].append(Line("N1", env_.optionProduct, 1));
  Reply r = env_.PostJson("/order/add", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  const std::string guid = r.json["guid"].asString();
  EXPECT_EQ(32u, guid.size());
  const COrder order = env_.OrderByGuid(guid);
  EXPECT_STREQ(L"A2", order.oRoomName.GetString());
  const COrderDinner dinner = env_.Dinner(order.id);
  EXPECT_STREQ(L"A1,A2", dinner.odRoomName.GetString());
  EXPECT_EQ(2u, dinner.odRoomCount);
  EXPECT_EQ(kService, env_.Room(a1).rStatusCode);
  EXPECT_EQ(kService, env_.Room(a2).rStatusCode);
  EXPECT_EQ((std::vector<std::string>{Room(a1), Room(a2)}), env_.Listener().Take(2));
  EXPECT_EQ(1u, env_.TakeBills(1).size());

  // A table holding that order is used: a second order on it is refused.
  body["rooms"] = Json::Value(Json::arrayValue);
  body["rooms"].append(Json::Value(Json::objectValue))["name"] = Name(L"A1");
  body["products"][0]["guid"] = "N2";
  r = env_.PostJson("/order/add", body);
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("桌子已经被使用", r.ErrMsg());
  EXPECT_EQ(1, env_.Count(L"pelkOrder"));
  EXPECT_TRUE(env_.Listener().Take().empty());
}

TEST_P(TableFlowTest, TwoTabletsOpeningOneTableMakeOneOrder) {
  const UINT a10 = env_.RoomIdByDisplay(L"A10");
  const std::string query = "room=" + Name(L"A10") + "&salerGuid=" + env_.salerGuid;
  constexpr int kTablets = 6;
  std::vector<Reply> replies(kTablets);
  std::atomic<int> ready{0};
  std::vector<std::thread> tablets;
  for (int i = 0; i < kTablets; ++i)
    tablets.emplace_back([&, i] {
      ++ready;
      while (ready.load() < kTablets) std::this_thread::yield();
      replies[i] = env_.Get("/room/open", query);
    });
  for (std::thread& t : tablets) t.join();

  int opened = 0;
  for (const Reply& r : replies) {
    if (r.ErrCode() == 0) {
      ++opened;
      continue;
    }
    const bool busy = r.ErrCode() == 10017 && r.ErrMsg() == "正在处理中，请稍后重试！";
    const bool late = r.ErrCode() == 10006 && r.ErrMsg() == "指定的桌子已经开台！";
    EXPECT_TRUE(busy || late) << r.body;
  }
  EXPECT_EQ(1, opened);
  EXPECT_EQ(1, env_.Count(L"pelkOrder"));
  EXPECT_EQ(1, env_.Count(L"pelkOrderDinner"));
  EXPECT_EQ(kOpen, env_.Room(a10).rStatusCode);
  EXPECT_EQ(std::vector<std::string>{Room(a10)}, env_.Listener().Take(1));
}

INSTANTIATE_TEST_SUITE_P(Backends, TableFlowTest,
                         ::testing::Values(pelk::datatest::kSqlite, pelk::datatest::kMysql),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return info.param == pelk::datatest::kSqlite ? "Sqlite" : "Mysql";
                         });

}  // namespace
}  // namespace pelk::apitest
