// The order bodies called directly on the shop: what a request stores, every
// refusal leaving the rows as they were, write failures rolled back, and two
// tablets ordering the last item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include <json/reader.h>

#include "api/order_action.h"
#include "api/reply_writer.h"
#include "api/tests/api_shop.h"
#include "data/data_manager.h"
#include "data/records/all_records.h"
#include "foundation/framework/result_codes.h"
#include "operations/room_manager.h"
#include "platform/win/codepage.h"

namespace pelk::apitest {
namespace {

std::string U8(const CString& text) { return win::ToUtf8(text.GetString()); }

// Empty text, as when a route wrote no reply, gives a null value, which Outcome then reports as
// code -1.
Json::Value ParseJson(const std::string& text) {
  Json::Value value;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  if (!text.empty()) reader->parse(text.data(), text.data() + text.size(), &value, &errors);
  return value;
}

// One request's work on the calling thread: its result and its reply.
struct Outcome {
  // Starts at -1, as Code() does without a reply, so a route that never answered is not mistaken
  // for errCode 0.
  int ret = -1;
  Json::Value reply;
  int Code() const { return reply.isObject() ? reply["errCode"].asInt() : -1; }
  std::string Msg() const { return reply.isObject() ? reply["errMsg"].asString() : std::string(); }
};

// Sends the replies of the work into a local string instead of a connection, then parses them. The
// race test runs this on two threads at once and relies on each thread getting its own reply.
template <class Work>
Outcome RunRoute(ApiShop& shop, Work work) {
  std::string sink;
  ApiCaptureReplies(&sink);
  CClientOrderAction route;
  route.SetManager(&shop.Server());
  Outcome out;
  out.ret = work(route);
  // The capture points at a local string, so it is switched off before that string goes out of
  // scope.
  ApiCaptureReplies(nullptr);
  out.reply = ParseJson(sink);
  return out;
}

// Calls the order route's parser methods directly, without HTTP: each helper parses a JSON body,
// hands it over with a fresh order and returns the result together with the captured reply. Body,
// Line and PlaceOrder build the requests.
class OrderBodies : public ApiShopTest {
 protected:
  Outcome Add(const std::string& body, COrder* stored = nullptr) {
    return RunRoute(Shop(), [&](CClientOrderAction& r) {
      Json::Value json = ParseJson(body);
      COrder order;
      const int ret = r.ParserAddOrder(json, order);
      // Copied out on failure too, so a caller should look at the result before it uses the order.
      if (stored) *stored = order;
      return ret;
    });
  }
  Outcome AddLines(const std::string& body, CUIntArray* ids = nullptr, CString* remark = nullptr) {
    return RunRoute(Shop(), [&](CClientOrderAction& r) {
      Json::Value json = ParseJson(body);
      COrder order;
      CUIntArray got;
      CString text;
      const int ret = r.ParserAddOrderProduct(json, order, got, text);
      // The ids go through Copy because an MFC array cannot be assigned.
      if (ids) ids->Copy(got);
      if (remark) *remark = text;
      return ret;
    });
  }
  Outcome DeleteLines(const std::string& body) {
    return RunRoute(Shop(), [&](CClientOrderAction& r) {
      Json::Value json = ParseJson(body);
      COrder order;
      return r.ParserDeleteOrderProduct(json, order);
    });
  }
  Outcome Commit(const std::string& body) {
    return RunRoute(Shop(), [&](CClientOrderAction& r) {
      Json::Value json = ParseJson(body);
      COrder order;
      return r.ParserCommitRoomOrder(json, order);
    });
  }
  std::string Clerk() { return U8(Shop().clerkGuid); }
  // An order body with the clerk as salesperson.
  std::string Body(const std::string& guid, const std::string& rooms, const std::string& products) {
    // The guid is put between quotes, but rooms and products are inserted as finished JSON text.
    // Callers pass "[]" for none, and must escape quotes inside a name themselves.
    return R"({"guid":")" + guid + R"(","rooms":)" + rooms + R"(,"salerGuid":")" + Clerk() +
           R"(","products":)" + products + "}";
  }
  std::string Line(const std::string& guid, const CString& product, const std::string& more = "") {
    // The extra members follow the product GUID directly, so the text passed in must begin with
    // its own comma, as in ,"count":2.
    return R"({"guid":")" + guid + R"(","pguid":")" + U8(product) + "\"" + more + "}";
  }
  // A stored order with one cola line "l-<guid>"; its GUID.
  std::string PlaceOrder(const std::string& guid = "order-1",
                         const std::string& rooms = R"([{"name":"A1"}])") {
    const Outcome out = Add(Body(guid, rooms, "[" + Line("l-" + guid, Shop().colaGuid) + "]"));
    EXPECT_EQ(0, out.ret) << out.Msg();
    // Drops the notifications this order caused, so a test that compares listener calls later sees
    // only those of its own request.
    Shop().Listener().Take();
    return guid;
  }
};

