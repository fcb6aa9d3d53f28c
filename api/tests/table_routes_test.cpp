// The table routes and the order routes that need no order body, over HTTP on
// the shared shop: refusals, table objects, opening, asking for the bill,
// moving guests, reading orders, printing kitchen bills, failed writes and
// hostile input.
#include <gtest/gtest.h>

#include <string>

#include "api/tests/api_shop.h"
#include "api/tests/kitchen_bills.h"
#include "operations/room_manager.h"
#include "platform/win/codepage.h"
#include "printing/print_manager.h"
#include "testing/wait.h"

namespace pelk::apitest {
namespace {

// These are the values stored in rStatusCode. The replies spell the same states as words: 0 is
// "IDLE", 2 "OPEN", 3 "SERVICE" and 4 "WAITPAY".
constexpr int kIdle = 0, kReserved = 1, kOpen = 2, kService = 3, kWaitPay = 4;

std::string Utf8(const CString& text) { return win::ToUtf8(text.GetString()); }

class TableRoutesTest : public ApiShopTest {
 protected:
  void SetUp() override {
    ApiShopTest::SetUp();
    // The base fixture may skip the test or fail fatally, and its return does not stop this
    // method, so the shop is touched only after this check.
    if (IsSkipped() || HasFatalFailure()) return;
    // Bills left from before the test are taken and dropped, so that each test counts its own.
    TakeBills(Shop());
  }

