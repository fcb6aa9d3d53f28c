// The member's cards and coupons and the member's points: the card list of a
// member, a card redeemed ("ccard/consume"), a voucher or coupon given as
// payment ("ccpay", "cardpay"), points added and taken off ("pt/add",
// "pt/reduce") and points given as payment ("ptpay"). A card is used once; a
// payment is booked on the order the call carries.
#include "testing/fake_cloud/demo_data.h"
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {
namespace {

// The cloud's codes: too few points, and a card that is used up, expired or deleted.
constexpr int kTooFewPoints = 30007;
constexpr int kCardUnusable = 10005;
// A point is worth ten fen when it pays.
constexpr long kFenPerPoint = 10;

bool Usable(const Json::Value& card) {
  return card["usable"].asInt() == 1 && card["consume"].asInt() == 0 && card["delete"].asInt() == 0 &&
         card["outdate"].asInt() == 0;
}

// What a card takes off a bill (fen): a voucher's amount, a coupon's face value.
long CardValue(const Json::Value& card) {
  const Json::Value& cash = card["card"]["cash"];
  if (cash.isObject()) return static_cast<long>(cash["reduce"].asInt64());
  return static_cast<long>(card.get("faceValue", 800).asInt64());
}

}  // namespace

void ShopState::UseCard(Record& card) {
  Json::Value& c = card.json;
  c["consumeCount"] = c["consumeCount"].asInt() + 1;
  c["consume"] = 1;
  c["usable"] = 0;
  c["status"] = "CONSUME";
  c["consumeAt"] = CloudTimeText(Stamp());
  card.updatedAt = Stamp();
}

ScriptedReply ShopState::ListCards(const RecordedRequest& request) {
  // Every card of the member each time: the till takes a card it is not sent as no longer usable.
  const std::string member = FormText(request, "cguid");
  if (member.empty()) return ErrorReply(10006, "无效参数");
  std::vector<Json::Value> items;
  for (const Record& card : data.cards)
    if (TextOf(card.json, "customerGuid") == member) items.push_back(card.json);
  return Page(request, "cards", items);
}

ScriptedReply ShopState::ConsumeCard(const RecordedRequest& request) {
  Record* card = Find(data.cards, "guid", FormText(request, "ccguid"));
  if (!card) return ErrorReply(10010, "卡券不存在");
  if (!Usable(card->json)) return ErrorReply(kCardUnusable, "卡券已使用或已失效");
  UseCard(*card);
  Json::Value info(Json::objectValue);
  for (const char* key : {"guid", "code", "status", "usable", "consume", "consumeAt"})
    info[key] = card->json[key];
  Json::Value reply(Json::objectValue);
  reply["cardInfo"] = info;
  return JsonReply(reply);
}

ScriptedReply ShopState::CardPayment(const RecordedRequest& request, const char* method) {
  Json::Value sent;
  if (!ParseObject(request.body, sent) || !sent["pay"].isObject() || !sent["order"].isObject())
    return ErrorReply(10004, "无效格式");
  if (TextOf(sent["order"], "guid").empty()) return ErrorReply(10006, "无效参数");
  Record* card = Find(data.cards, "code", TextOf(sent["card"], "code"));
  if (!card) return ErrorReply(10010, "卡券不存在");
  Json::Value state(Json::objectValue);
  auto cardState = [&] {
    const Json::Value& c = card->json;
    state["status"] = c["status"];
    state["isUsable"] = c["usable"];
    state["isConsume"] = c["consume"];
    state["isOutdate"] = c["outdate"];
    state["isDelete"] = c["delete"];
  };
  if (!Usable(card->json)) {
    cardState();
    return ErrorReply(kCardUnusable, "卡券已使用或已失效", "card", state);
  }
  // Read only: a look-up through a missing member would make it.
  const Json::Value& kind = card->json["card"];
  const long least = static_cast<long>(kind.get("cash", Json::Value()).get("least", 0).asInt64());
  const long price = static_cast<long>(sent["order"]["price"].asInt64());
  if (least > 0 && price < least)
    return ErrorReply(10006, "未达到使用条件：" + TextOf(card->json["card"], "subtitle"));
  // A direct write-off asks for no amount: the card pays what it is worth.
  const long asked = static_cast<long>(sent["pay"]["fee"].asInt64());
  const long value = CardValue(card->json);
  const long fee = asked > 0 && asked < value ? asked : value;
  UseCard(*card);
  cardState();
  Json::Value reply = BookPayment(sent["order"], method, fee);
  reply["payment"]["cardNumber"] = card->json["code"];
  reply["card"] = state;
  if (Record* holder = Find(data.members, "guid", TextOf(card->json, "customerGuid")))
    reply["customer"] = BalanceOf(holder->json);
  return JsonReply(reply);
}

ScriptedReply ShopState::VoucherPay(const RecordedRequest& request) {
  return CardPayment(request, "CASHCARDPAY");
}

ScriptedReply ShopState::CouponPay(const RecordedRequest& request) { return CardPayment(request, "CARDPAY"); }

ScriptedReply ShopState::ChangePoints(const RecordedRequest& request, int sign) {
  Record* member = MemberByCard(data.members, FormText(request, "cnumber"));
  if (!member) return ErrorReply(10010, "会员不存在");
  const long points = NumberOf(FormText(request, "point"));
  if (points <= 0) return ErrorReply(10006, "无效参数");
  const long now = member->json["point"].asInt();
  if (sign < 0 && now < points)
    return ErrorReply(kTooFewPoints, "积分不足", "customer", BalanceOf(member->json));
  member->json["point"] = static_cast<Json::Int64>(now + sign * points);
  member->updatedAt = Stamp();
  Json::Value reply(Json::objectValue);
  reply["customer"] = BalanceOf(member->json);
  return JsonReply(reply);
}

ScriptedReply ShopState::AddPoints(const RecordedRequest& request) { return ChangePoints(request, 1); }

ScriptedReply ShopState::ReducePoints(const RecordedRequest& request) { return ChangePoints(request, -1); }

ScriptedReply ShopState::PointPay(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent) || !sent["pay"].isObject() || !sent["order"].isObject())
    return ErrorReply(10004, "无效格式");
  const long fee = sent["pay"]["fee"].isIntegral() ? static_cast<long>(sent["pay"]["fee"].asInt64()) : 0;
  if (fee <= 0 || TextOf(sent["order"], "guid").empty()) return ErrorReply(10006, "无效参数");
  Record* member = MemberByCard(data.members, TextOf(sent["customer"], "card"));
  if (!member) return ErrorReply(10010, "会员不存在");
  const long points = (fee + kFenPerPoint - 1) / kFenPerPoint;
  const long now = member->json["point"].asInt();
  if (now < points) return ErrorReply(kTooFewPoints, "积分不足", "customer", BalanceOf(member->json));
  member->json["point"] = static_cast<Json::Int64>(now - points);
  member->updatedAt = Stamp();
  Json::Value reply = BookPayment(sent["order"], "POINTPAY", fee);
  reply["customer"] = BalanceOf(member->json);
  return JsonReply(reply);
}

}  // namespace pelk::testing::demo
