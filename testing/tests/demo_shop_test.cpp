// The demo shop on the fake cloud, spoken to as the sync library does (form
// posts, JSON bodies, the token in the query), and the pelk-demo-cloud program
// run as a process.
#include <curl/curl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sync/calls/cloud_urls.h"
#include "testing/fake_cloud/demo_shop.h"
#include "testing/fake_cloud/fake_cloud.h"
#include "testing/fake_cloud/temp_folder.h"
#include "testing/file_helpers.h"
#include "testing/wait.h"

namespace pelk::testing {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The write callback for libcurl. The data has no terminating zero, so it is appended by length,
// and the full count must be returned because libcurl takes a different number as a failed write
// and stops the transfer.
size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// Text that does not parse gives a null value. Looking up members in it gives 0 and empty strings
// instead of throwing, so the tests' expectations fail in the ordinary way when a reply expected
// to hold data is not JSON.
Json::Value Parse(const std::string& text) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return Json::Value();
  return root;
}

// One call as the sync library makes it: GET, a multipart form, or a JSON
// body; the reply parsed (null when it is not JSON).
Json::Value Call(const std::string& url, const Fields* form, const std::string* json = nullptr) {
  CURL* h = curl_easy_init();
  std::string body;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its timeouts, which would act on the whole test process.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 20000L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  if (form) {
    // The form belongs to this handle and must live until the transfer is over. The names and
    // values are copied into it, the value by its length.
    mime = curl_mime_init(h);
    for (const auto& [name, value] : *form) {
      curl_mimepart* part = curl_mime_addpart(mime);
      curl_mime_name(part, name.c_str());
      curl_mime_data(part, value.c_str(), value.size());
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime);
  } else if (json) {
    // Without this header libcurl would label the body as an ordinary web form. The body itself is
    // not copied, so the caller's string has to outlive the transfer. With neither form nor json
    // given, no option here changes the method and the call stays a GET.
    headers = curl_slist_append(headers, "Content-Type: application/json");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, json->c_str());
  }
  const CURLcode code = curl_easy_perform(h);
  // Both free functions accept null, which is what they get for a GET. They come after the
  // transfer because it still reads the form and the header list.
  curl_mime_free(mime);
  curl_slist_free_all(headers);
  curl_easy_cleanup(h);
  // Checked after the clean-up, and without ending the test, so a failed transfer leaks nothing
  // and its URL is in the message. What arrived is parsed all the same.
  EXPECT_EQ(code, CURLE_OK) << url;
  return Parse(body);
}

// An empty indentation puts the whole value on one line, which suits both request bodies and
// failure messages.
std::string Write(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

// Each test gets a server and a shop of its own, so ids, balances and request counts start afresh.
// That is why tests can expect the first order to have id 1. The helpers below differ in how they
// send: Post makes a form, PostJson a JSON body, and both put the token in the query.
class DemoShopTest : public ::testing::Test {
 protected:
  // Runs once before the first test of this fixture, ahead of the first easy handle.
  static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  DemoShopTest() { shop.Serve(cloud); }

  // The one helper that sends no token, since this call is where tokens come from.
  Json::Value Grant(const Fields& fields) { return Call(cloud.HttpBase() + "/oauth/pwd", &fields); }
  // Logs in anew at each call, so two calls give two tokens and add two to the count of grant
  // requests. Tests that count requests or expire tokens depend on when it is called.
  std::string Token() {
    const Json::Value reply =
        Grant({{"grant_type", "password"}, {"username", "demo"}, {"password", "demo123"}});
    return reply["access_token"].asString();
  }
  // The token already opens the query, so further parameters are appended with "&", as the
  // employee list calls do.
  std::string Url(const std::string& path, const std::string& token) {
    return cloud.HttpBase() + path + "?access_token=" + token;
  }
  Json::Value Post(const std::string& path, const std::string& token, const Fields& fields) {
    return Call(Url(path, token), &fields);
  }
  Json::Value PostJson(const std::string& path, const std::string& token, const Json::Value& body) {
    const std::string text = Write(body);
    return Call(Url(path, token), nullptr, &text);
  }
  // The GUID of the first item of a list.
  std::string First(const std::string& token, const std::string& path, const char* key) {
    // A missing or empty list gives an empty GUID, because jsoncpp makes null entries for what it
    // does not find.
    return Post(path, token, {{"page", "1"}, {"fromdate", "0"}})[key][0]["guid"].asString();
  }
  // An order the till uploaded; the order as a pay call sends it.
  Json::Value AddOrder(const std::string& token, const std::string& guid, const std::string& number,
                       int price) {
    // The order holds just these three fields, with no payments and no flags. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    Json::Value order(Json::objectValue);
    order["guid"] = guid;
    order["number"] = number;
    order["price"] = price;
    EXPECT_EQ(PostJson("/order/add", token, order)["errCode"].asInt(), 0);
    return order;
  }

  FakeCloud cloud;
  DemoShop shop;
};

// Each row is one login form with the code it must get. The employee can log in with the business
// named or left out, but naming the wrong business is refused, and so is the owner's account when
// it is sent as an employee of the business.
TEST_F(DemoShopTest, GrantAnswersKnownAccountsAndRefusesTheRest) {
  struct Case {
    const char* name;
    Fields form;
    int code;
    bool user;  // the reply names the employee
  } cases[] = {
      {"business", {{"grant_type", "password"}, {"username", "demo"}, {"password", "demo123"}}, 0, false},
      {"employee",
       {{"grant_type", "password"}, {"business", "demo"}, {"username", "1001"}, {"password", "1234"}},
       0,
       true},
      {"employee refresh", {{"grant_type", "password"}, {"username", "1002"}, {"password", "1234"}}, 0, true},
      {"wrong password",
       {{"grant_type", "password"}, {"username", "demo"}, {"password", "demo"}},
       10001,
       false},
      {"unknown user",
       {{"grant_type", "password"}, {"username", "nobody"}, {"password", "demo123"}},
       10001,
       false},
      {"other business",
       {{"grant_type", "password"}, {"business", "other"}, {"username", "1001"}, {"password", "1234"}},
       10001,
       false},
      {"business as employee",
       {{"grant_type", "password"}, {"business", "demo"}, {"username", "demo"}, {"password", "demo123"}},
       10001,
       false},
      {"no grant type", {{"username", "demo"}, {"password", "demo123"}}, 10006, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json::Value reply = Grant(c.form);
    EXPECT_EQ(reply["errCode"].asInt(), c.code);
    // A grant carries a token of 32 characters and its lifetime. A refusal must carry no token and
    // some message, so a reply that mixed the two would fail here.
    if (c.code == 0) {
      EXPECT_EQ(reply["access_token"].asString().size(), 32u);
      EXPECT_EQ(reply["expires_in"].asInt(), DemoShop::kTokenSeconds);
    } else {
      EXPECT_FALSE(reply.isMember("access_token"));
      EXPECT_FALSE(reply["errMsg"].asString().empty());
    }
    EXPECT_EQ(reply.isMember("user"), c.user);
  }
  // These pick rows by position: 3 is the wrong password and 1 the employee login. A row inserted
  // above them shifts both numbers.
  EXPECT_EQ(Grant(cases[3].form)["errMsg"].asString(), "账号或密码错误");
  EXPECT_EQ(Grant(cases[1].form)["user"]["username"].asString(), "1001");
}

TEST_F(DemoShopTest, GuardedCallsNeedATokenInForce) {
  // Two logins in a row: the second must not end the first, so both tokens are tried below.
  const std::string token = Token();
  const std::string other = Token();
  EXPECT_NE(token, other);
  struct Case {
    std::string token;
    int code;
  } before[] = {{"", 10012}, {"0123456789abcdef0123456789abcdef", 10012}, {token, 0}, {other, 0}};
  // An empty token and a well-formed one that was not issued get the same code, 10012. The name is
  // checked as well, so a refused call that still gave out the business data would be noticed.
  for (const Case& c : before) {
    SCOPED_TRACE(c.token);
    const Json::Value reply = Call(Url("/business/queryinfo", c.token), nullptr);
    EXPECT_EQ(reply["errCode"].asInt(), c.code);
    EXPECT_EQ(reply["firstName"].asString(), c.code == 0 ? "演示餐厅" : "");
  }
  // Ends the tokens issued so far. They now get 10013 instead of 10012, which tells an expired
  // token from an unknown one, and a fresh login works at once.
  shop.ExpireTokens();
  const Json::Value expired = Post("/station/list", token, {{"page", "1"}});
  EXPECT_EQ(expired["errCode"].asInt(), 10013);
  EXPECT_EQ(expired["errMsg"].asString(), "访问句柄已经过期");
  EXPECT_EQ(Post("/station/list", Token(), {{"page", "1"}})["errCode"].asInt(), 0);
}

TEST_F(DemoShopTest, ListsComePageByPageAndOnlyWhatChangedSinceTheMark) {
  const std::string token = Token();
  struct Case {
    const char* page;
    int count;
  } pages[] = {{"1", 20}, {"2", 11}, {"3", 0}, {"9223372036854775807", 0}, {"junk", 20}};
  long mark = 0;
  // There are 31 products at 20 a page, so page 1 has 20, page 2 has 31 - 20 = 11 and page 3 none.
  // The largest 64-bit page number must not wrap round to a real page, and a page that is no
  // number counts as the first. The total stays 31 throughout, even on an empty page.
  for (const Case& c : pages) {
    SCOPED_TRACE(c.page);
    const Json::Value reply =
        Post("/product/list", token, {{"page", c.page}, {"fromdate", "0"}, {"hasdel", "1"}});
    EXPECT_EQ(reply["errCode"].asInt(), 0);
    EXPECT_EQ(reply["total"].asInt(), 31);
    EXPECT_EQ(reply["pageSize"].asInt(), 20);
    EXPECT_EQ(reply["return"].asInt(), c.count);
    EXPECT_EQ(static_cast<int>(reply["products"].size()), c.count);
    // Each reply brings a mark, and the last one is kept. Asking again with it as fromdate must
    // give nothing, as no product has changed since.
    mark = reply["fromDate"].asInt64();
  }
  EXPECT_GT(mark, 0);
  const std::string since = std::to_string(mark);
  EXPECT_EQ(Post("/product/list", token, {{"page", "1"}, {"fromdate", since}})["total"].asInt(), 0);

  // A changed product is listed again, and only it.
  const Json::Value first = Post("/product/list", token, {{"page", "1"}})["products"][0];
  // Two products are sent and one of them is unknown, so the count must be 1: the unknown one is
  // passed over without failing the upload.
  Json::Value stock(Json::objectValue);
  stock["stationGuid"] = "any";
  stock["products"][0]["guid"] = first["guid"];
  stock["products"][0]["stock"] = 7;
  stock["products"][1]["guid"] = "NOT-SOLD-HERE";
  stock["products"][1]["stock"] = 1;
  EXPECT_EQ(PostJson("/stock/upload", token, stock)["count"].asInt(), 1);
  // Asked with the old mark, so the one changed product comes back. Its reply must carry a later
  // mark, or a till would fetch the same change again and again.
  const Json::Value changed = Post("/product/list", token, {{"page", "1"}, {"fromdate", since}});
  ASSERT_EQ(changed["total"].asInt(), 1);
  EXPECT_EQ(changed["products"][0]["guid"], first["guid"]);
  EXPECT_EQ(changed["products"][0]["stock"].asInt(), 7);
  EXPECT_GT(changed["fromDate"].asInt64(), mark);

  // The employee list is a GET with page and mark in the query.
  const Json::Value employees = Call(Url("/employee/list", token) + "&page=1&fromdate=0", nullptr);
  ASSERT_EQ(employees["return"].asInt(), 2);
  // The employee's password comes as a hash: SHA-1 is 20 bytes, which makes 40 hex digits.
  EXPECT_EQ(employees["employees"][0]["algorithm"].asString(), "sha1");
  EXPECT_EQ(employees["employees"][0]["password"].asString().size(), 40u);
  // The mark taken from the product list serves here too, and the stock upload in between must not
  // make the employees look changed.
  EXPECT_EQ(Call(Url("/employee/list", token) + "&page=1&fromdate=" + since, nullptr)["return"].asInt(), 0);
}

// The touch panel lists the shown top categories by index, highest first:
// the menu reads as a restaurant's, hot dishes before the drinks.
TEST_F(DemoShopTest, TheMenusCategoriesReadInARestaurantsOrder) {
  const Json::Value reply = Post("/cat/list", Token(), {{"page", "1"}, {"fromdate", "0"}});
  std::vector<std::pair<int, std::string>> shown;
  for (const Json::Value& c : reply["categories"])
    if (c["hidden"].asInt() == 0 && c["type"].asInt() == 0)
      shown.emplace_back(c["index"].asInt(), c["name"].asString());
  // Sorts by falling index. A stable sort leaves categories with equal indexes in the order the
  // list gave them.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> names;
  for (const auto& [index, name] : shown) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"热菜", "凉菜", "主食", "饮品"}));
}

