// The table routes and the order routes that need no order body, over HTTP on
// the shop database: refusals, table objects, opening, asking for the bill,
// moving guests, reading orders and printing kitchen bills.
#include <gtest/gtest.h>

#include <string>

#include "api/tests/table_env.h"
#include "data/order_columns.h"
#include "platform/win/codepage.h"
#include "printing/print_manager.h"

namespace pelk::apitest {
namespace {

constexpr int kIdle = 0, kReserved = 1, kOpen = 2, kService = 3, kWaitPay = 4;

class TableRoutesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    env_ = new TableEnv();
    const DWORD started = env_->Start(pelk::datatest::kSqlite);
    ASSERT_EQ(0u, started);
  }
  static void TearDownTestSuite() {
    delete env_;
    env_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(nullptr, env_);
    env_->ResetTables();
  }

  static std::string Utf8(const CString& text) { return win::ToUtf8(text.GetString()); }
  static UINT RoomId(LPCWSTR display) { return env_->RoomIdByDisplay(display); }
  static std::string RoomName(LPCWSTR display) { return Utf8(env_->Room(RoomId(display)).rName); }
  std::string Q(const std::string& name, const std::string& value) { return name + "=" + value; }

  // The table opened through the API; its order id.
  UINT Open(LPCWSTR display) {
    const Reply r = env_->Get("/room/open", "room=" + RoomName(display) + "&salerGuid=" + env_->salerGuid +
                                                "&peopleCount=3&customer=Li&mobile=139");
    EXPECT_EQ(0, r.ErrCode()) << r.body;
    env_->Listener().Take(1);
    return env_->Room(RoomId(display)).rOrderId;
  }

  static TableEnv* env_;
};

TableEnv* TableRoutesTest::env_ = nullptr;

TEST_F(TableRoutesTest, ParameterRefusals) {
  const std::string a1 = RoomName(L"A1"), a2 = RoomName(L"A2");
  const std::string saler = "salerGuid=" + env_->salerGuid;
  struct Case {
    std::string path, query;
    int code;
    const char* msg;
  } cases[] = {
      {"/room/get", "", 10006, "房间名称没有指定"},
      {"/room/get", "room=nosuch", 10006, "指定的房间不存在！"},
      {"/room/get", "room=" + env_->OtherBusinessRoomName(), 10006, "指定的房间不存在！"},
      {"/room/open", saler, 10006, "桌子名称没有指定！"},
      {"/room/open", "room=" + a1, 10006, "员工GUID没有指定"},
      {"/room/open", "room=nosuch&" + saler, 10006, "指定的桌子不存在！"},
      {"/room/open", "room=" + a1 + "&salerGuid=nobody", 10006, "无效的员工账号"},
      {"/room/pay", "orderNumber=1", 10006, "房间名称没有指定"},
      {"/room/pay", "room=" + a1, 10006, "订单号没有指定"},
      {"/room/pay", "room=nosuch&orderNumber=1", 10006, "指定的房间不存在！"},
      {"/room/pay", "room=" + a1 + "&orderNumber=1", 10017, "指定的房间不是处于已下单状态，不能结账！"},
      {"/room/change", "destRoom=" + a2, 10006, "原桌号名称没有指定"},
      {"/room/change", "room=" + a1, 10006, "新桌号名称没有指定"},
      {"/room/change", "room=nosuch&destRoom=" + a2, 10006, "指定的原桌号不存在！"},
      {"/room/change", "room=" + a1 + "&destRoom=" + a2, 10006, "指定的原桌号未开台！"},
      {"/order/get", "", 10006, "订单号或桌台名称没有指定"},
      {"/order/get", "number=nosuch", 10006, "无效的订单号"},
      {"/order/get", "room=nosuch", 10006, "无效的桌子名称"},
      {"/order/get", "room=" + a1, 10017, "桌台未下单"},
  };
  for (const Case& c : cases) {
    const Reply r = env_->Get(c.path, c.query);
    EXPECT_EQ(c.code, r.ErrCode()) << c.path << "?" << c.query << " " << r.body;
    EXPECT_EQ(c.msg, r.ErrMsg()) << c.path << "?" << c.query;
  }
  // The JSON routes: no body, a broken body, a document that is no object.
  for (const char* path : {"/order/add", "/order/addop", "/order/delop", "/order/print", "/room/order"}) {
    struct Body {
      std::string text;
      const char* msg;
    } bodies[] = {{"", "无效的订单信息"},
                  {"{", "无效的订单格式"},
                  {"[1]", "无效的订单格式"},
                  {"\"x\"", "无效的订单格式"}};
    for (const Body& b : bodies) {
      const Reply r = env_->Post(path, b.text);
      EXPECT_EQ(10006, r.ErrCode()) << path << " " << b.text;
      EXPECT_EQ(b.msg, r.ErrMsg()) << path << " " << b.text;
    }
  }
  EXPECT_EQ(0, env_->Count(L"pelkOrder"));
  EXPECT_TRUE(env_->Listener().Take().empty());
}