TEST_P(OrderBodies, AddOrderStoresLinesOptionsSetMealAndTables) {
  ApiShop& s = Shop();
  const std::string products =
      "[" + Line("l1", s.colaGuid, R"(,"count":2)") + "," +
      Line(
          "l2", s.steakGuid,
          R"(,"attributes":[{"attribute":"熟度选择","option":"全熟"},{"attribute":"酱汁","option":"酱21"}])") +
      "," + Line("l3", s.mealGuid, R"(,"count":0)") + "]";
  COrder order;
  // An empty GUID asks the route to make one; the 32 characters checked below are its length.
  const Outcome out = Add(Body("", R"([{"name":"A1"},{"name":"A2"}])", products), &order);
  ASSERT_EQ(0, out.ret) << out.Msg();
  EXPECT_EQ(32, order.oGuid.GetLength());

  const COrder stored = s.OrderByGuid(U8(order.oGuid));
  EXPECT_EQ(L"COMMON", stored.oType);
  // With several tables the order row keeps the last one named, while the dinner row lists them
  // all, joined by a comma, with their number.
  EXPECT_EQ(L"A2", stored.oRoomName);
  EXPECT_EQ(s.tableA2, stored.oRoomId);
  // Two colas at 300, one steak at 12800 and one set meal at 8800 make 22200. The meal's parts are
  // lines of their own but add nothing to the total.
  EXPECT_EQ(2u * 300 + 12800 + 8800, stored.oProductPrice);
  EXPECT_EQ(stored.oProductPrice, stored.oPrice);
  const COrderDinner dinner = s.Dinner(stored.id);
  EXPECT_EQ(L"A1,A2", dinner.odRoomName);
  EXPECT_EQ(2u, dinner.odRoomCount);
  for (UINT table : {s.tableA1, s.tableA2}) {
    EXPECT_EQ(3, s.Room(table).rStatusCode);
    EXPECT_EQ(stored.id, s.Room(table).rOrderId);
  }

  const std::vector<COrderProduct> lines = s.Lines(stored.id);
  ASSERT_EQ(5u, lines.size());  // cola, steak, meal and the meal's two parts
  EXPECT_EQ(600u, lines[0].opTotalPrice);
  EXPECT_EQ(s.clerkId, lines[0].opEmployeeId);
  EXPECT_EQ(1u, lines[2].opCount);  // a count of 0 is an order of one
  EXPECT_EQ(2u, s.LineOptions(lines[1].id).size());
  // Cola falls by its count of 2, from 100 to 98. The set meal lowers its own stock from 20 to 19
  // and that of its part as well, which takes the wings from 1 to 0.
  EXPECT_EQ(98, s.Product(s.cola).pSalableStock);
  EXPECT_EQ(99, s.Product(s.steak).pSalableStock);
  EXPECT_EQ(19, s.Product(s.meal).pSalableStock);
  EXPECT_EQ(0, s.Product(s.wings).pSalableStock);
  // A new order is announced through its tables alone, in the order the request names them; no
  // order change is fired.
  EXPECT_EQ((std::vector<ChangeCall>{RoomChanged(s.tableA1), RoomChanged(s.tableA2)}), s.Listener().Take());

  // The reply writes every line and the tables.
  Json::Value reply(Json::objectValue);
  COrder read = stored;
  CClientOrderAction route;
  // The stored order is passed in, and the reply is filled from its lines and tables; its product
  // list keeps the line order, so index 1 is the steak.
  EXPECT_EQ(0, route.MakeOrderResponse(reply, read));
  EXPECT_EQ(5, reply["prodcutCount"].asInt());
  EXPECT_EQ(5u, reply["products"].size());
  EXPECT_EQ(2, reply["roomCount"].asInt());
  EXPECT_EQ(1u, reply["payDetail"].size());
  EXPECT_EQ("牛排", reply["products"][1]["name"].asString());
}