TEST_F(DemoShopTest, AddedStationAndCashierAppearInTheLists) {
  const std::string token = Token();
  const std::string seedStation =
      Post("/station/list", token, {{"page", "1"}})["stations"][0]["guid"].asString();
  // The seeded station's 8 rooms are the baseline. The station added below must come without
  // rooms, which shows that the list is filtered by station.
  EXPECT_EQ(Post("/room/list", token, {{"page", "1"}, {"stationGuid", seedStation}})["total"].asInt(), 8);

  Json::Value station(Json::objectValue);
  station["guid"] = "0123456789ABCDEF0123456789ABCDEF";
  station["display"] = "二号店";
  station["address"] = "演示路2号";
  const Json::Value added = PostJson("/station/add", token, station);
  ASSERT_EQ(added["errCode"].asInt(), 0);
  // The seeded station comes first, so the added one must get id 2.
  const unsigned id = added["station"]["id"].asUInt();
  EXPECT_EQ(id, 2u);
  // Sent again (its reply lost): the same station, not a second one.
  station["display"] = "二号店（新）";
  EXPECT_EQ(PostJson("/station/add", token, station)["station"]["id"].asUInt(), id);
  const Json::Value stations = Post("/station/list", token, {{"page", "1"}, {"fromdate", "0"}});
  ASSERT_EQ(stations["total"].asInt(), 2);
  // The resend carried a new name under the same GUID. It therefore acts as an update: the id
  // stays 2, the total stays 2 and the name is the later one.
  EXPECT_EQ(stations["stations"][1]["display"].asString(), "二号店（新）");
  EXPECT_EQ(Post("/room/list", token, {{"page", "1"}, {"stationGuid", station["guid"].asString()}})["total"]
                .asInt(),
            0);

  // The sguid ties the cashier to the station just added, so the station has to exist first; the
  // refused rows further down show an unknown one being turned away.
  Json::Value cashier(Json::objectValue);
  cashier["guid"] = "FEDCBA9876543210FEDCBA9876543210";
  cashier["sguid"] = station["guid"];
  cashier["name"] = "二号机";
  cashier["description"] = "";
  const Json::Value till = PostJson("/cashier/add", token, cashier);
  ASSERT_EQ(till["errCode"].asInt(), 0);
  EXPECT_EQ(till["cashier"]["id"].asUInt(), 2u);
  // The request sent no such flags, so these are values the shop fills in by itself.
  EXPECT_EQ(till["cashier"]["enableRoom"].asInt(), 1);
  EXPECT_EQ(till["cashier"]["enableProductMang"].asInt(), 1);
  // Only the GUID and the name are sent. The station link is read back below to show that a change
  // of one field leaves the others alone.
  Json::Value rename(Json::objectValue);
  rename["guid"] = cashier["guid"];
  rename["name"] = "前台二号机";
  EXPECT_EQ(PostJson("/cashier/set", token, rename)["errCode"].asInt(), 0);
  const Json::Value got = Post("/cashier/get", token, {{"guid", cashier["guid"].asString()}});
  EXPECT_EQ(got["cashier"]["name"].asString(), "前台二号机");
  EXPECT_EQ(got["cashier"]["sguid"], station["guid"]);
  const Json::Value cashiers = Post("/cashier/list", token, {{"page", "1"}, {"fromdate", "0"}});
  ASSERT_EQ(cashiers["total"].asInt(), 2);
  EXPECT_EQ(cashiers["cashiers"][1]["name"].asString(), "前台二号机");

  // These lists hold what was added and not the seeded entries: one station here, against two in
  // the station list above.
  ASSERT_EQ(shop.AddedStations().size(), 1u);
  EXPECT_EQ(shop.AddedStations()[0].id, id);
  EXPECT_EQ(shop.AddedStations()[0].address, "演示路2号");
  ASSERT_EQ(shop.AddedCashiers().size(), 1u);
  EXPECT_EQ(shop.AddedCashiers()[0].stationGuid, station["guid"].asString());
  // The cashier with id 2 carries the number 002.
  EXPECT_EQ(shop.AddedCashiers()[0].number, "002");

  // Writes the cloud cannot take.
  Json::Value stranger(Json::objectValue);
  // The body has the fields that the three calls need, so the unknown GUIDs are the reason for the
  // refusal and not a missing field.
  stranger["guid"] = "NOT-KNOWN";
  stranger["display"] = "x";
  stranger["name"] = "x";
  stranger["sguid"] = "NOT-KNOWN";
  struct Case {
    const char* path;
    std::string body;
    int code;
  } refused[] = {
      {"/station/set", Write(stranger), 10010}, {"/cashier/add", Write(stranger), 10010},
      {"/cashier/set", Write(stranger), 10010}, {"/station/add", "{\"guid\":\"G\"}", 10006},
      {"/station/add", "not json", 10004},      {"/cashier/add", "[1,2]", 10004},
  };
  // Three kinds of refusal: 10010 for a GUID that is not known, 10006 for a missing field and
  // 10004 for a body that is not a JSON object. The list "[1,2]" is valid JSON and still belongs
  // to the last kind.
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.path) + " " + c.body);
    EXPECT_EQ(Call(Url(c.path, token), nullptr, &c.body)["errCode"].asInt(), c.code);
  }
  EXPECT_EQ(Post("/cashier/get", token, {{"guid", "NOT-KNOWN"}})["errCode"].asInt(), 10010);
  // Still one, so the refused station calls added nothing.
  EXPECT_EQ(shop.AddedStations().size(), 1u);
}

