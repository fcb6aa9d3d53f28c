// Payments the demo shop takes through the cloud: the member's stored-value
// account ("cpay", with the member looked up by the card number the till
// sends) and the WeChat pay code ("wxpay/mpay", then "wxpay/query" while the
// wallet has not decided). Each accepted payment is booked on the order the
// till uploaded before it, and answered as the till's pay tasks read it.
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {
namespace {

// The cloud's codes: a balance too low, and a wallet payment still waiting for the customer.
constexpr int kBalanceTooLow = 30025;
constexpr int kUndecided = 30001;

}  // namespace

Record* ShopState::MemberByCard(std::vector<Record>& members, const std::string& card) {
  if (card.empty()) return nullptr;
  for (Record& member : members)
    if (TextOf(member.json, "number") == card || TextOf(member.json["contact"], "mobile") == card)
      return &member;
  return nullptr;
}

Json::Value ShopState::BalanceOf(const Json::Value& member) {
  Json::Value customer(Json::objectValue);
  customer["number"] = member["number"];
  customer["remainAmount"] = member["amount"];
  customer["remainPoint"] = member["point"];
  // The points calls read the same figures under these names.
  customer["amount"] = member["amount"];
  customer["point"] = member["point"];
  return customer;
}

Json::Value ShopState::BookPayment(const std::string& orderGuid, const std::string& method, long fee) {
  Json::Value payment(Json::objectValue);
  payment["id"] = static_cast<Json::UInt>(++data.paymentCount);
  payment["method"] = method;
  payment["totalFee"] = static_cast<Json::Int64>(fee);
  Json::Value reply(Json::objectValue);
  reply["payment"] = payment;
  if (Record* order = Find(data.orders, "guid", orderGuid)) {
    Json::Value& paid = order->json["payDetail"];
    const long before = paid.isObject() && paid["paidAmount"].isIntegral() ? paid["paidAmount"].asInt() : 0;
    paid["paidAmount"] = static_cast<Json::Int64>(before + fee);
    paid["paidType"] = method;
    order->updatedAt = Stamp();
    reply["order"]["id"] = order->json["id"];
  }
  return reply;
}

ScriptedReply ShopState::CustomerPay(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  const long fee = sent["pay"]["fee"].isIntegral() ? static_cast<long>(sent["pay"]["fee"].asInt64()) : 0;
  if (fee <= 0) return ErrorReply(10006, "无效参数");
  Record* member = MemberByCard(data.members, TextOf(sent["customer"], "card"));
  if (!member) return ErrorReply(10010, "会员不存在");
  const long balance = member->json["amount"].asInt();
  if (balance < fee) return ErrorReply(kBalanceTooLow, "会员卡余额不足", "customer", BalanceOf(member->json));
  member->json["amount"] = static_cast<Json::Int64>(balance - fee);
  member->updatedAt = Stamp();
  Json::Value reply = BookPayment(TextOf(sent["order"], "guid"), "CUSTOMERPAY", fee);
  reply["customer"] = BalanceOf(member->json);
  return JsonReply(reply);
}

ScriptedReply ShopState::WxMicroPay(const RecordedRequest& request) {
  if (FormText(request, "authcode").empty()) return ErrorReply(10006, "无效的付款码");
  return WalletAnswer(request, "WEIXIN");
}

ScriptedReply ShopState::WxQuery(const RecordedRequest& request) { return WalletAnswer(request, "WEIXIN"); }

ScriptedReply ShopState::AlipayBarPay(const RecordedRequest& request) {
  if (FormText(request, "authcode").empty()) return ErrorReply(10006, "无效的付款码");
  return WalletAnswer(request, "ALIPAY");
}

ScriptedReply ShopState::AlipayQuery(const RecordedRequest& request) {
  return WalletAnswer(request, "ALIPAY");
}

ScriptedReply ShopState::WalletReverse(const RecordedRequest& request) {
  if (FormText(request, "onumber").empty()) return ErrorReply(10006, "无效参数");
  return JsonReply();
}

ScriptedReply ShopState::WxNativePrepay(const RecordedRequest& request) {
  const std::string order = FormText(request, "order");
  if (order.empty() || NumberOf(FormText(request, "fee")) <= 0) return ErrorReply(10006, "无效参数");
  Json::Value reply(Json::objectValue);
  reply["guid"] = order;
  reply["url"] = "weixin://wxpay/bizpayurl?pr=DEMO" + order.substr(0, 16);
  return JsonReply(reply);
}

ScriptedReply ShopState::WalletAnswer(const RecordedRequest& request, const char* method) {
  const std::string number = FormText(request, "onumber");
  const long fee = NumberOf(FormText(request, "fee"));
  if (number.empty() || fee <= 0) return ErrorReply(10006, "无效参数");
  if (wxUndecided > 0) {
    --wxUndecided;
    return ErrorReply(kUndecided, "用户支付中");
  }
  Record* order = Find(data.orders, "number", number);
  return JsonReply(BookPayment(order ? TextOf(order->json, "guid") : std::string(), method, fee));
}

}  // namespace pelk::testing::demo