TEST_F(TableRoutesTest, TableObjectFollowsTheTable) {
  const UINT a1 = RoomId(L"A1");
  Reply r = env_->Get("/room/get", "room=" + RoomName(L"A1"));
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  const Json::Value& idle = r.json["room"];
  EXPECT_EQ("A1", idle["display"].asString());
  EXPECT_EQ("IDLE", idle["status"].asString());
  EXPECT_FALSE(idle.isMember("userInfo"));
  EXPECT_FALSE(idle.isMember("orderInfo"));

  const UINT oid = Open(L"A1");
  ASSERT_NE(0u, oid);
  r = env_->Get("/room/get", "room=" + RoomName(L"A1"));
  const Json::Value& open = r.json["room"];
  EXPECT_EQ("OPEN", open["status"].asString());
  EXPECT_EQ(Utf8(env_->Order(oid).oGuid), open["orderInfo"]["guid"].asString());
  EXPECT_EQ(Utf8(env_->Order(oid).oNumber), open["orderInfo"]["number"].asString());
  EXPECT_EQ("Li", open["userInfo"]["name"].asString());
  EXPECT_EQ(3u, open["userInfo"]["count"].asUInt());
  EXPECT_TRUE(open["userInfo"]["reservedAt"].isString());
  EXPECT_EQ(kOpen, env_->Room(a1).rStatusCode);
}

TEST_F(TableRoutesTest, OpenTakesTheReservationsOrderAndTellsTheListener) {
  const UINT a1 = RoomId(L"A1");
  const UINT reserved = env_->Reserve(a1);
  ASSERT_NE(0u, reserved);
  ASSERT_EQ(kReserved, env_->Room(a1).rStatusCode);
  env_->Listener().Take();
  const LONG orders = env_->Count(L"pelkOrder");

  Reply r = env_->Get("/room/open", "room=" + RoomName(L"A1") + "&salerGuid=" + env_->salerGuid +
                                        "&peopleCount=5&customer=Wang&mobile=138&remark=window");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ("OPEN", r.json["room"]["status"].asString());
  const CRoom room = env_->Room(a1);
  EXPECT_EQ(kOpen, room.rStatusCode);
  EXPECT_EQ(reserved, room.rOrderId);
  EXPECT_EQ(orders, env_->Count(L"pelkOrder"));
  const COrderDinner dinner = env_->Dinner(reserved);
  EXPECT_EQ(5u, dinner.odPeopleCount);
  EXPECT_STREQ(L"Wang", dinner.odCustomer.GetString());
  EXPECT_STREQ(L"window", dinner.odRemark.GetString());
  EXPECT_EQ((std::vector<std::string>{"room:" + std::to_string(a1)}), env_->Listener().Take(1));

  // Opened already: refused, nothing changes.
  r = env_->Get("/room/open", "room=" + RoomName(L"A1") + "&salerGuid=" + env_->salerGuid);
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("指定的桌子已经开台！", r.ErrMsg());
  EXPECT_EQ(orders, env_->Count(L"pelkOrder"));
  EXPECT_TRUE(env_->Listener().Take().empty());
}