TEST_F(DemoShopTest, OrdersAreKeptByGuidAndEchoedWithTheCloudId) {
  const std::string token = Token();
  Json::Value order(Json::objectValue);
  order["guid"] = "O-1";
  order["number"] = "N1";
  order["price"] = 3800;
  order["products"][0]["productGuid"] = "P";
  const Json::Value added = PostJson("/order/add", token, order);
  ASSERT_EQ(added["errCode"].asInt(), 0);
  EXPECT_EQ(added["order"]["id"].asUInt(), 1u);
  EXPECT_EQ(added["order"]["products"], order["products"]);
  // The GUID is already held, so adding again is refused with 30016 and a change has to go through
  // the update call.
  EXPECT_EQ(PostJson("/order/add", token, order)["errCode"].asInt(), 30016);
  order["price"] = 3000;
  EXPECT_EQ(PostJson("/order/update", token, order)["order"]["price"].asInt(), 3000);
  EXPECT_EQ(Post("/order/get", token, {{"onum", "N1"}})["order"]["guid"].asString(), "O-1");
  // Only the GUID changes while the number stays N1. The refusal shows that an update finds its
  // order by GUID and not by number.
  order["guid"] = "O-2";
  EXPECT_EQ(PostJson("/order/update", token, order)["errCode"].asInt(), 10010);
  // One order with the updated price: neither the repeated add nor the failed update left a second
  // one.
  const std::vector<DemoOrder> orders = shop.Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].number, "N1");
  EXPECT_EQ(orders[0].price, 3000);

  EXPECT_EQ(Post("/customer/get", token, {{"ckey", "88000001"}})["customer"]["display"].asString(),
            "演示会员");
  // The same ckey field takes a mobile number as well as a card number. An empty key must be
  // refused and not match some member by chance.
  EXPECT_EQ(Post("/customer/get", token, {{"ckey", "13900000001"}})["errCode"].asInt(), 0);
  EXPECT_EQ(Post("/customer/get", token, {{"ckey", ""}})["errCode"].asInt(), 10010);
}

TEST_F(DemoShopTest, ACancelMarksTheHeldOrderAndAnswersItsFlagsAtTheTop) {
  const std::string token = Token();
  Json::Value order(Json::objectValue);
  order["guid"] = "O-1";
  order["number"] = "N1";
  order["isCancel"] = 0;
  order["cancelable"] = 1;
  ASSERT_EQ(PostJson("/order/add", token, order)["errCode"].asInt(), 0);
  EXPECT_FALSE(shop.Orders()[0].cancelled);
  // The form field named order carries the GUID, not the number.
  const Json::Value cancelled = Post("/order/cancel", token, {{"order", "O-1"}});
  ASSERT_EQ(cancelled["errCode"].asInt(), 0);
  // The GUID and the flags stand at the top of this reply, not inside an "order" object as in the
  // replies to add and update.
  EXPECT_EQ(cancelled["guid"].asString(), "O-1");
  EXPECT_EQ(cancelled["isCancel"].asInt(), 1);
  EXPECT_EQ(cancelled["cancelable"].asInt(), 0);
  EXPECT_TRUE(shop.Orders()[0].cancelled);
  EXPECT_EQ(Post("/order/cancel", token, {{"order", "O-2"}})["errCode"].asInt(), 10010);
  // A later update from the till carries its own flags again.
  order["isCancel"] = 1;
  // The status is not set by the cancel call in this test; it arrives with the till's update and
  // must be stored beside the cancel flag.
  order["status"] = "BDELETE";
  ASSERT_EQ(PostJson("/order/update", token, order)["errCode"].asInt(), 0);
  EXPECT_TRUE(shop.Orders()[0].cancelled);
  EXPECT_EQ(shop.Orders()[0].status, "BDELETE");
}

TEST_F(DemoShopTest, OnlineOrdersArePaidInTheCloudAndDownloadedByNumber) {
  DemoOnlineOrder placed;
  placed.number = "W1";
  placed.customerNumber = "c-1";
  placed.customerName = "张女士";
  placed.lines = {{"水煮鱼", 1}, {"米饭", 2}};
  const DemoOrder order = shop.PlaceOnlineOrder(placed);
  // PlaceOnlineOrder reports a refusal as id 0, so the rest makes sense only with another id.
  ASSERT_NE(order.id, 0u);
  // One dish at 6800 and two bowls of rice at 300 make 7400.
  EXPECT_EQ(order.price, 6800 + 2 * 300);

  const Json::Value got = Post("/order/get", Token(), {{"onum", "W1"}})["order"];
  EXPECT_EQ(got["guid"].asString(), order.guid);
  EXPECT_EQ(got["isOnline"].asInt(), 1);
  EXPECT_EQ(got["status"].asString(), "WAIT_DELIVERY");
  EXPECT_EQ(got["payDetail"]["isPaid"].asInt(), 1);
  ASSERT_EQ(got["productCount"].asInt(), 2);
  EXPECT_EQ(got["products"][1]["count"].asInt(), 2);
  EXPECT_EQ(got["products"][1]["price"].asInt(), 300);
  // The lines need ids of their own so that two lines of one order can be told apart.
  EXPECT_NE(got["products"][0]["id"], got["products"][1]["id"]);
  const Json::Value menu = Post("/product/list", Token(), {{"page", "1"}})["products"];
  // The line was placed by name and must point to the GUID of that dish on the menu. The dish is
  // expected as the fifth product of the first page, so a change in the seeded order breaks this
  // index.
  EXPECT_EQ(got["products"][0]["pguid"].asString(), menu[4]["guid"].asString());  // 水煮鱼
  ASSERT_EQ(got["paymentCount"].asInt(), 1);
  EXPECT_EQ(got["payments"][0]["method"].asString(), "WEIXIN");
  // The single payment covers the full price, in line with isPaid above.
  EXPECT_EQ(got["payments"][0]["totalFee"].asInt(), order.price);
  ASSERT_EQ(shop.Orders().size(), 1u);  // among the day's orders
  EXPECT_EQ(shop.Orders()[0].number, "W1");

  // Refused: the number taken, a dish not on the menu, a count below one, no lines.
  const struct {
    const char* number;
    std::vector<DemoOnlineLine> lines;
  } refused[] = {
      {"W1", {{"米饭", 1}}}, {"W2", {{"龙虾", 1}}}, {"W3", {{"米饭", 0}}}, {"W4", {}}, {"", {{"米饭", 1}}}};
  // The customer fields of the first order stay in place, and just the number and the lines
  // change, so each row has one reason to be refused. The last row has an empty number.
  for (const auto& c : refused) {
    placed.number = c.number;
    placed.lines = c.lines;
    EXPECT_EQ(shop.PlaceOnlineOrder(placed).id, 0u) << c.number;
  }
  // The refused orders left nothing behind; the first online order is still alone.
  EXPECT_EQ(shop.Orders().size(), 1u);
}

TEST_F(DemoShopTest, CashiersCarryAChatAccountOnlyWhenTheShopHasAMessageServer) {
  // The second shop needs a server of its own, since it answers the same paths as the fixture's
  // shop. Its tokens are its own too, hence the separate login below.
  FakeCloud chatCloud;
  DemoShopOptions options;
  options.messageServer = true;
  DemoShop chatShop(options);
  chatShop.Serve(chatCloud);
  const Fields owner{{"grant_type", "password"}, {"username", "demo"}, {"password", "demo123"}};
  const std::string chatToken = Call(chatCloud.HttpBase() + "/oauth/pwd", &owner)["access_token"].asString();
  // The list names the till; "/cashier/get" carries its settings.
  const Fields page{{"page", "1"}};
  // Read from the fixture's shop but used on both, so the test relies on the seeded cashier having
  // the same GUID in each shop.
  const std::string guid = Post("/cashier/list", Token(), page)["cashiers"][0]["guid"].asString();
  const Fields which{{"guid", guid}};
  const Json::Value withChat =
      Call(chatCloud.HttpBase() + "/cashier/get?access_token=" + chatToken, &which)["cashier"];
  // With a message server the cashier's own number doubles as its chat number.
  EXPECT_EQ(withChat["online"]["msgNumber"].asString(), withChat["number"].asString());
  EXPECT_EQ(withChat["online"]["loginMsvr"].asInt(), 1);
  // The fixture's shop has no message server, so the same question must answer 0 there.
  EXPECT_EQ(Post("/cashier/get", Token(), which)["cashier"]["online"]["loginMsvr"].asInt(), 0);
}

