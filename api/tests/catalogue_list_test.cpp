// The catalogue and table lists on the shop: paging bounds, the rows of the
// current business only, null arrays, every attribute and option of a
// product, and 10003 when the database cannot count or read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/writer.h>

#include "api/tests/api_shop.h"
#include "platform/win/codepage.h"

namespace pelk::apitest {
namespace {

// Stored text is wide while the JSON strings and the literals here are UTF-8, so GUIDs are
// converted before comparing.
std::string Utf8(const CString& text) { return win::ToUtf8(text.GetString()); }

// Collects one member of each element in array order, so a single comparison checks count, order
// and values. A missing or null member reads as "", and a null array gives an empty vector.
std::vector<std::string> Members(const Json::Value& array, const char* name) {
  std::vector<std::string> values;
  for (const Json::Value& item : array) values.push_back(item[name].asString());
  return values;
}

class CatalogueListTest : public ApiShopTest {};

// Asks with an oversized page and a padded date, then checks the order, the parents and the
// product GUIDs of each listed category, and finally the same list without parameters.
TEST_P(CatalogueListTest, CategoriesOfTheBusinessByIndexWithParentsAndProducts) {
  ApiShop& shop = Shop();
  // The date comes back without the blanks around it and narrows nothing.
  const Reply reply = shop.PostForm("/category/list", "pagesize=500&fromDate= 2026-12-01 ");
  ASSERT_EQ(0, reply.ErrCode()) << reply.body;
  EXPECT_EQ("2026-12-01", reply.json["fromDate"].asString());
  // Hidden, disabled, deleted and other-business categories are neither listed nor counted.
  EXPECT_EQ(4, reply.json["total"].asInt());
  // The requested 500 is cut to 100, the largest page.
  EXPECT_EQ(100, reply.json["pageSize"].asInt());
  EXPECT_EQ(4, reply.json["return"].asInt());
  const Json::Value& list = reply.json["categories"];
  // The highest index comes first: 30, 20, 10, 5.
  EXPECT_EQ((std::vector<std::string>{"热菜", "川菜", "酒水", "空类"}), Members(list, "name"));
  // The parent is given by name; a top-level category reads as "".
  EXPECT_EQ((std::vector<std::string>{"", "热菜", "", ""}), Members(list, "parent"));

  const Json::Value& hot = list[0];
  EXPECT_EQ(30, hot["index"].asInt());
  EXPECT_EQ(0, hot["disable"].asInt());
  EXPECT_EQ("#FF8800", hot["color"].asString());
  EXPECT_EQ("热菜说明", hot["description"].asString());
  // Oldest product first.
  EXPECT_EQ(3u, hot["products"].size());
  EXPECT_EQ(Utf8(shop.lastItemGuid), hot["products"][0].asString());
  EXPECT_EQ(Utf8(shop.steakGuid), hot["products"][1].asString());
  EXPECT_EQ(Utf8(shop.mealGuid), hot["products"][2].asString());
  EXPECT_EQ(Utf8(shop.tofuGuid), list[1]["products"][0].asString());
  // 酒水 keeps neither the deleted product nor the product whose map row is deleted.
  ASSERT_EQ(1u, list[2]["products"].size()) << list[2];
  EXPECT_EQ(Utf8(shop.colaGuid), list[2]["products"][0].asString());
  // A category without products has null here, not an empty array.
  EXPECT_TRUE(list[3]["products"].isNull()) << list[3];

  const Reply absent = shop.Get("/category/list");
  EXPECT_EQ("", absent.json["fromDate"].asString());
  EXPECT_EQ(4, absent.json["return"].asInt());
}

// Of the nine seeded products seven remain. The set meal's parts, 薯条 and 鸡翅, are among them
// although their hidden category is missing from the category list.
TEST_P(CatalogueListTest, ProductsWithEveryAttributeAndOption) {
  ApiShop& shop = Shop();
  const Reply reply = shop.Get("/product/list?pagesize=100");
  ASSERT_EQ(0, reply.ErrCode()) << reply.body;
  // The deleted product and the other business's are neither listed nor counted; by id.
  EXPECT_EQ(7, reply.json["total"].asInt());
  const Json::Value& list = reply.json["products"];
  EXPECT_EQ((std::vector<std::string>{"可乐", "招牌鸭", "牛排", "麻婆豆腐", "薯条", "鸡翅", "双人套餐"}),
            Members(list, "name"));

  const Json::Value& duck = list[1];
  EXPECT_EQ(Utf8(shop.lastItemGuid), duck["guid"].asString());
  EXPECT_EQ(6800u, duck["price"].asUInt());
  EXPECT_EQ(2u, duck["stock"].asUInt());
  EXPECT_EQ("只", duck["unit"].asString());
  EXPECT_EQ("只", duck["stockUnit"].asString());
  EXPECT_EQ("py", duck["shortPinyin"].asString());
  EXPECT_EQ(0, duck["enableWeight"].asInt());
  EXPECT_EQ("http://img.example/p.png", duck["image"].asString());
  EXPECT_TRUE(duck["attributes"].isNull()) << duck;

  // Seven attributes (a full batch of 6, then 1), the deleted one left out.
  const Json::Value& attributes = list[2]["attributes"];
  // Fatal on purpose: the checks below index up to attributes[6].
  ASSERT_EQ(static_cast<unsigned>(kSteakAttributes), attributes.size()) << list[2];
  EXPECT_EQ((std::vector<std::string>{"熟度", "酱汁", "加热", "配菜", "分量", "餐具", "备注"}),
            Members(attributes, "name"));
  EXPECT_EQ("熟度选择", attributes[0]["display"].asString());
  EXPECT_EQ(1, attributes[0]["selectable"].asInt());
  // The index counts from 1, so the seventh attribute carries 7.
  EXPECT_EQ(7, attributes[6]["index"].asInt());
  EXPECT_EQ((std::vector<std::string>{"三分熟", "七分熟", "全熟"}),
            Members(attributes[0]["options"], "name"));
  EXPECT_EQ(200, attributes[0]["options"][2]["price"].asInt());
  EXPECT_EQ("全熟值", attributes[0]["options"][2]["value"].asString());
  // Twenty-one options: a full batch of 20, then 1.
  const Json::Value& sauces = attributes[1]["options"];
  ASSERT_EQ(static_cast<unsigned>(kSauceOptions), sauces.size());
  EXPECT_EQ("酱01", sauces[0]["name"].asString());
  EXPECT_EQ("酱21", sauces[20]["name"].asString());
  // Option n costs 100 + n, so the 21st costs 121.
  EXPECT_EQ(121, sauces[20]["price"].asInt());
  EXPECT_TRUE(attributes[2]["options"].isNull()) << attributes[2];
}

// A10 stands after A2 because the order is by id; sorted as text, it would come before A2.
TEST_P(CatalogueListTest, TablesOfTheBusinessById) {
  ApiShop& shop = Shop();
  const Reply reply = shop.Get("/room/list?pagesize=500");
  ASSERT_EQ(0, reply.ErrCode()) << reply.body;
  // The other business's "A1" is neither listed nor counted.
  EXPECT_EQ(4, reply.json["total"].asInt());
  EXPECT_EQ(100, reply.json["pageSize"].asInt());
  const Json::Value& list = reply.json["rooms"];
  EXPECT_EQ((std::vector<std::string>{"A1", "A2", "A10", "B2"}), Members(list, "name"));
  const Json::Value& room = list[2];
  EXPECT_EQ("A10", room["display"].asString());
  EXPECT_EQ(12u, room["limit"].asUInt());
  EXPECT_EQ(10000u, room["minfee"].asUInt());
  EXPECT_EQ("包间", room["description"].asString());
  EXPECT_EQ("IDLE", room["status"].asString());
  // An idle table's entry leaves the member out altogether.
  EXPECT_FALSE(room.isMember("userInfo")) << room;

  // A page size of -1 is raised to 1, so page 2 holds just the second table, A2.
  const Reply second = shop.Get("/room/list?page=2&pagesize=-1");
  EXPECT_EQ(1, second.json["pageSize"].asInt()) << second.body;
  ASSERT_EQ(1, second.json["return"].asInt());
  EXPECT_EQ("A2", second.json["rooms"][0]["name"].asString());
}

// A query for the product list and the paging values its reply must carry.
struct PageCase {
  const char* query;
  int page, pageSize, returned;
};

TEST_P(CatalogueListTest, PageBoundsOnEveryList) {
  ApiShop& shop = Shop();
  // All cases run over seven products. Page 4 of size 2 skips six and returns the last one; page 5
  // skips eight and returns none, yet still reports its own number. Page 0 is answered as page 1,
  // and an empty query gets pages of 10.
  const PageCase cases[] = {
      {"", 1, 10, 7},
      {"pagesize=500", 1, 100, 7},
      {"pagesize=-1", 1, 1, 1},
      {"page=0&pagesize=2", 1, 2, 2},
      {"page=4&pagesize=2", 4, 2, 1},
      {"page=5&pagesize=2", 5, 2, 0},
  };
  for (const PageCase& c : cases) {
    const Reply reply = shop.Get(std::string("/product/list?") + c.query);
    SCOPED_TRACE(c.query);
    EXPECT_EQ(7, reply.json["total"].asInt()) << reply.body;
    EXPECT_EQ(c.page, reply.json["page"].asInt());
    EXPECT_EQ(c.pageSize, reply.json["pageSize"].asInt());
    EXPECT_EQ(c.returned, reply.json["return"].asInt());
    // The array is null exactly when the page holds no rows; total stays 7 even then.
    EXPECT_EQ(c.returned == 0, reply.json["products"].isNull());
  }
  // The pages follow one another without a gap or a repeat.
  EXPECT_EQ("双人套餐", shop.Get("/product/list?page=4&pagesize=2").json["products"][0]["name"].asString());
  // Page 4 of size 1 is the fourth category by index; below, page 2 of size 4 starts past the last
  // one.
  EXPECT_EQ("空类", shop.Get("/category/list?page=4&pagesize=1").json["categories"][0]["name"].asString());
  EXPECT_TRUE(shop.Get("/category/list?page=2&pagesize=4").json["categories"].isNull());
}

// Renaming a table away makes the queries on it fail while its rows are kept. The map, attribute
// and option tables are included because a failure in a nested read must also turn the whole reply
// into 10003, not into a list with gaps.
TEST_P(CatalogueListTest, UnreadableTablesAnswerSystemError) {
  ApiShop& shop = Shop();
  for (const auto& [table, uri] :
       std::vector<std::pair<std::string, std::string>>{{"pelkProductCategory", "/category/list"},
                                                        {"pelkProductCategoryMap", "/category/list"},
                                                        {"pelkProduct", "/product/list"},
                                                        {"pelkProductAttribute", "/product/list"},
                                                        {"pelkProductOption", "/product/list"},
                                                        {"pelkRoom", "/room/list"}}) {
    SCOPED_TRACE(uri);
    shop.Exec(win::FromUtf8("ALTER TABLE " + table + " RENAME TO " + table + "Away"));
    const Reply reply = shop.Get(uri);
    // Renamed back before the checks, so a failed expectation cannot leave the shared shop without
    // the table for later tests.
    shop.Exec(win::FromUtf8("ALTER TABLE " + table + "Away RENAME TO " + table));
    EXPECT_EQ(10003, reply.ErrCode()) << reply.body;
    EXPECT_EQ("系统错误", reply.ErrMsg());
  }
  // The list works again with its full count once the tables have their names back.
  EXPECT_EQ(7, shop.Get("/product/list").json["total"].asInt());
}

// A parameterized suite has no tests to run until it is instantiated; this gives each test above
// one run per back end.
PELK_SHOP_TESTS(CatalogueListTest);

}  // namespace
}  // namespace pelk::apitest
