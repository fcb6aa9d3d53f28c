// Members a till registers and the cash a till takes for a member card
// recharge: the card's balance grows by what was paid, and the answer tells
// the till the new balance.
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {

namespace {

// The number the cloud gives a member registered without one.
std::string MemberNumber(Json::UInt id) {
  std::string digits = std::to_string(id);
  return "88" + std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

Json::Value ObjectAt(const Json::Value& v, const char* key) {
  const Json::Value& member = v[key];
  return member.isObject() ? member : Json::Value(Json::objectValue);
}

}  // namespace

ScriptedReply ShopState::AddMember(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent) || !sent["customer"].isObject()) return ErrorReply(10004, "无效格式");
  const Json::Value& customer = sent["customer"];
  const std::string guid = TextOf(customer, "guid");
  if (guid.empty() || TextOf(customer, "display").empty()) return ErrorReply(10006, "无效参数");
  // A till sending the same member again (its first answer lost) gets the member it made.
  if (Record* known = Find(data.members, "guid", guid)) return RecordReply("customer", known->json);
  Record& member = AddRecord(data.members);
  Json::Value& m = member.json;
  m["guid"] = guid;
  m["number"] =
      TextOf(customer, "number").empty() ? MemberNumber(m["id"].asUInt()) : TextOf(customer, "number");
  m["username"] = "member" + TextOf(m, "number");
  m["display"] = customer["display"];
  m["class"] = "普通会员";
  m["status"] = "NORMAL";
  m["registerFrom"] = "STORE";
  m["isDisable"] = 0;
  m["point"] = 0;
  m["amount"] = 0;  // money comes by recharges only
  m["personal"] = ObjectAt(customer, "personal");
  Json::Value contact = ObjectAt(customer, "contact");
  contact["mobile"] = customer.get("mobile", "");
  contact["email"] = customer.get("email", "");
  m["contact"] = contact;
  member.updatedAt = Stamp();
  return RecordReply("customer", m);
}

ScriptedReply ShopState::CashPay(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent) || !sent["pay"].isObject() || !sent["order"].isObject())
    return ErrorReply(10004, "无效格式");
  const Json::Value& pay = sent["pay"];
  const Json::Value& order = sent["order"];
  const long fee = pay["fee"].isIntegral() ? static_cast<long>(pay["fee"].asInt64()) : 0;
  if (fee <= 0 || TextOf(order, "guid").empty()) return ErrorReply(10006, "无效参数");
  Json::Value customer;
  if (TextOf(order, "type") == "RECHARGE") {
    Record* member = Find(data.members, "number", TextOf(order, "customerNumber"));
    if (!member) return ErrorReply(10010, "会员不存在");
    member->json["amount"] = static_cast<Json::Int64>(member->json.get("amount", 0).asInt64() + fee);
    member->updatedAt = Stamp();
    recharges.push_back(
        DemoRecharge{TextOf(member->json, "number"), TextOf(order, "number"), fee, TextOf(pay, "method")});
    customer = BalanceOf(member->json);
  }
  // The cloud holds the order it was paid for (a recharge order is made by this call).
  const std::string method = TextOf(pay, "method");
  Json::Value reply = BookPayment(order, method.empty() ? "CASH" : method, fee);
  if (customer.isObject()) reply["customer"] = customer;
  return JsonReply(reply);
}

}  // namespace pelk::testing::demo