TEST_F(DemoShopTest, AMemberRegisteredOnceIsNumberedAndACashRechargeGrowsTheirBalance) {
  const std::string token = Token();
  Json::Value sent(Json::objectValue);
  sent["customer"]["guid"] = "M-1";
  sent["customer"]["display"] = "新会员";
  sent["customer"]["mobile"] = "13912345678";
  const Json::Value added = PostJson("/customer/add", token, sent);
  ASSERT_EQ(added["errCode"].asInt(), 0);
  // The request sends no number. The shop gives one, and the rest of the test finds the member by
  // it.
  const std::string number = added["customer"]["number"].asString();
  EXPECT_FALSE(number.empty());
  EXPECT_EQ(added["customer"]["amount"].asInt(), 0);
  // Sent again (its reply lost): the same member, not a second one.
  EXPECT_EQ(PostJson("/customer/add", token, sent)["customer"]["number"].asString(), number);
  EXPECT_EQ(Post("/customer/get", token, {{"ckey", number}})["customer"]["display"].asString(), "新会员");

  // A recharge is a cash payment for an order of type RECHARGE that names the member. The order
  // was not uploaded beforehand; the pay call brings it along.
  Json::Value pay(Json::objectValue);
  pay["pay"]["fee"] = 10000;
  pay["pay"]["method"] = "CASH";
  pay["order"]["guid"] = "R-1";
  pay["order"]["number"] = "RN1";
  pay["order"]["type"] = "RECHARGE";
  pay["order"]["customerNumber"] = number;
  const Json::Value paid = PostJson("/cashpay", token, pay);
  ASSERT_EQ(paid["errCode"].asInt(), 0);
  // The new member started at 0, so 10000 paid in gives a balance of 10000.
  EXPECT_EQ(paid["customer"]["remainAmount"].asInt(), 10000);
  EXPECT_EQ(paid["payment"]["totalFee"].asInt(), 10000);
  // The cloud holds the recharge order it made, once, under the id it answered.
  ASSERT_EQ(shop.Orders().size(), 1u);
  EXPECT_EQ(shop.Orders()[0].number, "RN1");
  EXPECT_EQ(shop.Orders()[0].id, paid["order"]["id"].asUInt());

  // What the cloud cannot take changes nothing.
  Json::Value stranger = pay;
  // Each of the three bad bodies is a good one with one thing spoilt. The nameless member also
  // gets a new GUID, because M-1 is already known and would count as sent again.
  stranger["order"]["customerNumber"] = "NOT-KNOWN";
  Json::Value nothing = pay;
  nothing["pay"]["fee"] = 0;
  Json::Value nameless = sent;
  nameless["customer"]["guid"] = "M-2";
  nameless["customer"]["display"] = "";
  struct Case {
    const char* path;
    std::string body;
    int code;
  } refused[] = {
      {"/cashpay", Write(stranger), 10010}, {"/cashpay", Write(nothing), 10006},
      {"/cashpay", "{\"pay\":{}}", 10004},  {"/customer/add", Write(nameless), 10006},
      {"/customer/add", "not json", 10004},
  };
  // A fee of 0 gets 10006 while a body without an order gets 10004, so a wrong value and a wrong
  // shape are told apart.
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.path) + " " + c.body);
    EXPECT_EQ(Call(Url(c.path, token), nullptr, &c.body)["errCode"].asInt(), c.code);
  }
  // This body would get 10010 with a valid token. Getting 10012 shows that the token is checked
  // before the content.
  EXPECT_EQ(Call(Url("/cashpay", ""), nullptr, &refused[0].body)["errCode"].asInt(), 10012);

  // One member and one recharge after all the refused calls, and the amount is still 10000, so no
  // refused payment was counted.
  const std::vector<DemoMember> members = shop.AddedMembers();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].number, number);
  EXPECT_EQ(members[0].mobile, "13912345678");
  EXPECT_EQ(members[0].amount, 10000);
  const std::vector<DemoRecharge> recharges = shop.Recharges();
  ASSERT_EQ(recharges.size(), 1u);
  EXPECT_EQ(recharges[0].memberNumber, number);
  EXPECT_EQ(recharges[0].orderNumber, "RN1");
  EXPECT_EQ(recharges[0].fee, 10000);
  EXPECT_EQ(recharges[0].method, "CASH");
}

TEST_F(DemoShopTest, MemberPaysFromStoredValueUntilTheBalanceIsTooLow) {
  const std::string token = Token();
  Json::Value order(Json::objectValue);
  order["guid"] = "O-1";
  order["number"] = "N1";
  ASSERT_EQ(PostJson("/order/add", token, order)["errCode"].asInt(), 0);
  // Pays for the one uploaded order from stored value. The card argument takes the member's card
  // number or mobile number.
  auto pay = [&](const std::string& card, long fee) {
    Json::Value body(Json::objectValue);
    body["pay"]["fee"] = static_cast<Json::Int64>(fee);
    body["pay"]["method"] = "CUSTOMERPAY";
    body["customer"]["card"] = card;
    body["order"] = order;
    return PostJson("/cpay", token, body);
  };
  // The member starts with 20000, so paying 15000 leaves 5000.
  const Json::Value paid = pay("88000001", 15000);
  ASSERT_EQ(paid["errCode"].asInt(), 0) << Write(paid);
  EXPECT_EQ(paid["payment"]["totalFee"].asInt(), 15000);
  EXPECT_EQ(paid["payment"]["method"].asString(), "CUSTOMERPAY");
  EXPECT_EQ(paid["order"]["id"].asUInt(), 1u);
  EXPECT_EQ(paid["customer"]["remainAmount"].asInt(), 5000);
  EXPECT_EQ(shop.MemberBalance("88000001"), 5000);
  // Too little left: refused with the balance, nothing taken; by mobile the same member.
  const Json::Value refused = pay("13900000001", 5001);
  EXPECT_EQ(refused["errCode"].asInt(), 30025);
  EXPECT_EQ(refused["customer"]["remainAmount"].asInt(), 5000);
  EXPECT_EQ(shop.MemberBalance("88000001"), 5000);
  // An unknown member and a fee of 0 get codes of their own, neither of them the 30025 of a low
  // balance.
  EXPECT_EQ(pay("nobody", 100)["errCode"].asInt(), 10010);
  EXPECT_EQ(pay("88000001", 0)["errCode"].asInt(), 10006);
}

TEST_F(DemoShopTest, WeChatPayCodeIsUndecidedWhileAskedThenBookedOnTheOrder) {
  const std::string token = Token();
  Json::Value order(Json::objectValue);
  order["guid"] = "O-1";
  order["number"] = "N1";
  ASSERT_EQ(PostJson("/order/add", token, order)["errCode"].asInt(), 0);
  const Fields payFields{{"onumber", "N1"}, {"authcode", "134567890123456789"}, {"fee", "2600"}};
  // Without the customer's pay code the call is refused before any payment starts.
  EXPECT_EQ(Post("/wxpay/mpay", token, {{"onumber", "N1"}, {"fee", "2600"}})["errCode"].asInt(), 10006);
  // Makes the next pay call answer 30001, as when the customer is still deciding. The query that
  // follows is then expected to find it paid.
  shop.WxPayUndecidedNext();
  EXPECT_EQ(Post("/wxpay/mpay", token, payFields)["errCode"].asInt(), 30001);
  const Json::Value paid = Post("/wxpay/query", token, {{"onumber", "N1"}, {"fee", "2600"}});
  ASSERT_EQ(paid["errCode"].asInt(), 0) << Write(paid);
  EXPECT_EQ(paid["payment"]["method"].asString(), "WEIXIN");
  EXPECT_EQ(paid["payment"]["totalFee"].asInt(), 2600);
  EXPECT_EQ(paid["order"]["id"].asUInt(), 1u);
  // Read back from the order itself: the payment must be booked there and not just told in the
  // reply to the query.
  EXPECT_EQ(Post("/order/get", token, {{"onum", "N1"}})["order"]["payDetail"]["paidAmount"].asInt(), 2600);
  // Reversed while the customer decided: a later query takes nothing.
  AddOrder(token, "O-2", "N2", 900);
  shop.WxPayUndecidedNext();
  EXPECT_EQ(Post("/wxpay/mpay", token, {{"onumber", "N2"}, {"authcode", "1345"}, {"fee", "900"}})["errCode"]
                .asInt(),
            30001);
  // The reversal comes while the payment is undecided, so the query must answer 30009 instead of
  // completing it, and the order stays at 0 paid.
  EXPECT_EQ(Post("/wxpay/reverse", token, {{"onumber", "N2"}})["errCode"].asInt(), 0);
  EXPECT_EQ(Post("/wxpay/query", token, {{"onumber", "N2"}, {"fee", "900"}})["errCode"].asInt(), 30009);
  EXPECT_EQ(Post("/order/get", token, {{"onum", "N2"}})["order"]["payDetail"]["paidAmount"].asInt(), 0);
}

TEST_F(DemoShopTest, TheTillsCashierHasEveryPartOfTheTillSwitchedOn) {
  const std::string token = Token();
  const Json::Value cashier =
      Post("/cashier/get", token, {{"guid", First(token, "/cashier/list", "cashiers")}})["cashier"];
  // The flag's name is added to the message, since the values alone would not tell which switch
  // was off.
  for (const char* flag :
       {"enablePosPay", "enableAlipay", "enableWxpay", "enableCustomerPay", "enableAddPoint",
        "enableReducePoint", "enablePushCard", "enableConsumeCard", "enableRecharge"})
    EXPECT_EQ(cashier[flag].asInt(), 1) << flag;
}

TEST_F(DemoShopTest, PointsAreAddedTakenOffAndPaidWithWhileTheMemberHasThem) {
  const std::string token = Token();
  struct Case {
    const char* path;
    const char* member;
    const char* points;
    int code;
    int left;  // the member's points the reply tells (-1: none told)
  } cases[] = {
      {"/pt/add", "88000001", "30", 0, 150},    {"/pt/reduce", "13900000001", "200", 30007, 150},
      {"/pt/reduce", "88000001", "50", 0, 100}, {"/pt/add", "88000001", "0", 10006, -1},
      {"/pt/add", "nobody", "10", 10010, -1},
  };
  // The rows build on each other, so their order matters. The first adds 30 and must end at 150,
  // so the member starts with 120. Taking 200 fails and leaves 150, and taking 50 leaves 100 for
  // the payments below.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.points);
    const Json::Value reply = Post(c.path, token, {{"cnumber", c.member}, {"point", c.points}});
    EXPECT_EQ(reply["errCode"].asInt(), c.code) << Write(reply);
    // The rows with -1 are refused without telling any points, so there is nothing to compare.
    if (c.left >= 0) {
      EXPECT_EQ(reply["customer"]["point"].asInt(), c.left);
    }
  }
  // Points pay ten fen each: 100 points pay at most 10.00.
  const Json::Value order = AddOrder(token, "O-1", "N1", 3000);
  // The call names an amount of money, not of points; the shop works out the points.
  auto pay = [&](long fee) {
    Json::Value body(Json::objectValue);
    body["pay"]["fee"] = static_cast<Json::Int64>(fee);
    body["customer"]["card"] = "88000001";
    body["order"] = order;
    return PostJson("/ptpay", token, body);
  };
  // 500 at ten a point costs 50 of the 100 points, which leaves 50.
  const Json::Value paid = pay(500);
  ASSERT_EQ(paid["errCode"].asInt(), 0) << Write(paid);
  EXPECT_EQ(paid["payment"]["method"].asString(), "POINTPAY");
  EXPECT_EQ(paid["payment"]["totalFee"].asInt(), 500);
  EXPECT_EQ(paid["order"]["id"].asUInt(), 1u);
  EXPECT_EQ(paid["customer"]["remainPoint"].asInt(), 50);
  // The 50 points left are worth exactly 500, so 501 is the smallest amount that must be refused.
  // The points stay at 50.
  const Json::Value refused = pay(501);
  EXPECT_EQ(refused["errCode"].asInt(), 30007);
  EXPECT_EQ(refused["customer"]["remainPoint"].asInt(), 50);
}

