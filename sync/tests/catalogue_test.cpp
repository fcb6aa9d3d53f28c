// The product list: product objects to stored rows, attributes and options
// marked and revived, one transaction per product, the product images, and
// the list's request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/records/station.h"
#include "data/settings.h"
#include "platform/win/codepage.h"
#include "sync/catalogue/product_tasks.h"
#include "sync/tests/catalogue_fixture.h"
#include "testing/fake_cloud/catalogue_generator.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;
namespace fs = std::filesystem;

// The default fromDate of 900 is the value the sync mark takes after a list that went through
// without errors.
std::string Products(const std::vector<std::string>& items, int fromDate = 900) {
  return ListPage("products", items, fromDate);
}

// Runs one complete product list, including the image pass that follows the pages. A sid of 0
// means no station.
DWORD RunList(CatalogueEnv& env, UINT sid = 0) {
  CListProductTask task(env.bid, env.uid, sid);
  return env.Run(task);
}

// One product object from the cloud and the row it must end up as, for a product that is new or
// already stored.
struct ProductCase {
  const char* name;
  bool existing;  // "PG" named "old", price 500, stock 9 is stored first
  int localPrice;
  const char* json;
  const wchar_t* storedName;
  UINT price;
  int stock;  // pStock and pSalableStock
};

class ProductRowTest : public ::testing::TestWithParam<ProductCase> {};

TEST_P(ProductRowTest, JsonToRow) {
  const ProductCase& c = GetParam();
  CatalogueEnv env;
  if (c.existing) env.AddProduct(L"PG", L"old", 500, 9);
  // The stored product and the price setting must both be in place before the list runs, since
  // they decide which of the cloud's values are taken.
  env.SetLocalPrice(c.localPrice);
  env.ServeProducts({Products({c.json})});
  ASSERT_EQ(RunList(env), 0u) << c.name;
  const CProduct row = env.Product(L"PG");
  ASSERT_NE(row.id, 0u) << c.name;
  EXPECT_EQ(row.pName, CString(c.storedName)) << c.name;
  EXPECT_EQ(row.pPrice, c.price) << c.name;
  EXPECT_EQ(row.pStock, c.stock) << c.name;
  EXPECT_EQ(row.pSalableStock, c.stock) << c.name;
  EXPECT_EQ(row.pBusinessId, env.bid) << c.name;
  EXPECT_EQ(env.Mark(SETTING_SYNC_PRODUCT_LAST_UPDATED), 900) << c.name;
}