TEST_P(OrderBodies, RefusalsLeaveNothingBehind) {
  ApiShop& s = Shop();
  const std::string cola = Line("r-cola", s.colaGuid);
  const std::string a1 = R"([{"name":"A1"}])";
  // The first five bodies each get one check further than the one before: GUID, tables missing,
  // tables not a list, salesperson missing, salesperson unknown. Naming A1 twice gets the busy
  // answer, as its lock is already held by the same request. A price of 4294967295 with a count of
  // 2 gives 8589934590, which no longer fits 32 bits, and is refused as a bad price.
  struct Case {
    std::string body;
    int code;
    std::string msg;
  } cases[] = {
      {R"({"rooms":[]})", 10006, "无效的订单GUID"},
      {R"({"guid":"","salerGuid":"x"})", 10006, "未指定订单桌号"},
      {R"({"guid":"","rooms":"A1"})", 10006, "未指定订单桌号"},
      {R"({"guid":"","rooms":[]})", 10006, "员工GUID没有指定"},
      {R"({"guid":"","rooms":[],"salerGuid":"nobody"})", 10006, "无效的员工账号"},
      {Body("", R"([{"name":"Z9"}])", "[]"), 10006, "无效的桌号"},
      {Body("", R"([{"name":"A1\" OR 1=1 --"}])", "[]"), 10006, "无效的桌号"},
      {Body("", R"([{"name":"A1"},{"name":"A1"}])", "[]"), 10017, "正在处理中，请稍后重试！"},
      {Body("", a1, R"([{"pguid":"x"}])"), 10006, "订单商品GUID没有指定"},
      {Body("", a1, R"([{"guid":"g"}])"), 10006, "商品GUID没有指定"},
      {Body("", a1, "[" + Line("g", s.goneGuid) + "]"), 10006, "无效的商品GUID"},
      {Body("", a1, "[" + Line("g", s.colaGuid, R"(,"count":-1)") + "]"), 10006, "无效的参数:count"},
      {Body("", a1, "[" + Line("g", s.colaGuid, R"(,"count":"2")") + "]"), 10006, "无效的参数:count"},
      {Body("", a1, "[" + Line("g", s.colaGuid, R"(,"price":1.5)") + "]"), 10006, "无效的参数:price"},
      {Body("", a1, "[" + Line("g", s.colaGuid, R"(,"price":4294967295,"count":2)") + "]"), 10006,
       "无效的参数:price"},
      {Body("", a1, "[" + Line("g", s.colaGuid, R"(,"salerGuid":"nobody")") + "]"), 10006, "无效的员工账号"},
      {Body("", a1, "[" + cola + "," + cola + "]"), 10006, "重复的订单商品GUID"},
      {Body("", a1,
            "[" + Line("g", s.steakGuid, R"(,"attributes":[{"attribute":"甜度","option":"x"}])") + "]"),
       10006, "无效的商品属性:甜度"},
      {Body("", a1,
            "[" + Line("g", s.steakGuid, R"(,"attributes":[{"attribute":"熟度","option":"五分熟"}])") + "]"),
       10006, "无效的商品选项:五分熟"},
      {Body("", a1, "[" + Line("g", s.steakGuid, R"(,"attributes":[{"option":"全熟"}])") + "]"), 10006,
       "无效的商品属性"},
      {Body("", a1, "[" + Line("g", s.lastItemGuid, R"(,"count":3)") + "]"), 20002,
       "招牌鸭库存不足，剩余2只"},
      {Body("", a1, "[" + Line("g", s.mealGuid, R"(,"count":2)") + "]"), 20002, "鸡翅库存不足，剩余1对"},
      // A third line short of stock takes the first two with it.
      {Body("", a1,
            "[" + cola + "," + Line("g2", s.tofuGuid) + "," + Line("g3", s.lastItemGuid, R"(,"count":5)") +
                "]"),
       20002, "招牌鸭库存不足，剩余2只"},
  };
  // One snapshot serves all the cases, because each refusal has to leave exactly these rows. A
  // case that leaves something behind makes the later ones fail too, so look at the first failure.
  const ShopRows before = s.Rows();
  for (const Case& c : cases) {
    const Outcome out = Add(c.body);
    EXPECT_NE(0, out.ret) << c.body;
    EXPECT_EQ(c.code, out.Code()) << c.body;
    EXPECT_EQ(c.msg, out.Msg()) << c.body;
    s.ExpectRowsAsBefore(before);
  }
  // Checked once after the loop: none of the refused requests may have told a listener anything.
  EXPECT_TRUE(s.Listener().Take().empty());

  // The stock reply names the short product, the part for a set meal.
  Outcome out = Add(Body("", a1, "[" + Line("g", s.mealGuid, R"(,"count":2)") + "]"));
  // The request named the set meal, yet the GUID in the reply is that of the wings, since their
  // stock of 1 cannot cover two meals.
  EXPECT_EQ(U8(s.wingsGuid), out.reply["product"]["guid"].asString());
  EXPECT_EQ(1, out.reply["product"]["stock"].asInt());
  // A count of 0 is tested as one.
  s.SetSalable(s.lastItem, 0);
  out = Add(Body("", a1, "[" + Line("g", s.lastItemGuid, R"(,"count":0)") + "]"));
  EXPECT_EQ(20002, out.Code());
  // One is needed and none is left, so a count of 0 does not slip past the stock check.
  EXPECT_EQ(0, out.reply["product"]["stock"].asInt());
}