TEST_F(DemoShopTest, TheMembersCardsAreListedAndEachIsUsedOnce) {
  const std::string token = Token();
  const std::string member = First(token, "/customer/list", "customers");
  // The list is asked for by the member's GUID. Another GUID gives an empty list below, so cards
  // are not shown to the wrong member.
  const Json::Value list = Post("/ccard/list", token, {{"cguid", member}, {"page", "1"}});
  ASSERT_EQ(list["cards"].size(), 2u) << Write(list);
  EXPECT_EQ(list["cards"][0]["card"]["type"].asString(), "CASH");
  EXPECT_EQ(list["cards"][0]["card"]["cash"]["reduce"].asInt(), 1000);
  EXPECT_EQ(list["cards"][1]["usable"].asInt(), 1);
  EXPECT_EQ(Post("/ccard/list", token, {{"cguid", "other"}, {"page", "1"}})["cards"].size(), 0u);

  // Sends a card payment, with the card named by its code. A fee of 0 stands for no amount given.
  auto pay = [&](const char* path, const char* code, const Json::Value& order, long fee) {
    Json::Value body(Json::objectValue);
    body["pay"]["fee"] = static_cast<Json::Int64>(fee);
    body["card"]["code"] = code;
    body["order"] = order;
    return PostJson(path, token, body);
  };
  // The voucher needs a bill of 50.00; a write-off without an amount pays what it is worth.
  EXPECT_EQ(pay("/ccpay", "VC88000001", AddOrder(token, "O-1", "N1", 3000), 0)["errCode"].asInt(), 10006);
  const Json::Value big = AddOrder(token, "O-2", "N2", 6000);
  // No amount was given, so the payment must come out as the voucher's worth, 1000.
  const Json::Value voucher = pay("/ccpay", "VC88000001", big, 0);
  ASSERT_EQ(voucher["errCode"].asInt(), 0) << Write(voucher);
  EXPECT_EQ(voucher["payment"]["method"].asString(), "CASHCARDPAY");
  EXPECT_EQ(voucher["payment"]["totalFee"].asInt(), 1000);
  EXPECT_EQ(voucher["customer"]["number"].asString(), "88000001");
  // The same code a second time gets 10005, and the reply says that the card is used, so the till
  // can tell this from an unknown code.
  const Json::Value again = pay("/ccpay", "VC88000001", big, 0);
  EXPECT_EQ(again["errCode"].asInt(), 10005);
  EXPECT_EQ(again["card"]["isConsume"].asInt(), 1);
  // Unlike the voucher, the coupon call names its amount, and that amount is what gets booked.
  const Json::Value coupon = pay("/cardpay", "CP88000001", big, 500);
  ASSERT_EQ(coupon["errCode"].asInt(), 0) << Write(coupon);
  EXPECT_EQ(coupon["payment"]["method"].asString(), "CARDPAY");
  EXPECT_EQ(coupon["payment"]["totalFee"].asInt(), 500);
  EXPECT_EQ(coupon["card"]["isUsable"].asInt(), 0);
  EXPECT_EQ(pay("/cardpay", "NOPE", big, 500)["errCode"].asInt(), 10010);
  // The voucher's 1000 and the coupon's 500 add up on the one order, while the refused second try
  // with the voucher adds nothing.
  EXPECT_EQ(Post("/order/paidstat", token, {{"order", "O-2"}})["order"]["payDetail"]["paidAmount"].asInt(),
            1500);
  // The listed cards now show as used.
  EXPECT_EQ(Post("/ccard/list", token, {{"cguid", member}, {"page", "1"}})["cards"][0]["consume"].asInt(), 1);

  // A card redeemed on its own, once.
  const Json::Value loose = Post("/ccard/list", token, {{"cguid", member}, {"page", "1"}})["cards"][1];
  // This call goes by the card's GUID, not by its code. The card was already used through
  // /cardpay, so both ways must share one used mark.
  const Json::Value redeemed = Post("/ccard/consume", token, {{"ccguid", loose["guid"].asString()}});
  EXPECT_EQ(redeemed["errCode"].asInt(), 10005) << "the coupon was used to pay";
  EXPECT_EQ(Post("/ccard/consume", token, {{"ccguid", "none"}})["errCode"].asInt(), 10010);
}

TEST_F(DemoShopTest, AlipayAndWeChatAnswerLikeEachOtherAndAReverseOrPrepayIsTaken) {
  const std::string token = Token();
  AddOrder(token, "O-1", "N1", 2600);
  const Fields payFields{{"onumber", "N1"}, {"authcode", "284567890123456789"}, {"fee", "2600"}};
  // The same switch works for Alipay, although its name speaks of the other wallet.
  shop.WxPayUndecidedNext();
  EXPECT_EQ(Post("/alipay/barpay", token, payFields)["errCode"].asInt(), 30001);
  const Json::Value paid = Post("/alipay/query", token, {{"onumber", "N1"}, {"fee", "2600"}});
  ASSERT_EQ(paid["errCode"].asInt(), 0) << Write(paid);
  EXPECT_EQ(paid["payment"]["method"].asString(), "ALIPAY");
  EXPECT_EQ(paid["order"]["id"].asUInt(), 1u);
  // This call takes the order's GUID where the wallet calls take its number.
  const Json::Value status = Post("/order/paidstat", token, {{"order", "O-1"}});
  EXPECT_EQ(status["order"]["payDetail"]["paidAmount"].asInt(), 2600);
  EXPECT_EQ(status["order"]["payDetail"]["paidType"].asString(), "ALIPAY");
  EXPECT_EQ(Post("/order/paidstat", token, {{"order", "none"}})["errCode"].asInt(), 10010);
  // Only the acceptance of the call is checked; what a reversal does to an undecided payment is
  // covered by the WeChat test.
  for (const char* path : {"/alipay/reverse", "/wxpay/reverse"})
    EXPECT_EQ(Post(path, token, {{"onumber", "N1"}})["errCode"].asInt(), 0) << path;
  const Json::Value prepay =
      Post("/wxpay/nativeprepay", token, {{"order", "O-1"}, {"fee", "2600"}, {"subject", "x"}});
  EXPECT_EQ(prepay["guid"].asString(), "O-1");
  // Searching backwards from position 0 can match just at the start, so this checks the prefix of
  // the address.
  EXPECT_EQ(prepay["url"].asString().rfind("weixin://", 0), 0u);
}

// The order as a pay call carries it and as the till uploads it afterwards: unpaid, for all it knows.
Json::Value TillOrder(const std::string& guid, const std::string& number, int price) {
  Json::Value order(Json::objectValue);
  order["guid"] = guid;
  order["number"] = number;
  order["type"] = "COMMON";
  order["price"] = price;
  // The zeros matter: when this order is uploaded after a payment, they must not wipe out what the
  // cloud has booked.
  order["payDetail"]["isPaid"] = 0;
  order["payDetail"]["paidAmount"] = 0;
  return order;
}