TEST_F(TableRoutesTest, OrderGetByTableAnswersByStatus) {
  const UINT a1 = RoomId(L"A1");
  const UINT oid = Open(L"A1");
  const std::string byRoom = "room=" + RoomName(L"A1");
  Reply r = env_->Get("/order/get", byRoom);
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("桌台未下单", r.ErrMsg());

  env_->SetRoomStatus(a1, kService);
  r = env_->Get("/order/get", byRoom);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  const COrder order = env_->Order(oid);
  EXPECT_EQ(Utf8(order.oGuid), r.json["guid"].asString());
  EXPECT_EQ("SUCCESS", r.ErrMsg());

  // "number" wins over "room".
  r = env_->Get("/order/get", "number=" + Utf8(order.oNumber) + "&room=nosuch");
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ(Utf8(order.oNumber), r.json["number"].asString());

  env_->SetRoomStatus(a1, kWaitPay);
  r = env_->Get("/order/get", byRoom);
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("桌台已经结账", r.ErrMsg());
}

TEST_F(TableRoutesTest, PayNeedsTheTablesOwnOrderNumber) {
  const UINT a1 = RoomId(L"A1"), a2 = RoomId(L"A2");
  const UINT oid = Open(L"A1");
  const UINT other = Open(L"A2");
  env_->SetRoomStatus(a1, kService);
  const std::string room = "room=" + RoomName(L"A1");

  // Another order's number, or a stale one: refused, the table stays in service.
  for (const std::string& number : {Utf8(env_->Order(other).oNumber), std::string("P000")}) {
    const Reply r = env_->Get("/room/pay", room + "&orderNumber=" + number);
    EXPECT_EQ(10006, r.ErrCode()) << number;
    EXPECT_EQ("无效的订单号", r.ErrMsg());
    EXPECT_EQ(kService, env_->Room(a1).rStatusCode);
  }
  EXPECT_TRUE(env_->Listener().Take().empty());

  const std::string number = "&orderNumber=" + Utf8(env_->Order(oid).oNumber);
  Reply r = env_->Get("/room/pay", room + number);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ("WAITPAY", r.json["room"]["status"].asString());
  const CRoom paid = env_->Room(a1);
  EXPECT_EQ(kWaitPay, paid.rStatusCode);
  EXPECT_EQ(1, paid.rInPay);
  EXPECT_EQ(1, paid.rModify);
  EXPECT_EQ(kOpen, env_->Room(a2).rStatusCode);
  EXPECT_EQ((std::vector<std::string>{"room:" + std::to_string(a1)}), env_->Listener().Take(1));

  r = env_->Get("/room/pay", room + number);
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("指定的房间正在结帐中！", r.ErrMsg());
  r = env_->Get("/room/pay", "room=" + RoomName(L"A2") + "&orderNumber=" + Utf8(env_->Order(other).oNumber));
  EXPECT_EQ(10017, r.ErrCode());
  EXPECT_EQ("指定的房间不是处于已下单状态，不能结账！", r.ErrMsg());
}

TEST_F(TableRoutesTest, ChangeMovesOrderAndReplacesOnlyTheWholeName) {
  const UINT a1 = RoomId(L"A1"), a2 = RoomId(L"A2"), a10 = RoomId(L"A10");
  const UINT oid = Open(L"A1");
  env_->SetRoomStatus(a1, kService);
  // The dinner spans A1 and A10.
  env_->Exec(L"UPDATE pelkOrderDinner SET odRoomName='A1,A10', odRoomCount=2 WHERE odOrderId=" +
             std::to_wstring(oid));

  Reply r = env_->Get("/room/change", "room=" + RoomName(L"A1") + "&destRoom=" + RoomName(L"A1"));
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("指定的新桌号已经开台过了！", r.ErrMsg());

  r = env_->Get("/room/change", "room=" + RoomName(L"A1") + "&destRoom=" + RoomName(L"A2"));
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  EXPECT_EQ("IDLE", r.json["room"]["status"].asString());
  EXPECT_EQ("SERVICE", r.json["destRoom"]["status"].asString());
  EXPECT_FALSE(r.json["room"].isMember("orderInfo"));
  EXPECT_EQ(Utf8(env_->Order(oid).oGuid), r.json["destRoom"]["orderInfo"]["guid"].asString());

  const CRoom source = env_->Room(a1), target = env_->Room(a2);
  EXPECT_EQ(kIdle, source.rStatusCode);
  EXPECT_EQ(0u, source.rOrderId);
  EXPECT_EQ(kService, target.rStatusCode);
  EXPECT_EQ(oid, target.rOrderId);
  EXPECT_STREQ(L"Li", target.rUsername.GetString());
  const COrder order = env_->Order(oid);
  EXPECT_EQ(a2, order.oRoomId);
  EXPECT_STREQ(L"A2", order.oRoomName.GetString());
  EXPECT_STREQ(L"A2,A10", env_->Dinner(oid).odRoomName.GetString());
  EXPECT_EQ(kIdle, env_->Room(a10).rStatusCode);
  EXPECT_EQ((std::vector<std::string>{"room:" + std::to_string(a1), "room:" + std::to_string(a2)}),
            env_->Listener().Take(2));

  // Onto a table with guests: refused.
  Open(L"A1");
  r = env_->Get("/room/change", "room=" + RoomName(L"A2") + "&destRoom=" + RoomName(L"A1"));
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("指定的新桌号已经开台过了！", r.ErrMsg());
  EXPECT_EQ(oid, env_->Room(a2).rOrderId);
}