TEST_P(OrderBodies, TablesAndGuidsAlreadyTaken) {
  const std::string guid = PlaceOrder();
  const ShopRows before = Shop().Rows();
  Outcome out = Add(Body("", R"([{"name":"A1"}])", "[]"));
  EXPECT_EQ(10017, out.Code());
  EXPECT_EQ("桌子已经被使用", out.Msg());
  // Uses the free table A2, so the repeated GUID is the only thing left to refuse.
  out = Add(Body(guid, R"([{"name":"A2"}])", "[]"));
  EXPECT_EQ(10006, out.Code());
  EXPECT_EQ("订单GUID已经存在", out.Msg());
  Shop().ExpectRowsAsBefore(before);

  // No table: an order without one, and nobody told.
  COrder order;
  // An empty table list is valid, unlike a missing one, and the order is stored with table id 0.
  ASSERT_EQ(0, Add(Body("", "[]", "[]"), &order).ret);
  EXPECT_EQ(0u, Shop().OrderByGuid(U8(order.oGuid)).oRoomId);
  EXPECT_TRUE(Shop().Listener().Take().empty());
}

TEST_P(OrderBodies, WriteFailuresRollEverythingBack) {
  ApiShop& s = Shop();
  struct Case {
    const char* event;
    const char* table;
    std::string msg;
  } cases[] = {
      {"INSERT", "pelkOrder", "订单添加失败"},
      {"INSERT", "pelkOrderProduct", "商品添加失败"},
      {"INSERT", "pelkOrderProductAttribute", "商品属性添加失败"},
      {"INSERT", "pelkOrderDinner", "添加就餐信息失败"},
      {"UPDATE", "pelkRoom", "桌子状态更新失败"},
  };
  // The request has to reach every write in the cases: the steak's attribute causes the attribute
  // insert, and naming a table causes the dinner insert and the table update.
  const std::string products =
      "[" + Line("w1", s.colaGuid) + "," +
      Line("w2", s.steakGuid, R"(,"attributes":[{"attribute":"熟度","option":"全熟"}])") + "]";
  const ShopRows before = s.Rows();
  for (const Case& c : cases) {
    // Makes the database refuse one kind of write on one table, so the request fails there after
    // any earlier writes have already gone through.
    s.FailOn("fail_write", c.event, c.table);
    const Outcome out = Add(Body("", R"([{"name":"A1"}])", products));
    // Dropped before the next round, which uses the same trigger name; otherwise two tables would
    // fail at once and the message could belong to either.
    s.DropTrigger("fail_write");
    EXPECT_EQ(10003, out.Code()) << c.table;
    EXPECT_EQ(c.msg, out.Msg()) << c.table;
    // Whatever was written before the failing statement must be gone again, stock included.
    s.ExpectRowsAsBefore(before);
  }
}

