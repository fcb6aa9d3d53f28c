// The shop's online side: the chat account its tills log into the message
// server with, and the orders customers place and pay online, which the
// cloud holds for a till to download ("/order/get") once the message server
// told it of them.
#include <ctime>

#include "testing/fake_cloud/demo_data.h"
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {

namespace {

enum OnlineGuidKind : unsigned { kOnlineOrder = 0x0A, kOnlineLine = 0x0B, kOnlinePayment = 0x0C };

// The cloud's ids of online order lines and payments: apart from those of the tills' uploads.
constexpr unsigned kFirstLineId = 900001;

}  // namespace

void ShopState::GiveChatAccount(Json::Value& cashier) const {
  cashier["online"]["printOnline"] = printOnline_ ? 1 : 0;
  if (!messageServer_) return;
  // The till logs in as "<chat number>@<business account>".
  Json::Value& online = cashier["online"];
  online["msgNumber"] = TextOf(cashier, "number");
  online["loginMsvr"] = 1;
}

const Record* ShopState::PlaceOnlineOrder(const DemoOnlineOrder& placed) {
  if (placed.number.empty() || placed.lines.empty() || Find(data.orders, "number", placed.number))
    return nullptr;
  unsigned nextLine = kFirstLineId;
  for (const Record& order : data.orders)
    for (const Json::Value& line : order.json["products"])
      if (line["id"].asUInt() >= nextLine) nextLine = line["id"].asUInt() + 1;

  const long now = Stamp();
  Json::Value products(Json::arrayValue);
  long total = 0;
  std::string subject;
  for (const DemoOnlineLine& wanted : placed.lines) {
    const Record* dish = Find(data.products, "name", wanted.dish);
    if (dish == nullptr || wanted.count <= 0) return nullptr;
    const long price = dish->json["price"].asInt();
    Json::Value line(Json::objectValue);
    line["id"] = nextLine;
    line["guid"] = DemoGuid(kOnlineLine, nextLine++);
    line["pguid"] = TextOf(dish->json, "guid");
    line["name"] = wanted.dish;
    line["status"] = "INIT";
    line["productPrice"] = static_cast<Json::Int>(price);
    line["price"] = static_cast<Json::Int>(price);
    line["count"] = wanted.count;
    line["isPaid"] = 1;
    line["paidAt"] = CloudTimeText(now);
    products.append(line);
    total += price * wanted.count;
    subject += (subject.empty() ? "" : ",") + wanted.dish;
  }

  Record& order = AddRecord(data.orders);
  const unsigned id = order.json["id"].asUInt();
  Json::Value& o = order.json;
  o["guid"] = DemoGuid(kOnlineOrder, id);
  o["number"] = placed.number;
  o["type"] = "ONLINE";
  o["isOnline"] = 1;
  o["isTemp"] = 0;
  o["isCancel"] = 0;
  o["cancelable"] = 0;
  o["isComplete"] = 0;
  o["status"] = "WAIT_DELIVERY";  // paid: the kitchen and the delivery are next
  o["subject"] = subject;
  o["productPrice"] = static_cast<Json::Int>(total);
  o["price"] = static_cast<Json::Int64>(total);
  o["commitAt"] = CloudTimeText(now);
  o["customerNumber"] = placed.customerNumber;
  o["station"] = data.stations.empty() ? "" : TextOf(data.stations[0].json, "guid");
  Json::Value pay(Json::objectValue);
  pay["isPaid"] = 1;
  pay["payKind"] = "ONLINE";
  pay["paidType"] = placed.payMethod;
  pay["paidAt"] = CloudTimeText(now);
  pay["paidAmount"] = static_cast<Json::Int>(total);
  pay["onlinePaidAmount"] = static_cast<Json::Int>(total);
  o["payDetail"] = pay;
  Json::Value receiver(Json::objectValue);
  receiver["receiver"] = placed.customerName;
  receiver["mobile"] = placed.mobile;
  o["receiverDetail"] = receiver;
  o["productCount"] = static_cast<int>(products.size());
  o["products"] = products;
  Json::Value payment(Json::objectValue);
  payment["id"] = id;
  payment["number"] = "PAY-" + placed.number;
  payment["type"] = "PAY";
  payment["method"] = placed.payMethod;
  payment["totalFee"] = static_cast<Json::Int>(total);
  payment["isExpenses"] = 0;
  payment["notReportEarning"] = 0;
  payment["paidAt"] = CloudTimeText(now);
  payment["guid"] = DemoGuid(kOnlinePayment, id);
  o["paymentCount"] = 1;
  o["payments"] = Json::Value(Json::arrayValue);
  o["payments"].append(payment);
  order.updatedAt = now;
  return &order;
}

}  // namespace pelk::testing::demo