TEST_F(DemoShopTest, EveryPaymentOnAnOrderTheCloudHasNotSeenIsBookedOnItOnce) {
  const std::string token = Token();
  struct Case {
    const char* path;
    const char* method;
    int fee;    // what the call pays
    int price;  // what the order costs: the voucher needs a bill of 50.00
  } cases[] = {
      {"/cashpay", "CASH", 1200, 1200},         {"/cpay", "CUSTOMERPAY", 1500, 1500},
      {"/ptpay", "POINTPAY", 500, 500},         {"/ccpay", "CASHCARDPAY", 1000, 6000},
      {"/cardpay", "CARDPAY", 800, 800},        {"/wxpay/mpay", "WEIXIN", 2600, 2600},
      {"/alipay/barpay", "ALIPAY", 2700, 2700}, {"/wxpay/query", "WEIXIN", 2800, 2800},
  };
  int n = 0;
  // Each row pays for an order the cloud has not seen, uploads it as the till would, and then
  // reads back exactly one payment.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The counter rises in the first name and is reused in the second, so row 1 gets U-1 and UN1.
    // Orders and payments of different rows cannot meet.
    const std::string guid = "U-" + std::to_string(++n), number = "UN" + std::to_string(n);
    const Json::Value order = TillOrder(guid, number, c.price);
    // Told by the first letter after the slash: w and a are the wallets, and the other paths in
    // the table start with c or p. A new path must fit this or be handled apart.
    const bool wallet = c.path[1] == 'w' || c.path[1] == 'a';
    const Fields walletPay{{"onumber", number},
                           {"authcode", "13456789012345678" + std::to_string(n)},
                           {"fee", std::to_string(c.fee)},
                           {"subject", "菜"}};
    const Fields walletQuery{{"onumber", number}, {"fee", std::to_string(c.fee)}};
    // One body serves the calls that are not a wallet's, with a member's card and a code in it
    // whether or not the path needs them.
    auto pay = [&] {
      if (std::string(c.path) == "/wxpay/query") return Post(c.path, token, walletQuery);
      if (wallet) return Post(c.path, token, walletPay);
      Json::Value body(Json::objectValue);
      // The voucher call sends 0 and pays its worth, so the row expects 1000 back although it was
      // not asked for.
      body["pay"]["fee"] = std::string(c.path) == "/ccpay" ? 0 : c.fee;
      body["pay"]["method"] = c.method;
      body["customer"]["card"] = "88000001";
      body["card"]["code"] = std::string(c.path) == "/ccpay" ? "VC88000001" : "CP88000001";
      body["order"] = order;
      return PostJson(c.path, token, body);
    };
    // A query asks after a payment the wallet was still deciding.
    if (std::string(c.path) == "/wxpay/query") {
      // A query needs a payment to ask after, so one is started first and left undecided. This pay
      // call must answer 30001 and book nothing yet.
      shop.WxPayUndecidedNext();
      ASSERT_EQ(Post("/wxpay/mpay", token, walletPay)["errCode"].asInt(), 30001);
    }
    const Json::Value paid = pay();
    ASSERT_EQ(paid["errCode"].asInt(), 0) << Write(paid);
    EXPECT_EQ(paid["payment"]["method"].asString(), c.method);
    EXPECT_EQ(paid["payment"]["totalFee"].asInt(), c.fee);
    // Kept to recognise the payment later: the repeated calls and the order's own list must show
    // this same number.
    const std::string paymentNumber = paid["payment"]["number"].asString();
    EXPECT_FALSE(paymentNumber.empty());
    // The till then sends the order, knowing of no payment; a wallet's call carried its number alone.
    const Json::Value added = PostJson("/order/add", token, order);
    // A wallet call names just the order's number, so the cloud does not hold the order yet and
    // the add succeeds. The other calls carried the whole order, so the add is refused with 30016
    // and the till updates instead. The booked payment must survive either way.
    if (wallet) {
      EXPECT_EQ(added["errCode"].asInt(), 0) << Write(added);
    } else {
      EXPECT_EQ(added["errCode"].asInt(), 30016);
      EXPECT_EQ(PostJson("/order/update", token, order)["errCode"].asInt(), 0);
    }
    // The same wallet payment asked after again, or its pay call sent again, books nothing more.
    if (wallet) {
      EXPECT_EQ(
          Post(c.path[1] == 'w' ? "/wxpay/query" : "/alipay/query", token, walletQuery)["payment"]["number"],
          paymentNumber);
      EXPECT_EQ(
          Post(c.path[1] == 'w' ? "/wxpay/mpay" : "/alipay/barpay", token, walletPay)["payment"]["number"],
          paymentNumber);
    }
    // Asked twice, because reading the state must not change it either.
    for (int ask = 0; ask < 2; ++ask) {
      const Json::Value state = Post("/order/paidstat", token, {{"order", guid}});
      ASSERT_EQ(state["errCode"].asInt(), 0) << Write(state);
      const Json::Value& detail = state["order"]["payDetail"];
      // The voucher row is the one not fully paid: 1000 of 6000 gives 0. In the other rows the fee
      // equals the price, which gives 1.
      EXPECT_EQ(detail["isPaid"].asInt(), c.fee >= c.price ? 1 : 0) << Write(state);
      EXPECT_EQ(detail["paidAmount"].asInt(), c.fee);
      const Json::Value& payments = state["order"]["payments"];
      ASSERT_EQ(payments.size(), 1u) << Write(state);
      EXPECT_EQ(payments[0]["number"].asString(), paymentNumber);
      EXPECT_EQ(payments[0]["method"].asString(), c.method);
      EXPECT_EQ(payments[0]["totalFee"].asInt(), c.fee);
    }
  }
  // One order for each row, so neither the pay calls nor the uploads made doubles.
  EXPECT_EQ(shop.Orders().size(), std::size(cases));
  // Without the order it pays for a call takes nothing.
  Json::Value body(Json::objectValue);
  body["pay"]["fee"] = 100;
  body["customer"]["card"] = "88000001";
  // The order is there but empty, so the payment has nothing to be booked on.
  body["order"] = Json::Value(Json::objectValue);
  EXPECT_EQ(PostJson("/cpay", token, body)["errCode"].asInt(), 10006);
  // Of the 20000 at the start just the 1500 of the /cpay row is gone. The other rows named the
  // same card without touching its balance, and the refused call took nothing.
  EXPECT_EQ(shop.MemberBalance("88000001"), 20000 - 1500);
}

TEST_F(DemoShopTest, WhatTheTillReportsPaidAddsToWhatTheCloudTookOnce) {
  const std::string token = Token();
  Json::Value order = TillOrder("O-1", "N1", 2000);
  Json::Value body(Json::objectValue);
  body["pay"]["fee"] = 800;
  body["card"]["code"] = "CP88000001";
  body["order"] = order;
  // The coupon call brings the order along and books 800 of its 2000 in the cloud.
  const Json::Value coupon = PostJson("/cardpay", token, body);
  ASSERT_EQ(coupon["errCode"].asInt(), 0) << Write(coupon);
  // The till took cash of its own and never heard of the coupon; later it has heard of it.
  Json::Value cash(Json::objectValue);
  cash["number"] = "2001";
  cash["method"] = "CASH";
  cash["fee"] = 1200;
  order["payments"].append(cash);
  Json::Value heard(Json::objectValue);
  // The number the cloud gave is repeated here, so that the coupon in the till's list can be
  // recognised as the one already booked.
  heard["number"] = coupon["payment"]["number"];
  heard["method"] = "CARDPAY";
  heard["fee"] = 800;
  // The order came in with the coupon payment, so the add is refused and the updates below carry
  // the till's view.
  ASSERT_EQ(PostJson("/order/add", token, order)["errCode"].asInt(), 30016);
  // First the till reports its 1200 in cash, and the cloud must add its own 800 to reach 2000.
  // Then the till reports 2000 with the coupon included, and the total must stay 2000 instead of
  // growing to 2800.
  for (const int tillPaid : {1200, 2000}) {
    SCOPED_TRACE(tillPaid);
    order["payDetail"]["paidAmount"] = tillPaid;
    order["payDetail"]["isPaid"] = tillPaid >= 2000 ? 1 : 0;
    if (tillPaid == 2000) order["payments"].append(heard);
    ASSERT_EQ(PostJson("/order/update", token, order)["errCode"].asInt(), 0);
    const Json::Value state = Post("/order/paidstat", token, {{"order", "O-1"}})["order"];
    EXPECT_EQ(state["payDetail"]["paidAmount"].asInt(), 2000) << Write(state);
    EXPECT_EQ(state["payDetail"]["isPaid"].asInt(), 1);
    // Cash and coupon, two payments in both rounds, although the coupon is known to both sides in
    // the second.
    EXPECT_EQ(state["payments"].size(), 2u) << Write(state);
  }
}

TEST_F(DemoShopTest, DeliveriesOfStockAreListedAndConfirmedOnceIntoTheStock) {
  const std::string token = Token();
  const std::string station = First(token, "/station/list", "stations");
  const Json::Value list = Post("/psa/list", token, {{"page", "1"}, {"stationGuid", station}});
  ASSERT_EQ(list["allocations"].size(), 2u) << Write(list);
  EXPECT_EQ(list["allocations"][0]["productName"].asString(), "啤酒");
  EXPECT_EQ(list["allocations"][0]["isReceived"].asInt(), 0);
  // An empty station gets no deliveries, rather than those of all stations.
  EXPECT_EQ(Post("/psa/list", token, {{"page", "1"}, {"stationGuid", ""}})["allocations"].size(), 0u);
  // Looks through both pages, since 31 products at 20 a page do not fit on one. The answer is -1
  // when the name is not found, which the checks below turn into a failure.
  auto stockOf = [&](const std::string& name) {
    for (const char* page : {"1", "2"}) {
      const Json::Value reply = Post("/stock/list", token, {{"page", page}});
      for (const Json::Value& p : reply["products"])
        if (p["name"].asString() == name) return p["stock"].asInt();
    }
    return -1;
  };
  // Taken before any delivery is confirmed, so the test checks the growth and does not depend on
  // the seeded amounts.
  const int beer = stockOf("啤酒"), plum = stockOf("酸梅汤");
  ASSERT_GE(beer, 0);
  ASSERT_GE(plum, 0);
  const Json::Value one = Post("/psa/rcv", token, {{"psaid", "1"}, {"stationGuid", station}});
  ASSERT_EQ(one["errCode"].asInt(), 0) << Write(one);
  EXPECT_EQ(one["addStock"].asInt(), 24);
  EXPECT_EQ(one["allocation"]["isReceived"].asInt(), 1);
  // A second confirmation is refused with 10005 but still describes the delivery, so a till whose
  // first reply was lost can learn the state.
  const Json::Value twice = Post("/psa/rcv", token, {{"psaid", "1"}, {"stationGuid", station}});
  EXPECT_EQ(twice["errCode"].asInt(), 10005);
  EXPECT_EQ(twice["allocation"]["id"].asUInt(), 1u);
  EXPECT_EQ(Post("/psa/rcv", token, {{"psaid", "9"}})["errCode"].asInt(), 10010);
  Json::Value batch(Json::objectValue);
  // A batch of three different fates: 2 is still open, 1 was confirmed above and 99 does not
  // exist. One bad entry must not stop the others, and the answers come in the order sent.
  batch["sid"] = 1;
  batch["psas"].append(2);
  batch["psas"].append(1);
  batch["psas"].append(99);
  const Json::Value all = PostJson("/psa/batchrcv", token, batch);
  ASSERT_EQ(all["psas"].size(), 3u) << Write(all);
  EXPECT_EQ(all["psas"][0]["errCode"].asInt(), 0);
  EXPECT_EQ(all["psas"][0]["addStock"].asInt(), 12);
  EXPECT_EQ(all["psas"][1]["errCode"].asInt(), 10005);
  EXPECT_EQ(all["psas"][2]["errCode"].asInt(), 10010);
  EXPECT_EQ(all["psas"][2]["id"].asInt(), 99);
  // The beer grew by 24 once, although its delivery was confirmed three times over; the plum drink
  // grew by the 12 from the batch.
  EXPECT_EQ(stockOf("啤酒"), beer + 24);
  EXPECT_EQ(stockOf("酸梅汤"), plum + 12);
}