TEST_P(OrderBodies, CommitOfAnOpenedTable) {
  ApiShop& s = Shop();
  EXPECT_EQ("订单GUID不存在", Commit(Body("nope", R"([{"name":"A1"}])", "[]")).Msg());
  CRoom table = s.Room(s.tableA1);
  COrderDinner dinner;
  dinner.odPeopleCount = 3;
  dinner.odCustomer = L"张三";
  dinner.odMobile = L"13800000000";
  CUIntArray others;
  // The table is opened through the room manager, not a route. That creates the order which the
  // table row points to, still without lines, and a commit fills that order instead of adding a
  // new one.
  ASSERT_EQ(0u, s.Rooms().Open(table, dinner, others));
  const COrder opened = s.Order(s.Room(s.tableA1).rOrderId);
  const std::string guid = U8(opened.oGuid);
  s.Listener().Take();

  // The GUID is valid but A2 was not opened, so it is the table that gets refused.
  Outcome out = Commit(Body(guid, R"([{"name":"A2"}])", "[]"));
  EXPECT_EQ(10017, out.Code());
  EXPECT_EQ("桌子请先开台！", out.Msg());

  out = Commit(Body(guid, R"([{"name":"A1"}])", "[" + Line("c1", s.tofuGuid, R"(,"count":2)") + "]"));
  ASSERT_EQ(0, out.ret) << out.Msg();
  const COrder stored = s.Order(opened.id);
  // Two tofu at 1800 each; the opened order had no lines that could add to it.
  EXPECT_EQ(3600u, stored.oPrice);
  EXPECT_EQ(3, s.Room(s.tableA1).rStatusCode);
  EXPECT_EQ(L"张三", s.Dinner(opened.id).odCustomer);  // no member named: the guests stay
  // A commit changes an order that already exists, so the order change is fired first and then the
  // table's, whereas a newly added order fires only for its tables.
  EXPECT_EQ((std::vector<ChangeCall>{OrderChanged(opened.id), RoomChanged(s.tableA1)}), s.Listener().Take());

  // The same table and GUID again: the table now has status 3, so a second commit is refused.
  out = Commit(Body(guid, R"([{"name":"A1"}])", "[]"));
  EXPECT_EQ("桌子已经下单！", out.Msg());
}