  // The text begins with "&", so it can only follow another parameter in a query.
  std::string Saler() { return "&salerGuid=" + Utf8(Shop().clerkGuid); }
  // The table opened through the API; its order id.
  UINT Open(UINT table) {
    // The guest data sent here (Li, 3 people) is what later tests look for in the table object and
    // after a move.
    const Reply r = Shop().Get("/room/open?room=" + Utf8(Shop().Room(table).rName) + Saler() +
                               "&peopleCount=3&customer=Li&mobile=139");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns one.
    EXPECT_EQ(0, r.ErrCode()) << r.body;
    // Takes the change call of this opening, so that a test's later look at the listener starts
    // empty.
    AwaitCalls(Shop(), 1);
    return Shop().Room(table).rOrderId;
  }
  // Puts a table into a state by writing its record directly, without the route that normally
  // leads there. No change call comes from it: the bill test sets a status this way and then
  // expects an empty listener.
  void SetStatus(UINT table, int status) {
    CRoom room = Shop().Room(table);
    // The mask names the columns to write. Clearing it before SetStatus keeps marks carried over
    // from the loaded record out of the update; m_ullWhere then picks the row by id.
    room.m_ullMask = 0;
    room.SetStatus(status);
    room.m_ullWhere = RoomCol::id;
    EXPECT_EQ(0u, Shop().Data().SetRoom(room));
  }
};

TEST_P(TableRoutesTest, ParameterRefusals) {
  // Since this starts with "&", the case without a table name puts a dummy "x=1" in front of it.
  const std::string saler = Saler();
  struct Case {
    std::string query;
    int code;
    const char* msg;
  } cases[] = {
      {"/room/get", 10006, "房间名称没有指定"},
      {"/room/get?room=nosuch", 10006, "指定的房间不存在！"},
      {"/room/open?x=1" + saler, 10006, "桌子名称没有指定！"},
      {"/room/open?room=A1", 10006, "员工GUID没有指定"},
      {"/room/open?room=nosuch" + saler, 10006, "指定的桌子不存在！"},
      {"/room/open?room=A1&salerGuid=nobody", 10006, "无效的员工账号"},
      {"/room/pay?orderNumber=1", 10006, "房间名称没有指定"},
      {"/room/pay?room=A1", 10006, "订单号没有指定"},
      {"/room/pay?room=nosuch&orderNumber=1", 10006, "指定的房间不存在！"},
      {"/room/pay?room=A1&orderNumber=1", 10017, "指定的房间不是处于已下单状态，不能结账！"},
      {"/room/change?destRoom=A2", 10006, "原桌号名称没有指定"},
      {"/room/change?room=A1", 10006, "新桌号名称没有指定"},
      {"/room/change?room=nosuch&destRoom=A2", 10006, "指定的原桌号不存在！"},
      {"/room/change?room=A1&destRoom=A2", 10006, "指定的原桌号未开台！"},
      {"/order/get", 10006, "订单号或桌台名称没有指定"},
      {"/order/get?number=nosuch", 10006, "无效的订单号"},
      {"/order/get?room=nosuch", 10006, "无效的桌子名称"},
      {"/order/get?room=A1", 10017, "桌台未下单"},
  };
  // The cases also fix the order of the checks. Paying for A1 with number 1 is refused for the
  // table's status, though no order has that number either, so the status is looked at first.
  for (const Case& c : cases) {
    const Reply r = Shop().Get(c.query);
    EXPECT_EQ(c.code, r.ErrCode()) << c.query << " " << r.body;
    EXPECT_EQ(c.msg, r.ErrMsg()) << c.query;
  }
  // The JSON routes: no body, a broken body, and a well-formed document that is
  // no object, which has no "guid" member and is refused for that.
  const struct Route {
    const char* path;
    // The routes word a missing GUID differently: /order/print says it was not given, the other
    // four call it invalid.
    const char* noGuid;
  } routes[] = {{"/order/add", "无效的订单GUID"},
                {"/order/addop", "无效的订单GUID"},
                {"/order/delop", "无效的订单GUID"},
                {"/order/print", "订单GUID没有指定"},
                {"/room/order", "无效的订单GUID"}};
  for (const Route& route : routes) {
    struct Body {
      const char* text;
      const char* msg;
    } bodies[] = {{"", "无效的订单信息"}, {"{", "无效的订单格式"}, {"[]", route.noGuid},
                  {"[1]", route.noGuid},  {"\"x\"", route.noGuid}, {"null", route.noGuid},
                  {"5", route.noGuid}};
    // Seven bodies go to each of five routes, 35 requests. The code is 10006 throughout, so only
    // the message tells a missing body, a parse error and a missing GUID apart.
    for (const Body& b : bodies) {
      const Reply r = Shop().PostJson(route.path, b.text);
      EXPECT_EQ(10006, r.ErrCode()) << route.path << " " << b.text;
      EXPECT_EQ(b.msg, r.ErrMsg()) << route.path << " " << b.text;
    }
  }
  EXPECT_EQ(0u, Shop().Rows().orders.size());
  EXPECT_TRUE(Shop().Listener().Take().empty());
}

TEST_P(TableRoutesTest, TableObjectFollowsTheTable) {
  // The other business's table of the same name is not looked at.
  Reply r = Shop().Get("/room/get?room=A1");
  EXPECT_EQ("A1", r.json["room"]["display"].asString()) << r.body;
  r = Shop().Get("/room/get?room=A10");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  // This reference points into r's document, so its checks have to come before r is assigned again
  // below.
  const Json::Value& idle = r.json["room"];
  EXPECT_EQ("A10", idle["name"].asString());
  EXPECT_EQ("IDLE", idle["status"].asString());
  EXPECT_EQ(12u, idle["limit"].asUInt());
  EXPECT_EQ(win::ToUtf8(L"包间"), idle["description"].asString());
  // For an idle table the two members are left out altogether, not sent empty, so a tablet can
  // test for their presence.
  EXPECT_FALSE(idle.isMember("userInfo"));
  EXPECT_FALSE(idle.isMember("orderInfo"));

  const UINT oid = Open(Shop().tableA10);
  ASSERT_NE(0u, oid);
  r = Shop().Get("/room/get?room=A10");
  const Json::Value& open = r.json["room"];
  EXPECT_EQ("OPEN", open["status"].asString());
  EXPECT_EQ(Utf8(Shop().Order(oid).oGuid), open["orderInfo"]["guid"].asString());
  EXPECT_EQ(Utf8(Shop().Order(oid).oNumber), open["orderInfo"]["number"].asString());
  EXPECT_EQ("Li", open["userInfo"]["name"].asString());
  EXPECT_EQ(3u, open["userInfo"]["count"].asUInt());
  // Present as a string although this table was opened without a reservation.
  EXPECT_TRUE(open["userInfo"]["reservedAt"].isString());
}

TEST_P(TableRoutesTest, OpenTakesTheReservationsOrder) {
  const UINT a1 = Shop().tableA1;
  CRoom room = Shop().Room(a1);
  // As in SetStatus, marks from the load are cleared before the record is handed on for writing.
  room.m_ullMask = 0;
  COrderDinner reservation;
  reservation.odCustomer = L"预订人";
  ASSERT_EQ(0u, Shop().Rooms().Reserve(room, reservation));
  const UINT reserved = Shop().Room(a1).rOrderId;
  ASSERT_NE(0u, reserved);
  ASSERT_EQ(kReserved, Shop().Room(a1).rStatusCode);
  // Drops what the reservation itself reported, so that the single RoomChanged expected further
  // down belongs to the opening.
  Shop().Listener().Take();

  Reply r =
      Shop().Get("/room/open?room=A1" + Saler() + "&peopleCount=5&customer=Wang&mobile=138&remark=window");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ("OPEN", r.json["room"]["status"].asString());
  EXPECT_EQ(kOpen, Shop().Room(a1).rStatusCode);
  // The same order id and a total of one order show that opening took over the reservation's order
  // instead of adding a second.
  EXPECT_EQ(reserved, Shop().Room(a1).rOrderId);
  EXPECT_EQ(1u, Shop().Rows().orders.size());
  const COrderDinner dinner = Shop().Dinner(reserved);
  EXPECT_EQ(5u, dinner.odPeopleCount);
  // The opening's guest data replaces the reservation's: the customer was 预订人 and is now Wang.
  EXPECT_STREQ(L"Wang", dinner.odCustomer.GetString());
  EXPECT_STREQ(L"window", dinner.odRemark.GetString());
  EXPECT_EQ(std::vector<ChangeCall>{RoomChanged(a1)}, AwaitCalls(Shop(), 1));

  // Open already: refused, nothing changes.
  const ShopRows before = Shop().Rows();
  r = Shop().Get("/room/open?room=A1" + Saler());
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("指定的桌子已经开台！", r.ErrMsg());
  Shop().ExpectRowsAsBefore(before);
  EXPECT_TRUE(Shop().Listener().Take().empty());
}

// One order exists throughout and only the table's status changes. Open answers "not ordered yet",
// in service gives the order, and waiting for payment answers "already settled".
TEST_P(TableRoutesTest, OrderGetByTableAnswersByStatus) {
  const UINT a1 = Shop().tableA1;
  const UINT oid = Open(a1);
  Reply r = Shop().Get("/order/get?room=A1");
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("桌台未下单", r.ErrMsg());

  SetStatus(a1, kService);
  r = Shop().Get("/order/get?room=A1");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  const COrder order = Shop().Order(oid);
  EXPECT_EQ(Utf8(order.oGuid), r.json["guid"].asString());
  EXPECT_EQ("A1", r.json["rooms"][0]["name"].asString());

  // "number" wins over "room".
  r = Shop().Get("/order/get?number=" + Utf8(order.oNumber) + "&room=nosuch");
  // The table name "nosuch" alone would be refused, so success here means it was not looked up.
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(Utf8(order.oNumber), r.json["number"].asString());

  SetStatus(a1, kWaitPay);
  r = Shop().Get("/order/get?room=A1");
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("桌台已经结账", r.ErrMsg());
}

TEST_P(TableRoutesTest, PayNeedsTheTablesOwnOrderNumber) {
  const UINT a1 = Shop().tableA1, a2 = Shop().tableA2;
  const UINT oid = Open(a1);
  // A second open table supplies a number that is real but belongs to another order.
  const UINT other = Open(a2);
  // Only A1 goes into service. The status is checked before the number, so without this the wrong
  // numbers would be refused for the wrong reason.
  SetStatus(a1, kService);

  // Another order's number, or a stale one: refused, the table stays in service.
  for (const std::string& number : {Utf8(Shop().Order(other).oNumber), std::string("P000")}) {
    const Reply r = Shop().Get("/room/pay?room=A1&orderNumber=" + number);
    EXPECT_EQ(10006, r.ErrCode()) << number;
    EXPECT_EQ("无效的订单号", r.ErrMsg());
    EXPECT_EQ(kService, Shop().Room(a1).rStatusCode);
  }
  EXPECT_TRUE(Shop().Listener().Take().empty());

  const std::string pay = "/room/pay?room=A1&orderNumber=" + Utf8(Shop().Order(oid).oNumber);
  Reply r = Shop().Get(pay);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ("WAITPAY", r.json["room"]["status"].asString());
  const CRoom paid = Shop().Room(a1);
  EXPECT_EQ(kWaitPay, paid.rStatusCode);
  // Asking for the bill sets both flags along with the status.
  EXPECT_EQ(1, paid.rInPay);
  EXPECT_EQ(1, paid.rModify);
  EXPECT_EQ(kOpen, Shop().Room(a2).rStatusCode);
  EXPECT_EQ(std::vector<ChangeCall>{RoomChanged(a1)}, AwaitCalls(Shop(), 1));

  // The same request again is refused by status, with a message of its own for a table already
  // waiting to pay.
  r = Shop().Get(pay);
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("指定的房间正在结帐中！", r.ErrMsg());
  // A2's own, correct number does not help: the table is open but not in service.
  r = Shop().Get("/room/pay?room=A2&orderNumber=" + Utf8(Shop().Order(other).oNumber));
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("指定的房间不是处于已下单状态，不能结账！", r.ErrMsg());
}

TEST_P(TableRoutesTest, ChangeMovesTheOrderAndReplacesOnlyTheWholeName) {
  const UINT a1 = Shop().tableA1, b2 = Shop().tableB2, a10 = Shop().tableA10;
  const UINT oid = Open(a1);
  SetStatus(a1, kService);
  // The dinner spans A1 and A10.
  Shop().Exec(L"UPDATE pelkOrderDinner SET odRoomName='A1,A10', odRoomCount=2 WHERE odOrderId=" +
              std::to_wstring(oid));

  // Moving a table onto itself gets the ordinary refusal for an occupied destination, because A1
  // is in use.
  Reply r = Shop().Get("/room/change?room=A1&destRoom=A1");
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("指定的新桌号已经开台过了！", r.ErrMsg());

  r = Shop().Get("/room/change?room=A1&destRoom=B2");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ("IDLE", r.json["room"]["status"].asString());
  EXPECT_EQ("SERVICE", r.json["destRoom"]["status"].asString());
  // The reply carries both tables as they are after the move: the source is stripped of its order,
  // which now hangs on destRoom.
  EXPECT_FALSE(r.json["room"].isMember("orderInfo"));
  EXPECT_EQ(Utf8(Shop().Order(oid).oGuid), r.json["destRoom"]["orderInfo"]["guid"].asString());

  const CRoom source = Shop().Room(a1), target = Shop().Room(b2);
  EXPECT_EQ(kIdle, source.rStatusCode);
  EXPECT_EQ(0u, source.rOrderId);
  EXPECT_EQ(kService, target.rStatusCode);
  EXPECT_EQ(oid, target.rOrderId);
  // The guest's name given at opening moves with the order.
  EXPECT_STREQ(L"Li", target.rUsername.GetString());
  const COrder order = Shop().Order(oid);
  EXPECT_EQ(b2, order.oRoomId);
  EXPECT_STREQ(L"B2", order.oRoomName.GetString());
  // The names are compared whole, item by item. A plain text replacement of A1 by B2 would turn
  // "A1,A10" into "B2,B20", naming a table the dinner never had.
  EXPECT_STREQ(L"B2,A10", Shop().Dinner(oid).odRoomName.GetString());
  // A10 was only written into the dinner's name list, so its own record stays idle and the move
  // must not touch it.
  EXPECT_EQ(kIdle, Shop().Room(a10).rStatusCode);
  // One call for each table, the source before the destination.
  EXPECT_EQ((std::vector<ChangeCall>{RoomChanged(a1), RoomChanged(b2)}), AwaitCalls(Shop(), 2));

  // Onto a table with guests: refused.
  Open(a1);
  r = Shop().Get("/room/change?room=B2&destRoom=A1");
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("指定的新桌号已经开台过了！", r.ErrMsg());
  EXPECT_EQ(oid, Shop().Room(b2).rOrderId);
}

TEST_P(TableRoutesTest, FailedWritesRollEverythingBack) {
  const UINT a1 = Shop().tableA1;
  const UINT oid = Open(a1);
  SetStatus(a1, kService);

  // The dinner record cannot be written: the move is undone.
  ShopRows before = Shop().Rows();
  // Makes updates of the dinner table fail inside the database. The move also writes the two
  // tables and the order, so a failure here has to take those writes back as well.
  Shop().FailOn("fail_dinner", "UPDATE", "pelkOrderDinner");
  Reply r = Shop().Get("/room/change?room=A1&destRoom=A2");
  // The trigger goes before anything is checked, so it cannot disturb the requests that follow.
  Shop().DropTrigger("fail_dinner");
  EXPECT_EQ(10003, r.ErrCode());
  EXPECT_EQ("换桌失败，内部数据异常！", r.ErrMsg());
  Shop().ExpectRowsAsBefore(before);

  // The table cannot be written: the bill is not asked for.
  Shop().FailOn("fail_room", "UPDATE", "pelkRoom");
  // Reading the order number still works, since only updates of pelkRoom fail.
  r = Shop().Get("/room/pay?room=A1&orderNumber=" + Utf8(Shop().Order(oid).oNumber));
  Shop().DropTrigger("fail_room");
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("结帐处理失败！", r.ErrMsg());
  // The snapshot from before the move still holds, because neither failed request may leave a
  // change.
  Shop().ExpectRowsAsBefore(before);
  EXPECT_TRUE(Shop().Listener().Take().empty());

  // The busy marks went with the failed requests.
  r = Shop().Get("/room/change?room=A1&destRoom=A2");
  // The move that failed above now succeeds on the same tables. A busy mark left behind would have
  // it refused.
  EXPECT_EQ(0, r.ErrCode()) << r.body;
}

TEST_P(TableRoutesTest, HostileNamesAndBodiesChangeNothing) {
  const ShopRows before = Shop().Rows();
  for (const char* name : {"A1'", "\" OR 1=1 --", "' OR '1'='1", "A1\"; DROP TABLE pelkRoom; --"}) {
    // A form body carries quotes and blanks the query string would need encoded.
    for (const char* path : {"/room/get", "/room/open", "/room/pay", "/room/change", "/order/get"}) {
      // One form holds the parameters of all five routes, so it can be sent to each unchanged.
      const std::string form =
          std::string("room=") + name + "&destRoom=A2&orderNumber=1&salerGuid=" + Utf8(Shop().clerkGuid);
      const Reply r = Shop().PostForm(path, form);
      // Only success is ruled out, as each route has its own code and message for an unknown
      // table.
      EXPECT_NE(0, r.ErrCode()) << path << " " << name << " " << r.body;
    }
  }
  Shop().ExpectRowsAsBefore(before);

  // A megabyte of nesting is a format error; the log names the length, never the body.
  Shop().Env().Data().TakeLog();
  // 512 * 1024 opening and as many closing brackets make 1,048,576 bytes. They balance, so the
  // refusal is not for a missing bracket.
  Reply r = Shop().PostJson("/order/add", std::string(512 * 1024, '[') + std::string(512 * 1024, ']'));
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("无效的订单格式", r.ErrMsg());
  // The body breaks off after a comma and carries a marker text that the log is then searched for.
  r = Shop().PostJson("/room/order", "{\"guid\":\"secret-body-text\",");
  EXPECT_EQ("无效的订单格式", r.ErrMsg());
  bool logged = false;
  for (const std::wstring& line : Shop().Env().Data().TakeLog()) {
    EXPECT_EQ(std::wstring::npos, line.find(L"secret-body-text")) << win::ToUtf8(line);
    EXPECT_EQ(std::wstring::npos, line.find(L"[[[[")) << "a body in the log";
    // The result is gathered over all lines, so one line with the length is enough, while the two
    // checks above hold for each line.
    logged |= line.find(L"invalid json format:length=") != std::wstring::npos;
  }
  EXPECT_TRUE(logged);

  // Quotes in the names of a JSON body are names like any other.
  const std::string saler = Utf8(Shop().clerkGuid);
  r = Shop().PostJson("/order/add", "{\"guid\":\"\",\"salerGuid\":\"" + saler +
                                        "\",\"rooms\":[{\"name\":\"A1' OR '1'='1\"}]}");
  // The quoted text is looked up as a table name and simply not found.
  EXPECT_EQ("无效的桌号", r.ErrMsg()) << r.body;
  r = Shop().PostJson("/order/add",
                      "{\"guid\":\"\",\"salerGuid\":\"" + saler +
                          "\",\"rooms\":[],\"products\":[{\"guid\":\"h1\",\"pguid\":\"\\\" OR 1=1 --\"}]}");
  // With an empty table list the request gets as far as its product, whose GUID decodes to a text
  // with a quote in it and matches nothing.
  EXPECT_EQ("无效的商品GUID", r.ErrMsg()) << r.body;
  Shop().ExpectRowsAsBefore(before);

  // Wrong member types are refusals, not faults.
  for (const char* body :
       {"{\"guid\":1}", "{\"guid\":[],\"rooms\":{}}", "{\"guid\":{\"a\":1},\"products\":7}",
        "{\"guid\":null,\"rooms\":null,\"products\":null}"}) {
    // JsonCpp throws when an array or object is read as a string, so each of these has to end in a
    // normal 10006 reply and not in an exception.
    for (const char* path : {"/order/add", "/order/addop", "/order/delop", "/order/print", "/room/order"}) {
      r = Shop().PostJson(path, body);
      EXPECT_EQ(10006, r.ErrCode()) << path << " " << body << " " << r.body;
    }
  }
  Shop().ExpectRowsAsBefore(before);
}

// A tablet percent-encodes the table's name in the query string; the routes
// find the table by the decoded name.
TEST_P(TableRoutesTest, EncodedTableNamesInTheQueryFindTheirTable) {
  CRoom hall = Shop().Room(Shop().tableA1);
  // A copy of A1 becomes a new table: the id is cleared and left out of the mask, so the database
  // assigns one. The last check reads the table by hall.id, which AddRoom has filled in by then.
  hall.id = 0;
  hall.rName = L"大厅 1&2";
  // The display is also the name without " 1&2". The query for that shorter text is refused below,
  // so tables are found by rName alone.
  hall.rDisplay = L"大厅";
  hall.m_ullMask = RoomCol::kAll & ~RoomCol::id;
  ASSERT_EQ(0u, Shop().Data().AddRoom(hall));
  // UTF-8 bytes, three for each of the two characters, then %20 for the blank and %26 for "&",
  // which would otherwise end the parameter.
  const std::string hallName = "%E5%A4%A7%E5%8E%85%201%262";
  struct Case {
    std::string query;
    int code;
    const char* msg;
  } cases[] = {
      {"/room/get?room=" + hallName, 0, "SUCCESS"},
      {"/room/get?room=%e5%a4%a7%e5%8e%85%201%262", 0, "SUCCESS"},
      {"/order/get?room=" + hallName, 10017, "桌台未下单"},
      {"/room/pay?room=" + hallName + "&orderNumber=1", 10017, "指定的房间不是处于已下单状态，不能结账！"},
      // "+" is no space; a cut or broken escape and bytes that are no UTF-8 find no table.
      {"/room/get?room=%E5%A4%A7%E5%8E%85+1%262", 10006, "指定的房间不存在！"},
      {"/room/get?room=%E5%A4%A7%E5%8E%85", 10006, "指定的房间不存在！"},
      {"/room/get?room=A%31%00", 10006, "指定的房间不存在！"},
      {"/room/get?room=%FF%FE", 10006, "指定的房间不存在！"},
  };
  // A 10017 also counts as found: the table was there and was refused for its status. "A%31%00"
  // stands for A1 with a zero byte behind it and must not pass for A1.
  for (const Case& c : cases) {
    const Reply r = Shop().Get(c.query);
    EXPECT_EQ(c.code, r.ErrCode()) << c.query << " " << r.body;
    EXPECT_EQ(c.msg, r.ErrMsg()) << c.query;
    if (c.code == 0) {
      EXPECT_EQ("大厅 1&2", r.json["room"]["name"].asString()) << r.body;
    }
  }
  // A table opened by its encoded name is that table.
  const Reply r = Shop().Get("/room/open?room=" + hallName + Saler());
  EXPECT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(kOpen, Shop().Room(hall.id).rStatusCode);
}

TEST_P(TableRoutesTest, PrintChoosesLinesAndPrinters) {
  // An order with a line for each kitchen, placed through the table routes.
  const UINT oid = Open(Shop().tableA1);
  const std::string guid = Utf8(Shop().Order(oid).oGuid);
  const std::string order =
      "{\"guid\":\"" + guid + "\",\"salerGuid\":\"" + Utf8(Shop().clerkGuid) +
      "\",\"rooms\":[{\"name\":\"A1\"}],\"products\":[{\"guid\":\"P-hot\",\"pguid\":\"" +
      Utf8(Shop().steakGuid) + "\"},{\"guid\":\"P-bar\",\"pguid\":\"" + Utf8(Shop().colaGuid) + "\"}]}";
  Reply r = Shop().PostJson("/room/order", order);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  // The steak and the cola belong to different kitchens, so one order gives two bills.
  EXPECT_EQ(2u, TakeBills(Shop(), 2).size());
  // Takes the calls for the order and for the table, so that the listener can be checked for
  // silence at the end.
  AwaitCalls(Shop(), 2);
  // Once its lines are marked sent the route is done with the database.
  EXPECT_TRUE(pelk::testing::WaitUntil(
      [&] {
        // opIsStockout serves as the sent mark here; one line without it keeps the wait going.
        for (const COrderProduct& line : Shop().Lines(oid))
          if (!line.opIsStockout) return false;
        return true;
      },
      10000));
  // Stays 0 if no line matches, and the comparison with the printed lines then fails.
  UINT hot = 0;
  for (const COrderProduct& line : Shop().Lines(oid))
    if (line.opGuid == L"P-hot") hot = line.id;

  // The text passed in follows the guid member, so it has to start with a comma or be empty.
  auto print = [&](const std::string& rest) {
    return Shop().PostJson("/order/print", "{\"guid\":\"" + guid + "\"" + rest + "}");
  };
  // The whole order: every kitchen printer, the printer list and the remark not used.
  r = print(",\"isPrintAll\":1,\"printer\":[\"hot-printer\"],\"remark\":\"x\"");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  // No number of bills to wait for is given, unlike after /room/order, which prints only after its
  // reply.
  std::vector<KitchenBill> bills = TakeBills(Shop());
  EXPECT_EQ(2u, bills.size());
  for (const KitchenBill& bill : bills) EXPECT_EQ(L"", bill.remark);

  // Chosen lines on a chosen printer; names of no printer are passed over.
  r = print(
      ",\"remark\":\"加急\",\"printer\":[\"hot-printer\",\"no such printer\"],\"products\":[{\"guid\":"
      "\"P-hot\"},{\"guid\":\"P-bar\"}]");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  bills = TakeBills(Shop());
  // P-bar was chosen too, but its printer is not in the list, so only the steak's bill comes out.
  ASSERT_EQ(1u, bills.size());
  EXPECT_EQ(L"kitchen-hot", bills[0].device);
  EXPECT_EQ(std::set<UINT>{hot}, bills[0].lines);
  EXPECT_EQ(L"加急", bills[0].remark);

  // No line matches: nothing printed, success.
  r = print(",\"products\":[{\"guid\":\"no-such-line\"}]");
  EXPECT_EQ(0, r.ErrCode());
  EXPECT_TRUE(TakeBills(Shop()).empty());

  // A missing GUID and an unknown one get different messages.
  EXPECT_EQ("订单GUID没有指定", Shop().PostJson("/order/print", "{}").ErrMsg());
  EXPECT_EQ("无效的订单GUID", Shop().PostJson("/order/print", "{\"guid\":\"nosuch\"}").ErrMsg());

  // No kitchen printer left: the failure is reported.
  Shop().Exec(L"UPDATE pelkPrinter SET pEnable=0");
  // The print manager has to let go of the printers it holds, or the change made directly in the
  // table would not show in the next print.
  Shop().Printing().DeletePrinters();
  r = print(",\"isPrintAll\":1");
  EXPECT_EQ(10003, r.ErrCode());
  EXPECT_EQ("打印失败", r.ErrMsg());
  Shop().Exec(L"UPDATE pelkPrinter SET pEnable=1");
  // The same pair of steps puts the printers back in use.
  Shop().Printing().DeletePrinters();
  // Printing reports no change of order or table, whether it succeeds or fails.
  EXPECT_TRUE(Shop().Listener().Take().empty());
}

// gtest runs TEST_P bodies only for a suite that is instantiated, which is done here.
PELK_SHOP_TESTS(TableRoutesTest);

}  // namespace
}  // namespace pelk::apitest