// New products take the cloud's values, with a missing or negative number stored as 0, and even an
// empty name is kept. Existing products keep their stock of 9 and, when the name is empty or
// absent, their old name. The local price setting protects only an existing price: 300 from the
// cloud leaves 500 in place, but a new product gets 300. Without the setting, an existing price
// becomes 0 when the cloud sends none.
INSTANTIATE_TEST_SUITE_P(
    Products, ProductRowTest,
    ::testing::Values(
        ProductCase{"new without price", false, 0, R"({"guid":"PG","name":"n","stock":4})", L"n", 0, 4},
        ProductCase{"new negative price and stock", false, 0,
                    R"({"guid":"PG","name":"n","price":-5,"stock":-3})", L"n", 0, 0},
        ProductCase{"new with local price", false, 1, R"({"guid":"PG","name":"n","price":300,"stock":2})",
                    L"n", 300, 2},
        ProductCase{"new with empty name", false, 0, R"({"guid":"PG","name":"","price":1})", L"", 1, 0},
        ProductCase{"existing without price", true, 0, R"({"guid":"PG","name":"n","stock":4})", L"n", 0, 9},
        ProductCase{"existing negative price", true, 0, R"({"guid":"PG","price":-1,"stock":-1})", L"old", 0,
                    9},
        ProductCase{"existing with local price", true, 1, R"({"guid":"PG","price":300,"stock":1})", L"old",
                    500, 9},
        ProductCase{"existing with empty name", true, 0, R"({"guid":"PG","name":"","price":300})", L"old",
                    300, 9}),
    [](const ::testing::TestParamInfo<ProductCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "new
      // without price" becomes "new_without_price".
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// A product "PG" with attributes A1 (options o1, o2) and A2 (option o3).
struct AttributeWorld {
  // Stores the product through a real list run instead of direct inserts, so the tests start from
  // rows the task itself made. That run also moves the sync mark, so a test that needs a certain
  // mark must set it after building the world.
  explicit AttributeWorld(CatalogueEnv& env) : env(env) {
    env.ServeProducts({Products({R"({"guid":"PG","name":"p","attributes":[
        {"display":"A1","name":"甜度","options":[{"name":"o1","value":"v1","price":1},{"name":"o2","price":2}]},
        {"display":"A2","options":[{"name":"o3"}]}]})"})});
    EXPECT_EQ(RunList(env), 0u);
    pid = env.Product(L"PG").id;
  }
  // "A1:0[o1:0,o2:1] A2:1[o3:0]": display, paDelete and the options with poDelete.
  std::string Shape() {
    // Puts attributes, options and both delete marks into one string, so that a single comparison
    // covers the whole tree, including rows that should not have changed. The order is the one in
    // which the queries return the rows.
    std::string shape;
    for (const CProductAttribute& a : env.Attributes(pid)) {
      shape += (shape.empty() ? "" : " ") + win::ToUtf8(a.paDisplay.GetString()) + ":" +
               std::to_string(a.paDelete) + "[";
      bool first = true;
      for (const CProductOption& o : env.Options(a.id)) {
        shape += (first ? "" : ",") + win::ToUtf8(o.poName.GetString()) + ":" + std::to_string(o.poDelete);
        first = false;
      }
      shape += "]";
    }
    return shape;
  }
  CatalogueEnv& env;
  UINT pid = 0;
};

TEST(CatalogueTest, AttributesAndOptionsAreMarkedAndRevivedAsListed) {
  CatalogueEnv env;
  AttributeWorld world(env);
  EXPECT_EQ(world.Shape(), "A1:0[o1:0,o2:0] A2:0[o3:0]");
  // Checks the columns that Shape leaves out: the attribute's name and the option's value and
  // price.
  const CProductAttribute a1 = env.Attributes(world.pid)[0];
  EXPECT_EQ(a1.paName, CString(L"甜度"));
  EXPECT_EQ(env.Options(a1.id)[0].poValue, CString(L"v1"));
  EXPECT_EQ(env.Options(a1.id)[0].poPrice, 1);

  // The steps build on each other, so their order matters. Leaving out the attributes member
  // changes nothing, while a list that lacks an attribute marks it. In the same way an attribute
  // listed without options keeps its options as they were: o1 stays marked in the third step
  // although A1 is listed. No row is removed, and a display that comes back clears the mark on its
  // old row.
  struct Step {
    const char* product;
    const char* shape;
  } steps[] = {
      // A1 lists o2 only and changes its price; A2 is not listed: marked, its options untouched.
      {R"({"guid":"PG","attributes":[{"display":"A1","options":[{"name":"o2","price":7}]}]})",
       "A1:0[o1:1,o2:0] A2:1[o3:0]"},
      {R"({"guid":"PG","name":"no attributes"})", "A1:0[o1:1,o2:0] A2:1[o3:0]"},
      {R"({"guid":"PG","attributes":[{"display":"A1"},{"display":"A2"}]})", "A1:0[o1:1,o2:0] A2:0[o3:0]"},
      {R"({"guid":"PG","attributes":[{"display":"A3","options":[{"name":"o4"}]}]})",
       "A1:1[o1:1,o2:0] A2:1[o3:0] A3:0[o4:0]"},
  };
  for (const Step& step : steps) {
    env.ServeProducts({Products({step.product})});
    ASSERT_EQ(RunList(env), 0u) << step.product;
    EXPECT_EQ(world.Shape(), step.shape) << step.product;
  }
  // The price of 7 came with the first step. It must survive the later ones, in which o2 is not
  // listed again and A1 itself gets marked.
  EXPECT_EQ(env.Options(env.Attributes(world.pid)[0].id)[1].poPrice, 7);
}

// A new product's rows are added without looking them up first: a display or
// an option named twice in its list still makes one row, the later one's values.
TEST(CatalogueTest, NewProductNamingAnAttributeOrOptionTwiceKeepsOneRowOfEach) {
  CatalogueEnv env;
  // Both kinds of repeat are in one product: o1 twice within one attribute, and A1 twice in the
  // list with different options.
  env.ServeProducts({Products({R"({"guid":"PN","name":"p","attributes":[
      {"display":"A1","options":[{"name":"o1","price":1},{"name":"o1","price":5}]},
      {"display":"A1","name":"again","options":[{"name":"o2"}]}]})"})});
  ASSERT_EQ(RunList(env), 0u);
  const std::vector<CProductAttribute> attributes = env.Attributes(env.Product(L"PN").id);
  ASSERT_EQ(attributes.size(), 1u);
  EXPECT_EQ(attributes[0].paName, CString(L"again"));
  // The options of both A1 entries hang on the one row: o1 from the first and o2 from the second.
  // The price 5 is from the later o1.
  const std::vector<CProductOption> options = env.Options(attributes[0].id);
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0].poName, CString(L"o1"));
  EXPECT_EQ(options[0].poPrice, 5);
  EXPECT_EQ(options[1].poName, CString(L"o2"));
}

TEST(CatalogueTest, FailureInsideAProductKeepsItsRowsAsTheyWereAndLaterPagesStillCome) {
  CatalogueEnv env;
  AttributeWorld world(env);
  // Set after the world was built, because its own list run has already moved the mark.
  env.SetMark(SETTING_SYNC_PRODUCT_LAST_UPDATED, 7);
  // Makes the database refuse an option named "bad", so the failure comes after the product's new
  // name has been handled and inside the same transaction.
  env.RefuseWrites("pelkProductOption", "poName", "bad");
  // Total 2 with pageSize 1 makes the task ask for a second page, although the first one carries
  // two products. The 900 comes only with the last page.
  env.ServeProducts({
      ListPage(
          "products",
          {R"({"guid":"PG","name":"renamed","attributes":[{"display":"A1","options":[{"name":"bad"}]}]})",
           R"({"guid":"PG2","name":"same page"})"},
          0, 1, 2, 1),
      ListPage("products", {R"({"guid":"PG3","name":"next page"})"}, 900, 2, 2, 1),
  });
  // The run as a whole reports success although a product failed; the failure shows in the log and
  // in the mark.
  EXPECT_EQ(RunList(env), 0u);
  EXPECT_EQ(world.Shape(), "A1:0[o1:0,o2:0] A2:0[o3:0]");
  // The old name proves the rollback: "renamed" belonged to the same transaction as the refused
  // option.
  EXPECT_EQ(env.Product(L"PG").pName, CString(L"p"));
  EXPECT_EQ(env.Product(L"PG2").id, 0u);  // the rest of the page is skipped
  EXPECT_NE(env.Product(L"PG3").id, 0u);
  // The mark stays at 7 instead of moving to 900, so the next list asks from 7 again and gets the
  // failed product once more.
  EXPECT_EQ(env.Mark(SETTING_SYNC_PRODUCT_LAST_UPDATED), 7);
  EXPECT_TRUE(env.Logged(L"fail add product option:ret="));
}

// A station and how the request must name it, by cloud id or by GUID.
struct StationCase {
  const char* name;
  UINT rid;             // of the station; no station at all when both are empty
  const wchar_t* guid;  // of the station
  const char* sid;      // fields sent ("" absent)
  const char* stationGuid;
};

class ProductListRequestTest : public ::testing::TestWithParam<StationCase> {};

TEST_P(ProductListRequestTest, FieldsName) {
  const StationCase& c = GetParam();
  CatalogueEnv env;
  env.SetMark(SETTING_SYNC_PRODUCT_LAST_UPDATED, 55);
  UINT sid = 0;
  // With neither id nor GUID no row is added and sid stays 0, which makes the task run without a
  // station.
  if (c.rid || *c.guid) {
    CStation station;
    station.InitStation(env.bid);
    station.sRid = c.rid;
    station.sGuid = c.guid;
    ASSERT_EQ(env.Data().AddStation(station), 0u);
    sid = station.id;
  }
  // An empty page is enough, as only the request is examined. Its total of 0 also keeps the task
  // from asking for another page.
  env.ServeProducts({Products({})});
  ASSERT_EQ(RunList(env, sid), 0u) << c.name;
  const auto sent = env.RequestsTo("/product/list");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldValue(sent[0], "page"), "1");
  // The stored mark is sent as fromdate, which limits the answer to what changed since then.
  EXPECT_EQ(FieldValue(sent[0], "fromdate"), "55");
  EXPECT_EQ(FieldValue(sent[0], "hasdel"), "1");
  // The two station fields exclude each other: the cloud id is sent when there is one, and the
  // GUID only when it is 0. For rid 31 the request has sid "31" and no stationGuid.
  EXPECT_EQ(FieldValue(sent[0], "sid"), c.sid) << c.name;
  EXPECT_EQ(FieldValue(sent[0], "stationGuid"), c.stationGuid) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Stations, ProductListRequestTest,
                         ::testing::Values(StationCase{"no station", 0, L"", "", ""},
                                           StationCase{"cloud station", 31, L"SG", "31", ""},
                                           StationCase{"station without cloud id", 0, L"SG", "", "SG"}),
                         [](const ::testing::TestParamInfo<StationCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(CatalogueTest, UnreadableStationEndsTheListBeforeAnyRequest) {
  CatalogueEnv env;
  // No station row has the id 4242. The task ends at the look-up with 5 instead of listing
  // products without a station.
  CListProductTask task(env.bid, env.uid, 4242);
  CString error;
  EXPECT_EQ(env.Run(task, &error), 5u);
  EXPECT_EQ(error, CString(L"查询门店失败"));
  EXPECT_TRUE(env.RequestsTo("/product/list").empty());
}

TEST(CatalogueTest, ServerErrorIsShownAndLeavesTheMark) {
  CatalogueEnv env;
  env.SetMark(SETTING_SYNC_PRODUCT_LAST_UPDATED, 7);
  env.ServeProducts({pelk::testing::CloudErrorBody(10001, "no")});
  // The result 7 is the task's code for an error answer and has nothing to do with the mark, which
  // is also 7 here.
  EXPECT_EQ(RunList(env), 7u);
  EXPECT_TRUE(env.Logged(L"商品信息更新失败:[10001]"));
  EXPECT_EQ(env.Mark(SETTING_SYNC_PRODUCT_LAST_UPDATED), 7);
}

// Product images: the image folder, the served names and when nothing is fetched.
std::string ReadFile(const fs::path& path) {
  // Binary mode keeps line-end translation from altering the image bytes. A missing file reads as
  // an empty string, so a comparison with the expected image fails instead of stopping the test.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The address goes into the JSON as it is, so it must not contain quotes or backslashes.
std::string ImageProduct(const std::string& url) {
  return R"({"guid":"PG","name":"p","image":")" + url + R"("})";
}

// Serves the same small PNG on a path for any number of requests. With a null name no
// Content-Disposition header is sent, and the task has to take the file name from elsewhere.
void ServeImage(CatalogueEnv& env, const char* path, const char* name) {
  ScriptedReply png = ScriptedReply::Ok(pelk::testing::TinyPng(), "image/png");
  if (name)
    png.headers.emplace_back("Content-Disposition", std::string("attachment; filename=\"") + name + "\"");
  env.Cloud().SetDefault("GET", path, png);
}

TEST(ProductImageTest, UnchangedAddressWithItsFileIsNotFetchedAndANewAddressIsFetchedBeside) {
  CatalogueEnv env;
  const std::string first = env.Cloud().HttpBase() + "/img/a";
  ServeImage(env, "/img/a", "a.png");
  // The served name points out of the image folder. The checks below expect only its last part,
  // b.png, to be used.
  ServeImage(env, "/img/b", "../b.png");
  // Three runs follow, and each takes one page: the first address, the same one again, then a new
  // one.
  env.ServeProducts({Products({ImageProduct(first)}), Products({ImageProduct(first)}),
                     Products({ImageProduct(env.Cloud().HttpBase() + "/img/b")})});

  ASSERT_EQ(RunList(env), 0u);
  EXPECT_EQ(env.Product(L"PG").pImage, CString(L"a.png"));
  EXPECT_EQ(ReadFile(env.ImageFolder() / "a.png"), pelk::testing::TinyPng());
  // One request shows that the image pass found the file which the product step had just stored
  // and did not fetch it again.
  EXPECT_EQ(env.RequestsTo("/img/a").size(), 1u);

  ASSERT_EQ(RunList(env), 0u);
  EXPECT_EQ(env.RequestsTo("/img/a").size(), 1u);  // neither the product nor the image pass fetched it
  EXPECT_EQ(env.Product(L"PG").pImage, CString(L"a.png"));

  ASSERT_EQ(RunList(env), 0u);
  EXPECT_EQ(env.RequestsTo("/img/b").size(), 1u);
  EXPECT_EQ(env.Product(L"PG").pImage, CString(L"b.png"));  // the served name, inside the folder
  EXPECT_TRUE(fs::exists(env.ImageFolder() / "b.png"));
  // A changed address leaves the earlier file in the folder; only pImage moves on to the new name.
  EXPECT_TRUE(fs::exists(env.ImageFolder() / "a.png"));
}

// An image address with its reply, and whether it is requested at all and leaves a file behind.
struct ImageReplyCase {
  const char* name;
  const char* address;  // "" for the fake cloud's /img/x
  std::string body;
  const char* type;
  bool fetched;
  bool stored;  // pImage names a file in the folder
};

class ImageReplyTest : public ::testing::TestWithParam<ImageReplyCase> {};

TEST_P(ImageReplyTest, ProductIsStoredWhateverTheImageGives) {
  const ImageReplyCase& c = GetParam();
  CatalogueEnv env;
  env.Cloud().SetDefault("GET", "/img/x", ScriptedReply::Ok(c.body, c.type));
  // The address depends on the port of the running fake cloud, so it cannot be written in the case
  // table and is put together here.
  const std::string address = *c.address ? c.address : env.Cloud().HttpBase() + "/img/x";
  env.ServeProducts({Products({ImageProduct(address)})});
  ASSERT_EQ(RunList(env), 0u) << c.name;
  const CProduct row = env.Product(L"PG");
  ASSERT_NE(row.id, 0u) << c.name;
  // The address is stored even when the download gave nothing, which is what lets the image pass
  // try it again.
  EXPECT_EQ(row.pImageUrl, CString(win::FromUtf8(address).c_str())) << c.name;
  // The image pass tries once more for a product without its file.
  EXPECT_EQ(env.RequestsTo("/img/x").size(), c.fetched ? 2u : 0u) << c.name;
  EXPECT_EQ(!row.pImage.IsEmpty(), c.stored) << c.name;
  size_t files = 0;
  // The folder may not exist when nothing was stored, and iterating over a missing directory would
  // throw. Counting the files also catches a rejected reply that was left on disk.
  if (fs::exists(env.ImageFolder()))
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(env.ImageFolder())) ++files;
  EXPECT_EQ(files, c.stored ? 1u : 0u) << c.name;
  // A failed image does not count as a failed product, so the mark still moves to 900.
  EXPECT_EQ(env.Mark(SETTING_SYNC_PRODUCT_LAST_UPDATED), 900) << c.name;
}

// Both JSON replies arrive as successful answers, so the download itself works and it is the
// content that keeps them from being stored as an image. The third address is not a web address
// and must lead to no request.
INSTANTIATE_TEST_SUITE_P(
    Replies, ImageReplyTest,
    ::testing::Values(ImageReplyCase{"json error", "", pelk::testing::CloudErrorBody(10001, "gone"),
                                     "application/json", true, false},
                      ImageReplyCase{"json document", "", "{\"errCode\":0}", "application/json", true, false},
                      ImageReplyCase{"not a web address", "file:///etc/hostname", "", "", false, false}),
    [](const ::testing::TestParamInfo<ImageReplyCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(ProductImageTest, ImagePassFetchesAMissingFileAgainUnderItsName) {
  CatalogueEnv env;
  // Without a served name, the file can only get the name already stored in pImage.
  ServeImage(env, "/img/a", nullptr);
  const std::wstring url = win::FromUtf8(env.Cloud().HttpBase() + "/img/a");
  // The row names lost.png, but no such file is written, which is the state the image pass has to
  // repair.
  env.AddProduct(L"PG", L"p", 1, 0, url.c_str(), L"lost.png");
  // The empty page means that no product step touches the row, so the download can come only from
  // the image pass.
  env.ServeProducts({Products({})});
  ASSERT_EQ(RunList(env), 0u);
  EXPECT_EQ(ReadFile(env.ImageFolder() / "lost.png"), pelk::testing::TinyPng());
  EXPECT_EQ(env.Product(L"PG").pImage, CString(L"lost.png"));
  EXPECT_TRUE(env.Logged(L"商品图片丢失，重新下载:p"));
}

TEST(ProductImageTest, ImagePassReadsEveryPageOfProducts) {
  // More products than one page of the pass, each missing its file.
  CatalogueEnv env;
  ServeImage(env, "/img/a", nullptr);
  const std::wstring url = win::FromUtf8(env.Cloud().HttpBase() + "/img/a");
  // The count must stay above the page size of the image pass; otherwise the test passes without a
  // second page being read.
  constexpr int kProducts = 23;
  for (int i = 0; i < kProducts; ++i) {
    const std::wstring guid = L"PG" + std::to_wstring(i);
    // The products share one address but have their own file names, so each missing file can be
    // checked by itself.
    const std::wstring file = L"lost" + std::to_wstring(i) + L".png";
    env.AddProduct(guid.c_str(), L"p", 1, 0, url.c_str(), file.c_str());
  }
  env.ServeProducts({Products({})});
  ASSERT_EQ(RunList(env), 0u);
  // Exactly one request per product shows that paging neither skips a product nor handles one
  // twice.
  EXPECT_EQ(env.RequestsTo("/img/a").size(), static_cast<size_t>(kProducts));
  for (int i = 0; i < kProducts; ++i)
    EXPECT_TRUE(fs::exists(env.ImageFolder() / ("lost" + std::to_string(i) + ".png"))) << i;
}

TEST(CatalogueTest, GeneratedCatalogueOverSeveralPages) {
  CatalogueEnv env;
  pelk::testing::CatalogueShape shape;
  // 25 products at 10 per page make pages of 10, 10 and 5, hence the three list requests expected
  // below.
  shape.products = 25;
  shape.pageSize = 10;
  pelk::testing::CatalogueGenerator catalogue(shape, env.Cloud().HttpBase());
  catalogue.Serve(env.Cloud());
  ASSERT_EQ(RunList(env), 0u);
  EXPECT_EQ(env.RequestsTo("/product/list").size(), 3u);
  EXPECT_EQ(env.RequestsTo(catalogue.ImagePath()).size(), 25u);
  // The generator counts from 0, so PG-24 is the last of the 25 and sits on the short third page.
  // Finding it complete shows that the list was read to its end.
  const CProduct last = env.Product(L"PG-24");
  EXPECT_EQ(last.pPrice, 124u);
  EXPECT_EQ(last.pImage, CString(L"p24.png"));
  EXPECT_EQ(env.Attributes(last.id).size(), 3u);
  // The mark moves only when all pages went through, so this also confirms that no product failed
  // along the way.
  EXPECT_EQ(env.Mark(SETTING_SYNC_PRODUCT_LAST_UPDATED), shape.fromDate);
}

}  // namespace
}  // namespace pelk::synctest
