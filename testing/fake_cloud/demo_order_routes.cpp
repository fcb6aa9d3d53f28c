// Orders a till uploads, kept by their GUID and echoed with the cloud's id as
// the cloud answers; and the shop's members.
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {

// The code the cloud answers to an add of an order it already holds.
constexpr int kOrderExists = 30016;

ScriptedReply ShopState::AddOrder(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  const std::string guid = TextOf(sent, "guid");
  if (guid.empty()) return ErrorReply(10006, "无效参数");
  if (Find(data.orders, "guid", guid)) return ErrorReply(kOrderExists, "订单已存在");
  Record& order = AddRecord(data.orders);
  MergeMembers(order.json, sent);
  order.updatedAt = Stamp();
  return RecordReply("order", order.json);
}

ScriptedReply ShopState::UpdateOrder(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  Record* order = Find(data.orders, "guid", TextOf(sent, "guid"));
  if (!order) return ErrorReply(10010, "订单不存在");
  MergeMembers(order->json, sent);
  order->updatedAt = Stamp();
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
