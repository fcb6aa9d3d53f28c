// Payments the demo shop takes through the cloud: the member's stored-value
// account ("cpay", with the member looked up by the card number the till
// sends) and the WeChat and Alipay pay codes ("wxpay/mpay", then
// "wxpay/query" while the wallet has not decided). Each accepted payment is
// booked once on the order the call carries, and answered as the till's pay
// tasks read it.
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {
namespace {

// The cloud's codes: a balance too low, a wallet payment still waiting for the customer, and one
// reversed before the customer decided.
constexpr int kBalanceTooLow = 30025;
constexpr int kUndecided = 30001;
constexpr int kTradeClosed = 30009;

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

ScriptedReply ShopState::CustomerPay(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent) || !sent["pay"].isObject() || !sent["order"].isObject())
    return ErrorReply(10004, "无效格式");
  const long fee = sent["pay"]["fee"].isIntegral() ? static_cast<long>(sent["pay"]["fee"].asInt64()) : 0;
  if (fee <= 0 || TextOf(sent["order"], "guid").empty()) return ErrorReply(10006, "无效参数");
  Record* member = MemberByCard(data.members, TextOf(sent["customer"], "card"));
  if (!member) return ErrorReply(10010, "会员不存在");
  const long balance = member->json["amount"].asInt();
  if (balance < fee) return ErrorReply(kBalanceTooLow, "会员卡余额不足", "customer", BalanceOf(member->json));
  member->json["amount"] = static_cast<Json::Int64>(balance - fee);
  member->updatedAt = Stamp();
  Json::Value reply = BookPayment(sent["order"], "CUSTOMERPAY", fee);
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
  const std::string number = FormText(request, "onumber");
  if (number.empty()) return ErrorReply(10006, "无效参数");
  // What the customer had not decided yet is never taken now.
  for (WalletTrade& trade : walletTrades_)
    if (trade.order == number && trade.payment.empty()) trade.closed = true;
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
  const std::string code = FormText(request, "authcode");  // a pay call's; a query carries none
  const long fee = NumberOf(FormText(request, "fee"));
  if (number.empty() || fee <= 0) return ErrorReply(10006, "无效参数");
  // The order's number is the wallet's trade number: a pay call sent again with the same code is the
  // same payment, and a query asks after the order's last one.
  WalletTrade* trade = nullptr;
  for (WalletTrade& t : walletTrades_)
    if (t.order == number && t.method == method && (code.empty() || t.code == code)) trade = &t;
  if (trade == nullptr && code.empty()) {
    // None asked for in this run: what the order holds already, if anything.
    if (auto taken = TakenPayment(number, method, {})) return JsonReply(*taken);
    return ErrorReply(10010, "订单不存在");
  }
  if (trade == nullptr) {
    walletTrades_.push_back(WalletTrade{number, method, code, fee, {}, false});
    trade = &walletTrades_.back();
  }
  if (trade->closed) return ErrorReply(kTradeClosed, "订单已关闭");
  if (!trade->payment.empty()) {
    // Decided and booked already: answered again, never booked twice.
    if (auto taken = TakenPayment(number, method, trade->payment)) return JsonReply(*taken);
    return ErrorReply(10010, "订单不存在");
  }
  if (wxUndecided > 0) {
    --wxUndecided;
    return ErrorReply(kUndecided, "用户支付中");
  }
  Json::Value carried(Json::objectValue);
  carried["number"] = number;
  carried["subject"] = FormText(request, "subject");
  const Json::Value reply = BookPayment(carried, method, trade->fee);
  trade->payment = TextOf(reply["payment"], "number");
  return JsonReply(reply);
}

}  // namespace pelk::testing::demo
