// The payments the cloud takes, each kept on the order it paid. Every pay
// route books through BookPayment: the order the call carries is added when
// the cloud has not seen it yet (a coupon's or a wallet's call may come
// before the till uploaded the order), and an upload of the order afterwards
// keeps what the cloud took, whatever the till heard of it.
#include <set>

#include "testing/fake_cloud/demo_data.h"
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {
namespace {

long AmountOf(const Json::Value& object, const char* key) {
  if (!object.isObject()) return 0;
  const Json::Value& v = object[key];
  return v.isIntegral() ? static_cast<long>(v.asInt64()) : 0;
}

// The cloud's own payment numbers: apart from the tills' (all digits) and the online orders' ("PAY-").
std::string PaymentNumber(Json::UInt id) {
  const std::string digits = std::to_string(id);
  return "PAY" + std::string(digits.size() < 8 ? 8 - digits.size() : 0, '0') + digits;
}

// The order's paid amount grown by fee, and what the payment of method made of its paid state.
void AddPaid(Json::Value& order, long fee, const std::string& method, const Json::Value& paidAt) {
  Json::Value& paid = order["payDetail"];
  if (!paid.isObject()) paid = Json::Value(Json::objectValue);
  const long amount = AmountOf(paid, "paidAmount") + fee;
  paid["paidAmount"] = static_cast<Json::Int64>(amount);
  paid["paidType"] = method;
  paid["paidAt"] = paidAt;
  const long price = order.isMember("price") ? AmountOf(order, "price") : amount;
  paid["isPaid"] = AmountOf(paid, "isPaid") == 1 || amount >= price ? 1 : 0;
}

}  // namespace

Record* ShopState::HeldOrder(const std::string& guid, const std::string& number) {
  if (!guid.empty())
    if (Record* order = Find(data.orders, "guid", guid)) return order;
  if (number.empty()) return nullptr;
  Record* order = Find(data.orders, "number", number);
  // By its number alone only an order that a wallet's call made, which has no GUID yet.
  return order && (guid.empty() || TextOf(order->json, "guid").empty()) ? order : nullptr;
}

Json::Value ShopState::BookPayment(const Json::Value& carried, const std::string& method, long fee) {
  const std::string guid = TextOf(carried, "guid");
  Record* order = HeldOrder(guid, TextOf(carried, "number"));
  if (order == nullptr) {
    order = &AddRecord(data.orders);
    MergeMembers(order->json, carried);
  } else if (!guid.empty() && TextOf(order->json, "guid").empty()) {
    order->json["guid"] = guid;
  }
  const long now = Stamp();
  const Json::UInt id = ++data.paymentCount;
  Json::Value payment(Json::objectValue);
  payment["id"] = id;
  payment["number"] = PaymentNumber(id);
  payment["method"] = method;
  payment["totalFee"] = static_cast<Json::Int64>(fee);
  payment["paidAt"] = CloudTimeText(now);
  Json::Value& o = order->json;
  if (!o["payments"].isArray()) o["payments"] = Json::Value(Json::arrayValue);
  o["payments"].append(payment);
  AddPaid(o, fee, method, payment["paidAt"]);
  order->updatedAt = now;
  Json::Value reply(Json::objectValue);
  reply["payment"] = payment;
  reply["order"]["id"] = o["id"];
  return reply;
}

std::optional<Json::Value> ShopState::TakenPayment(const std::string& orderNumber, const std::string& method,
                                                   const std::string& number) {
  Record* order = Find(data.orders, "number", orderNumber);
  if (order == nullptr) return std::nullopt;
  const Json::Value* found = nullptr;
  for (const Json::Value& entry : order->json["payments"])
    if (entry.isObject() && entry.isMember("id") &&
        (number.empty() ? TextOf(entry, "method") == method : TextOf(entry, "number") == number))
      found = &entry;
  if (found == nullptr) return std::nullopt;
  Json::Value reply(Json::objectValue);
  reply["payment"] = *found;
  reply["order"]["id"] = order->json["id"];
  return reply;
}

void ShopState::KeepTakenPayments(Json::Value& stored, const Json::Value& before, const Json::Value& sent) {
  // The cloud's own entries carry its id; the till's list stands for the rest.
  const Json::Value& tillList = sent["payments"];
  std::set<std::string> heard, taken;
  for (const Json::Value& entry : tillList)
    if (entry.isObject()) heard.insert(TextOf(entry, "number"));
  Json::Value list(Json::arrayValue);
  long unheard = 0;
  for (const Json::Value& entry : before["payments"]) {
    if (!entry.isObject() || !entry.isMember("id")) continue;
    list.append(entry);
    taken.insert(TextOf(entry, "number"));
    if (heard.count(TextOf(entry, "number")) == 0) unheard += AmountOf(entry, "totalFee");
  }
  for (const Json::Value& entry : tillList) {
    if (!entry.isObject() || taken.count(TextOf(entry, "number")) != 0) continue;
    Json::Value kept = entry;
    if (!kept.isMember("totalFee")) kept["totalFee"] = static_cast<Json::Int64>(AmountOf(entry, "fee"));
    list.append(kept);
  }
  if (list.empty() && !before.isMember("payments") && !sent.isMember("payments")) return;
  stored["payments"] = list;
  // The till's paid state counts what it heard of; money the cloud took besides is paid all the same.
  if (unheard > 0 && sent["payDetail"].isObject()) {
    const Json::Value& was = before["payDetail"];
    AddPaid(stored, unheard, TextOf(was, "paidType"), was["paidAt"]);
  }
}

}  // namespace pelk::testing::demo
