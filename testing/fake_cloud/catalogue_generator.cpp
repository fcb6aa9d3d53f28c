/*
 * Makes catalogue JSON by plain string building, each item worked out from its index and the
 * shape, so nothing is stored and the same index gives the same text on every call. Serve ties it
 * to the cloud: a list request's page number goes to ProductPage or CategoryPage, which join the
 * items of that page and hand them to Page for the envelope. Products and categories agree because
 * both sides use the index modulo the category count.
 */
#include "testing/fake_cloud/catalogue_generator.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "testing/fake_cloud/fake_cloud.h"

namespace pelk::testing {

namespace {

const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00,
    0x01, 0x7a, 0x5e, 0xab, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A missing field, text that atoi reads as 0, zero and negative numbers all give page 1, so the
// offsets computed from the page never start below 0.
int PageOf(const RecordedRequest& request) {
  const FormField* field = request.Field("page");
  return field ? std::max(1, std::atoi(field->value.c_str())) : 1;
}

}  // namespace

// The length is passed because the image holds zero bytes, at the first of which a plain C string
// would end.
const std::string& TinyPng() {
  static const std::string png(reinterpret_cast<const char*>(kPng), sizeof(kPng));
  return png;
}

// The message goes in unescaped, so it must hold no quotes, backslashes or control characters.
std::string CloudErrorBody(int code, const std::string& message) {
  return "{\"errCode\":" + std::to_string(code) + ",\"errMsg\":\"" + message + "\"}";
}

CatalogueGenerator::CatalogueGenerator(CatalogueShape shape, std::string base)
    : shape_(shape), base_(std::move(base)) {}

std::string CatalogueGenerator::ProductGuid(int i) const { return "PG-" + std::to_string(i); }

std::string CatalogueGenerator::ProductName(int i) const { return "商品" + std::to_string(i); }

// With 10 categories, product 23 gets id 1023, category name 分类3, price 123 and stock 2. The max
// keeps the modulo defined when there are no categories.
std::string CatalogueGenerator::ProductJson(int i) const {
  const std::string n = std::to_string(i);
  std::string json =
      "{\"id\":" + std::to_string(1000 + i) + ",\"guid\":\"" + ProductGuid(i) +
      "\",\"delete\":0,\"name\":\"" + ProductName(i) + "\",\"longName\":\"" + ProductName(i) +
      " long\",\"pinyin\":\"shangpin" + n + "\",\"shortPinyin\":\"sp" + n + "\",\"code\":\"C" + n +
      "\",\"barcode\":\"69" + n + "\",\"unit\":\"份\",\"stockUnit\":\"份\",\"stockMode\":0" +
      ",\"enableWeight\":0,\"mealName\":\"分类" + std::to_string(i % std::max(1, shape_.categories)) +
      "\",\"price\":" + std::to_string(100 + i) + ",\"stock\":" + std::to_string(i % 7);
  // Every product shares one path and differs only in the query, so a single handler can serve all
  // the images.
  if (shape_.images) json += ",\"image\":\"" + base_ + ImagePath() + "?p=" + n + "\"";
  json += ",\"attributes\":[";
  for (int a = 0; a < shape_.attributes; ++a) {
    if (a) json += ",";
    json += "{\"display\":\"属性" + std::to_string(a) + "\",\"name\":\"attr" + std::to_string(a) +
            "\",\"selectable\":1,\"index\":" + std::to_string(a) + ",\"options\":[";
    for (int o = 0; o < shape_.options; ++o) {
      if (o) json += ",";
      json += "{\"name\":\"选项" + std::to_string(o) + "\",\"value\":\"v" + std::to_string(o) +
              "\",\"price\":" + std::to_string(o * 50) + "}";
    }
    json += "]}";
  }
  return json + "]}";
}

// With 25 products and 10 categories, category 3 names products 3, 13 and 23. A step of at least 1
// keeps the loop finite when the shape has no categories.
std::string CatalogueGenerator::CategoryJson(int c) const {
  std::string json = "{\"id\":" + std::to_string(500 + c) + ",\"type\":0,\"name\":\"分类" +
                     std::to_string(c) + "\",\"index\":" + std::to_string(c) +
                     ",\"disable\":0,\"hidden\":0,\"products\":[";
  bool first = true;
  for (int i = c; i < shape_.products; i += std::max(1, shape_.categories)) {
    json += (first ? "\"" : ",\"") + ProductGuid(i) + "\"";
    first = false;
  }
  return json + "]}";
}

// Rounds up: 250 products at 100 a page make 3 pages, 200 make 2, and an empty list still has one.
// pageSize must be above zero.
int CatalogueGenerator::ProductPages() const {
  return std::max(1, (shape_.products + shape_.pageSize - 1) / shape_.pageSize);
}

int CatalogueGenerator::CategoryPages() const {
  return std::max(1, (shape_.categories + shape_.pageSize - 1) / shape_.pageSize);
}

std::string CatalogueGenerator::Page(int page, int total, const std::string& key,
                                     const std::string& items) const {
  const int pages = std::max(1, (total + shape_.pageSize - 1) / shape_.pageSize);
  int count = 0;
  // The last page may be short: of 250 items, page 3 returns min(100, 250 - 200) = 50. A page past
  // the end returns 0.
  if (page <= pages) count = std::min(shape_.pageSize, total - (page - 1) * shape_.pageSize);
  // Earlier pages carry fromDate 0; the last page and any page after it carry the real mark.
  return "{\"errCode\":0,\"fromDate\":" + std::to_string(page >= pages ? shape_.fromDate : 0) +
         ",\"total\":" + std::to_string(total) + ",\"pageSize\":" + std::to_string(shape_.pageSize) +
         ",\"page\":" + std::to_string(page) + ",\"return\":" + std::to_string(std::max(0, count)) + ",\"" +
         key + "\":[" + items + "]}";
}

std::string CatalogueGenerator::ProductPage(int page) const {
  std::string items;
  const int first = (page - 1) * shape_.pageSize;
  // Past the end the loop does not run, which leaves an empty list in a normal envelope.
  for (int i = first; i < std::min(shape_.products, first + shape_.pageSize); ++i)
    items += (items.empty() ? "" : ",") + ProductJson(i);
  return Page(page, shape_.products, "products", items);
}

std::string CatalogueGenerator::CategoryPage(int page) const {
  std::string items;
  const int first = (page - 1) * shape_.pageSize;
  for (int c = first; c < std::min(shape_.categories, first + shape_.pageSize); ++c)
    items += (items.empty() ? "" : ",") + CategoryJson(c);
  return Page(page, shape_.categories, "categories", items);
}

void CatalogueGenerator::Serve(FakeCloud& cloud) const {
  // The handlers hold their own copy, so this generator may be destroyed while the cloud still
  // serves.
  const CatalogueGenerator copy = *this;
  cloud.SetHandler("POST", "/product/list", [copy](const RecordedRequest& request) {
    return ScriptedReply::Ok(copy.ProductPage(PageOf(request)));
  });
  cloud.SetHandler("POST", "/cat/list", [copy](const RecordedRequest& request) {
    return ScriptedReply::Ok(copy.CategoryPage(PageOf(request)));
  });
  cloud.SetHandler("GET", ImagePath(), [](const RecordedRequest& request) {
    ScriptedReply reply = ScriptedReply::Ok(TinyPng(), "image/png");
    const std::string id = request.QueryValue("p");
    if (!id.empty())
      reply.headers.emplace_back("Content-Disposition", "attachment; filename=\"p" + id + ".png\"");
    return reply;
  });
}

}  // namespace pelk::testing