TEST_P(OrderBodies, LinesAddedAndDeletedWithinTheOrder) {
  ApiShop& s = Shop();
  const std::string guid = PlaceOrder();
  // Gives another order its own line, "l-order-2", which the refusals below try to delete through
  // the first order.
  PlaceOrder("order-2", R"([{"name":"A2"}])");
  CUIntArray ids;
  CString remark;
  const std::string lines =
      "[" + Line("a1", s.steakGuid, R"(,"attributes":[{"attribute":"熟度","option":"全熟"}])") + "," +
      Line("a2", s.mealGuid) + "]";
  Outcome out =
      AddLines(R"({"guid":")" + guid + R"(","remark":"快","products":)" + lines + "}", &ids, &remark);
  ASSERT_EQ(0, out.ret) << out.Msg();
  // Only the two requested lines are handed back, although the set meal also stores its parts as
  // lines.
  EXPECT_EQ(2, ids.GetSize());
  EXPECT_EQ(L"快", remark);
  COrder order = s.OrderByGuid(guid);
  // The new lines are added to the cola already on the order: 300 + 12800 + 8800 = 21900.
  EXPECT_EQ(300u + 12800 + 8800, order.oPrice);
  EXPECT_NE(std::wstring::npos, std::wstring(order.oSubject.GetString()).find(L"牛排"));
  EXPECT_EQ(0, s.Product(s.wings).pSalableStock);  // the set meal's part

  struct Case {
    std::string body;
    int code;
    std::string msg;
  } refusals[] = {
      {R"({"guid":"nope","products":[{"guid":"a1"}]})", 10006, "订单查询失败"},
      {R"({"guid":")" + guid + R"(","products":[]})", 10006, "没有指定订单商品。"},
      {R"({"guid":")" + guid + R"(","products":[{"guid":""}]})", 10006, "订单商品没有指定。"},
      // A line of another order is not this order's, and nothing of the request is done.
      {R"({"guid":")" + guid + R"(","products":[{"guid":"a1"},{"guid":"l-order-2"}]})", 10006,
       "无效的订单商品:l-order-2"},
  };
  // Taken after the lines were added, so the mixed request must leave "a1" in place even though
  // that line does belong to this order.
  const ShopRows before = s.Rows();
  for (const Case& c : refusals) {
    out = DeleteLines(c.body);
    EXPECT_EQ(c.code, out.Code()) << c.body;
    EXPECT_EQ(c.msg, out.Msg()) << c.body;
    s.ExpectRowsAsBefore(before);
  }

  // Read before the deletion, as its id is needed afterwards to show that the line's options went
  // with it. Index 0 is the cola from the first request.
  const COrderProduct steakLine = s.Lines(order.id)[1];
  out = DeleteLines(R"({"guid":")" + guid + R"(","products":[{"guid":"a1"},{"guid":"a2"}]})");
  ASSERT_EQ(0, out.ret) << out.Msg();
  order = s.OrderByGuid(guid);
  EXPECT_EQ(300u, order.oPrice);
  // Five lines shrink to the one cola: the request names the steak and the meal, and the meal's
  // two parts go along with it.
  EXPECT_EQ(1u, s.Lines(order.id).size());
  EXPECT_TRUE(s.LineOptions(steakLine.id).empty());
  EXPECT_EQ(98, s.Product(s.cola).pSalableStock);  // the two orders' cola lines stay
  // Deleting gives the stock back: the steak returns to 100, the meal to 20 and the wings, a part
  // nobody named, to 1.
  EXPECT_EQ(100, s.Product(s.steak).pSalableStock);
  EXPECT_EQ(20, s.Product(s.meal).pSalableStock);
  EXPECT_EQ(1, s.Product(s.wings).pSalableStock);

  // A paid order takes no more lines.
  s.Exec(L"UPDATE pelkOrder SET oIsPaid=1 WHERE id=" + std::to_wstring(order.id));
  // The line itself is valid and cola is in stock, so the paid mark set just above is what causes
  // the refusal.
  out = AddLines(R"({"guid":")" + guid + R"(","products":[)" + Line("a3", s.colaGuid) + "]}");
  EXPECT_EQ(10017, out.Code());
  EXPECT_EQ("该订单已经结账，请重新下单！", out.Msg());
}

// An order's total is bounded by what the till books: a line that takes it
// one fen past 21474836.47 is refused with the order book's words, whether
// it comes with the order or later, and nothing of the request stays.
TEST_P(OrderBodies, AnOrderTotalPastTheBoundIsRefused) {
  ApiShop& s = Shop();
  const std::string a1 = R"([{"name":"A1"}])";
  const std::string refusal = "订单金额不能超过21474836.47元";
  // The price sent with a line replaces the product's own, which lets two lines reach a total that
  // catalogue prices would not. It is given in fen, so 2147483647 is 21474836.47 yuan.
  auto priced = [&](const std::string& guid, int fen) {
    return Line(guid, s.colaGuid, ",\"price\":" + std::to_string(fen));
  };
  ShopRows before = s.Rows();
  // The first line alone sits exactly at the bound, so the total passes it only once the second is
  // added.
  Outcome out = Add(Body("", a1, "[" + priced("p1", 2147483647) + "," + priced("p2", 1800) + "]"));
  EXPECT_EQ(10006, out.Code());
  EXPECT_EQ(refusal, out.Msg());
  s.ExpectRowsAsBefore(before);

  // 2147481847 + 1800 = 2147483647, exactly the bound, which is still accepted.
  out = Add(Body("at-bound", a1, "[" + priced("b1", 2147481847) + "," + priced("b2", 1800) + "]"));
  ASSERT_EQ(0, out.ret) << out.Msg();
  EXPECT_EQ(2147483647u, s.OrderByGuid("at-bound").oPrice);
  // A new snapshot, because the accepted order changed the rows; the single fen added next must
  // leave this state untouched.
  before = s.Rows();
  out = AddLines(R"({"guid":"at-bound","products":[)" + priced("b3", 1) + "]}");
  EXPECT_EQ(10006, out.Code());
  EXPECT_EQ(refusal, out.Msg());
  s.ExpectRowsAsBefore(before);
}

