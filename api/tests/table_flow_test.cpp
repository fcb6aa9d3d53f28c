// The whole table flow over HTTP on the shared shop (SQLite and MariaDB): a
// reserved table opened, its order placed with a plain line, a line with an
// option and the set meal, a line added and removed, kitchen bills, the bill
// asked for and the guests moved; a new order on two free tables; and
// tablets opening one table at once.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <json/writer.h>
#include "api/tests/api_shop.h"
#include "api/tests/kitchen_bills.h"
#include "operations/order_manager.h"
#include "operations/room_manager.h"

#include "platform/win/codepage.h"
#include "testing/wait.h"

namespace pelk::apitest {
namespace {

constexpr int kIdle = 0, kOpen = 2, kService = 3, kWaitPay = 4;

std::string Utf8(const CString& text) { return win::ToUtf8(text.GetString()); }

Json::Value Line(const char* guid, const CString& product, int count) {
  Json::Value line(Json::objectValue);
  line["guid"] = guid;
  line["pguid"] = Utf8(product);
  line["count"] = count;
  return line;
}

class TableFlowTest : public ApiShopTest {
 protected:
  void SetUp() override {
    ApiShopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TakeBills(Shop());
  }
  Reply Post(const char* path, const Json::Value& body) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Shop().PostJson(path, Json::writeString(writer, body));
  }
  UINT LineId(UINT orderId, const char* guid) {
    for (const COrderProduct& line : Shop().Lines(orderId))
      if (Utf8(line.opGuid) == guid) return line.id;
    return 0;
  }
  // The route prints after its reply and then marks the lines sent: a tablet's
  // next request comes once that is done (on SQLite two writers conflict).
  void AwaitSent(UINT orderId, std::set<UINT> ids) {
    EXPECT_TRUE(pelk::testing::WaitUntil(
        [&] {
          for (const COrderProduct& line : Shop().Lines(orderId))
            if (ids.count(line.id) && !line.opIsStockout) return false;
          return true;
        },
        10000));
  }
  // Kitchen bills by printer device: their lines.
  std::map<std::wstring, std::set<UINT>> Bills(size_t count) {
    std::map<std::wstring, std::set<UINT>> bills;
    for (const KitchenBill& bill : TakeBills(Shop(), count))
      bills[bill.device].insert(bill.lines.begin(), bill.lines.end());
    return bills;
  }
};

TEST_P(TableFlowTest, WholeTableFlow) {
  ApiShop& shop = Shop();
  const UINT a1 = shop.tableA1, b2 = shop.tableB2;
  CRoom table = shop.Room(a1);
  table.m_ullMask = 0;
  COrderDinner reservation;
  ASSERT_EQ(0u, shop.Rooms().Reserve(table, reservation));
  const UINT oid = shop.Room(a1).rOrderId;
  ASSERT_NE(0u, oid);
  const std::string guid = Utf8(shop.Order(oid).oGuid);

  // Open the reserved table: the reservation's order, no second one.
  Reply r = shop.Get("/room/open?room=A1&peopleCount=2&salerGuid=" + Utf8(shop.clerkGuid));
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(guid, r.json["room"]["orderInfo"]["guid"].asString());
  EXPECT_EQ(kOpen, shop.Room(a1).rStatusCode);
  EXPECT_EQ(1u, shop.Rows().orders.size());
  EXPECT_EQ(std::vector<ChangeCall>{RoomChanged(a1)}, AwaitCalls(shop, 1));

  // Place the order: a plain line, a steak well done, the set meal.
  Json::Value body(Json::objectValue);
  body["guid"] = guid;
  body["salerGuid"] = Utf8(shop.clerkGuid);
  body["remark"] = "靠窗";
  body["rooms"].append(Json::Value(Json::objectValue))["name"] = "A1";
  body["products"].append(Line("L1", shop.lastItemGuid, 1));
  Json::Value steak = Line("L2", shop.steakGuid, 1);
  Json::Value choice(Json::objectValue);
  choice["attribute"] = "熟度";
  choice["option"] = "全熟";
  steak["attributes"].append(choice);
  body["products"].append(steak);
  body["products"].append(Line("L3", shop.mealGuid, 1));
  r = Post("/room/order", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(guid, r.json["guid"].asString());
  const UINT l1 = LineId(oid, "L1"), l2 = LineId(oid, "L2"), l3 = LineId(oid, "L3");
  ASSERT_TRUE(l1 && l2 && l3);
  const size_t lines = shop.Lines(oid).size();
  EXPECT_EQ(5u, lines);  // with the set meal's two parts
  EXPECT_EQ(lines, r.json["products"].size());
  EXPECT_EQ(lines, r.json["prodcutCount"].asUInt());
  EXPECT_EQ(1u, shop.LineOptions(l2).size());
  EXPECT_EQ(1, shop.Product(shop.lastItem).pSalableStock);
  EXPECT_EQ(0, shop.Product(shop.wings).pSalableStock);
  EXPECT_EQ(kService, shop.Room(a1).rStatusCode);
  EXPECT_EQ((std::vector<ChangeCall>{OrderChanged(oid), RoomChanged(a1)}), AwaitCalls(shop, 2));
  EXPECT_EQ((std::map<std::wstring, std::set<UINT>>{{L"kitchen-hot", {l1, l2, l3}}}), Bills(1));
  AwaitSent(oid, {l1, l2, l3});

  // /order/get by table answers the same order.
  r = shop.Get("/order/get?room=A1");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(guid, r.json["guid"].asString());

  // Add a line: only it goes to the kitchen, with the request's remark.
  body = Json::Value(Json::objectValue);
  body["guid"] = guid;
  body["remark"] = "加急";
  body["products"].append(Line("L4", shop.colaGuid, 2));
  r = Post("/order/addop", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  const UINT l4 = LineId(oid, "L4");
  ASSERT_NE(0u, l4);
  EXPECT_EQ(98, shop.Product(shop.cola).pSalableStock);
  EXPECT_EQ(std::vector<ChangeCall>{OrderChanged(oid)}, AwaitCalls(shop, 1));
  const std::vector<KitchenBill> added = TakeBills(shop, 1);
  ASSERT_EQ(1u, added.size());
  EXPECT_EQ(L"kitchen-bar", added[0].device);
  EXPECT_EQ(std::set<UINT>{l4}, added[0].lines);
  EXPECT_EQ(L"加急", added[0].remark);
  AwaitSent(oid, {l4});

  // Delete it again: its stock comes back, nothing is printed.
  body = Json::Value(Json::objectValue);
  body["guid"] = guid;
  body["products"].append(Json::Value(Json::objectValue))["guid"] = "L4";
  r = Post("/order/delop", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(0u, LineId(oid, "L4"));
  EXPECT_EQ(lines, r.json["products"].size());
  EXPECT_EQ(100, shop.Product(shop.cola).pSalableStock);
  EXPECT_EQ(std::vector<ChangeCall>{OrderChanged(oid)}, AwaitCalls(shop, 1));
  EXPECT_TRUE(TakeBills(shop).empty());

  // Print the whole order, then chosen lines on a chosen printer.
  body = Json::Value(Json::objectValue);
  body["guid"] = guid;
  body["isPrintAll"] = 1;
  r = Post("/order/print", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ((std::map<std::wstring, std::set<UINT>>{{L"kitchen-hot", {l1, l2, l3}}}), Bills(1));
  body["isPrintAll"] = 0;
  body["printer"].append("hot-printer");
  for (const char* line : {"L1", "L3"})
    body["products"].append(Json::Value(Json::objectValue))["guid"] = line;
  r = Post("/order/print", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ((std::map<std::wstring, std::set<UINT>>{{L"kitchen-hot", {l1, l3}}}), Bills(1));

  // Ask for the bill, then move the guests.
  r = shop.Get("/room/pay?room=A1&orderNumber=" + Utf8(shop.Order(oid).oNumber));
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(kWaitPay, shop.Room(a1).rStatusCode);
  EXPECT_EQ(std::vector<ChangeCall>{RoomChanged(a1)}, AwaitCalls(shop, 1));

  r = shop.Get("/room/change?room=A1&destRoom=B2");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(kIdle, shop.Room(a1).rStatusCode);
  EXPECT_EQ(kWaitPay, shop.Room(b2).rStatusCode);
  EXPECT_EQ(oid, shop.Room(b2).rOrderId);
  EXPECT_STREQ(L"B2", shop.Order(oid).oRoomName.GetString());
  EXPECT_STREQ(L"B2", shop.Dinner(oid).odRoomName.GetString());
  EXPECT_EQ((std::vector<ChangeCall>{RoomChanged(a1), RoomChanged(b2)}), AwaitCalls(shop, 2));
  EXPECT_EQ(1u, shop.Rows().orders.size());
}

TEST_P(TableFlowTest, NewOrderOnTwoFreeTables) {
  ApiShop& shop = Shop();
  Json::Value body(Json::objectValue);
  body["guid"] = "";
  body["salerGuid"] = Utf8(shop.clerkGuid);
  for (const char* name : {"A1", "A2"}) body["rooms"].append(Json::Value(Json::objectValue))["name"] = name;
  body["products"].append(Line("N1", shop.colaGuid, 1));
  Reply r = Post("/order/add", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  const std::string guid = r.json["guid"].asString();
  EXPECT_EQ(32u, guid.size());
  const COrder order = shop.OrderByGuid(guid);
  EXPECT_STREQ(L"A2", order.oRoomName.GetString());
  const COrderDinner dinner = shop.Dinner(order.id);
  EXPECT_STREQ(L"A1,A2", dinner.odRoomName.GetString());
  EXPECT_EQ(2u, dinner.odRoomCount);
  EXPECT_EQ(kService, shop.Room(shop.tableA1).rStatusCode);
  EXPECT_EQ(kService, shop.Room(shop.tableA2).rStatusCode);
  EXPECT_EQ((std::vector<ChangeCall>{RoomChanged(shop.tableA1), RoomChanged(shop.tableA2)}),
            AwaitCalls(shop, 2));
  EXPECT_EQ((std::map<std::wstring, std::set<UINT>>{{L"kitchen-bar", {LineId(order.id, "N1")}}}), Bills(1));

  AwaitSent(order.id, {LineId(order.id, "N1")});

  // A table holding that order is in use for any other order.
  const ShopRows before = shop.Rows();
  body["rooms"] = Json::Value(Json::arrayValue);
  body["rooms"].append(Json::Value(Json::objectValue))["name"] = "A1";
  body["products"][0]["guid"] = "N2";
  r = Post("/order/add", body);
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("桌子已经被使用", r.ErrMsg());
  shop.ExpectRowsAsBefore(before);
  EXPECT_TRUE(shop.Listener().Take().empty());
}

TEST_P(TableFlowTest, TabletsOpeningOneTableMakeOneOrder) {
  ApiShop& shop = Shop();
  const std::string query = "/room/open?room=A10&salerGuid=" + Utf8(shop.clerkGuid);
  constexpr int kTablets = 6;
  std::vector<Reply> replies(kTablets);
  std::atomic<int> ready{0};
  std::vector<std::thread> tablets;
  for (int i = 0; i < kTablets; ++i)
    tablets.emplace_back([&, i] {
      ++ready;
      while (ready.load() < kTablets) std::this_thread::yield();
      replies[i] = shop.Get(query);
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
  const ShopRows rows = shop.Rows();
  EXPECT_EQ(1u, rows.orders.size());
  EXPECT_EQ(1u, rows.dinners.size());
  EXPECT_EQ(kOpen, shop.Room(shop.tableA10).rStatusCode);
  EXPECT_EQ(std::vector<ChangeCall>{RoomChanged(shop.tableA10)}, AwaitCalls(shop, 1));
}

TEST_P(TableFlowTest, CommitPrintsOnlyTheLinesItAdded) {
  ApiShop& shop = Shop();
  Reply r = shop.Get("/room/open?room=A1&peopleCount=2&salerGuid=" + Utf8(shop.clerkGuid));
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  const UINT oid = shop.Room(shop.tableA1).rOrderId;
  ASSERT_NE(0u, oid);
  AwaitCalls(shop, 1);

  // Two dishes the till ordered for the table.
  COrder order = shop.Order(oid);
  for (auto [product, guid] : {std::pair{shop.lastItem, L"TILL1"}, std::pair{shop.steak, L"TILL2"}}) {
    COrderProduct line;
    line.CopyProduct(shop.Product(product));
    line.opGuid = guid;
    ASSERT_EQ(0u, shop.Orders().AddOrderLine(order, line));
  }
  order.oPrice = order.oProductPrice;
  order.m_ullMask = OrderCol::oProductPrice | OrderCol::oPrice;
  order.m_ullWhere = OrderCol::id;
  ASSERT_EQ(0u, shop.Data().SetOrder(order));

  // The tablet orders one more: the kitchen gets that one, once.
  Json::Value body(Json::objectValue);
  body["guid"] = Utf8(order.oGuid);
  body["salerGuid"] = Utf8(shop.clerkGuid);
  body["rooms"].append(Json::Value(Json::objectValue))["name"] = "A1";
  body["products"].append(Line("P1", shop.steakGuid, 1));
  r = Post("/room/order", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  const UINT added = LineId(oid, "P1");
  ASSERT_NE(0u, added);
  const std::vector<KitchenBill> bills = TakeBills(shop, 1);
  ASSERT_EQ(1u, bills.size());
  EXPECT_EQ(L"kitchen-hot", bills[0].device);
  EXPECT_EQ(std::set<UINT>{added}, bills[0].lines);
  AwaitSent(oid, {added});
  EXPECT_TRUE(TakeBills(shop).empty());
  // The till's dishes stay in the order's price.
  EXPECT_EQ(6800u + 12800u + 12800u, shop.Order(oid).oPrice);
  EXPECT_EQ(3u, r.json["products"].size());
}

PELK_SHOP_TESTS(TableFlowTest);

}  // namespace
}  // namespace pelk::apitest