TEST_F(DemoShopTest, AProductsMemberPriceAndRegionalStockAreAnswered) {
  const std::string token = Token();
  const Json::Value products = Post("/product/list", token, {{"page", "1"}, {"fromdate", "0"}});
  const std::string pid = std::to_string(products["products"][0]["id"].asUInt());
  // The flags qprice and qstock say which parts are wanted; this call asks for both.
  const Json::Value both =
      Post("/product/gps", token,
           {{"pid", pid}, {"cid", "1"}, {"qprice", "1"}, {"region", "北京"}, {"qstock", "1"}});
  ASSERT_EQ(both["errCode"].asInt(), 0) << Write(both);
  EXPECT_EQ(both["price"]["name"].asString(), "演示会员");
  // The member pays 95 percent: 3800 * 95 / 100 = 3610.
  EXPECT_EQ(both["price"]["price"].asInt(), 3800 * 95 / 100);
  EXPECT_GT(both["stock"]["stock"].asInt(), 0);
  EXPECT_FALSE(both["stock"]["address"].asString().empty());
  const Json::Value stockOnly =
      Post("/product/gps", token, {{"pid", pid}, {"region", "北京"}, {"qstock", "1"}});
  // Without qprice the reply must leave the price out altogether, not send it as 0.
  EXPECT_FALSE(stockOnly.isMember("price"));
  EXPECT_EQ(Post("/product/gps", token, {{"pid", "999"}})["errCode"].asInt(), 10010);
}

TEST_F(DemoShopTest, OrdersAreListedShippedMadeReadyAndRechargeOrdersMade) {
  const std::string token = Token();
  AddOrder(token, "O-1", "N1", 3800);
  DemoOnlineOrder online;
  online.number = "W1";
  online.lines = {{"米饭", 1}};
  ASSERT_NE(shop.PlaceOnlineOrder(online).id, 0u);
  EXPECT_EQ(Post("/order/list", token, {{"page", "1"}, {"fromdate", "0"}})["orders"].size(), 2u);
  // The filter must drop the till's own order and keep the online one.
  const Json::Value onlineOnly = Post("/order/list", token, {{"page", "1"}, {"online", "1"}});
  ASSERT_EQ(onlineOnly["orders"].size(), 1u);
  EXPECT_EQ(onlineOnly["orders"][0]["number"].asString(), "W1");

  // The delivery names its order by number. The type is sent as the value 0 and comes back as the
  // word EXPRESS.
  Json::Value ship(Json::objectValue);
  ship["number"] = "W1";
  ship["deliveryTypeVal"] = 0;
  ship["deliveryBy"] = 1;
  ship["deliveryEmployee"] = "1001";
  const Json::Value shipped = PostJson("/order/delivery", token, ship);
  ASSERT_EQ(shipped["errCode"].asInt(), 0) << Write(shipped);
  EXPECT_EQ(shipped["order"]["status"].asString(), "DELIVERY");
  EXPECT_EQ(shipped["order"]["deliveryDetail"]["isDelivery"].asInt(), 1);
  EXPECT_EQ(shipped["order"]["deliveryDetail"]["deliveryType"].asString(), "EXPRESS");
  ship["number"] = "none";
  EXPECT_EQ(PostJson("/order/delivery", token, ship)["errCode"].asInt(), 10010);

  // The online order was placed second, so it stands at index 1. Its GUID was made by the shop, so
  // it has to be read from there.
  const std::string guid = shop.Orders()[1].guid;
  struct Step {
    const char* path;
    const char* status;
  } steps[] = {{"/op/stockout", "WAIT_DELIVERY"}, {"/op/storepickup", "WAIT_RECEIVE"}};
  // The steps run in this order on one order and each sets the status the next starts from. An
  // unknown GUID is tried on both paths.
  for (const Step& step : steps) {
    // Call sends this text unchanged under the JSON content type, so the route has to read the
    // pairs from the body itself, whatever the header says.
    const std::string body = "oguid=" + guid + "&all=1";
    const Json::Value moved = Call(Url(step.path, token), nullptr, &body);
    EXPECT_EQ(moved["order"]["status"].asString(), step.status) << step.path;
    const std::string unknown = "oguid=none&all=1";
    EXPECT_EQ(Call(Url(step.path, token), nullptr, &unknown)["errCode"].asInt(), 10010) << step.path;
  }

  Json::Value recharge(Json::objectValue);
  recharge["price"] = 10000;
  recharge["customerNumber"] = "88000001";
  // No GUID is sent, so the shop has to make one for the new order. An unknown member is refused
  // below.
  const Json::Value made = PostJson("/cr/add", token, recharge);
  ASSERT_EQ(made["errCode"].asInt(), 0) << Write(made);
  EXPECT_EQ(made["order"]["type"].asString(), "RECHARGE");
  EXPECT_EQ(made["order"]["price"].asInt(), 10000);
  EXPECT_FALSE(made["order"]["guid"].asString().empty());
  recharge["customerNumber"] = "nobody";
  EXPECT_EQ(PostJson("/cr/add", token, recharge)["errCode"].asInt(), 10010);
}

// Every address the till's cloud calls are built from, and the two the order tasks build themselves.
std::vector<std::string> TillAddresses() {
  std::vector<std::string> paths;
// Turns one entry of the URL list into a bare path by dropping the first two characters of the
// format and everything from the question mark on. Each format must therefore contain a question
// mark. The characters are narrowed one by one, which suits plain ASCII paths.
#define PELK_DEMO_PATH(name, format)                             \
  {                                                              \
    const std::wstring f = format;                               \
    paths.emplace_back(f.begin() + 2, f.begin() + f.find(L'?')); \
  }
  PELK_SYNC_URLS(PELK_DEMO_PATH)
#undef PELK_DEMO_PATH
  paths.push_back("/order/get");
  paths.push_back("/order/delivery");
  paths.push_back("/oauth/pwd");
  return paths;
}

TEST_F(DemoShopTest, EveryAddressTheTillCallsHasAnAnswer) {
  const std::string token = Token();
  // The till posts most calls and gets a few (the business, some lists): either finds a route.
  std::vector<std::string> missing;
  for (const std::string& path : TillAddresses()) {
    // The server notes each call it has no route for, so growth of this list tells whether the
    // call found one. The content of the reply does not matter here.
    const size_t before = cloud.Unrouted().size();
    Post(path, token, {});
    if (cloud.Unrouted().size() == before) continue;
    Call(Url(path, token), nullptr);
    // The failed post added one entry. A second entry means that the GET found nothing either, and
    // then the path is missing.
    if (cloud.Unrouted().size() > before + 1) missing.push_back(path);
  }
  // Compared as a whole list, so one run names all the missing paths.
  EXPECT_EQ(missing, std::vector<std::string>{}) << "calls the demo does not answer";
  // The counter-check: a call without a route must really be noted, or the loop above could pass
  // without proving anything.
  Post("/no/such/call", token, {});
  EXPECT_EQ(cloud.Unrouted().back(), "POST /no/such/call");
}

TEST(DemoShopPrinterTest, APrinterRenamedByTheTillIsListedSo) {
  FakeCloud cloud;
  DemoShopOptions options;
  // Set before the shop is built, since the options go into its constructor. The fixture's shop
  // has no such printer, hence a shop made here.
  options.printer = "pelk-demo";
  DemoShop shop(options);
  shop.Serve(cloud);
  const Fields grant{{"grant_type", "password"}, {"username", "demo"}, {"password", "demo123"}};
  const std::string token = Call(cloud.HttpBase() + "/oauth/pwd", &grant)["access_token"].asString();
  const std::string url = cloud.HttpBase() + "/printer/list?access_token=" + token;
  const Fields page{{"page", "1"}};
  const Json::Value printers = Call(url, &page)["printers"];
  ASSERT_EQ(printers.size(), 4u);
  Json::Value set(Json::objectValue);
  set["guid"] = printers[0]["guid"];
  set["deviceName"] = "kitchen-queue";
  const std::string body = Write(set);
  // The reply must show the new device name at once, and the list is then read again to show that
  // the name was stored.
  EXPECT_EQ(
      Call(cloud.HttpBase() + "/printer/set?access_token=" + token, nullptr, &body)["printer"]["deviceName"]
          .asString(),
      "kitchen-queue");
  EXPECT_EQ(Call(url, &page)["printers"][0]["deviceName"].asString(), "kitchen-queue");
}

