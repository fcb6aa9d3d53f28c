// Orders a till uploads, kept by their GUID and echoed with the cloud's id as
// the cloud answers (an upload never takes off what the cloud was paid); and
// the shop's members.
#include <algorithm>
#include <optional>

#include "testing/fake_cloud/demo_data.h"
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {

// The code the cloud answers to an add of an order it already holds.
constexpr int kOrderExists = 30016;

// The refusal of an order the test made the cloud refuse, if it is one.
std::optional<ScriptedReply> ShopState::Refusal(const Json::Value& sent) const {
  auto it = refusedOrders.find(TextOf(sent, "number"));
  if (it == refusedOrders.end()) return std::nullopt;
  return ErrorReply(it->second.code, it->second.message);
}

ScriptedReply ShopState::AddOrder(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  if (auto refused = Refusal(sent)) return *refused;
  const std::string guid = TextOf(sent, "guid");
  if (guid.empty()) return ErrorReply(10006, "无效参数");
  // An order a wallet's call made before the till uploaded it is this one.
  Record* held = HeldOrder(guid, TextOf(sent, "number"));
  if (held && !TextOf(held->json, "guid").empty()) return ErrorReply(kOrderExists, "订单已存在");
  Record& order = held ? *held : AddRecord(data.orders);
  MergeUpload(order, sent);
  return RecordReply("order", order.json);
}

void ShopState::MergeUpload(Record& order, const Json::Value& sent) {
  const Json::Value before = order.json;
  MergeMembers(order.json, sent);
  KeepTakenPayments(order.json, before, sent);
  order.updatedAt = Stamp();
}

ScriptedReply ShopState::UpdateOrder(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  if (auto refused = Refusal(sent)) return *refused;
  Record* order = Find(data.orders, "guid", TextOf(sent, "guid"));
  if (!order) return ErrorReply(10010, "订单不存在");
  MergeUpload(*order, sent);
  return RecordReply("order", order->json);
}

ScriptedReply ShopState::GetOrder(const RecordedRequest& request) {
  const std::string number = FormText(request, "onum");
  Record* order = number.empty() ? nullptr : Find(data.orders, "number", number);
  if (!order) return ErrorReply(10010, "订单不存在");
  return RecordReply("order", order->json);
}

ScriptedReply ShopState::CancelOrder(const RecordedRequest& request) {
  // The till posts the order's GUID as the form field "order"; the reply carries the cancel flags at
  // its top level, which the till stores back.
  Record* order = Find(data.orders, "guid", FormText(request, "order"));
  if (!order) return ErrorReply(10010, "订单不存在");
  order->json["isCancel"] = 1;
  order->json["cancelable"] = 0;
  order->updatedAt = Stamp();
  return JsonReply(order->json);
}

ScriptedReply ShopState::ListMembers(const RecordedRequest& request) {
  return Page(request, "customers", Changed(request, data.members));
}

ScriptedReply ShopState::GetMember(const RecordedRequest& request) {
  // By GUID ("cguid"), or by a key the cashier typed ("ckey"): the member
  // number or the mobile.
  const std::string guid = FormText(request, "cguid");
  const std::string key = FormText(request, "ckey");
  for (const Record& member : data.members) {
    const Json::Value& m = member.json;
    const bool match =
        guid.empty() ? !key.empty() && (TextOf(m, "number") == key || TextOf(m["contact"], "mobile") == key)
                     : TextOf(m, "guid") == guid;
    if (match) return RecordReply("customer", m);
  }
  return ErrorReply(10010, "会员不存在");
}

}  // namespace pelk::testing::demo

