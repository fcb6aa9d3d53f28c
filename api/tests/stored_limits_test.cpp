// Values a tablet sends that its columns cannot hold, over HTTP on the shared
// shop: a number out of its column's range (or below 0 for an unsigned one)
// or a text longer than its column is refused before the route runs and
// nothing is stored; a value at the limit is stored whole.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "api/client_action.h"
#include "api/request_dispatch.h"
#include "api/tests/api_shop.h"
#include "platform/win/codepage.h"
#include "testing/wait.h"

namespace pelk::apitest {
namespace {

std::string U8(const CString& text) { return win::ToUtf8(text.GetString()); }
// n characters of text (a character of text may take several bytes).
std::string Chars(size_t n, const std::string& one = "x") {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += one;
  return s;
}
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class StoredLimitsTest : public ApiShopTest {
 protected:
  std::string Saler() { return U8(Shop().clerkGuid); }
  std::string OpenForm(const std::string& more, const std::string& room = "A1") {
    return "room=" + room + "&salerGuid=" + Saler() + more;
  }
  // An order body without a table (so a table taken cannot refuse it), with the
  // clerk, further members and the lines.
  std::string OrderBody(const std::string& guid, const std::string& members, const std::string& lines) {
    return "{\"guid\":" + Quoted(guid) + ",\"rooms\":[],\"salerGuid\":" + Quoted(Saler()) + members +
           ",\"products\":[" + lines + "]}";
  }
  std::string Line(const std::string& more) {
    return "{\"guid\":\"line-1\",\"pguid\":" + Quoted(U8(Shop().colaGuid)) + more + "}";
  }
};

TEST_P(StoredLimitsTest, ValuesPastTheirColumnsAreRefusedAndNothingIsStored) {
  ApiShop& s = Shop();
  const std::string cola = Line("");
  // An open order to add lines to, and table A2 opened for /room/order.
  ASSERT_EQ(0, s.PostJson("/order/add", OrderBody("open-order", "", cola)).ErrCode());
  ASSERT_EQ(0, s.PostForm("/room/open", OpenForm("", "A2")).ErrCode());
  const std::string openGuid = U8(s.Order(s.Room(s.tableA2).rOrderId).oGuid);
  // The kitchen marks the open order's line once its bill has printed: only then are the rows still.
  const UINT openId = s.OrderByGuid("open-order").id;
  ASSERT_TRUE(pelk::testing::WaitUntil([&] { return s.Lines(openId).at(0).opIsStockout != 0; }, 20000));
  s.Listener().Take();

  struct Case {
    const char* path;
    std::string body;  // a form body for /room/open, else JSON
    const char* member;
  } cases[] = {
      {"/room/open", OpenForm("&peopleCount=-5"), "peopleCount"},
      {"/room/open", OpenForm("&peopleCount=2147483648"), "peopleCount"},
      {"/room/open", OpenForm("&peopleCount=99999999999999999999"), "peopleCount"},
      {"/room/open", OpenForm("&customer=" + Chars(33)), "customer"},
      {"/room/open", OpenForm("&mobile=" + Chars(17)), "mobile"},
      {"/room/open", OpenForm("&remark=" + Chars(129, "备")), "remark"},
      {"/room/open", OpenForm("&remark=" + Chars(1000000)), "remark"},
      {"/order/add", OrderBody(Chars(129), "", cola), "guid"},
      {"/order/add", OrderBody("", ",\"subject\":" + Quoted(Chars(129)), cola), "subject"},
      {"/order/add", OrderBody("", ",\"remark\":" + Quoted(Chars(129)), cola), "remark"},
      {"/order/add", OrderBody("", ",\"customerNumber\":" + Quoted(Chars(33)), cola), "customerNumber"},
      {"/order/add", OrderBody("", ",\"receiverDetail\":{\"mobile\":" + Quoted(Chars(33)) + "}", cola),
       "mobile"},
      {"/order/add", OrderBody("", ",\"receiverDetail\":{\"address\":" + Quoted(Chars(501)) + "}", cola),
       "address"},
      {"/order/add", OrderBody("", ",\"receiverDetail\":{\"remark\":" + Quoted(Chars(129)) + "}", cola),
       "remark"},
      {"/order/add", OrderBody("", "", Line(",\"count\":2147483648")), "count"},
      {"/order/add", OrderBody("", "", Line(",\"price\":-1")), "price"},
      {"/order/add", OrderBody("", "", Line(",\"weight\":1e12")), "weight"},
      {"/order/add", OrderBody("", "", Line(",\"productPrice\":4294967295")), "productPrice"},
      {"/order/add", OrderBody("", "", Line(",\"otherFee\":-2147483649")), "otherFee"},
      {"/order/add", OrderBody("", "", Line(",\"enableWeight\":128")), "enableWeight"},
      {"/order/add", OrderBody("", "", Line(",\"name\":" + Quoted(Chars(65)))), "name"},
      {"/order/add", OrderBody("", "", Line(",\"attribute\":" + Quoted(Chars(256)))), "attribute"},
      {"/order/add", OrderBody("", "", Line(",\"remark\":" + Quoted(Chars(65)))), "remark"},
      {"/order/add", OrderBody("", "", "{\"guid\":" + Quoted(Chars(129)) + ",\"pguid\":\"x\"}"), "guid"},
      {"/room/order",
       "{\"guid\":" + Quoted(openGuid) + ",\"rooms\":[{\"name\":\"A2\"}],\"salerGuid\":" + Quoted(Saler()) +
           ",\"remark\":" + Quoted(Chars(129)) + ",\"products\":[" + cola + "]}",
       "remark"},
      {"/room/order",
       "{\"guid\":" + Quoted(openGuid) + ",\"rooms\":[{\"name\":\"A2\"}],\"salerGuid\":" + Quoted(Saler()) +
           ",\"customerNumber\":" + Quoted(Chars(33)) + "}",
       "customerNumber"},
      {"/order/addop",
       "{\"guid\":\"open-order\",\"products\":[" + cola + "," + Line(",\"attributeFee\":2147483648") + "]}",
       "attributeFee"},
  };
  const ShopRows before = s.Rows();
  for (const Case& c : cases) {
    const std::string shown = std::string(c.path) + " " + c.body.substr(0, 160);
    const Reply r =
        c.path == std::string("/room/open") ? s.PostForm(c.path, c.body) : s.PostJson(c.path, c.body);
    EXPECT_EQ(10006, r.ErrCode()) << shown << " " << r.body.substr(0, 200);
    EXPECT_EQ(std::string("无效的参数:") + c.member, r.ErrMsg()) << shown;
    s.ExpectRowsAsBefore(before);
  }
  EXPECT_TRUE(s.Listener().Take().empty());
}

TEST_P(StoredLimitsTest, ValuesAtTheirLimitsAreStoredWhole) {
  ApiShop& s = Shop();
  const std::string name32 = Chars(32, "李");
  Reply r = s.PostForm("/room/open", OpenForm("&peopleCount=2147483647&customer=" + name32 +
                                              "&mobile=" + Chars(16, "1") + "&remark=" + Chars(128, "备")));
  ASSERT_EQ(0, r.ErrCode()) << r.body;
  const CRoom a1 = s.Room(s.tableA1);
  EXPECT_EQ(INT_MAX, a1.rPeopleCount);
  EXPECT_EQ(name32, U8(a1.rUsername));
  const COrderDinner dinner = s.Dinner(a1.rOrderId);
  EXPECT_EQ(static_cast<UINT>(INT_MAX), dinner.odPeopleCount);
  EXPECT_EQ(128, dinner.odRemark.GetLength());
  EXPECT_EQ(16, dinner.odMobile.GetLength());

  // The most of the cola the shop may hold, at a price its total can hold.
  s.SetSalable(s.cola, INT_MAX);
  const std::string guid = Chars(128, "g");
  const std::string body = OrderBody(
      guid,
      ",\"subject\":" + Quoted(Chars(128, "菜")) + ",\"remark\":" + Quoted(Chars(128, "备")) +
          ",\"receiverDetail\":{\"receiver\":" + Quoted(Chars(128)) +
          ",\"mobile\":" + Quoted(Chars(32, "1")) + ",\"address\":" + Quoted(Chars(500, "路")) + "}",
      "{\"guid\":" + Quoted(Chars(128, "l")) + ",\"pguid\":" + Quoted(U8(s.colaGuid)) +
          ",\"count\":2147483647,\"price\":1,\"name\":" + Quoted(Chars(64, "可")) +
          ",\"attribute\":" + Quoted(Chars(255, "冰")) + ",\"remark\":" + Quoted(Chars(64, "少")) + "}");
  r = s.PostJson("/order/add", body);
  ASSERT_EQ(0, r.ErrCode()) << r.body.substr(0, 300);
  const COrder order = s.OrderByGuid(guid);
  ASSERT_NE(0u, order.id);
  EXPECT_EQ(500, order.oAddress.GetLength());
  EXPECT_EQ(128, order.oRemark.GetLength());
  const std::vector<COrderProduct> lines = s.Lines(order.id);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(static_cast<UINT>(INT_MAX), lines[0].opCount);
  EXPECT_EQ(255, lines[0].opAttribute.GetLength());
  EXPECT_EQ(64, lines[0].opName.GetLength());
}

// A misspelt column would bound nothing: every route's columns are in the schema.
TEST(StoredInputs, EveryRouteNamesColumnsOfTheSchema) {
  int named = 0;
  for (const API_ROUTE* row = g_apiRoutes; row->uri; ++row) {
    std::unique_ptr<CObject> object(row->cls->CreateObject());
    const CClientAction* route = AfxDynamicDownCast<CClientAction>(object.get());
    ASSERT_NE(nullptr, route) << win::ToUtf8(row->uri);
    for (const API_STORED_INPUT& input : route->StoredInputs().inputs) {
      PELK_COLUMN_LIMIT limit;
      EXPECT_TRUE(ApiStoredInputLimit(input, limit)) << win::ToUtf8(row->uri) << " " << input.path;
      ++named;
    }
  }
  EXPECT_GT(named, 0);
}

}  // namespace

PELK_SHOP_TESTS(StoredLimitsTest);

}  // namespace pelk::apitest