TEST(DemoShopStateTest, AShopKeptInAFileContinuesWhereItStoppedAndADamagedFileIsRefused) {
  TempFolder folder("demo-shop-state.");
  DemoShopOptions options;
  // The file does not exist yet, so the first shop starts from its seeded state and later writes
  // here.
  options.stateFile = folder.Path() + "/shop.json";
  const Fields grant{{"grant_type", "password"}, {"username", "demo"}, {"password", "demo123"}};
  {
    // The inner block ends the first shop and its server before the second shop opens the same
    // file, as when a program is stopped and started again.
    FakeCloud cloud;
    DemoShop shop(options);
    shop.Serve(cloud);
    const std::string token = Call(cloud.HttpBase() + "/oauth/pwd", &grant)["access_token"].asString();
    // The fixture's helpers belong to another shop, so this does the same as PostJson for this
    // one.
    auto post = [&](const std::string& path, const Json::Value& body) {
      const std::string text = Write(body);
      return Call(cloud.HttpBase() + path + "?access_token=" + token, nullptr, &text);
    };
    Json::Value station(Json::objectValue);
    station["guid"] = "S-NEW";
    station["display"] = "分店";
    ASSERT_EQ(post("/station/add", station)["errCode"].asInt(), 0);
    Json::Value cashier(Json::objectValue);
    cashier["guid"] = "C-NEW";
    cashier["sguid"] = "S-NEW";
    cashier["name"] = "2号收银台";
    ASSERT_EQ(post("/cashier/add", cashier)["errCode"].asInt(), 0);
    Json::Value order(Json::objectValue);
    order["guid"] = "O-1";
    order["number"] = "N1";
    ASSERT_EQ(post("/order/add", order)["errCode"].asInt(), 0);
    Json::Value member(Json::objectValue);
    member["customer"]["guid"] = "M-NEW";
    member["customer"]["display"] = "新会员";
    ASSERT_EQ(post("/customer/add", member)["errCode"].asInt(), 0);
  }
  {
    // Not attached to any server: what it knows can come just from the file. One entry of each
    // kind was added, so one of each must be found.
    DemoShop again(options);
    ASSERT_EQ(again.AddedStations().size(), 1u);
    EXPECT_EQ(again.AddedStations()[0].guid, "S-NEW");
    ASSERT_EQ(again.AddedCashiers().size(), 1u);
    EXPECT_EQ(again.AddedCashiers()[0].name, "2号收银台");
    ASSERT_EQ(again.Orders().size(), 1u);
    EXPECT_EQ(again.Orders()[0].number, "N1");
    ASSERT_EQ(again.AddedMembers().size(), 1u);
    EXPECT_EQ(again.AddedMembers()[0].display, "新会员");
  }
  // The closing brace is missing, as in a file cut off while being written. The shop must throw
  // instead of starting empty, which would hide the loss of the orders.
  ASSERT_TRUE(WriteFile(options.stateFile, "{\"version\":1,\"orders\":[1]"));
  EXPECT_THROW(DemoShop damaged(options), std::runtime_error);
}

TEST_F(DemoShopTest, PlannedFailuresAnswerTheErrorEnvelopeThenServeAgain) {
  const std::string token = Token();
  // The next two calls to this path fail, and the third is served again without any reset.
  shop.FailNext("/station/list", 2);
  for (int i = 0; i < 2; ++i) {
    const Json::Value reply = Post("/station/list", token, {{"page", "1"}});
    EXPECT_EQ(reply["errCode"].asInt(), 10015);
    EXPECT_EQ(reply["errMsg"].asString(), "操作失败");
  }
  EXPECT_EQ(Post("/station/list", token, {{"page", "1"}})["errCode"].asInt(), 0);
  // Counted, failed ones and refused ones included; other routes untouched.
  Post("/station/list", "", {{"page", "1"}});
  // Two planned failures, one served call and one refused for its empty token make 4.
  EXPECT_EQ(shop.Requests("/station/list"), 4);
  // One login so far. This must stand before the grants below, which raise the count.
  EXPECT_EQ(shop.Requests("/oauth/pwd"), 1);
  EXPECT_EQ(shop.Requests("/cashier/list"), 0);
  // Even the grant can be made to fail.
  shop.FailNext("/oauth/pwd", 1, 10014, "网络异常");
  // The code was given with the planned failure this time, in place of the 10015 seen above.
  EXPECT_EQ(
      Grant({{"grant_type", "password"}, {"username", "demo"}, {"password", "demo123"}})["errCode"].asInt(),
      10014);
  // The plan covered one call, so the next login must succeed.
  EXPECT_FALSE(Token().empty());
}

// pelk-demo-cloud as a process: its standard output read line by line.
class DemoProgram {
 public:
  explicit DemoProgram(const std::vector<std::string>& args) {
    int out[2];
    // Without a pipe nothing is started; both members stay at -1 and the destructor then has
    // nothing to do.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> all = {PELK_DEMO_CLOUD_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, so that vector must not change or go away before
    // the program is started.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Errors go into the same pipe, so WaitLine finds usage and failure messages as well as the
    // normal output.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The program now holds the last write end, so the reader sees the end of the output once it
    // exits.
    close(out[1]);
    fd_ = out[0];
  }
  ~DemoProgram() {
    // Exited(0) looks once and reaps a program that has already ended. One that still runs is
    // killed and waited for, so a test that stops early leaves no server behind.
    if (pid_ > 0 && !Exited(0)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  // The first line starting with prefix within ms ("" when none came before
  // the time ran out or the output ended).
  std::string WaitLine(const std::string& prefix, int ms) {
    // One deadline for the whole wait, so a stream of other lines cannot stretch it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      for (size_t at; (at = text_.find('\n', scanned_)) != std::string::npos;) {
        std::string line = text_.substr(scanned_, at - scanned_);
        // Lines that do not match are passed for good. Later calls go on from here, so tests must
        // wait for lines in the order they are printed. A line without its newline yet stays for
        // the next round.
        scanned_ = at + 1;
        if (line.rfind(prefix, 0) == 0) return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      // Waits just for the time that is left. A timeout and a poll error both end the search with
      // an empty string.
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
      char buf[4096];
      const ssize_t n = read(fd_, buf, sizeof buf);
      // End of output: the program has exited or closed the pipe, so no further line can come.
      if (n <= 0) return {};
      text_.append(buf, static_cast<size_t>(n));
    }
  }
  // Reaps the program once it ends within ms; its exit code, or -1.
  bool Exited(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The check comes before the clock is looked at, so a wait of 0 ms still asks once, as the
    // destructor needs.
    do {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Once reaped, the process id may be given to another process. Clearing it keeps the
        // destructor from killing a stranger.
        pid_ = -1;
        return true;
      }
      usleep(10000);
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
  void Signal(int signal) { kill(pid_, signal); }
  // Stays -1 until Exited has returned true, and also when a signal ended the program.
  int Code() const { return code_; }
  // Holds what WaitLine has read so far, including the lines it passed over. Output that nobody
  // waited for is not in it.
  const std::string& Output() const { return text_; }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  int code_ = -1;
  std::string text_;
  size_t scanned_ = 0;
};

TEST(DemoCloudProgramTest, ServesOnLoopbackUntilSignalledAndTellsWhereAndWho) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // Both signals must lead to an orderly end with exit code 0, so the whole run is done once for
  // each.
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    // Port 0 lets the system pick a free one, so parallel runs do not clash. The real port is
    // learned from the printed line.
    DemoProgram program({"--port", "0"});
    const std::string line = program.WaitLine("listening on ", 20000);
    const std::string lead = "listening on http://127.0.0.1:";
    // Also fails when no line came at all, as an empty string does not start with the address. The
    // output is added to show what the program said instead.
    ASSERT_EQ(line.rfind(lead, 0), 0u) << program.Output();
    const std::string port = line.substr(lead.size());
    ASSERT_GT(std::stoi(port), 0);
    // These texts have to be printed ahead of the address line, because the output has been read
    // just that far for certain.
    EXPECT_NE(program.Output().find("stand-in for the cloud"), std::string::npos);
    EXPECT_NE(program.Output().find("demo / demo123"), std::string::npos);
    EXPECT_NE(program.Output().find("1001 / 1234"), std::string::npos);
    EXPECT_NE(program.Output().find("member card: 88000001 (演示会员, 13900000001), no pay password"),
              std::string::npos);

    const Json::Value reply =
        Call(line.substr(std::string("listening on ").size()) + "/business/queryinfo", nullptr);
    // Called without a token, so the refusal 10012 is the proof that the shop's own routes answer
    // behind this address.
    EXPECT_EQ(reply["errCode"].asInt(), 10012);
    // A call the demo does not know is said as it comes.
    Call(line.substr(std::string("listening on ").size()) + "/no/such/call", nullptr);
    EXPECT_FALSE(program.WaitLine("pelk-demo-cloud: no answer for GET /no/such/call (404)", 20000).empty())
        << program.Output();

    // The port is taken while it runs.
    DemoProgram second({"--port", port});
    EXPECT_EQ(second.WaitLine("pelk-demo-cloud: cannot listen on 127.0.0.1:" + port, 20000).empty(), false);
    ASSERT_TRUE(second.Exited(20000));
    EXPECT_EQ(second.Code(), 1);
    EXPECT_EQ(second.Output().find("listening on"), std::string::npos);

    // The first program was left running through all of this; now it is asked to end and gets up
    // to 20 seconds for it.
    program.Signal(signal);
    ASSERT_TRUE(program.Exited(20000));
    EXPECT_EQ(program.Code(), 0);
  }
}

TEST(DemoCloudProgramTest, RefusesBadArguments) {
  // A port that is no number, a port above 65535, an IPv6 address, an option without its value and
  // an unknown option.
  for (const char* args : {"--port x", "--port 70000", "--bind ::1", "--bind", "--bogus"}) {
    SCOPED_TRACE(args);
    std::vector<std::string> argv;
    // Splits the text at its spaces: "--port x" becomes two arguments and "--bogus" one. Without a
    // further space the rest becomes empty, which ends the loop.
    for (std::string rest = args; !rest.empty();) {
      const size_t space = rest.find(' ');
      argv.push_back(rest.substr(0, space));
      rest = space == std::string::npos ? "" : rest.substr(space + 1);
    }
    DemoProgram program(argv);
    EXPECT_FALSE(program.WaitLine("usage: pelk-demo-cloud", 20000).empty());
    ASSERT_TRUE(program.Exited(20000));
    // Bad arguments end with 2, apart from the 1 of a port that cannot be used.
    EXPECT_EQ(program.Code(), 2);
  }
}

}  // namespace
}  // namespace pelk::testing