namespace pelk::testing::demo {
namespace {

enum OrderGuidKind : unsigned { kRechargeOrder = 0x0D };

}  // namespace

ScriptedReply ShopState::PaidStatus(const RecordedRequest& request) {
  Record* order = Find(data.orders, "guid", FormText(request, "order"));
  if (!order) return ErrorReply(10010, "订单不存在");
  return RecordReply("order", order->json);
}

ScriptedReply ShopState::ListOrders(const RecordedRequest& request) {
  // With a station, the online flag or a time range the till asks for those orders whatever
  // changed; without, for what changed since its mark.
  const std::string station = FormText(request, "stationGuid");
  const bool online = FormText(request, "online") == "1";
  const long from = NumberOf(FormText(request, "startAt")), to = NumberOf(FormText(request, "endAt"));
  if (station.empty() && !online && from == 0 && to == 0)
    return Page(request, "orders", Changed(request, data.orders));
  std::vector<Json::Value> items;
  for (const Record& order : data.orders) {
    const Json::Value& o = order.json;
    if (online && o["isOnline"].asInt() != 1) continue;
    if (!station.empty() && !TextOf(o, "station").empty() && TextOf(o, "station") != station &&
        TextOf(o, "stationGuid") != station)
      continue;
    if ((from != 0 && order.updatedAt < from) || (to != 0 && order.updatedAt > to)) continue;
    items.push_back(o);
  }
  return Page(request, "orders", items);
}

ScriptedReply ShopState::DeliverOrder(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  Record* order = Find(data.orders, "number", TextOf(sent, "number"));
  if (!order) return ErrorReply(10010, "订单不存在");
  static const char* const kTypes[] = {"EXPRESS", "STOREPICKUP", "INSTORE"};
  const int type = sent["deliveryTypeVal"].asInt();
  Json::Value& o = order->json;
  o["status"] = "DELIVERY";
  Json::Value detail(Json::objectValue);
  detail["isDelivery"] = 1;
  detail["deliveryType"] = kTypes[type >= 0 && type <= 2 ? type : 0];
  detail["deliveryPrice"] = sent.get("deliveryPrice", 0).asInt();
  detail["deliveryAt"] = CloudTimeText(Stamp());
  detail["deliveryBy"] = sent.get("deliveryBy", 1);
  for (const char* key :
       {"deliveryEmployee", "deliveryMan", "deliveryMobile", "deliveryNumber", "deliveryCompany"})
    if (sent.isMember(key)) detail[key] = sent[key];
  o["deliveryDetail"] = detail;
  order->updatedAt = Stamp();
  Json::Value reply(Json::objectValue);
  for (const char* key : {"id", "number", "status", "deliveryDetail"}) reply["order"][key] = o[key];
  // A delivery by a company or a delivery man is the cloud's record too.
  if (sent.isMember("deliveryMan") || sent.isMember("deliveryCompany"))
    reply["delivery"]["id"] = ++deliveries_;
  return JsonReply(reply);
}

ScriptedReply ShopState::OrderStockout(const RecordedRequest& request) {
  return MoveOrder(request, "WAIT_DELIVERY", "stockoutAt");
}

ScriptedReply ShopState::OrderStorePickup(const RecordedRequest& request) {
  return MoveOrder(request, "WAIT_RECEIVE", "storePickupAt");
}

ScriptedReply ShopState::MoveOrder(const RecordedRequest& request, const char* status, const char* stamp) {
  Record* order = Find(data.orders, "guid", FormText(request, "oguid"));
  if (!order) return ErrorReply(10010, "订单不存在");
  order->json["status"] = status;
  order->json[stamp] = CloudTimeText(Stamp());
  order->updatedAt = Stamp();
  return RecordReply("order", order->json);
}

ScriptedReply ShopState::AddRechargeOrder(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  const Json::Value& price = sent["price"];
  if (!price.isIntegral() || price.asInt64() <= 0) return ErrorReply(10006, "无效参数");
  Record* member = Find(data.members, "number", TextOf(sent, "customerNumber"));
  if (!member) return ErrorReply(10010, "会员不存在");
  Record& order = AddRecord(data.orders);
  Json::Value& o = order.json;
  const unsigned id = o["id"].asUInt();
  o["guid"] = DemoGuid(kRechargeOrder, id);
  o["number"] = "CZ" + std::to_string(Stamp()) + std::to_string(id);
  o["type"] = "RECHARGE";
  o["status"] = "WAIT_PAY";
  o["subject"] = "会员充值";
  o["price"] = price;
  o["productPrice"] = price;
  o["customer"] = member->json["guid"];
  o["customerNumber"] = member->json["number"];
  o["station"] = data.stations.empty() ? "" : TextOf(data.stations[0].json, "guid");
  o["payDetail"]["isPaid"] = 0;
  o["payDetail"]["paidAmount"] = 0;
  order.updatedAt = Stamp();
  return RecordReply("order", o);
}

}  // namespace pelk::testing::demo