TEST_P(OrderBodies, TheReplyWritesEveryLine) {
  ApiShop& s = Shop();
  std::string lines;
  // Sixty-one lines of one cola each stay within the stock of 100; each needs its own GUID, as a
  // repeated one is refused.
  for (int i = 0; i < 61; ++i) lines += (i ? "," : "") + Line("many-" + std::to_string(i), s.colaGuid);
  COrder order;
  ASSERT_EQ(0, Add(Body("", "[]", "[" + lines + "]"), &order).ret);
  COrder stored = s.OrderByGuid(U8(order.oGuid));
  Json::Value reply(Json::objectValue);
  CClientOrderAction route;
  route.MakeOrderResponse(reply, stored);
  EXPECT_EQ(61, reply["prodcutCount"].asInt());
  EXPECT_EQ(61u, reply["products"].size());
  // Without tables the count is 0 and the "rooms" member is absent or null rather than an empty
  // list.
  EXPECT_EQ(0, reply["roomCount"].asInt());
  EXPECT_TRUE(reply["rooms"].isNull());
  EXPECT_EQ(61u * 300, reply["price"].asUInt());
}

TEST_P(OrderBodies, TwoTabletsOrderTheLastItem) {
  ApiShop& s = Shop();
  // The last one in stock: the product itself, or the part of a set meal.
  const struct {
    const char* name;
    UINT last;
    CString ordered;
  } cases[] = {{"item", s.lastItem, s.lastItemGuid}, {"part", s.wings, s.mealGuid}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, so exactly one of the two requests can be served.
    s.SetSalable(c.last, 1);
    Outcome outs[2];
    std::thread tablets[2];
    for (int i = 0; i < 2; ++i)
      tablets[i] = std::thread([&, i] {
        const std::string n = std::string(c.name) + std::to_string(i);
        // No tables are named, so the two requests cannot refuse each other over a table lock and
        // compete for stock alone. Each thread writes its own result, read only after the join.
        outs[i] = Add(Body("", "[]", "[" + Line("race-" + n, c.ordered) + "]"));
      });
    for (std::thread& t : tablets) t.join();
    const int sold = (outs[0].ret == 0) + (outs[1].ret == 0);
    EXPECT_EQ(1, sold) << outs[0].Msg() << " / " << outs[1].Msg();
    // The loser must get the stock shortage answer, not a general failure from the clash.
    EXPECT_EQ(20002, outs[0].ret == 0 ? outs[1].Code() : outs[0].Code());
    EXPECT_EQ(0, s.Product(c.last).pSalableStock);
  }
  // Both tablets ordered a meal but one was sold, so the meal's own stock drops from 20 to 19: the
  // losing request leaves no reduction behind.
  EXPECT_EQ(19, s.Product(s.meal).pSalableStock);

  // The stock is lowered only while it covers the count, whatever was read before.
  s.SetSalable(s.lastItem, 2);
  // Asking for 3 of 2 fails and changes nothing, while asking for exactly 2 succeeds and leaves 0.
  // The check and the reduction belong together, or two requests could both pass on the same last
  // item.
  EXPECT_EQ(DWORD(RESULT_STOCK_SHORTAGE), s.Data().LowerProductSalableStock(s.lastItem, 3));
  EXPECT_EQ(2, s.Product(s.lastItem).pSalableStock);
  EXPECT_EQ(DWORD(RESULT_OK), s.Data().LowerProductSalableStock(s.lastItem, 2));
  EXPECT_EQ(0, s.Product(s.lastItem).pSalableStock);
}

// GoogleTest runs TEST_P cases only for suites instantiated with parameters, so the fixture has to
// be named here.
PELK_SHOP_TESTS(OrderBodies);

}  // namespace
}  // namespace pelk::apitest
