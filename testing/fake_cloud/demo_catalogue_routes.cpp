// The catalogue: products with their options, categories, the stock of each
// product (one figure for the whole shop) and the stock a till uploads.
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {

ScriptedReply ShopState::ListProducts(const RecordedRequest& request) {
  return Page(request, "products", Changed(request, data.products));
}

ScriptedReply ShopState::ListCategories(const RecordedRequest& request) {
  return Page(request, "categories", Changed(request, data.categories));
}

ScriptedReply ShopState::ListStock(const RecordedRequest& request) {
  // Every product's figure each time: the stock list keeps no mark.
  std::vector<Json::Value> items;
  for (const Record& product : data.products) {
    Json::Value item(Json::objectValue);
    for (const char* key : {"guid", "name", "stockUnit", "stock"}) item[key] = product.json[key];
    items.push_back(item);
  }
  return Page(request, "products", items);
}

ScriptedReply ShopState::UploadStock(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  const Json::Value& items = sent["products"];
  if (!items.isArray()) return ErrorReply(10006, "无效参数");
  int taken = 0;
  for (const Json::Value& item : items) {
    if (!item.isObject()) continue;
    const Json::Value& stock = item["stock"];
    Record* product = Find(data.products, "guid", TextOf(item, "guid"));
    // Products this shop does not sell are left out of the count.
    if (!product || !stock.isInt()) continue;
    product->json["stock"] = stock.asInt();
    product->updatedAt = Stamp();
    ++taken;
  }
  Json::Value reply(Json::objectValue);
  reply["count"] = taken;
  return JsonReply(reply);
}

ScriptedReply ShopState::ListAllocations(const RecordedRequest& request) {
  return Page(request, "allocations", {});  // no deliveries to the stations here
}

}  // namespace pelk::testing::demo
