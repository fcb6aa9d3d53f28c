// The catalogue: products with their options, categories, the stock of each
// product (one figure for the whole shop), the stock a till uploads, a
// member's price and the stock of a region, and the deliveries of stock to the
// station with their confirmation, which adds to the product's stock.
#include <algorithm>

#include "testing/fake_cloud/demo_data.h"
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
    // The record is const here, so a key it lacks reads as null and does not get added to the
    // product.
    for (const char* key : {"guid", "name", "stockUnit", "stock"}) item[key] = product.json[key];
    items.push_back(item);
  }
  return Page(request, "products", items);
}

// Figures replace the stored stock and are not added to it, so when a product is listed twice the
// later figure stays, though both entries are counted. An empty array is accepted and answers
// count 0.
ScriptedReply ShopState::UploadStock(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  const Json::Value& items = sent["products"];
  if (!items.isArray()) return ErrorReply(10006, "无效参数");
  int taken = 0;
  for (const Json::Value& item : items) {
    // Looking up a key in a number or a string would make JsonCpp throw, so such entries are
    // passed over first.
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

// The price and stock parts are independent: each is added only when its flag is "1", and with
// neither flag the reply is an empty object. The member is looked up only for a price, but an
// unknown one fails the whole call, stock included.
ScriptedReply ShopState::PriceAndStock(const RecordedRequest& request) {
  const Json::UInt pid = static_cast<Json::UInt>(NumberOf(FormText(request, "pid")));
  const Record* product = nullptr;
  for (const Record& p : data.products)
    if (p.json["id"].asUInt() == pid) product = &p;
  if (!product) return ErrorReply(10010, "商品不存在");
  Json::Value reply(Json::objectValue);
  if (FormText(request, "qprice") == "1") {
    const Json::UInt cid = static_cast<Json::UInt>(NumberOf(FormText(request, "cid")));
    const Record* member = nullptr;
    for (const Record& m : data.members)
      if (m.json["id"].asUInt() == cid) member = &m;
    if (!member) return ErrorReply(10010, "会员不存在");
    Json::Value& price = reply["price"];
    price["name"] = member->json["display"];
    price["vip"] = member->json["class"];
    price["point"] = member->json["point"];
    // Whole-number arithmetic that rounds down: 2800 gives 2660 and 333 gives 316. The
    // multiplication must come first, since 95 / 100 alone is 0.
    price["price"] = product->json["price"].asInt() * 95 / 100;  // members pay 95 %
  }
  if (FormText(request, "qstock") == "1") {
    // One store: every region's stock is the shop's.
    reply["stock"]["address"] = data.stations.empty() ? "" : TextOf(data.stations[0].json, "address");
    // An uploaded figure may be negative; it is reported here as 0 while the stored one stays as
    // it is.
    reply["stock"]["stock"] = std::max(0, product->json["stock"].asInt());
  }
  return JsonReply(reply);
}

ScriptedReply ShopState::ListAllocations(const RecordedRequest& request) {
  const std::string station = FormText(request, "stationGuid");
  std::vector<Json::Value> items;
  // Received deliveries stay in the list, told apart by their isReceived value.
  for (const Record& allocation : data.allocations)
    if (TextOf(allocation.json, "stationGuid") == station) items.push_back(allocation.json);
  return Page(request, "allocations", items);
}

// The shared step of the single and the batch confirmation. It returns a plain result with its own
// errCode, so that one caller can turn it into a reply and the other can collect several.
Json::Value ShopState::ReceiveAllocation(Record& allocation) {
  Json::Value result(Json::objectValue);
  Json::Value& a = allocation.json;
  // This check makes a repeated confirmation harmless: the stock is raised once, and later calls
  // get 10005 with the delivery as it stands.
  if (a["isReceived"].asInt() == 1) {
    result["errCode"] = 10005;
    result["errMsg"] = "已经确认收货";
    result["allocation"] = a;
    return result;
  }
  // One stamp serves the delivery and the product, so both carry the same time of change.
  const long now = Stamp();
  a["isReceived"] = 1;
  a["receivedAt"] = CloudTimeText(now);
  allocation.updatedAt = now;
  const int count = a["count"].asInt();
  // A delivery of 24 takes a stock of 10 to 34. If the product is not found, the delivery still
  // counts as received and addStock still reports its count.
  if (Record* product = Find(data.products, "guid", TextOf(a, "productGuid"))) {
    product->json["stock"] = product->json["stock"].asInt() + count;
    product->updatedAt = now;
  }
  result["errCode"] = 0;
  result["errMsg"] = "ok";
  // Copied after the changes above, so the caller sees the delivery already marked as received.
  result["allocation"] = a;
  result["addStock"] = count;
  return result;
}

// Returns the stored record itself, not a copy, because the callers change it through the pointer;
// null when no delivery has the id.
Record* ShopState::FindAllocation(Json::UInt id) {
  for (Record& allocation : data.allocations)
    if (allocation.json["id"].asUInt() == id) return &allocation;
  return nullptr;
}

ScriptedReply ShopState::ConfirmAllocation(const RecordedRequest& request) {
  Record* allocation = FindAllocation(static_cast<Json::UInt>(NumberOf(FormText(request, "psaid"))));
  if (!allocation) return ErrorReply(10010, "进货记录不存在");
  const Json::Value result = ReceiveAllocation(*allocation);
  // A refusal has no addStock, so it leaves here as an error reply that carries the delivery.
  if (result["errCode"].asInt() != 0)
    return ErrorReply(result["errCode"].asInt(), result["errMsg"].asString(), "allocation",
                      result["allocation"]);
  Json::Value reply(Json::objectValue);
  reply["allocation"] = result["allocation"];
  reply["addStock"] = result["addStock"];
  return JsonReply(reply);
}

// Each id is answered on its own and in the order sent, so one failure does not stop the rest and
// the call as a whole still succeeds. An id sent twice gets errCode 0 first and 10005 the second
// time.
ScriptedReply ShopState::ConfirmAllocations(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  if (!sent["psas"].isArray()) return ErrorReply(10006, "无效参数");
  Json::Value answers(Json::arrayValue);
  for (const Json::Value& id : sent["psas"]) {
    // An entry that is not a whole number is treated like an unknown id.
    Record* allocation = id.isIntegral() ? FindAllocation(id.asUInt()) : nullptr;
    Json::Value answer(Json::objectValue);
    if (allocation) {
      answer = ReceiveAllocation(*allocation);
    } else {
      answer["errCode"] = 10010;
      answer["errMsg"] = "进货记录不存在";
    }
    // Set after the branches because the result of ReceiveAllocation replaces the whole answer.
    // The id goes back just as it was sent, so the till can match answers to its entries.
    answer["id"] = id;
    answers.append(answer);
  }
  Json::Value reply(Json::objectValue);
  reply["psas"] = answers;
  return JsonReply(reply);
}

}  // namespace pelk::testing::demo