TEST_F(TableRoutesTest, FailedWritesRollEverythingBack) {
  const UINT a1 = RoomId(L"A1"), a2 = RoomId(L"A2");
  const UINT oid = Open(L"A1");
  env_->SetRoomStatus(a1, kService);
  const std::wstring dinnerName = env_->Dinner(oid).odRoomName.GetString();

  // The dinner record cannot be written: the move is undone, tables and order as they were.
  env_->Exec(L"CREATE TRIGGER fail_dinner BEFORE UPDATE ON pelkOrderDinner BEGIN SELECT RAISE(ABORT, 'x'); END");
  Reply r = env_->Get("/room/change", "room=" + RoomName(L"A1") + "&destRoom=" + RoomName(L"A2"));
  env_->Exec(L"DROP TRIGGER fail_dinner");
  EXPECT_EQ(10003, r.ErrCode());
  EXPECT_EQ("换桌失败，内部数据异常！", r.ErrMsg());
  EXPECT_EQ(kService, env_->Room(a1).rStatusCode);
  EXPECT_EQ(oid, env_->Room(a1).rOrderId);
  EXPECT_EQ(kIdle, env_->Room(a2).rStatusCode);
  EXPECT_EQ(a1, env_->Order(oid).oRoomId);
  EXPECT_EQ(dinnerName, env_->Dinner(oid).odRoomName.GetString());

  // The table cannot be written: the bill is not asked for.
  env_->Exec(L"CREATE TRIGGER fail_room BEFORE UPDATE ON pelkRoom BEGIN SELECT RAISE(ABORT, 'x'); END");
  r = env_->Get("/room/pay", "room=" + RoomName(L"A1") + "&orderNumber=" + Utf8(env_->Order(oid).oNumber));
  env_->Exec(L"DROP TRIGGER fail_room");
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("结帐处理失败！", r.ErrMsg());
  EXPECT_EQ(kService, env_->Room(a1).rStatusCode);
  EXPECT_TRUE(env_->Listener().Take().empty());

  // Both tables are free again for the next request.
  r = env_->Get("/room/change", "room=" + RoomName(L"A1") + "&destRoom=" + RoomName(L"A2"));
  EXPECT_EQ(0, r.ErrCode()) << r.body;
}

TEST_F(TableRoutesTest, HostileNamesAndBodiesChangeNothing) {
  const LONG rooms = env_->Count(L"pelkRoom");
  for (const std::string& name :
       {std::string("A1'"), std::string("\" OR 1=1 --"), std::string("' OR '1'='1")}) {
    // As a form body: the names may hold blanks and quotes.
    Request form;
    form.method = "POST";
    form.body = "access_token=" + env_->token + "&room=" + name + "&salerGuid=" + env_->salerGuid;
    for (const char* path : {"/room/get", "/room/open", "/room/pay", "/order/get"}) {
      const Reply r = env_->Api().Call(path, form);
      EXPECT_NE(0, r.ErrCode()) << path << " " << name << " " << r.body;
    }
  }
  EXPECT_EQ(rooms, env_->Count(L"pelkRoom"));
  EXPECT_EQ(0, env_->Count(L"pelkRoom", L"rStatusCode<>0"));

  // A megabyte of nesting: refused as a format error; the log names the length, not the body.
  env_->Api().Data().TakeLog();
  const std::string deep = std::string(512 * 1024, '[') + std::string(512 * 1024, ']');
  Reply r = env_->Post("/order/add", deep);
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("无效的订单格式", r.ErrMsg());
  r = env_->Post("/order/add", "{\"guid\":\"secret-body-text\",");
  EXPECT_EQ("无效的订单格式", r.ErrMsg());
  bool logged = false;
  for (const std::wstring& line : env_->Api().Data().TakeLog()) {
    EXPECT_EQ(std::wstring::npos, line.find(L"secret-body-text")) << win::ToUtf8(line);
    EXPECT_EQ(std::wstring::npos, line.find(L"[[[[")) << "a body in the log";
    if (line.find(L"invalid json format:length=") != std::wstring::npos) logged = true;
  }
  EXPECT_TRUE(logged);
  // Wrong member types are refused by the order work, not by a fault.
  for (const char* body : {"{\"guid\":1}", "{\"guid\":[],\"rooms\":{}}", "{\"guid\":\"\",\"rooms\":\"A1\"}",
                           "{\"guid\":{\"a\":1},\"products\":7}"}) {
    for (const char* path : {"/order/add", "/order/addop", "/order/delop", "/order/print", "/room/order"}) {
      r = env_->Post(path, body);
      EXPECT_EQ(10006, r.ErrCode()) << path << " " << body << " " << r.body;
    }
  }
  EXPECT_EQ(0, env_->Count(L"pelkOrder"));
}

TEST_F(TableRoutesTest, PrintChoosesLinesAndPrinters) {
  const UINT oid = Open(L"A1");
  const auto lines = env_->AddLines(oid);  // one line for each kitchen
  const std::string guid = Utf8(env_->Order(oid).oGuid);
  auto print = [&](const Json::Value& body) { return env_->PostJson("/order/print", body); };

  Json::Value body(Json::objectValue);
  body["guid"] = guid;
  body["isPrintAll"] = 1;
  body["printer"].append(win::ToUtf8(env_->hotPrinterName));
  body["remark"] = "not used";
  Reply r = print(body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  auto bills = env_->TakeBills();
  EXPECT_EQ(2u, bills.size());  // every kitchen printer, the list not used

  body = Json::Value(Json::objectValue);
  body["guid"] = guid;
  body["remark"] = "加急";
  body["printer"].append(win::ToUtf8(env_->hotPrinterName));
  body["printer"].append("no such printer");
  for (UINT id : {lines.hot, lines.bar})
    body["products"].append(Json::Value(Json::objectValue))["guid"] = Utf8(env_->LineGuid(id));
  r = print(body);
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  bills = env_->TakeBills();
  ASSERT_EQ(1u, bills.size());
  EXPECT_EQ(std::set<UINT>{lines.hot}, bills[0].lines);
  EXPECT_EQ(L"加急", bills[0].remark);

  // No line matches (one of another order among them): nothing printed, success.
  body["products"] = Json::Value(Json::arrayValue);
  body["products"].append(Json::Value(Json::objectValue))["guid"] = "no-such-line";
  r = print(body);
  EXPECT_EQ(0, r.ErrCode());
  EXPECT_TRUE(env_->TakeBills().empty());

  // Refusals.
  r = print(Json::Value(Json::objectValue));
  EXPECT_EQ("订单GUID没有指定", r.ErrMsg());
  body = Json::Value(Json::objectValue);
  body["guid"] = "nosuch";
  r = print(body);
  EXPECT_EQ("无效的订单GUID", r.ErrMsg());

  // No kitchen printer left: the failure is reported.
  env_->Exec(L"UPDATE pelkPrinter SET pEnable=0");
  env_->Printing().DeletePrinters();
  body["guid"] = guid;
  body["isPrintAll"] = 1;
  r = print(body);
  EXPECT_EQ(10003, r.ErrCode());
  EXPECT_EQ("打印失败", r.ErrMsg());
  env_->Exec(L"UPDATE pelkPrinter SET pEnable=1");
  env_->Printing().DeletePrinters();
}

}  // namespace
}  // namespace pelk::apitest
